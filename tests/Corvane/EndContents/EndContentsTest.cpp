/*
 * Checks how a post-game dungeon is drawn: the stage count and boss by type, distinct keyword
 * pairs, middle bosses and the weekly change of boss type, with the treasure table and the parsing
 * of its files. Drawing reads the global keyword tables and the global random generator, so a test
 * loads keywords and sets a seed before it calls initEndContents. The time and treasure functions
 * take all their input as arguments and need no fixture.
 */
#include "Corvane/EndContents/EndContents.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>

#include "GameData/KeyTable.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynRnd.h"
#include "TableFiles.h"
#include "romgen/FirstKeywordTblWriter.h"
#include "romgen/SecondKeywordTblWriter.h"

namespace {

using Corvane::EndContents::DungeonData;

class EndContentsTest : public ::testing::Test {
protected:
  // The keyword tables are global and would otherwise reach the next test.
  void TearDown() override { Key::ClearAllData(); }

  // Post-game keywords: `firsts` first ones and `seconds` second ones.
  void keywords(int firsts, int seconds) {
    romgen::FirstKeywordTblWriter first;
    // Ids start at 1, so three rows are the ids 1, 2 and 3.
    for (int i = 0; i < firsts; ++i) first.set(1 + i, {1, 1, 0});
    m_files.write("FirstKeywordTbl.bin", first.bytes());
    romgen::SecondKeywordTblWriter second;
    for (int i = 0; i < seconds; ++i) {
      romgen::SecondKeywordRow r;
      r.resultRate = 1;
      second.set(1 + i, r);
    }
    m_files.write("SecondKeywordTbl.bin", second.bytes());
    // Reads both tables at once, so both files must be written by now.
    Key::ReadAllData();
  }

  TableFiles m_files;
};

TEST_F(EndContentsTest, StageCountsAndDrawnStagesFollowTheBuiltInRows) {
  keywords(3, 3);
  struct Case {
    int bossType;
    int stageNum;
    int drawn;
  };
  // Types 2 and 6 count seven stages, but only the first six entries are checked as drawn. Type 9
  // lies beyond the built-in rows and gives the counts of type 0.
  const Case cases[] = {{0, 6, 6}, {1, 5, 5}, {2, 7, 6}, {3, 5, 5}, {4, 6, 6}, {5, 5, 5}, {6, 7, 6}, {7, 5, 5}, {9, 6, 6}};
  std::set<int> middleBosses;
  for (const Case& c : cases) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
      SynRnd_SetRandSeed(seed);
      DungeonData d;
      // A pattern that is not zero lets the test tell an entry left alone from one written with
      // zeros.
      std::memset(&d, 0xAB, sizeof d);
      Corvane::EndContents::initEndContents(d, c.bossType);
      ASSERT_EQ(d.stage_num, c.stageNum) << c.bossType;
      EXPECT_EQ(d.boss_type, c.bossType);
      std::set<std::pair<int, int>> pairs;
      for (int i = 0; i < c.drawn; ++i) {
        const auto& s = d.stage_data[i];
        EXPECT_LT(s.middle_boss, 18);
        middleBosses.insert(s.middle_boss);
        EXPECT_LT(s.rand_seed, 2147483647u);
        pairs.insert({s.first_keyword_id, s.second_keyword_id});
      }
      // The set drops duplicates, so it has as many pairs as stages only if no pair repeats. Three
      // by three keywords give nine pairs, enough for six stages.
      EXPECT_EQ(pairs.size(), static_cast<std::size_t>(c.drawn)) << "a keyword pair repeated";
      if (c.drawn == 5) {
        unsigned char untouched[8];
        std::memset(untouched, 0xAB, sizeof untouched);
        EXPECT_EQ(std::memcmp(&d.stage_data[5], untouched, 8), 0) << "entry 5 keeps its old bytes";
      }
      if (c.stageNum == 7) {
        EXPECT_NE(d.stage_data[2].middle_boss, d.stage_data[4].middle_boss);
      }
    }
  }
  // Each value was below 18, so 18 different ones mean that none is missing over the 40 seeds of
  // each type.
  EXPECT_EQ(middleBosses.size(), 18u) << "every middle boss 0-17 is drawn";
}

