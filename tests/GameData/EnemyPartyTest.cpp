/*
 * Checks how the enemy party table is read from a file and looked up by party number. Each test
 * starts from a freshly written table that goes through the reader, so the expectations compare
 * the writer's rows with what the lookups return. The loaded table is shared state behind the
 * EnemyParty calls: it has to be read before a lookup and is released after each test.
 */
#include <gtest/gtest.h>

#include "../GameData/TableFiles.h"
#include "GameData/EnemyParty.h"
#include "romgen/EnemyPartyTblWriter.h"

namespace {

class EnemyPartyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    romgen::EnemyPartyRow scripted;
    // 9999 in the third place stands for no enemy; its value of 60 has to vanish with it, so both
    // read as -1.
    scripted.enemy = {4, 5, 9999, 7};
    scripted.value = {40, 50, 60, 70};
    scripted.mapId = -1;
    scripted.mapSub = 9;
    scripted.enemyMaster = 3;
    scripted.bgm = 21;
    scripted.encount = 2;
    scripted.loseStay = true;
    scripted.rule[0] = true;
    scripted.rule[7] = true;
    scripted.boss = true;
    m_writer.set(3, scripted);

    romgen::EnemyPartyRow silent;
    silent.enemy = {1, -1, -1, -1};
    // Music is kept one lower, and 0 comes back as 255, which is 0 - 1 in eight bits.
    silent.bgm = 0;
    m_writer.set(4, silent);

    romgen::EnemyPartyRow unused;
    unused.use = false;
    unused.enemy = {8, 8, 8, 8};
    m_writer.set(5, unused);

    romgen::EnemyPartyRow last;
    last.enemy = {2, -1, -1, -1};
    m_writer.set(511, last);
    m_writer.set(512, last);
    m_files.write("EnemyPartyTbl.bin", m_writer.bytes());
    ASSERT_TRUE(EnemyParty::ReadAllData());
  }
  void TearDown() override { EnemyParty::ReleaseAllData(); }

  static std::vector<int> members(int party) {
    // The row is used without a null check, so the lookup has to give a row for parties not in use
    // too.
    const ENEMYPARTY_DATA* d = EnemyParty::GetEnemyPartyData(party);
    return {d->enemy[0], d->enemy[1], d->enemy[2], d->enemy[3], d->value[0], d->value[1], d->value[2], d->value[3]};
  }

  TableFiles m_files;
  romgen::EnemyPartyTblWriter m_writer;
};

TEST_F(EnemyPartyTest, AnUnsetMemberAndItsValueReadAsNone) {
  EXPECT_EQ(members(3), (std::vector<int>{4, 5, -1, 7, 40, 50, -1, 70}));
}

TEST_F(EnemyPartyTest, RowsNotInUseHaveNoMembersAndAreNotValid) {
  EXPECT_EQ(members(5), (std::vector<int>(8, -1)));
  EXPECT_FALSE(EnemyParty::IsValidPartyData(5));
  EXPECT_EQ(members(6), (std::vector<int>(8, -1)));
}

TEST_F(EnemyPartyTest, OnlyPartiesOneTo511InUseAreValid) {
  struct Case {
    int party;
    bool valid;
  };
  for (const Case& c : {Case{3, true}, Case{4, true}, Case{511, true}, Case{512, false}, Case{0, false},
                        Case{-1, false}, Case{600, false}, Case{2, false}}) {
    EXPECT_EQ(EnemyParty::IsValidPartyData(c.party), c.valid) << c.party;
  }
}

TEST_F(EnemyPartyTest, TheBattleSettingsAreKeptWithTheMusicOneLower) {
  const ENEMYPARTY_BTLRULE* r = EnemyParty::GetBattleRuleData(3);
  EXPECT_EQ(r->map_id, -1);
  EXPECT_EQ(r->map_sub, 9);
  EXPECT_EQ(r->enemy_master, 3);
  EXPECT_EQ(0x01000000u + r->bgm, 0x01000014u);
  EXPECT_EQ(r->encount, 2);
  EXPECT_EQ(r->lose_stay, 1);
  EXPECT_EQ(r->boss, 1);
  // Switch 0 gives bit 0 and switch 7 gives bit 30; the boss and lose-stay flags, also set in this
  // row, add no bit.
  EXPECT_EQ(EnemyParty::GetBattleRuleMask(r), (uint64_t{1} << 0) | (uint64_t{1} << 30));
  EXPECT_EQ(EnemyParty::GetBattleRuleData(4)->bgm, 255) << "music 0 in the file";
  EXPECT_EQ(EnemyParty::GetBattleRuleMask(EnemyParty::GetBattleRuleData(4)), 0u);
}

TEST_F(EnemyPartyTest, EachSwitchAddsItsOwnRule) {
  const int rules[8] = {0, 1, 3, 5, 12, 24, 25, 30};
  for (std::size_t s = 0; s < 8; ++s) {
    ENEMYPARTY_BTLRULE r = {};
    // 7 instead of 1 shows that a switch counts as set by being nonzero and that its value does
    // not leak into the mask.
    r.rule[s] = 7;
    EXPECT_EQ(EnemyParty::GetBattleRuleMask(&r), uint64_t{1} << rules[s]) << "switch " << s;
  }
  EXPECT_EQ(EnemyParty::GetBattleRuleMask(nullptr), 0u);
}

TEST_F(EnemyPartyTest, AShortOrMissingFileGivesNoTable) {
  m_files.write("EnemyPartyTbl.bin", cut(m_writer.bytes(), 17407));
  EXPECT_FALSE(EnemyParty::ReadAllData());
  // A refused read leaves no old table behind: party 3 was valid after SetUp and is not now.
  EXPECT_FALSE(EnemyParty::IsValidPartyData(3));
  EXPECT_EQ(members(3), (std::vector<int>(8, -1)));
  // Without a table the music reads 0, not the 255 of a loaded row that holds 0.
  EXPECT_EQ(EnemyParty::GetBattleRuleData(3)->bgm, 0);
  m_files.remove("EnemyPartyTbl.bin");
  EXPECT_FALSE(EnemyParty::ReadAllData());
  m_files.write("EnemyPartyTbl.bin", m_writer.bytes());
  EXPECT_TRUE(EnemyParty::ReadAllData());
  EXPECT_TRUE(EnemyParty::IsValidPartyData(3));
  EnemyParty::ReleaseAllData();
  EXPECT_FALSE(EnemyParty::IsValidPartyData(3));
}

}  // namespace
