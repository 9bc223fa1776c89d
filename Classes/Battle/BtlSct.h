#pragma once

#include <functional>

#include <cstddef>
#include <cstdint>

#include "Battle/BtlEnmyPrm.h"
#include "GameData/MonsterInfo.h"

// The monster that joins after a scouting or a get-up.
struct SCT_MNS_INFO {
  MONSTER_PARAM prm;  // hp and mp full
  MONSTER_SKILL skill[6];
  MONSTER_FAMILY family;  // passing and type-8 battles only
  int16_t kind;
  uint8_t step;
  bool valid;
  uint8_t skill_num;
  uint8_t slot;  // the enemy slot it came from
  uint8_t sex;
  uint8_t couple_count;
  uint8_t couple_plus;
  OPTIONAL_FEAT optional_feat;
  INDIVIDUAL_PARAM individual_param;
  uint8_t name[26];
};
static_assert(sizeof(SCT_MNS_INFO) == 244, "SCT_MNS_INFO");
static_assert(offsetof(SCT_MNS_INFO, kind) == 182, "SCT_MNS_INFO.kind");
static_assert(offsetof(SCT_MNS_INFO, name) == 216, "SCT_MNS_INFO.name");

// Pieces of the record of a monster that joins after a battle.

// The six parameters h x (battle + bonus) / 100, h = 100 with keep, else 90 to 100 at random,
// each at least the kind's default value; HP and MP full.
void BtlSct_SetMnsPrm(MONSTER_PARAM* out, const SCT_MNS_PARAM* battle, const SCT_MNS_PARAM* bonus, int kind, int keep);
// The kind's inherent skill, then the row's first four skill candidates taken by falling
// chances (100, 20, 10 and 2 in 100) until one fails; answers the number of skills (1-5).
int BtlSct_SetMnsSkill(MONSTER_SKILL* out, const BTLENMYPRM* row, short kind);
// The kind's inherent skill alone, with the points of levels 1 to level; answers 1.
int BtlSct_SetMeetAgainMnsSkill(MONSTER_SKILL* out, short kind, int level);
// The prize skills of the key world in use, as the field gives them: with a custom or post-game
// key it answers true and, given a monster, sets that monster's skills by the key; otherwise it
// answers false and touches nothing. Empty outside the field (no such key).
using BtlSctKeyPrizeSkills = std::function<bool(MONSTER_INFO* monster)>;
void BtlSct_SetKeyPrizeSkills(BtlSctKeyPrizeSkills source);
// The skills of a default monster of the kind at that level after the key's prize skills, with
// no points; answers the number of skills that are not empty (0 without such a key).
int BtlSct_SetCustomMnsSkill(MONSTER_SKILL* out, short kind, int level);
// points plus, for each level 1 to level, (SP x skillCount + 4) / 5, held at 999 all along.
int GetSkillPoint(int points, int level, int skillCount);

struct BTLMNS;

// The rules of scouting around the scout action: the switch, the reasons it is refused, the
// meat items, the gauge gain of one member's scout attacks and the closing roll.
void BtlSct_InitStart();
// The enemy slot the menus aimed the scouting at, -1 none; also sent to the peer of an online duel.
int BtlSct_GetTargetPartyNo();
void BtlSct_SetTargetPartyNo(int slot);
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
// Whether the last enemy that died after a victory gets up and asks to join.
bool BtlSct_IsGetUp(const BTLMNS* m);
// The assist rule of a party member against the target (a trait roll included).
bool BtlSct_CheckAssist(BTLMNS* member, const BTLMNS* target);
// The compressed gauge value of x (the pieces join: 300 -> 280, 400 -> 340, 500 -> 380).
int BtlSct_CompressGain(int x);
// The gauge gain of a member's counted scout damage against the target, 0-1000.
int BtlSct_CalcGaugeGain(int amount, const BTLMNS* member, BTLMNS* target);
// The closing roll: never at rate 0, always at 255, else a draw below 100 at most gauge / 10.
bool BtlSct_JudgeScout(int gauge, int rate);

// The record of the monster to join.
void BtlSct_SetSctMns(BTLMNS* m);
// Null unless a record is prepared.
SCT_MNS_INFO* BtlSct_GetScoutMonsterInfo();
// Keeps the prepared record as a new monster of the save. With a full keep nothing is written
// and the scouted uid stays 0.
void BtlSct_ScoutRegist();
unsigned BtlSct_GetScoutMnsUID();
// Hands the result to the hand-over record after a scouting (finish mode 4) or a prepared
// record; false otherwise.
bool BtlSct_CopySctToDlvr(int finMode);

// The scout action: Init, then Main once a frame until it answers 1.
void BtlSct_InitStaticVariable();
void BtlSct_Init();
int BtlSct_Main();

// What the tests read of the running scout action.
namespace BtlSctView {
int state();
int gauge();
bool angry();
bool meatUsed();
}  // namespace BtlSctView
