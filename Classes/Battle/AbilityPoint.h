#pragma once

#include "GameData/BattleRecords.h"

struct MONSTER_INFO;

// Adds the gains of one level-up to `level`: the kind's growth at that level (times the
// monster's level-up bonus with bonus), and a quarter of the growth of its parents' kinds.
void AddAbilityPoint(BTLPARAM* gains, const MONSTER_INFO* monster, int level, bool bonus);
// The same for the kept monster with that uid, with the bonus; nothing for an unknown uid.
void AddAbilityPoint(BTLPARAM* gains, unsigned uid, int level);
