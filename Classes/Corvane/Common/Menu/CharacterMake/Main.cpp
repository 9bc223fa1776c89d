#include "Corvane/Common/Menu/CharacterMake/Main.h"

#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "GameData/PlayerRecords.h"
#include "OldMenu/PlayerSetting.h"
#include "Tovix2dEx/File.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace CharacterMake {
namespace {

constexpr const char* kSceneFile = "2D/scene/title/kz_menu_character_make.ccreator";

// Body type 2 with four shapes and colours inside the colour table, the last part left off,
// personality 5.
const CUSTOMMONSTER_PARAM kSampleMonster = {{2, 1, 4, 0}, {1, 3, 6, 0}, {0, 0, 0, 1}, 5, 2, 0, 0};

class MainImpl final : public Main {
public:
  explicit MainImpl(int32_t createType) : m_createType(createType) {}

  // The scene shows what the choice is; without it the menu is a bare node that takes taps.
  InitializationParameter initializationParameter() override {
    if (Tovix2dEx::isFileExist(kSceneFile)) return kSceneFile;
    return Main::initializationParameter();
  }

  bool init() override {
    if (!Main::init()) return false;
    // The hero choice before it left the screen dark.
    for (Corvane::Common::GameFade* fade : {StaticInstance::GetGameFadeMain(), StaticInstance::GetGameFadeSub()}) {
      if (fade != nullptr) fade->startFromCurrent(0, 15);
    }
    listenForTaps([this] { decide(); });
    return true;
  }

  int32_t getCreateType() const override { return m_createType; }

private:
  void decide() {
    if (PlayerSetting* setting = PlayerSetting::GetInstance()) {
      *setting->mCustomMonster = kSampleMonster;
      setting->mResult = 1;
    }
    setCloseProc();
  }

  int32_t m_createType;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create(int32_t createType) { return Tovix2dEx::createNode<MainImpl, Main>(createType); }

}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
