/*
 * Draws the post-game dungeon and supplies the tables and arithmetic behind its prizes and weekly
 * boss. initEndContents is reached through g_gameDataHooks; it takes the stage count from the
 * built-in rows, then fills the stage records with random values. The parse functions turn file
 * bytes into the same row types as the built-in tables. itemWeightSum and pickItemRow belong
 * together, since a draw below the sum lands on a row.
 */
#include "Corvane/EndContents/EndContents.h"

#include <cstring>

#include "GameData/GameDataHooks.h"
#include "GameData/KeyTable.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynRnd.h"
#include "tovix2d/base/Clock.h"

namespace Corvane {
namespace EndContents {

namespace {

// A keyword pair is redrawn at most this often; with too few keywords for distinct pairs the
// stage keeps the last pair drawn rather than spinning.
constexpr int kPairRedrawLimit = 1000;

// The bytes are copied rather than cast, so they need no alignment, but Row must be trivially
// copyable. With 18-byte rows, 40 bytes give two rows and the last 4 bytes are ignored.
template <class Row>
std::vector<Row> parseRows(const unsigned char* bytes, std::size_t size) {
  std::vector<Row> out;
  if (bytes == nullptr) return out;
  const std::size_t count = size / sizeof(Row);
  out.resize(count);
  if (count > 0) std::memcpy(out.data(), bytes, count * sizeof(Row));
  return out;
}

// Order counts: (3, 5) and (5, 3) are different pairs.
bool samePair(const StageData& a, const StageData& b) {
  return a.first_keyword_id == b.first_keyword_id && a.second_keyword_id == b.second_keyword_id;
}

void drawPair(StageData& stage) {
  stage.first_keyword_id = static_cast<uint8_t>(Key::MakeFirstKeywordEndContents());
  stage.second_keyword_id = static_cast<uint8_t>(Key::MakeSecondKeywordEndContents());
}

}  // namespace

const std::vector<EndTableRow>& builtInEndTable() {
  static const std::vector<EndTableRow> rows = {
      {6, 436, 1, 3, 2, 436, 6, 40, 0}, {5, 885, 1, 4, 1, 885, 3, 40, 0}, {7, 888, 1, 3, 1, 888, 6, 40, 0},
      {5, 692, 1, 4, 1, 692, 3, 40, 0}, {6, 221, 1, 3, 2, 221, 6, 40, 0}, {5, 348, 1, 3, 1, 348, 6, 40, 0},
      {7, 174, 1, 5, 1, 174, 6, 40, 0}, {5, 843, 1, 3, 1, 843, 6, 40, 0},
  };
  return rows;
}

const std::vector<EndItemRow>& builtInItemTable() {
  static const std::vector<EndItemRow> rows = {
      {10, 0, 0, 512, 30000}, {8, 0, 0, 512, 50000}, {7, 0, 0, 512, 75000}, {8, 2, 1, 0, 5}, {7, 2, 2, 0, 5},
      {5, 2, 3, 0, 5},        {8, 1, 1, 0, 1},       {4, 1, 2, 0, 1},       {3, 1, 3, 0, 1}, {5, 6, 1, 0, 1},
      {3, 6, 2, 0, 1},        {2, 6, 3, 0, 1},       {2, 0, 0, 20, 5},      {2, 0, 0, 21, 5}, {2, 0, 0, 22, 5},
      {2, 0, 0, 23, 5},       {2, 0, 0, 24, 5},      {2, 0, 0, 25, 5},      {2, 0, 0, 19, 5}, {2, 0, 0, 260, 5},
      {2, 0, 0, 45, 5},       {2, 0, 0, 243, 5},
  };
  return rows;
}

// The file rows are little-endian, as is every target the game is built for.
std::vector<EndTableRow> parseEndTable(const unsigned char* bytes, std::size_t size) {
  return parseRows<EndTableRow>(bytes, size);
}

std::vector<EndItemRow> parseItemTable(const unsigned char* bytes, std::size_t size) {
  return parseRows<EndItemRow>(bytes, size);
}

uint32_t itemWeightSum(const std::vector<EndItemRow>& rows) {
  uint32_t sum = 0;
  for (const EndItemRow& row : rows) sum += row.weight;
  return sum;
}

// Walks the rows and subtracts each weight it passes. With weights 10, 8, 7 a draw of 17 leaves 7
// after row 0 and falls on row 1, while 18 falls on row 2. A row of weight 0 is never picked.
int pickItemRow(const std::vector<EndItemRow>& rows, uint32_t r) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (r < rows[i].weight) return static_cast<int>(i);
    r -= rows[i].weight;
  }
  return -1;
}

void initEndContents(DungeonData& dungeon, int bossType) {
  dungeon.boss_type = bossType;
  const auto& rows = builtInEndTable();
  // A boss type without a row draws from row 0, as the table lookup does.
  const int row = bossType >= 0 && bossType < static_cast<int>(rows.size()) ? bossType : 0;
  dungeon.stage_num = rows[static_cast<std::size_t>(row)].stage_num;
  if (dungeon.stage_num < 1) return;
  // A seven-stage dungeon gets records for its first six stages only, as stage_data holds no more.
  const int drawn = dungeon.stage_num < kStageDataNum ? dungeon.stage_num : kStageDataNum;
  for (int i = 0; i < drawn; ++i) {
    StageData& stage = dungeon.stage_data[i];
    stage.middle_boss = static_cast<uint16_t>(SynRnd_GetRand(kMiddleBossNum));
    drawPair(stage);
    for (int tries = 0; tries < kPairRedrawLimit; ++tries) {
      bool repeated = false;
      // Only earlier stages are compared; their keywords are final by now.
      for (int k = 0; k < i && !repeated; ++k) repeated = samePair(dungeon.stage_data[k], stage);
      if (!repeated) break;
      drawPair(stage);
    }
    stage.rand_seed = static_cast<uint32_t>(SynRnd_GetRand(0x7FFFFFFF));
  }
  // Seven stages meet a middle boss after stages 2 and 4: never the same one twice.
  if (dungeon.stage_num == 7) {
    while (dungeon.stage_data[2].middle_boss == dungeon.stage_data[4].middle_boss) {
      // Record 4 alone is redrawn, so record 2 keeps its first draw.
      dungeon.stage_data[4].middle_boss = static_cast<uint16_t>(SynRnd_GetRand(kMiddleBossNum));
    }
  }
}

void clearEndContentsProgress() {
  SynGame_SetEvtNumFlg(kProgressFlag, 1);
  // Bit 850, kMonsterPrizeGivenFlag, lies outside this range and keeps its value.
  for (int bit = 851; bit <= 856; ++bit) SynGame_SetEvtBitFlg(bit, 0);
}

int getBossTypeFromTime(long t) {
  // 259200 seconds are the three days from the epoch's Thursday to the first Sunday. For t =
  // 1700000000 this gives about 2810.4, and 2810 & 7 is 2, so the types repeat every eight weeks.
  const double weeks = (static_cast<double>(t) - 259200.0) / 604800.0;
  return static_cast<int>(weeks) & 7;
}

int getBossTypeFromLocalTime() { return getBossTypeFromTime(static_cast<long>(tovix2d::Clock::nowSeconds())); }

}  // namespace EndContents
}  // namespace Corvane

namespace {

// A new game, in the game state below, draws its dungeon here.
[[maybe_unused]] const bool g_endContentsHookFilled = [] {
  // Static initialisation runs this lambda, so no caller has to register the function.
  g_gameDataHooks.initEndContents = Corvane::EndContents::initEndContents;
  return true;
}();

}  // namespace
