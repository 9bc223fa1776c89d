/*
 * Checks growth factors, limits, table loading and the filling of an enemy's party slot against
 * small table files written on the spot. The base fixture loads a kind table whose rows differ in
 * rank and size class; the derived one adds enemy parameter rows on top, because a row without a
 * drop of its own falls back on its kind. Tables are read into shared module state, so each test
 * writes a file, runs its reader and only then asks the getters, and the fixtures release what
 * they loaded.
 */
#include "Battle/BtlPrm.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "Battle/BtlDat.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlEnmyPrm.h"
#include "Battle/BtlMns.h"
#include "GameData/MnsPrm.h"
#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "GameData/PersonalityDef.h"
#include "../GameData/TableFiles.h"
#include "romgen/AbilityTblWriter.h"
#include "romgen/BtlEnmyPrmWriter.h"
#include "romgen/EnmyKindTblWriter.h"
#include "romgen/LevelUpTblWriter.h"
#include "romgen/PersonalityDefWriter.h"
#include "romgen/SkillPointTblWriter.h"

namespace {

class BtlPrmTest : public ::testing::Test {
protected:
  void SetUp() override {
    romgen::EnmyKindTblWriter w;
    auto kind = [&](int k, unsigned rank, unsigned sizeClass) {
      romgen::EnmyKindRow r;
      r.rank = rank;
      r.sizeClass = sizeClass;
      r.baseMax = {300, 200, 100, 100, 100, 100};
      // Odd kinds get experience type 1 and even ones type 0; the level-up test relies on this
      // with kinds 3 and 2.
      r.expType = static_cast<unsigned>(k % 2);
      // The item numbers carry the kind, so a result shows which row it came from: kind 3 drops 43
      // and 53.
      r.dropItem1 = 40 + k;
      r.dropValue1 = 3;
      r.dropItem2 = 50 + k;
      r.dropValue2 = 7;
      w.set(k, r);
    };
    kind(1, 5, 7);
    kind(2, 1, 1);
    kind(3, 10, 1);
    kind(4, 8, 0);
    // Rank 1 kinds at the edges of the size classes of the HP and MP factor.
    kind(5, 1, 2);
    kind(6, 1, 3);
    kind(7, 1, 5);
    kind(8, 1, 6);
    kind(9, 1, 8);
    kind(10, 1, 9);
    kind(11, 1, 11);
    kind(12, 1, 12);
    m_files.write("EnmyKindTbl.bin", w.bytes());
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  }
  void TearDown() override { EnmyKind_ReleaseEnmyKindTbl(); }
  TableFiles m_files;
};

TEST_F(BtlPrmTest, LevelUpBonusByRankAndSize) {
  // Kind 1 has rank 5, worth 1.60, and size class 7, which doubles HP: 3.20 in all. Size does not
  // touch quickness, so the next line expects the bare 1.60.
  EXPECT_FLOAT_EQ(GetLevelUpBonus(1, 0, 0, nullptr, PARAM_HPMAX), 1.60f * 2.0f);
  EXPECT_FLOAT_EQ(GetLevelUpBonus(1, 0, 0, nullptr, PARAM_QUICK), 1.60f);
  // Index 6 lies past the six parameters and yields 0 instead of a factor.
  EXPECT_FLOAT_EQ(GetLevelUpBonus(1, 0, 0, nullptr, 6), 0.0f);
  EXPECT_FLOAT_EQ(BtlPrm_GetRankAbilityBonus(2, 0, 0), 1.0f);
  EXPECT_FLOAT_EQ(BtlPrm_GetRankAbilityBonus(3, 0, 0), 1.0f);
  // With 1 as second argument the rank 1 kind rises from 1.0 to 2.05, the same factor that rank 8
  // gives kind 4 on the next line, where size class 0 then cuts MP to 0.8 of it.
  EXPECT_FLOAT_EQ(BtlPrm_GetRankAbilityBonus(2, 1, 0), 2.05f);
  EXPECT_FLOAT_EQ(GetLevelUpBonus(4, 0, 0, nullptr, PARAM_MPMAX), 2.05f * 0.8f);
  OPTIONAL_FEAT giant = {};
  giant.newFeat = 238;
  // Trait 238 gives a kind of size class 1 the HP factor 2.5, which otherwise belongs to classes 9
  // to 11.
  EXPECT_FLOAT_EQ(GetLevelUpBonus(2, 0, 0, &giant, PARAM_HPMAX), 2.5f);
  const struct {
    int kind;
    float factor;
  } sizes[] = {{5, 1.0f}, {6, 1.5f}, {7, 1.5f}, {8, 2.0f}, {9, 2.0f}, {10, 2.5f}, {11, 2.5f}, {12, 1.0f}};
  // These kinds all have rank 1, whose factor is 1.0, so the HP result is the size factor itself:
  // class 2 gives 1.0, 3 and 5 give 1.5, 6 and 8 give 2.0, 9 and 11 give 2.5, and 12 is back at
  // 1.0. Attack stays at 1.0 throughout.
  for (const auto& c : sizes) {
    EXPECT_FLOAT_EQ(GetLevelUpBonus(c.kind, 0, 0, nullptr, PARAM_HPMAX), c.factor) << c.kind;
    EXPECT_FLOAT_EQ(GetLevelUpBonus(c.kind, 0, 0, nullptr, PARAM_ATTACK), 1.0f) << c.kind;
  }
  MONSTER_INFO m = {};
  m.kind = 1;
  m.couple_plus = 50;
  // A couple_plus of 50 lifts kind 1 from its plain 1.60 to 1.75.
  EXPECT_FLOAT_EQ(BtlPrm_GetLevelUpBonus(&m, PARAM_WISE), 1.75f);
}

TEST_F(BtlPrmTest, LimitsAreTheGameStateMaxima) {
  // With zero and null for the other arguments the limits are the baseMax values of the kind's
  // row, unscaled.
  EXPECT_EQ(BtlPrm_GetHpMaxLimit(2, 0, 0, nullptr, nullptr, nullptr), 300u);
  EXPECT_EQ(BtlPrm_GetMpMaxLimit(2, 0, 0, nullptr, nullptr, nullptr), 200u);
  EXPECT_EQ(BtlPrm_GetWiseLimit(2, 0, 0, nullptr, nullptr, nullptr), 100u);
}

TEST_F(BtlPrmTest, FixedTablesLoadWholeAndShortFilesEndTheWaitUnloaded) {
  std::vector<romgen::AbilityTblWriter::Row> growth(32);
  // The last row holds its own column numbers. Levels count from 1, so level 100 reads column 99
  // and must give 99.
  for (unsigned v = 0; v < 100; ++v) growth[31][v] = v;
  growth[0][0] = 9;
  const std::vector<unsigned char> ability = romgen::AbilityTblWriter::bytes(growth);
  // 32 rows of 100 one-byte values make 3200 bytes, so this file is a single byte short.
  m_files.write("AbilityTbl.bin", cut(ability, 3199));
  EXPECT_FALSE(BtlPrm_CheckReadEndAbilityTbl());  // nothing started
  EXPECT_TRUE(BtlPrm_ReadAbilityTbl());
  // True means only that the wait is over. Whether the table can be used is a separate question,
  // answered by BtlPrm_IsLoadedAbilityTbl, and until it is loaded the getter returns 0.
  EXPECT_TRUE(BtlPrm_CheckReadEndAbilityTbl());
  EXPECT_FALSE(BtlPrm_IsLoadedAbilityTbl());
  EXPECT_EQ(BtlPrm_GetAbilityUp(0, 1), 0);
  m_files.write("AbilityTbl.bin", ability);
  EXPECT_TRUE(BtlPrm_ReadAbilityTbl());
  EXPECT_TRUE(BtlPrm_CheckReadEndAbilityTbl());
  EXPECT_TRUE(BtlPrm_IsLoadedAbilityTbl());
  EXPECT_EQ(BtlPrm_GetAbilityUp(0, 1), 9);
  EXPECT_EQ(BtlPrm_GetAbilityUp(31, 100), 99);
  EXPECT_EQ(BtlPrm_GetAbilityUp(32, 1), 0);
  EXPECT_EQ(BtlPrm_GetAbilityUp(31, 0), 0);

  std::array<unsigned, 100> points{};
  points[0] = 4;
  points[99] = 12;
  // A missing file behaves like a short one: the read starts, the wait ends, and the table stays
  // unloaded.
  m_files.remove("SkillPointTbl.bin");
  EXPECT_TRUE(BtlDat_ReadSkillPointTbl());
  EXPECT_TRUE(BtlDat_CheckReadEndSkillPointTbl());
  EXPECT_FALSE(BtlDat_IsLoadedSkillPointTbl());
  m_files.write("SkillPointTbl.bin", romgen::SkillPointTblWriter::bytes(points));
  EXPECT_TRUE(BtlDat_ReadSkillPointTbl());
  EXPECT_TRUE(BtlDat_CheckReadEndSkillPointTbl());
  EXPECT_EQ(BtlDat_GetSkillPoint(1), 4);
  EXPECT_EQ(BtlDat_GetSkillPoint(100), 12);
  // Levels outside 1 to 100 throw here, whereas BtlPrm_GetAbilityUp answers 0 for a row or level
  // out of range.
  EXPECT_THROW(BtlDat_GetSkillPoint(0), std::out_of_range);
  EXPECT_THROW(BtlDat_GetSkillPoint(101), std::out_of_range);

  m_files.write("PersonalityDef.bin", romgen::PersonalityDefWriter::bytes({{1, 2, 3, 4, 5, -6}}));
  EXPECT_TRUE(BtlDat_ReadPersonalityDefTbl());
  EXPECT_TRUE(BtlDat_CheckReadEndPersonalityDefTbl());
  EXPECT_EQ(BtlDat_GetPersonalityParam(0, 5), -6);
  // Row 15 was not given and column 6 lies past the six values; both read as 0.
  EXPECT_EQ(BtlDat_GetPersonalityParam(15, 0), 0);
  EXPECT_EQ(BtlDat_GetPersonalityParam(0, 6), 0);
}

// The table rows as the field and battle set-up hand them over.
class BtlPrmCopyTest : public BtlPrmTest {
protected:
  void SetUp() override {
    BtlPrmTest::SetUp();
    romgen::BtlEnmyPrmWriter w;
    romgen::EnmyPrmRow own;
    own.kind = 1;
    own.bossClass = 2;
    own.aiAct = {11, 12, 13, 14, 15, 0xFFEE};
    own.dropItem = 9;
    own.dropRarity = 4;
    own.gold = 123;
    own.exp = 70000;
    own.level = 42;
    own.sctRate = 255;
    own.alwaysGetup = true;
    own.prm = {900, 80, 70, 60, 50, 40};
    own.sctValue = -3;
    own.couplePlus = 12;
    own.sctPrm = {1, 2, 3, 4, 5, -6};
    w.add(own);
    // Only kind and drop item change. The row keeps its own rarity 4, so finding rarity 3 in the
    // slot shows that item and rarity were both taken from the kind.
    romgen::EnmyPrmRow kindDrops = own;
    kindDrops.kind = 3;
    kindDrops.dropItem = 0;
    w.add(kindDrops);
    m_files.write("BtlEnmyPrm.bin", w.bytes());
    BtlEnmyPrm_Release();
    // The reader is called repeatedly: the first call answers -1, and the next one reports the
    // finished table with 1.
    ASSERT_EQ(BtlEnmyPrm_ReadAync(), -1);
    ASSERT_EQ(BtlEnmyPrm_ReadAync(), 1);
    m_slot = {};
    // Marks set in advance to show what the copy overwrites: the second drop survives a row with
    // its own drop but not the fallback to the kind, and the slot's own experience stays 5.
    m_slot.info.drop[1] = {77, 6};
    m_slot.info.prm.exp = 5;
  }
  void TearDown() override {
    BtlEnmyPrm_Release();
    BtlPrmTest::TearDown();
  }
  BTLDLVR_PARTY m_slot{};
};

TEST_F(BtlPrmCopyTest, RowWithItsOwnDropFillsTheSlotAndKeepsTheRareDrop) {
  ASSERT_TRUE(BtlPrm_CopyEnmyPtmToEnmyDlvr(&m_slot, BtlEnmyPrm_Info(0)));
  const BTLMNSINFO& i = m_slot.info;
  EXPECT_EQ(i.prm.hpmax, 900);
  EXPECT_EQ(i.prm.hp, 900);
  EXPECT_EQ(i.prm.mpmax, 80);
  EXPECT_EQ(i.prm.mp, 80);
  EXPECT_EQ(i.prm.attack, 70);
  EXPECT_EQ(i.prm.defense, 60);
  EXPECT_EQ(i.prm.quick, 50);
  EXPECT_EQ(i.prm.wise, 40);
  EXPECT_EQ(i.prm.level, 42);
  EXPECT_EQ(i.prm.is_const, 1);
  EXPECT_EQ(i.prm.exp, 5);  // the slot's own experience, not the reward
  EXPECT_EQ(i.exp, 70000);
  EXPECT_EQ(i.gold, 123);
  EXPECT_EQ(i.couple_plus, 12);
  EXPECT_EQ(i.sct_rate, 255);
  EXPECT_EQ(i.sct_value, -3);
  EXPECT_EQ(i.always_getup, 1);
  EXPECT_EQ(i.sct_prm.prm[5], -6);
  EXPECT_EQ(i.boss_class, 2);
  EXPECT_EQ(i.drop[0].item, 9);
  EXPECT_EQ(i.drop[0].rarity, 4);
  EXPECT_EQ(i.drop[1].item, 77);
  EXPECT_EQ(i.drop[1].rarity, 6);
  EXPECT_EQ(i.kind, 0);  // the caller's to set
}

TEST_F(BtlPrmCopyTest, RowWithoutDropTakesTheKindsTwoDrops) {
  ASSERT_TRUE(BtlPrm_CopyEnmyPtmToEnmyDlvr(&m_slot, BtlEnmyPrm_Info(1)));
  EXPECT_EQ(m_slot.info.drop[0].item, 43);
  EXPECT_EQ(m_slot.info.drop[0].rarity, 3);
  EXPECT_EQ(m_slot.info.drop[1].item, 53);
  EXPECT_EQ(m_slot.info.drop[1].rarity, 7);
}

TEST_F(BtlPrmCopyTest, SlotWithoutParameterRowIsLeftAlone) {
  m_slot.param_id = -1;
  // A full copy taken beforehand lets memcmp cover the whole slot, including fields that no other
  // test looks at.
  const BTLDLVR_PARTY before = m_slot;
  EXPECT_FALSE(BtlPrm_CopyEnmyPtmToEnmyDlvr(&m_slot, BtlEnmyPrm_Info(0)));
  EXPECT_EQ(std::memcmp(&before, &m_slot, sizeof(m_slot)), 0);
}

TEST_F(BtlPrmCopyTest, AiActionsFillTheFirstSixHalfWordsOfTheActionFlags) {
  m_slot.info.act_flg[3] = 0x12345678u;
  BtlPrm_CopyAiActEncTbl(&m_slot, BtlEnmyPrm_Info(0));
  // Eight half words span the four 32-bit flag words. The six actions fill words 0 to 2, so word 3
  // must keep its old value.
  uint16_t half[8];
  std::memcpy(half, m_slot.info.act_flg, sizeof(half));
  const uint16_t expected[6] = {11, 12, 13, 14, 15, 0xFFEE};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(half[k], expected[k]) << k;
  EXPECT_EQ(m_slot.info.act_flg[3], 0x12345678u);
}

TEST_F(BtlPrmTest, NextLevelUpTableFollowsTheKindsExperienceType) {
  romgen::LevelUpTblWriter w;
  for (int32_t t = 0; t < 2; ++t) {
    romgen::LevelUpTblWriter::Row r{};
    // Entry 10 is 10 in the first table and 20 in the second, which tells the two apart.
    for (int v = 0; v < 100; ++v) r[v] = (t + 1) * v;
    w.add(r);
  }
  m_files.write("LevelUpTbl.bin", w.bytes());
  ASSERT_EQ(MnsPrm_ReadLevelUpTbl(), 1);
  BTLMNSINFO info{};
  BTLMNS mns;
  mns.info = &info;
  info.kind = 3;  // experience type 1
  const int32_t* t = GetNextLevelUpTbl(&mns);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t[10], 20);
  info.kind = 2;  // experience type 0
  EXPECT_EQ(GetNextLevelUpTbl(&mns)[10], 10);
  EXPECT_EQ(GetNextLevelUpTbl(nullptr), nullptr);
  // Released here because the fixture's TearDown frees only the kind table.
  MnsPrm_ReleaseLevelUpTbl();
}

}  // namespace
