/*
 * Checks the bit records for monsters joined and met and for traits, actions and skills found, and
 * the skill levels packed four bits each. A setter answers what it read before writing, so calling
 * it twice shows whether the first call was recorded. Monster kinds pass through the scout kind of
 * their row before a bit is chosen, which is why SetUp loads rows that lead from 12 to 11 to 10.
 * For custom monsters the order counts: they must have joined before a meeting is recorded.
 */
#include "GameData/SynGameLibrary.h"

#include <gtest/gtest.h>

#include <vector>

#include "AccessFixture.h"

namespace {

class SynGameLibraryTest : public AccessTest {
protected:
  void SetUp() override {
    AccessTest::SetUp();
    romgen::EnmyKindRow shared = kind();
    shared.scoutKind = 10;
    romgen::EnmyKindRow chained = kind();
    chained.scoutKind = 11;
    loadKinds({{10, kind()}, {11, shared}, {12, chained}, {705, kind()}, {706, kind()}});
  }
};

TEST_F(SynGameLibraryTest, KindsSharingAScoutKindShareTheirBit) {
  EXPECT_EQ(SynGame_SetMonsterNakamaRecord(11, 0), 0);
  EXPECT_EQ(SynGame_GetMonsterNakamaRecord(10, 0), 1);
  EXPECT_EQ(SynGame_SetMonsterNakamaRecord(10, 0), 1);
  // Kind 11 was set first, yet its own bit stays clear: both kinds use bit 10.
  EXPECT_EQ(game().monster_record.nakama[0], 1u << 10);

  EXPECT_EQ(SynGame_SetMonsterEncountRecord(11), 0);
  EXPECT_EQ(SynGame_GetMonsterEncountRecord(10), 1);
  EXPECT_EQ(SynGame_SetMonsterEncountRecord(10), 1);
}

// The answer of a set is read one scout step further than the bit it sets.
TEST_F(SynGameLibraryTest, SetAnswersTheBitOfTheScoutKindOfTheScoutKind) {
  SynGame_SetMonsterNakamaRecord(10, 0);
  // Row 12 leads to 11, and row 11 leads to 10. The write goes to bit 11 but the answer comes from
  // bit 10, set just above, so a 1 here does not mean that kind 12 was recorded before.
  EXPECT_EQ(SynGame_SetMonsterNakamaRecord(12, 0), 1) << "read at kind 10";
  EXPECT_EQ(game().monster_record.nakama[0], (1u << 10) | (1u << 11)) << "set at kind 11";

  SynGame_SetMonsterEncountRecord(10);
  EXPECT_EQ(SynGame_SetMonsterEncountRecord(12), 1) << "met bit read at kind 10";
  EXPECT_EQ(game().monster_record.encount[0], (1u << 10) | (1u << 11)) << "met bit set at kind 11";
}

TEST_F(SynGameLibraryTest, StepOneRecordIsKeptApart) {
  EXPECT_EQ(SynGame_SetMonsterNakamaRecord(10, 1), 0);
  EXPECT_EQ(game().monster_record.nakama[0], 0u);
  EXPECT_EQ(SynGame_GetMonsterNakamaRecord(10, 0), 0);
  EXPECT_EQ(SynGame_GetMonsterNakamaRecord(10, 1), 1);
  // Step 2 asks whether either record has the monster.
  EXPECT_EQ(SynGame_GetMonsterNakamaRecord(10, 2), 1);
  EXPECT_EQ(SynGame_SetMonsterNakamaRecord(10, 7), 1) << "another value writes nothing and reads either";
  EXPECT_EQ(game().monster_record.nakama[0], 0u);
}

TEST_F(SynGameLibraryTest, CustomMonsterCountsAsMetOnlyAfterItJoined) {
  // Not recorded yet, as the read below shows. Once the monster has joined, the next set still
  // answers 0 because the bit was clear, and the one after it answers 1.
  EXPECT_EQ(SynGame_SetMonsterEncountRecord(705), 0);
  EXPECT_EQ(SynGame_GetMonsterEncountRecord(705), 0);
  SynGame_SetMonsterNakamaRecord(705, 0);
  EXPECT_EQ(SynGame_SetMonsterEncountRecord(705), 0);
  EXPECT_EQ(SynGame_SetMonsterEncountRecord(705), 1);

  SynGame_SetMonsterNakamaRecord(706, 1);
  EXPECT_EQ(SynGame_SetMonsterEncountRecord(706), 0) << "joined through the step-1 record";
  EXPECT_EQ(SynGame_GetMonsterEncountRecord(706), 1);
}

TEST_F(SynGameLibraryTest, NumbersOutsideTheRecordsReadZeroAndRecordNothing) {
  EXPECT_EQ(SynGame_SetFeatFoundRecord(500), 0);
  EXPECT_EQ(SynGame_GetFeatFoundRecord(500), 0);
  EXPECT_EQ(SynGame_SetActionFoundRecord(512), 0);
  EXPECT_EQ(SynGame_SetSkillFoundRecord(-1), 0);
  EXPECT_EQ(SynGame_SetSkillLevelRecord(512, 3), 0);
  // Kinds from a save or a peer that lie beyond the 2048 library bits.
  EXPECT_EQ(SynGame_SetMonsterNakamaRecord(4000, 0), 0);
  EXPECT_EQ(SynGame_SetMonsterEncountRecord(-3), 0);
  EXPECT_EQ(SynGame_GetMonsterNakamaRecord(2048, 3), 0);
  const auto* record = reinterpret_cast<const unsigned char*>(&game().monster_record);
  // Covers all bytes from monster_record up to item_record, so a write that strays into a
  // neighbouring record is noticed too. This needs monster_record to lie before item_record in
  // GAMEDATA.
  const size_t recordsEnd = offsetof(GAMEDATA, item_record) - offsetof(GAMEDATA, monster_record);
  EXPECT_EQ(std::vector<unsigned char>(record, record + recordsEnd), std::vector<unsigned char>(recordsEnd, 0));

  // The highest accepted numbers come after the byte check, because they do set bits.
  EXPECT_EQ(SynGame_SetFeatFoundRecord(499), 0);
  EXPECT_EQ(SynGame_GetFeatFoundRecord(499), 1);
  EXPECT_EQ(SynGame_SetActionFoundRecord(511), 0);
  EXPECT_EQ(SynGame_GetActionFoundRecord(511), 1);
  EXPECT_EQ(SynGame_SetSkillFoundRecord(0), 0);
  EXPECT_EQ(SynGame_GetSkillFoundRecord(0), 1);
}

TEST_F(SynGameLibraryTest, SkillLevelsShareAWordFourBitsEach) {
  // Eight skills share a word: skill n lies in word n / 8, shifted by 4 * (n % 8). Skills 8 and 9
  // are thus the two lowest digits of word 1, and skill 511 is the top digit of word 63.
  EXPECT_EQ(SynGame_SetSkillLevelRecord(8, 15), 0);
  EXPECT_EQ(SynGame_SetSkillLevelRecord(9, 5), 0);
  EXPECT_EQ(SynGame_GetSkillLevelRecord(8), 15);
  EXPECT_EQ(SynGame_GetSkillLevelRecord(9), 5);
  EXPECT_EQ(game().skill_record.level[1], 0x5Fu);
  // The old level is replaced, not merged: 5 | 2 would leave 7, but the word reads 0x2F
  // afterwards.
  EXPECT_EQ(SynGame_SetSkillLevelRecord(9, 2), 5);
  EXPECT_EQ(SynGame_SetSkillLevelRecord(511, 9), 0);
  EXPECT_EQ(game().skill_record.level[63], 0x90000000u);
  EXPECT_EQ(SynGame_GetSkillLevelRecord(511), 9);
  // The last skill of a word takes its top four bits and leaves the next word alone.
  EXPECT_EQ(SynGame_SetSkillLevelRecord(7, 15), 0);
  EXPECT_EQ(game().skill_record.level[0], 0xF0000000u);
  EXPECT_EQ(game().skill_record.level[1], 0x2Fu);
  EXPECT_EQ(SynGame_GetSkillLevelRecord(7), 15);
  EXPECT_EQ(SynGame_GetSkillLevelRecord(8), 15);
}

TEST_F(SynGameLibraryTest, MonsterTraitsAreRecordedBelowFiveHundred) {
  romgen::EnmyKindRow row = kind();
  row.feat = {42, 520, 0, 0, 0, 0, 0, 0};
  loadKinds({{12, row}});
  MONSTER_INFO m = {};
  m.kind = 12;
  SynGame_SetMnsFeatRecord(&m);
  EXPECT_EQ(SynGame_GetFeatFoundRecord(42), 1);
  EXPECT_EQ(SynGame_GetFeatFoundRecord(264), 1) << "the size trait of size class 0";
  // 20 is where 520 would land if it wrapped around at 500.
  EXPECT_EQ(SynGame_GetFeatFoundRecord(20), 0) << "trait 520 is not recorded under another number";
  EXPECT_EQ(SynGame_GetFeatFoundRecord(43), 0);
  SynGame_SetMnsFeatRecord(nullptr);
}

}  // namespace
