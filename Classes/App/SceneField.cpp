/*
 * Runs the field controller once per frame and turns the code it returns into the next scene. The
 * top menu is opened when the scene starts and closed when it is destroyed. The code table is
 * static and keeps no state, and the result of the change is not used by OnUpdate. Other scenes
 * come back here through Create, or through ReturnToFieldUnhandled when they have nothing to run.
 */
#include "App/SceneField.h"

#include "App/ChangeScene.h"
#include "App/MainSlots.h"
#include "App/SceneBattle.h"
#include "App/SceneMenus.h"
#include "App/SceneVirtualBattle.h"
#include "App/SceneWiFi.h"
#include "App/SceneCustom.h"
#include "App/SceneDemo.h"
#include "App/SceneStartup.h"
#include "App/StaticInstance.h"
#include "Battle/Btl.h"
#include "android/log.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Tarno/Field/FieldMain.h"

namespace {

constexpr int kBgmFadeFrames = 8;

void stopBgm() {
  if (SoundPlayer* player = Main::SoundPlayer()) player->bgmStop(kBgmFadeFrames);
}

}  // namespace

std::unique_ptr<Vop::SceneBase> SceneField::Create() { return std::make_unique<SceneField>(); }

SceneField::~SceneField() {
  if (FieldMain* field = StaticInstance::mFieldMain.get()) field->CloseTopMenu();
}

bool SceneField::OnInitialize() {
  if (FieldMain* field = StaticInstance::mFieldMain.get()) field->OpenTopMenu();
  return true;
}

void SceneField::OnUpdate() {
  FieldMain* field = StaticInstance::mFieldMain.get();
  if (field == nullptr) return;
  ChangeByFieldCode(field->Update());
}

// The numbers are shared with SceneDemo::ChangeByFieldCode but not all their meanings: 1 leads to
// the startup scene here and to the title there, and 8, the demo's way back to the field, is not a
// change here. Code 0 is a battle, not an idle value.
bool SceneField::ChangeByFieldCode(int code) {
  switch (code) {
    case 0:
      Btl_SetReturnScene(2);
      return Main::ChangeScene(new_SceneBattle, true);
    case 1: return Main::ChangeScene(SceneStartup::Create, true);
    case 2: return Main::ChangeScene(SceneCoupling::Create, true);
    case 3: return Main::ChangeScene(SceneMarriageMtg::Create, true);
    case 4: return Main::ChangeScene(SceneShopKeeping::Create, true);
    case 5: return Main::ChangeScene(SceneResultMissionSuccess::Create, true);
    case 6: return Main::ChangeScene(SceneResultMissionFailure::Create, true);
    case 7: return Main::ChangeScene(SceneDemo::Create, true);
    case 9: return Main::ChangeScene(SceneDeleteMemberList::Create, true);
    case 10: return Main::ChangeScene(SceneDeleteMemberListForce::Create, true);
    case 11: return Main::ChangeScene(SceneTrialEnd::Create, true);
    case 12: return Main::ChangeScene(SceneWifiMarriageMtg::Create, true);
    case 13:
      stopBgm();
      return Main::ChangeScene(SceneWiFiTop::Create, true);
    // These two codes only fade out the music; the field stays the current scene.
    case 15:
    case 16: stopBgm(); return false;
    case 17:
      stopBgm();
      return Main::ChangeScene(SceneVirtualBattle::Create, true);
    case 18: return Main::ChangeScene(SceneLibrary::Create, true);
    case 19: return Main::ChangeScene(SceneProfileLobby::Create, true);
    case 20: return Main::ChangeScene(SceneNetLobbyStartSave::Create, true);
    case 21: return Main::ChangeScene(SceneCustom::Create, true);
    default: return false;
  }
}

// The text and number go into the warning as they are: the library scene, with upper id 62, logs
// "menu scene 62 is not handled; back to the field".
void SceneField::ReturnToFieldUnhandled(const char* what, int value) {
  __android_log_print(ANDROID_LOG_WARN, "corvane", "%s %d is not handled; back to the field", what, value);
  Main::ChangeScene(SceneField::Create, true);
}
