#pragma once

#include "GameData/KeyRecords.h"

namespace Corvane {
namespace EndContents {

// Puts the post-game dungeon into its start state for a dungeon type. This form sets the boss
// type alone; the stages are drawn once the post-game tables exist.
void initEndContents(DungeonData& dungeon, int type);

}  // namespace EndContents
}  // namespace Corvane
