#pragma once

#include "Battle/BtlDlvr.h"
#include "GameData/MonsterInfo.h"

class BattleCharacter;

// One monster in battle. The battle engine is not built yet: the record holds what the game
// outside the battle reads of it, its hand-over slot and its live parameters.
struct BTLMNS {
  BattleCharacter* chr = nullptr;
  BTLMNSINFO* info = nullptr;
  MONSTER_PARAM prm{};
};
