#include "App/SceneStartup.h"

#include "App/ChangeScene.h"
#include "App/StaticInstance.h"
#include "Battle/Communication.h"
#include "Corvane/Scene/TitleSelect.h"
#include "GameData/BackupSupporter.h"
#include "GameData/SynGameInit.h"
#include "GameData/SynGameTally.h"
#include "GameData/SynGameTimer.h"
#include "GameData/VirtualBattleGlobalData.h"
#include "GameData/VirtualSystem.h"
#include "GameData/WiFiContext.h"
#include "OldMenu/MenuManager.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldMain.h"

std::unique_ptr<Vop::SceneBase> SceneStartup::Create() { return std::make_unique<SceneStartup>(); }

void SceneStartup::Terminate() {}

bool SceneStartup::OnInitialize() {
  if (MenuManager* menus = StaticInstance::mMenuManager.get()) {
    menus->ReleaseUpper();
    menus->ReleaseLower();
  }
  if (BackupSupporter* supporter = StaticInstance::mBackupSupporter.get()) supporter->ResetFunctor();
  VirtualBattleGlobalData::Destroy();
  if (Communication::IsInitialize()) {
    Communication::Finalize();
    if (WiFiContext::msInstance) WiFiContext::Destroy();
  }
  VirtualSystem::Finalize();
  if (FieldMain* field = StaticInstance::mFieldMain.get()) field->ForceExit();
  if (sScript* script = StaticInstance::mScript.get()) script->Initialize();
  SynGame_Init();
  SynGame_InitLibraryTable();
  SynGame_StopPlyTimer(true);
  return true;
}

void SceneStartup::OnUpdate() {
  ChangeScene(Corvane::Scene::TitleSelect::Create);
}
