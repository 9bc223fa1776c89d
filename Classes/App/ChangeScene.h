#pragma once

#include "Scene/SceneManager.h"

// The ways the game asks for the next scene: always through the one scene manager, with the
// outgoing scene deleted two manager frames later. False when no manager exists or a change
// is already pending.
namespace Main {

// The flag changes nothing.
bool ChangeScene(Vop::SceneManager::CreateFunction create, bool flag);
// Ends a running script at once, then goes back to the start-up scene.
bool ReturnToDebugMenu();

}  // namespace Main

bool ChangeScene(Vop::SceneManager::CreateFunction create);
