#pragma once

#include <cstddef>
#include <cstdint>

struct MONSTER_INFO;

// The six parameter gains of level-ups, in the order HP maximum, MP maximum, attack, defence,
// agility, wisdom.
struct BTLPARAM {
  uint16_t prm[6];
};
static_assert(sizeof(BTLPARAM) == 12, "BTLPARAM");

// Adds the gains of one level-up to `level`: the kind's growth at that level (times the
// monster's level-up bonus with bonus), and a quarter of the growth of its parents' kinds.
void AddAbilityPoint(BTLPARAM* gains, const MONSTER_INFO* monster, int level, bool bonus);
// The same for the kept monster with that uid, with the bonus; nothing for an unknown uid.
void AddAbilityPoint(BTLPARAM* gains, unsigned uid, int level);
