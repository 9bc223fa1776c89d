#include "Corvane/Title/Menu/Main.h"

#include "App/ChangeScene.h"
#include "App/ScenePlayerSetting.h"
#include "Corvane/Menu/Base.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace {

class TitleMenuImpl final : public Corvane::Menu::Base {
public:
  bool init() override {
    if (!Corvane::Menu::Base::init()) return false;
    listenForTaps([this] { m_newGame = true; });
    return true;
  }

  int32_t update() override {
    // The scene change is asked for once; the scene goes two frames later.
    if (m_newGame && !m_changeAsked) {
      m_changeAsked = true;
      ::Main::ChangeScene(ScenePlayerSetting::Create, true);
    }
    return Corvane::Menu::Base::update();
  }

private:
  bool m_newGame = false;
  bool m_changeAsked = false;
};

}  // namespace

tovix2d::RefPtr<Corvane::Menu::Base> Main::create() {
  return Tovix2dEx::createNode<TitleMenuImpl, Corvane::Menu::Base>();
}

}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
