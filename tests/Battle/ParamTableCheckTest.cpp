/*
 * Checks that the table readers refuse a whole file when one value leaves its range. Builder
 * functions produce valid bytes for four tables, with the tested values at or near their limits.
 * Each case reads its file as written, which must succeed, then changes one byte and reads again,
 * which must fail.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "../GameData/TableFiles.h"
#include "Battle/BtlStsTbl.h"
#include "GameData/CustomMonsterData.h"
#include "GameData/EnmyKind.h"
#include "GameData/MnsPrm.h"
#include "romgen/CustomColorWriter.h"
#include "romgen/EnmyKindTblWriter.h"
#include "romgen/LevelUpTblWriter.h"

namespace {

std::vector<unsigned char> kinds() {
  romgen::EnmyKindTblWriter w;
  romgen::EnmyKindRow r;
  r.rank = 9;
  r.family = 8;
  r.sizeClass = 11;
  r.sexRatio = 100;
  r.feat = {999, 1, 0, 0, 0, 0, 0, 0};
  r.expType = 19;
  r.footSe = 28;
  r.modelName = "m001";
  w.set(5, r);
  return w.bytes();
}

std::vector<unsigned char> curves() {
  romgen::LevelUpTblWriter w;
  romgen::LevelUpTblWriter::Row r{};
  // Gives 0, 7, 14 and so on. Steps this small let one changed byte break the order: 249 in place
  // of 7 exceeds the 14 after it.
  for (int i = 1; i < 100; ++i) r[i] = r[i - 1] + 7;
  w.add(r);
  return w.bytes();
}

// Rows 0 analog with a grade above 100 %, row 1 digital at the full 100 %.
std::vector<unsigned char> tolerances() {
  // Rows are nine bytes long with the type first, so byte 9 is the type of row 1 and byte 10 its
  // first chance.
  std::vector<unsigned char> b(kTolerDefTblSize, 0);
  b[1] = 200;
  b[9] = 1;
  b[10] = 100;
  return b;
}

// One entry at the whole of red and blue.
std::vector<unsigned char> colours() {
  romgen::CustomColorWriter w;
  // 10000 is 0x2710, so changing the high byte of blue to 0x28 gives 0x2810, or 10256.
  w.set(0, 0, 2, 10000, 5000, 10000);
  return w.bytes();
}

// The reset comes first so that a table from an earlier read cannot answer for this one. The
// bounded loop turns a read that never ends into a failure instead of a hang.
bool readTolerances() {
  BtlDat_ResetStatusTables();
  BtlDat_ReadTolerDefTbl();
  for (int i = 0; i < 1000 && BtlDat_CheckReadEndTolerDefTbl() == 0; ++i) {
  }
  return BtlDat_IsLoadedTolerDefTbl();
}

bool readCurves() {
  MnsPrm_ReleaseLevelUpTbl();
  return MnsPrm_ReadLevelUpTbl() == 1;
}

// An 8-byte header, then rows of 150 bytes, so row 5 starts at byte 758.
constexpr std::size_t kKindRow5 = 8 + 5 * 150;

// The tables with ranges to hold, each at the edge of its ranges, and one flipped byte that
// leaves them: the whole file is refused.
TEST(ParamTableCheckTest, AFlippedByteOutsideItsRangeRefusesTheTable) {
  const struct {
    const char* file;
    std::vector<unsigned char> bytes;
    std::function<bool()> read;
    std::size_t at;
    unsigned char byte;
    const char* what;
  } cases[] = {
      {"EnmyKindTbl.bin", kinds(), [] { return EnmyKind_ReadEnmyKindTbl() == 1; }, kKindRow5 + 12, 101, "sex ratio 101 %"},
      {"EnmyKindTbl.bin", kinds(), [] { return EnmyKind_ReadEnmyKindTbl() == 1; }, kKindRow5 + 86, 0xE8, "trait 1000"},
      {"EnmyKindTbl.bin", kinds(), [] { return EnmyKind_ReadEnmyKindTbl() == 1; }, kKindRow5 + 102, 20, "experience type 20"},
      {"EnmyKindTbl.bin", kinds(), [] { return EnmyKind_ReadEnmyKindTbl() == 1; }, 8 + 2047 * 150 + 132, 29,
       "foot-step 29 of the last kind"},
      {"LevelUpTbl.bin", curves(), readCurves, 4, 249, "level 2 above level 3"},
      {"TaiseiDef.bin", tolerances(), readTolerances, 9, 2, "a type neither analog nor digital"},
      {"TaiseiDef.bin", tolerances(), readTolerances, 10, 101, "a digital chance of 101 %"},
      {"CustomColor.bin", colours(), CustomMonsterData::LoadColorData, 2 * 8 + 5, 0x28, "blue of an entry above the whole"},
  };
  for (const auto& c : cases) {
    TableFiles files;
    files.write(c.file, c.bytes);
    // Without this first read, a refusal below could come from a bad builder rather than from the
    // changed byte.
    EXPECT_TRUE(c.read()) << c.file << " as written";
    std::vector<unsigned char> flipped = c.bytes;
    ASSERT_LT(c.at, flipped.size()) << c.what;
    flipped[c.at] = c.byte;
    files.write(c.file, flipped);
    EXPECT_FALSE(c.read()) << c.file << ": " << c.what;
  }
  MnsPrm_ReleaseLevelUpTbl();
  EnmyKind_ReleaseEnmyKindTbl();
  BtlDat_ResetStatusTables();
}

}  // namespace
