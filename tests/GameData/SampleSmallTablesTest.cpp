// The store tables, enemy parties, custom colours and regional monsters that the data builder
// makes from data/sample: every file loads and agrees with the bestiary.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "Battle/BtlEnmyPrm.h"
#include "GameData/CustomMonsterData.h"
#include "GameData/EnemyParty.h"
#include "GameData/EnmyKind.h"
#include "GameData/Feat.h"
#include "GameData/PlayerRecords.h"
#include "GameData/RegionalMonster.h"
#include "GameData/SaveData.h"
#include "GameData/StoreParam.h"
#include "GameData/SynGameMonster.h"
#include "tovix2d/platform/FileUtils.h"
#include "../SampleData.h"

namespace {

// The files are built once and shared by the tests, which load the tables they need and mostly
// release them at their end. The save record, in contrast, is zeroed before each test.
class SampleSmallTablesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-small-", {"param", "small_tables", "files"}, &s_out));
    tovix2d::FileUtils::getInstance()->setRootFolder(s_out.string());
  }
  static void TearDownTestSuite() {
    std::filesystem::remove_all(s_out);
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }
  void SetUp() override { std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA)); }

  static std::filesystem::path s_out;
};
std::filesystem::path SampleSmallTablesTest::s_out;

TEST_F(SampleSmallTablesTest, EveryShopButTheOnlineOneHasItsStock) {
  StoreParam::create();
  for (int kind = 0; kind < SHOP_TYPE_NUM; ++kind) {
    // The online shop is left out, so a missing table for it is no failure here.
    if (kind == SHOP_TYPE_WIFI) continue;
    ASSERT_TRUE(StoreParam::get()->ReadTbl(kind)) << "shop " << kind;
    int onSale = 0;
    // Counts the items that pass the level check at 3; a shop whose table loads but offers nothing
    // at that level fails.
    for (int i = 0; i < StoreParam::get()->GetItemNum(); ++i) onSale += StoreParam::get()->CheckItemLv(i, 3) ? 1 : 0;
    EXPECT_GT(onSale, 0) << "shop " << kind;
  }
  StoreParam::destroy();
}

TEST_F(SampleSmallTablesTest, EnemyPartiesNameRowsOfTheEnemyTable) {
  // The read takes two calls: the first answers -1 and the second 1, and the rows are looked at
  // only after that.
  ASSERT_EQ(BtlEnmyPrm_ReadAync(), -1);
  ASSERT_EQ(BtlEnmyPrm_ReadAync(), 1);
  ASSERT_TRUE(EnemyParty::ReadAllData());
  ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  int parties = 0;
  for (int p = 1; p < EnemyParty::kRowNum; ++p) {
    if (!EnemyParty::IsValidPartyData(p)) continue;
    ++parties;
    const ENEMYPARTY_DATA* d = EnemyParty::GetEnemyPartyData(p);
    EXPECT_NE(d->enemy[0], -1) << "party " << p;
    // Enemy ids in a party count from 1 and the parameter rows from 0, so id 1 is checked as row
    // 0. A -1 is an empty slot, which the first slot may not be.
    for (int16_t id : d->enemy) {
      if (id == -1) continue;
      EXPECT_TRUE(BtlEnmyPrm_IsValidParam(id - 1)) << "party " << p << " enemy " << id;
    }
    // The first value is either -1 or a kind, which then has to exist in the bestiary.
    if (d->value[0] != -1) {
      EXPECT_TRUE(EnmyKind_CheckValid(d->value[0])) << "party " << p;
    }
  }
  // Keeps the test from passing on a table with hardly any valid party, where the loop above would
  // check next to nothing.
  EXPECT_GE(parties, 10);
  for (int p = 100; p < 110; ++p) EXPECT_TRUE(EnemyParty::IsValidPartyData(p)) << "roaming masters of world 0";
  EnemyParty::ReleaseAllData();
  BtlEnmyPrm_Release();
  EnmyKind_ReleaseEnmyKindTbl();
}

TEST_F(SampleSmallTablesTest, CustomColoursLoad) {
  ASSERT_TRUE(CustomMonsterData::LoadColorData());
  // A zeroed parameter block stands for a monster without chosen colours; its colour 0 must have
  // full red.
  CUSTOMMONSTER_PARAM c = {};
  EXPECT_FLOAT_EQ(CustomMonsterData::GetColor(&c, 0).r, 1.0f);
}

TEST_F(SampleSmallTablesTest, RegionalKindsLearnTheSkillsOfTheirVariations) {
  ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  SynGame_ReadRegionalMonsterID();
  // In the sample data kinds 2 and 3 are the variations of kind 1. The draw may pick either, so
  // the result is looked up in a set and not compared with one id.
  const std::set<int> variations = {EnmyKind_GetEnmyKindInfo(2)->skill, EnmyKind_GetEnmyKindInfo(3)->skill};
  const unsigned uid = SynGame_AddMonster(1, 0);
  // The monster's own skill fills slot 0, so the regional one is expected in slot 1.
  SynGame_GetMonsterInfo(uid)->skill[0] = {EnmyKind_GetEnmyKindInfo(1)->skill, 0};
  SynGame_AddSkillToRegionalMonster(uid, false);
  EXPECT_EQ(variations.count(SynGame_GetMonsterInfo(uid)->skill[1].id), 1u);
  EnmyKind_ReleaseEnmyKindTbl();
}

// A trait list starts with the size class's size trait: a slot that repeats it would list it twice.
TEST_F(SampleSmallTablesTest, NoKindListsItsSizeTraitTwice) {
  ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  int kinds = 0;
  for (int kind = 1; kind < 2048; ++kind) {
    if (!EnmyKind_CheckValid(kind)) continue;
    // Starts out zeroed, so the traits counted below come from Feat_SetKindFeat alone.
    FEAT list{};
    Feat_SetKindFeat(kind, 100, nullptr, &list);
    // Exactly 1 is wanted: 2 means that a slot of the kind repeats the size trait, 0 that the
    // trait is missing from the list.
    EXPECT_EQ(Feat_GetMasterFeatureNum(Feat_GetSizeFeat(kind), &list), 1) << "kind " << kind;
    ++kinds;
  }
  // Without this a table with no valid kinds would pass, because the loop would skip each one.
  EXPECT_GT(kinds, 40);
  EnmyKind_ReleaseEnmyKindTbl();
}

}  // namespace
