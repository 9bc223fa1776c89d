#include "Corvane/Title/Menu/CharacterSelect/Main.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Title/Menu/CharacterSelect/ViewCharacter.h"
#include "OldMenu/PlayerSetting.h"
#include "Tovix2dEx/File.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace CharacterSelect {
namespace {

constexpr const char* kSceneFile = "2D/scene/title/kz_menu_character_select.ccreator";

// The player type of the first hero.
constexpr uint8_t kFirstHero = 1;
// "Hero" in message code, with its end code.
constexpr unsigned char kSampleName[] = {20, 43, 56, 53, 0xE3, 0x1B};

class MainImpl final : public Main {
public:
  // The scene shows what the choice is; without it the menu is a bare node that takes taps.
  InitializationParameter initializationParameter() override {
    if (Tovix2dEx::isFileExist(kSceneFile)) return kSceneFile;
    return Main::initializationParameter();
  }

  bool init() override {
    if (!Main::init()) return false;
    m_viewer = std::make_unique<ViewCharacter>();
    listenForTaps([this] { decide(); });
    return true;
  }

  // The title leaves the screen dark: the choice opens by clearing it, as the real one does.
  void setup() override {
    Main::setup();
    if (Corvane::Common::GameFade* fade = StaticInstance::GetGameFadeMain()) fade->startFromCurrent(0, 15);
  }

  int32_t update() override {
    if (m_viewer) m_viewer->OnUpdate();
    return Main::update();
  }

  // The figures leave with the screen, not when the last reference to it goes.
  void onExit() override {
    m_viewer.reset();
    Main::onExit();
  }

  ViewCharacter* getViewer() const override { return m_viewer.get(); }

private:
  void decide() {
    if (m_viewer) m_viewer->SetSelectCursor(ViewCharacter::SelectVuse, false);
    if (PlayerSetting* setting = PlayerSetting::GetInstance()) {
      setting->mPlayerType = kFirstHero;
      std::fill(std::begin(setting->mName), std::end(setting->mName), 0);
      std::copy(std::begin(kSampleName), std::end(kSampleName), setting->mName);
      setting->mResult = 1;
    }
    setCloseProc();
  }

  std::unique_ptr<ViewCharacter> m_viewer;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create() { return Tovix2dEx::createNode<MainImpl, Main>(); }

}  // namespace CharacterSelect
}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
