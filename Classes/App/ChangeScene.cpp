/*
 * Both functions in Main end in the global ChangeScene, which passes the request to the scene
 * manager.
 */
#include "App/ChangeScene.h"

#include "App/MainSlots.h"
#include "App/SceneStartup.h"
#include "App/StaticInstance.h"
#include "Script/sScript.h"

namespace Main {

bool ChangeScene(Vop::SceneManager::CreateFunction create, bool /*flag*/) { return ::ChangeScene(create); }

bool ReturnToDebugMenu() {
  // The script is ended before the change is requested, so it stays ended even when the change is
  // refused.
  if (StaticInstance::mScript && StaticInstance::mScript->IsRunning()) StaticInstance::mScript->ForceEnd();
  return ::ChangeScene(SceneStartup::Create);
}

}  // namespace Main

bool ChangeScene(Vop::SceneManager::CreateFunction create) {
  Vop::SceneManager* manager = Main::SceneManager();
  return manager != nullptr && manager->Change(create, Vop::SceneManager::DeleteTiming_SecondUpdate);
}
