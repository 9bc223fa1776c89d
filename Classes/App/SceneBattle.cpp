/*
 * Drives the shared BattleMain through the life of a scene: set up in OnInitialize, stepped once
 * per update, and left in the destructor. While its Update answers non-zero the scene stays; on
 * zero the battle's return scene number is turned into a scene change.
 */
#include "App/SceneBattle.h"

#include "App/ChangeScene.h"
#include "App/MainSlots.h"
#include "App/SceneField.h"
#include "App/SceneVirtualBattle.h"
#include "App/SceneWiFi.h"
#include "App/StaticInstance.h"
#include "Battle/Btl.h"
#include "BattleView/BattleMain.h"

std::unique_ptr<Vop::SceneBase> new_SceneBattle() { return std::make_unique<SceneBattle>(); }

SceneBattle::~SceneBattle() {
  if (BattleMain* battle = StaticInstance::mBattleMain.get()) battle->ExitScene();
}

bool SceneBattle::OnInitialize() {
  if (BattleMain* battle = StaticInstance::mBattleMain.get()) battle->InitScene();
  return true;
}

void SceneBattle::OnUpdate() {
  BattleMain* battle = StaticInstance::mBattleMain.get();
  // With no BattleMain this test falls through, so the scene leaves at its first update unless a
  // change is already under way.
  if (battle != nullptr && battle->Update() != 0) return;
  // Once the change is asked for, the battle must not be stepped into a second request.
  if (Main::SceneManager() != nullptr && Main::SceneManager()->IsChanging()) return;
  ChangeByReturnScene(Btl_GetReturnScene());
}

void SceneBattle::ChangeByReturnScene(int scene) {
  switch (scene) {
    case 2: Main::ChangeScene(SceneField::Create, true); break;
    case 4: Main::ChangeScene(SceneWiFiTop::Create, true); break;
    case 5: Main::ChangeScene(SceneWiFiBattleFriend::Create, true); break;
    case 7: Main::ChangeScene(SceneVirtualBattle::Create, true); break;
    // A number without a case, such as 3, is passed on with its value to the field scene's
    // handler.
    default: SceneField::ReturnToFieldUnhandled("battle return scene", scene); break;
  }
}
