#pragma once

#include <cstddef>
#include <cstdint>

// The enemy parties of scripted battles, roaming masters and post-game keys:
// "rom:/data/Param/EnemyPartyTbl.bin", 512 rows of 34 bytes without a header. Party p (1-511)
// is row p - 1.

// The members: enemy parameter ids of the four places (-1 none), and a value for each.
struct ENEMYPARTY_DATA {
  int16_t enemy[4];
  int16_t value[4];
};
static_assert(sizeof(ENEMYPARTY_DATA) == 16, "ENEMYPARTY_DATA");
static_assert(offsetof(ENEMYPARTY_DATA, value) == 8, "ENEMYPARTY_DATA.value");

// The battle settings a scripted battle hands to the field.
struct ENEMYPARTY_BTLRULE {
  int16_t map_id;  // negative: the background of the place where the battle starts
  uint8_t map_sub;
  uint8_t enemy_master;
  uint8_t bgm;        // sound id 0x01000000 + bgm; one less than in the file
  uint8_t encount;    // 0 none, 2 rotate, 3 bar, other values zoom
  uint8_t lose_stay;  // non-zero: a defeat leaves the player in the field
  uint8_t rule[8];    // each non-zero switch adds one battle rule (kBattleRuleOfSwitch)
  uint8_t boss;
};
static_assert(sizeof(ENEMYPARTY_BTLRULE) == 16, "ENEMYPARTY_BTLRULE");
static_assert(offsetof(ENEMYPARTY_BTLRULE, map_sub) == 2, "ENEMYPARTY_BTLRULE.map_sub");
static_assert(offsetof(ENEMYPARTY_BTLRULE, enemy_master) == 3, "ENEMYPARTY_BTLRULE.enemy_master");
static_assert(offsetof(ENEMYPARTY_BTLRULE, bgm) == 4, "ENEMYPARTY_BTLRULE.bgm");
static_assert(offsetof(ENEMYPARTY_BTLRULE, encount) == 5, "ENEMYPARTY_BTLRULE.encount");
static_assert(offsetof(ENEMYPARTY_BTLRULE, lose_stay) == 6, "ENEMYPARTY_BTLRULE.lose_stay");
static_assert(offsetof(ENEMYPARTY_BTLRULE, rule) == 7, "ENEMYPARTY_BTLRULE.rule");
static_assert(offsetof(ENEMYPARTY_BTLRULE, boss) == 15, "ENEMYPARTY_BTLRULE.boss");

struct ENEMYPARTY_ROW {
  uint16_t use;  // non-zero: the row is in use
  ENEMYPARTY_DATA party;
  ENEMYPARTY_BTLRULE rule;
};
static_assert(sizeof(ENEMYPARTY_ROW) == 34, "ENEMYPARTY_ROW");
static_assert(offsetof(ENEMYPARTY_ROW, party) == 2, "ENEMYPARTY_ROW.party");
static_assert(offsetof(ENEMYPARTY_ROW, rule) == 18, "ENEMYPARTY_ROW.rule");

namespace EnemyParty {

constexpr int kRowNum = 512;
constexpr uint32_t kFileSize = kRowNum * sizeof(ENEMYPARTY_ROW);
// The battle rule that each of the eight switches adds.
constexpr int kBattleRuleOfSwitch[8] = {0, 1, 3, 5, 12, 24, 25, 30};

// Reads and normalises the table; false (and no table) for a missing or short file.
bool ReadAllData();
void ReleaseAllData();
bool IsValidPartyData(int party);
// Party numbers outside 1-512, or no table, read an empty row (no members).
const ENEMYPARTY_DATA* GetEnemyPartyData(int party);
const ENEMYPARTY_BTLRULE* GetBattleRuleData(int party);
// The rule mask of the switches of a settings record: bit n for battle rule n.
uint64_t GetBattleRuleMask(const ENEMYPARTY_BTLRULE* rule);

}  // namespace EnemyParty
