#pragma once

#include <cstddef>
#include <cstdint>

struct BTLMNS;
struct BTLPARAM;
struct MONSTER_INFO;
struct MONSTER_PARAM;

// What the last battle left for the field and the event skill to read.
struct BTLENDINFO {
  uint16_t dead_ally[4];
  uint16_t dead_enemy[4];
  uint8_t ally_size_num[4];
  uint8_t enemy_size_num[4];
  uint16_t turn;
  int16_t ally_hp_rate;
  int16_t enemy_hp_rate;
  int16_t ally_mp_rate;
  int16_t enemy_mp_rate;
  int16_t scout_kind;
  int16_t dead_enemy_kind[4];
  int32_t gold;
  int32_t exp;
  int32_t event_flag;
};
static_assert(sizeof(BTLENDINFO) == 56, "BTLENDINFO");
static_assert(offsetof(BTLENDINFO, turn) == 24, "BTLENDINFO.turn");
static_assert(offsetof(BTLENDINFO, gold) == 44, "BTLENDINFO.gold");

// The finish mode (1 victory, 2 defeat, 3 escape, 4 scouted, 5 ended without a winner, 6 both
// gave up, 7 member change, 8 wiped out with standby left, 9/10 judge won/lost, 11-13 giving
// up). Set answers the mode held before.
uint8_t BtlFin_SetFinMode(uint8_t mode);
uint8_t BtlFin_GetFinMode();
// Clears the battle-end state and the end record (turn 1).
void BtlFin_InitStaticVariable();

void BtlFin_Init();
// One frame: 0 go on, 1 ended, 2 ended and the next endless fight follows. The ending leaves
// the finish mode in its final form (7/8 as 7, 6/9/12 as 1, 10 as 2, 11 as 3, 13 as 6).
int BtlFin_Main();
void BtlFin_Rele();
// The final form of a finish mode after its ending; 0 for a mode that has no ending.
uint8_t BtlFin_FinalFinMode(uint8_t mode);
// The step the ending of a finish mode starts with (0 for none).
int BtlFin_FirstStep(uint8_t mode);

void BtlFin_SetResultSubInitEnd(bool flag);
bool BtlFin_GetResultSubInitEnd();
void BtlFin_SetComboEnd();
bool BtlFin_GetComboEnd();
BTLENDINFO* BtlFin_GetBtlEndInfo();
// The items the last victory handed over (ended by 0).
const uint16_t* BtlFin_GetDropList();

// --- rewards ---
enum { BTL_EXP_MODE_NORMAL = 0, BTL_EXP_MODE_REDUCED = 1 };

int BtlFin_CalcExp(bool defeatedOnly);
int BtlFin_CalcGold(bool defeatedOnly);
// One party monster's share; the party's living size counts at least 1.
int BtlFin_CalcPartyExp(int total);
int BtlFin_CalcStandbyExp(int total, int mode);
bool BtlFin_AddExp(BTLMNS* monster, int exp);
bool BtlFin_AddMonsterExp(bool* partyUp, bool* standbyUp, int total, bool fineBonus, int mode);
bool BtlFin_AddCompensationWithBonus();
int BtlFin_CalcDropItem(uint16_t list[5], bool defeatedOnly);
uint16_t BtlFin_CheckItem(BTLMNS* monster, bool steal);
// The drop roll of one rarity class (steal: a stealing attack; rare: the rare drop).
bool BtlFin_DropRoll(int rarity, bool steal, bool rare);
bool BtlFin_isPlaySeSctGageup();

// The rewards of a victory: party share P, the gold and the total T after rules, traits and
// the fine and combo multiplier.
struct BtlFinRewards {
  int partyExp;
  int gold;
  int total;
};
BtlFinRewards BtlFin_CalcVictoryRewards(bool comboEnd);
// The same before the fine and combo multiplier: what the result screen counts up first.
BtlFinRewards BtlFin_CalcBaseVictoryRewards();
// Shares P out to the party, T to the kept monsters and the standby; true when a party
// monster levelled up.
bool BtlFin_ApplyVictoryExp(int partyExp, int total);
// The victory's drops into the list (ended by 0); answers their number.
int BtlFin_DecideDrops(uint16_t list[5]);
// Kept monsters outside the line-up and awake get their share of total.
void BtlFin_AddKeptMonsterExp(int total, int mode);

void LevelUpAbilityPoint(BTLMNS* monster, int fromLevel, int toLevel, bool setFlag);
void recoveryLevelUpMonster(MONSTER_INFO* monster, MONSTER_PARAM& prm);

// Level-ups outside battle.
void BtlFin_LevelUpOutside(MONSTER_INFO* monster, bool bonus);
bool BtlFin_AddExpOutside(MONSTER_INFO* monster, int exp);
void BtlFin_StatusLimitCutOff(MONSTER_INFO* monster);
