/*
 * Chooses between the waiting window and the result from the time left in the game's record, and
 * runs the chosen window in its own manager. Setup pushes the first window and fades in. Each
 * update then carries out a requested switch to the result, runs the manager, and turns the
 * manager's close into a fade-out before passing it on.
 */
#include "Corvane/Coupling/Menu/AutoCoupling/Scene/Main.h"

#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Coupling/Menu/AutoCoupling/Info.h"
#include "Corvane/Coupling/Menu/AutoCoupling/Scene/Progress.h"
#include "Corvane/Coupling/Menu/AutoCoupling/Scene/Result.h"
#include "Corvane/Menu/Manager.h"
#include "GameData/RecordAccess.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace AutoCoupling {
namespace Scene {

namespace {

constexpr int32_t kClosing = -299;

void fade(Common::GameFade* f, uint32_t to) {
  if (f != nullptr) f->startFromCurrent(to, Main::kFadeFrames);
}

class MainImpl final : public Main {
public:
  void setup() override {
    Tovix2dEx::child(*this, "spr_wallpaper").setColor(tovix2d::Color3B(69, 115, 39));
    m_manager = Corvane::Menu::Manager::create();
    addChild(m_manager.get());
    // A reference to the game's own record, not a copy: Result clears prizes through it as it
    // grants them.
    AUTOCOUPLING_INFO& info = *SynGame_GetAutocouplingInfo();
    Info record(&info);
    record.ensure();
    tovix2d::RefPtr<Corvane::Menu::Base> window;
    // With 1 second left the wait still opens; at 0 or less the result opens directly.
    if (record.remain() < 1) {
      window = tovix2d::RefPtr<Corvane::Menu::Base>(Result::create(info));
    } else {
      tovix2d::RefPtr<Progress> progress = Progress::create(record.begin());
      // The switch waits for the next update: popping the progress from its own button's
      // callback would free the callback while it runs.
      progress->setCallbackResult([this] { m_openResult = true; });
      window = tovix2d::RefPtr<Corvane::Menu::Base>(progress);
    }
    m_manager->push(window);
    fade(StaticInstance::GetGameFadeMain(), 0);
    fade(StaticInstance::GetGameFadeSub(), 0);
  }

  int32_t update() override {
    if (m_openResult && m_manager) {
      m_openResult = false;
      tovix2d::RefPtr<Result> result = Result::create(*SynGame_GetAutocouplingInfo());
      m_manager->pop();
      m_manager->push(result);
    }
    // Once closing has begun the manager is no longer updated, so a close is taken up only once.
    // The block below runs in this same call and starts the fade.
    if (m_manager && getProc() != kClosing && getProc() != Close && m_manager->update() == Close) setProc(kClosing);
    if (getProc() == kClosing) {
      fade(StaticInstance::GetGameFadeMain(), 255);
      setCloseProc();
      return 0;
    }
    if (getProc() == Close) {
      Common::GameFade* main = StaticInstance::GetGameFadeMain();
      // Without a main fade there is nothing to wait for, so the close is reported at once.
      return main == nullptr || main->isEnd() ? Close : 0;
    }
    return 0;
  }

  Corvane::Menu::Base* getWindow() const override {
    return m_manager && m_manager->hasMenu() ? m_manager->getMenu(m_manager->getMenuCount() - 1) : nullptr;
  }

private:
  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
  bool m_openResult = false;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create() { return Tovix2dEx::createNode<MainImpl, Main>(); }

}  // namespace Scene
}  // namespace AutoCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
