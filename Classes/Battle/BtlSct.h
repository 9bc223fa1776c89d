#pragma once

#include "Battle/BtlEnmyPrm.h"

struct MONSTER_PARAM;
struct MONSTER_SKILL;

// Pieces of the record of a monster that joins after a battle.

// The six parameters h x (battle + bonus) / 100, h = 100 with keep, else 90 to 100 at random,
// each at least the kind's default value; HP and MP full.
void BtlSct_SetMnsPrm(MONSTER_PARAM* out, const SCT_MNS_PARAM* battle, const SCT_MNS_PARAM* bonus, int kind, int keep);
// The kind's inherent skill, then the row's first four skill candidates taken by falling
// chances (100, 20, 10 and 2 in 100) until one fails; answers the number of skills (1-5).
int BtlSct_SetMnsSkill(MONSTER_SKILL* out, const BTLENMYPRM* row, short kind);
