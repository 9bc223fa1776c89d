#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "GameData/KeyRecords.h"

namespace Corvane {
namespace EndContents {

// One row of "EndTbl.bin" per boss type: nine little-endian 16-bit fields.
struct EndTableRow {
  int16_t stage_num;
  int16_t prize_monster_kind;
  int16_t item_prize_kind;
  int16_t item_prize_grade;
  int16_t item_prize_count;
  int16_t prize_monster_param;
  int16_t monster_prize_rate;
  int16_t boss_mine_radius;
  int16_t boss_mine_shift;
};
static_assert(sizeof(EndTableRow) == 18, "EndTableRow");
static_assert(offsetof(EndTableRow, prize_monster_param) == 10, "EndTableRow.prize_monster_param");
static_assert(offsetof(EndTableRow, boss_mine_shift) == 16, "EndTableRow.boss_mine_shift");

// One weighted treasure of "EndItemTbl.bin".
struct EndItemRow {
  uint32_t weight;
  uint8_t kind;
  uint8_t grade;
  uint16_t item_id;
  int32_t count;
};
static_assert(sizeof(EndItemRow) == 12, "EndItemRow");
static_assert(offsetof(EndItemRow, kind) == 4, "EndItemRow.kind");
static_assert(offsetof(EndItemRow, grade) == 5, "EndItemRow.grade");
static_assert(offsetof(EndItemRow, item_id) == 6, "EndItemRow.item_id");
static_assert(offsetof(EndItemRow, count) == 8, "EndItemRow.count");

constexpr int kBossTypeNum = 8;
constexpr int kStageDataNum = 6;
constexpr int kMiddleBossNum = 18;
constexpr int kProgressFlag = 32;
constexpr int kMonsterPrizeGivenFlag = 850;

// The rows that stand in for a file that cannot be read.
const std::vector<EndTableRow>& builtInEndTable();
const std::vector<EndItemRow>& builtInItemTable();

// Whole rows of a file's bytes, in file order; a trailing partial row is dropped.
std::vector<EndTableRow> parseEndTable(const unsigned char* bytes, std::size_t size);
std::vector<EndItemRow> parseItemTable(const unsigned char* bytes, std::size_t size);

// The row a draw r (0 .. weight sum - 1) falls on, -1 when none.
int pickItemRow(const std::vector<EndItemRow>& rows, uint32_t r);
uint32_t itemWeightSum(const std::vector<EndItemRow>& rows);

// Draws a new dungeon for a boss type (0-7) from the built-in stage counts.
void initEndContents(DungeonData& dungeon, int bossType);
// Progress back to the dungeon's entrance and every treasure back in place.
void clearEndContentsProgress();

// The week's boss type of a time in seconds since 1970 UTC; weeks start Sunday 00:00 UTC.
int getBossTypeFromTime(long t);
// The same for the device's clock now.
int getBossTypeFromLocalTime();

}  // namespace EndContents
}  // namespace Corvane
