#pragma once

#include <cstdint>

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

struct BTLMNS;

// The rules of scouting around the scout action: the switch, the reasons it is refused, the
// meat items, the gauge gain of one member's scout attacks and the closing roll.
void BtlSct_InitStart();
// Scouting is off under battle rule bit 1.
void BtlSct_SetRule();
void BtlSct_SetEnable();
bool BtlSct_GetEnableChanged();
// 0 when scouting is possible, else 1 off or angry, 5 a full keep, 6 a custom kind; the slot
// form also looks at the enemy there (rank rule, duels and battle types 5-7).
int BtlSct_CheckScoutEnable(bool ignoreAngry);
int BtlSct_CheckScoutEnable(uint16_t slot, bool ignoreAngry);
void BtlSct_CalcMeat(uint8_t value);
bool BtlSct_CheckFullMeat(uint8_t chance);
// A failed scout made the enemies angry.
void BtlSct_SetAngry();
// The compressed gauge value of x (the pieces join: 300 -> 280, 400 -> 340, 500 -> 380).
int BtlSct_CompressGain(int x);
// The gauge gain of a member's counted scout damage against the target, 0-1000.
int BtlSct_CalcGaugeGain(int amount, const BTLMNS* member, BTLMNS* target);
// The closing roll: never at rate 0, always at 255, else a draw below 100 at most gauge / 10.
bool BtlSct_JudgeScout(int gauge, int rate);
