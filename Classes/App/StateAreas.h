#pragma once

// The first areas of the game state that replays compare: "save-image" (the whole save
// image), "scene-stack" (the managed scenes), "frame-counter" (the common frame counter and
// whether play time counts) and "random-seed" (the seed of the game's random numbers). The
// main object adds them when it starts and removes them when it ends; later areas add their
// own through Vop::StateHash where their state lives.
namespace Corvane {
namespace App {
namespace StateAreas {

void add();
void remove();

}  // namespace StateAreas
}  // namespace App
}  // namespace Corvane