TEST_F(EndContentsTest, TooFewKeywordsForDistinctPairsStillEnds) {
  keywords(1, 2);  // two pairs for six stages
  SynRnd_SetRandSeed(5);
  DungeonData d{};
  Corvane::EndContents::initEndContents(d, 0);
  EXPECT_EQ(d.stage_num, 6);
  EXPECT_EQ(d.stage_data[0].first_keyword_id, 1);
}

TEST_F(EndContentsTest, ClearingProgressPutsBackFlagThirtyTwoAndTheTreasures) {
  SynGame_SetEvtNumFlg(32, 9);
  // Sets one flag more on either side of 851-856, to show that the clearing stops at both ends.
  for (int bit = 850; bit <= 857; ++bit) SynGame_SetEvtBitFlg(bit, 1);
  Corvane::EndContents::clearEndContentsProgress();
  EXPECT_EQ(SynGame_GetEvtNumFlg(32), 1);
  for (int bit = 851; bit <= 856; ++bit) EXPECT_EQ(SynGame_GetEvtBitFlg(bit), 0) << bit;
  EXPECT_NE(SynGame_GetEvtBitFlg(850), 0) << "the monster prize flag is the door's to clear";
  EXPECT_NE(SynGame_GetEvtBitFlg(857), 0);
}

TEST(EndContentsBossType, ChangesEverySundayAtMidnightUtc) {
  // The epoch was a Thursday; three days of 86400 seconds later is Sunday 4 January 1970, 00:00
  // UTC.
  constexpr long kSunday = 259200;
  constexpr long kWeek = 604800;
  struct Case {
    long t;
    int expected;
  };
  // The type is the number of whole weeks since that Sunday, modulo 8: eight weeks give 0 again,
  // and one second before a week ends still gives the old type.
  const Case cases[] = {
      {kSunday, 0},          {kSunday + kWeek, 1},     {kSunday + 8 * kWeek, 0},
      {kSunday + kWeek - 1, 0}, {kSunday + 2 * kWeek - 1, 1}, {kSunday + 7 * kWeek + 5, 7},
  };
  for (const Case& c : cases) EXPECT_EQ(Corvane::EndContents::getBossTypeFromTime(c.t), c.expected) << c.t;
}

TEST(EndContentsItems, BuiltInTreasuresGiveGoldTwentyFiveTimesInNinety) {
  const auto& rows = Corvane::EndContents::builtInItemTable();
  ASSERT_EQ(rows.size(), 22u);
  ASSERT_EQ(Corvane::EndContents::itemWeightSum(rows), 90u);
  int gold = 0;
  // Going through each value from 0 to 89 once picks a row as often as its weight, so the count of
  // item 512 is exactly its share.
  for (uint32_t r = 0; r < 90; ++r) {
    const int row = Corvane::EndContents::pickItemRow(rows, r);
    ASSERT_GE(row, 0);
    if (rows[static_cast<std::size_t>(row)].item_id == 512) ++gold;
  }
  EXPECT_EQ(gold, 25);
  // A value equal to the weight sum is past the last row, and an empty table has no row for any
  // value.
  EXPECT_EQ(Corvane::EndContents::pickItemRow(rows, 90), -1);
  EXPECT_EQ(Corvane::EndContents::pickItemRow({}, 0), -1);
}

TEST(EndContentsItems, FilesLoseTheirPartialRow) {
  // 43 bytes are two rows of 18 and a tail of 7, which is dropped. Byte 18 is the first of the
  // second row, where its stage number lies.
  std::vector<unsigned char> bytes(18 * 2 + 7, 0);
  bytes[18] = 5;
  const auto rows = Corvane::EndContents::parseEndTable(bytes.data(), bytes.size());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].stage_num, 5);
  EXPECT_TRUE(Corvane::EndContents::parseItemTable(bytes.data(), 11).empty());
  EXPECT_TRUE(Corvane::EndContents::parseItemTable(nullptr, 24).empty());
}

}  // namespace
