#include "Battle/BtlPrm.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "Battle/BtlDat.h"
#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "GameData/PersonalityDef.h"
#include "../GameData/TableFiles.h"
#include "romgen/AbilityTblWriter.h"
#include "romgen/EnmyKindTblWriter.h"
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
      w.set(k, r);
    };
    kind(1, 5, 7);
    kind(2, 1, 1);
    kind(3, 10, 1);
    kind(4, 8, 0);
    m_files.write("EnmyKindTbl.bin", w.bytes());
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  }
  void TearDown() override { EnmyKind_ReleaseEnmyKindTbl(); }
  TableFiles m_files;
};

TEST_F(BtlPrmTest, LevelUpBonusByRankAndSize) {
  EXPECT_FLOAT_EQ(GetLevelUpBonus(1, 0, 0, nullptr, PARAM_HPMAX), 1.60f * 2.0f);
  EXPECT_FLOAT_EQ(GetLevelUpBonus(1, 0, 0, nullptr, PARAM_QUICK), 1.60f);
  EXPECT_FLOAT_EQ(GetLevelUpBonus(1, 0, 0, nullptr, 6), 0.0f);
  EXPECT_FLOAT_EQ(BtlPrm_GetRankAbilityBonus(2, 0, 0), 1.0f);
  EXPECT_FLOAT_EQ(BtlPrm_GetRankAbilityBonus(3, 0, 0), 1.0f);
  EXPECT_FLOAT_EQ(BtlPrm_GetRankAbilityBonus(2, 1, 0), 2.05f);
  EXPECT_FLOAT_EQ(GetLevelUpBonus(4, 0, 0, nullptr, PARAM_MPMAX), 2.05f * 0.8f);
  OPTIONAL_FEAT giant = {};
  giant.newFeat = 238;
  EXPECT_FLOAT_EQ(GetLevelUpBonus(2, 0, 0, &giant, PARAM_HPMAX), 2.5f);
  MONSTER_INFO m = {};
  m.kind = 1;
  m.couple_plus = 50;
  EXPECT_FLOAT_EQ(BtlPrm_GetLevelUpBonus(&m, PARAM_WISE), 1.75f);
}

TEST_F(BtlPrmTest, LimitsAreTheGameStateMaxima) {
  EXPECT_EQ(BtlPrm_GetHpMaxLimit(2, 0, 0, nullptr, nullptr, nullptr), 300u);
  EXPECT_EQ(BtlPrm_GetMpMaxLimit(2, 0, 0, nullptr, nullptr, nullptr), 200u);
  EXPECT_EQ(BtlPrm_GetWiseLimit(2, 0, 0, nullptr, nullptr, nullptr), 100u);
}

TEST_F(BtlPrmTest, FixedTablesLoadWholeAndShortFilesEndTheWaitUnloaded) {
  std::vector<romgen::AbilityTblWriter::Row> growth(32);
  for (unsigned v = 0; v < 100; ++v) growth[31][v] = v;
  growth[0][0] = 9;
  const std::vector<unsigned char> ability = romgen::AbilityTblWriter::bytes(growth);
  m_files.write("AbilityTbl.bin", cut(ability, 3199));
  EXPECT_FALSE(BtlPrm_CheckReadEndAbilityTbl());  // nothing started
  EXPECT_TRUE(BtlPrm_ReadAbilityTbl());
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
  m_files.remove("SkillPointTbl.bin");
  EXPECT_TRUE(BtlDat_ReadSkillPointTbl());
  EXPECT_TRUE(BtlDat_CheckReadEndSkillPointTbl());
  EXPECT_FALSE(BtlDat_IsLoadedSkillPointTbl());
  m_files.write("SkillPointTbl.bin", romgen::SkillPointTblWriter::bytes(points));
  EXPECT_TRUE(BtlDat_ReadSkillPointTbl());
  EXPECT_TRUE(BtlDat_CheckReadEndSkillPointTbl());
  EXPECT_EQ(BtlDat_GetSkillPoint(1), 4);
  EXPECT_EQ(BtlDat_GetSkillPoint(100), 12);
  EXPECT_THROW(BtlDat_GetSkillPoint(0), std::out_of_range);
  EXPECT_THROW(BtlDat_GetSkillPoint(101), std::out_of_range);

  m_files.write("PersonalityDef.bin", romgen::PersonalityDefWriter::bytes({{1, 2, 3, 4, 5, -6}}));
  EXPECT_TRUE(BtlDat_ReadPersonalityDefTbl());
  EXPECT_TRUE(BtlDat_CheckReadEndPersonalityDefTbl());
  EXPECT_EQ(BtlDat_GetPersonalityParam(0, 5), -6);
  EXPECT_EQ(BtlDat_GetPersonalityParam(15, 0), 0);
  EXPECT_EQ(BtlDat_GetPersonalityParam(0, 6), 0);
}

}  // namespace
