#pragma once

// The entry points of the online layer that the game's main object calls at start-up, every
// frame and at shutdown. The online tasks are not built yet: the task manager has room for 20
// tasks and never holds one, so the layer stays idle.
namespace Corvane {
namespace Network {

void Initialize();
// Runs every network task once.
void Update();
void Finalize();
// Whether the task manager exists.
bool IsInitialized();

}  // namespace Network
}  // namespace Corvane
