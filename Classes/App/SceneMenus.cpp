/*
 * Starts the library's 3D fade, advances it each frame and, on the first update, goes back to the
 * field.
 */
#include "App/SceneMenus.h"

#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"

std::unique_ptr<Vop::SceneBase> SceneLibrary::Create() { return std::make_unique<SceneLibrary>(); }

bool SceneLibrary::OnInitialize() {
  SceneMenuBase::OnInitialize();
  if (Corvane::Common::GameFade* fade = StaticInstance::GetGameFadeMain3D()) fade->startFromCurrent(0x00000000u, 1);
  return true;
}

void SceneLibrary::OnUpdate() {
  SceneMenuBase::OnUpdate();
  if (Corvane::Common::GameFade* fade = StaticInstance::GetGameFadeMain3D()) fade->update(1);
  // Later updates still advance the fade, but this call then does nothing.
  leaveUnhandled();
}
