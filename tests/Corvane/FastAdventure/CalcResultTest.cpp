#include "Corvane/FastAdventure/CalcResult.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "Battle/ItemTbl.h"
#include "GameData/EnmyKind.h"
#include "GameData/Item.h"
#include "GameData/MnsPrm.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynRnd.h"
#include "Corvane/Coupling/Menu/Coupling/MonsterInfo.h"
#include "Lib/VopFramework/src/Math/Random.h"
#include "SampleData.h"
#include "Tarno/Field/FieldItemDropData.h"
#include "Tarno/Field/FieldMap.h"
#include "romgen/BtlEnmyPrmWriter.h"
#include "romgen/EncountDataWriter.h"
#include "romgen/ItemPatternWriter.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

namespace FA = Corvane::FastAdventure;
namespace fs = std::filesystem;
using Corvane::Coupling::Menu::Coupling::MonsterInfo;

// The reward calculation and its writing to the save over the sample data's tables; single
// target maps are rewritten by a test where it needs a known party.
class CalcResultTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-scenario-skip-", {"param", "scenarioskip"}, &s_root));
  }
  static void TearDownTestSuite() { fs::remove_all(s_root); }

  void SetUp() override {
    m_oldRoot = tovix2d::FileUtils::getInstance()->getRootFolder();
    tovix2d::FileUtils::getInstance()->setRootFolder(s_root.string());
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
    ASSERT_TRUE(Item_ReadItemTbl(0));
    ASSERT_EQ(MnsPrm_ReadLevelUpTbl(), 1);
    SynRnd_SetRandSeed(7);
    Vop::Random::SetSeed(11);
  }
  void TearDown() override {
    FieldMap::SetCurrentMapId(-1);
    MnsPrm_ReleaseLevelUpTbl();
    Item_ReleaseTbl();
    EnmyKind_ReleaseEnmyKindTbl();
    tovix2d::FileUtils::getInstance()->setRootFolder(m_oldRoot);
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }

  static void writeParam(const std::string& name, const std::vector<unsigned char>& bytes) {
    fs::create_directories((s_root / "Param" / name).parent_path());
    std::ofstream out(s_root / "Param" / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }
  static void writeEncounters(const char* map, const std::vector<romgen::SingleMonsterRecord>& records) {
    romgen::EncountDataWriter w;
    for (const auto& r : records) w.add(r);
    writeParam(std::string("EncountData/Encount_") + map + ".xbb.gz_kiv", w.bytes());
  }

  static fs::path s_root;
  std::string m_oldRoot;
};
fs::path CalcResultTest::s_root;

TEST_F(CalcResultTest, SampleTargetGivesItsMonstersRewardsAndOneJoins) {
  FieldMap::SetCurrentMapId(FieldMap::GetMapId("AWA01"));
  ASSERT_EQ(FieldMap::GetWorldId(), 0);
  FA::Compensation c;
  FA::CalcResult(&c, 0);
  EXPECT_EQ(c.m_world, 0);
  EXPECT_GT(c.m_exp, 0);
  EXPECT_EQ(c.m_exp % 6, 0) << "the rate 6.0 of an integer sum";
  ASSERT_GT(c.m_drop_item_num, 0) << "six draws of a pattern whose weights sum to 100";
  ASSERT_LE(c.m_drop_item_num, FA::Compensation::kDropItemMax);
  for (int k = 0; k < c.m_drop_item_num; ++k) {
    EXPECT_NE(c.m_drop_item[k].m_item_id, FA::Compensation::kGoldItem) << "gold is no item";
    EXPECT_GT(c.m_drop_item[k].m_num, 0);
    if (k > 0) {
      EXPECT_LT(c.m_drop_item[k - 1].m_item_id, c.m_drop_item[k].m_item_id);
    }
  }
  // Enemy 4 has the flag 0 and never counts; the repeated enemy 1 is listed once.
  const std::set<int> params = {1, 2, 3, 10};
  EXPECT_EQ(params.count(c.m_join_param), 1u) << c.m_join_param;
  ASSERT_NE(c.m_join_uid, 0);
  const MONSTER_INFO* joined = SynGame_GetMonsterInfo(static_cast<unsigned>(c.m_join_uid));
  ASSERT_NE(joined, nullptr);
  EXPECT_EQ(joined->kind, c.m_join_kind);
  EXPECT_EQ(SynGame_GetMonsterNum(), 1);
  FA::CalcResult(nullptr, 0);
  EXPECT_EQ(SynGame_GetMonsterNum(), 1);
}

// Only a record the parameter file holds counts; a single fitting enemy of size class 3 fills
// the party alone and joins.
TEST_F(CalcResultTest, EnemyNumbersOutsideTheFileAreSkippedAndTheOneBigMonsterJoins) {
  writeEncounters("BWA01", {{999, 15, 1}, {0, 15, 1}, {-3, 15, 1}, {22, 15, 1}, {22, 1, 1}});
  FieldMap::SetCurrentMapId(FieldMap::GetMapId("BWA01"));
  FA::Compensation c;
  SynRnd_StartLog();
  FA::CalcResult(&c, 1);
  SynRnd_StopLog();
  ASSERT_FALSE(SynRnd_GetLog().empty());
  EXPECT_EQ(SynRnd_GetLog().front().bound, 1) << "the repeated 22 is one candidate";
  EXPECT_EQ(c.m_gold, 355 * 9);
  EXPECT_EQ(c.m_exp, 11253 * 9);
  for (int k = 0; k < c.m_drop_item_num; ++k) EXPECT_EQ(c.m_drop_item[k].m_item_id, 6) << "its own drop only";
  EXPECT_EQ(c.m_join_param, 22);
  EXPECT_EQ(c.m_join_kind, 15);
  EXPECT_NE(c.m_join_uid, 0);
}

TEST_F(CalcResultTest, NoCandidateMeansNoRewardsAndNoneJoins) {
  writeEncounters("CWA01", {});
  writeParam("EncountData/Encount_DWA01.xbb.gz_kiv", {1, 2, 3});
  // A record whose flag is 0 is never a candidate.
  writeEncounters("EDA03", {{22, 15, 0}});
  struct Case {
    int target;
  };
  for (const Case& t : {Case{2}, Case{3}, Case{4}, Case{6}}) {
    SCOPED_TRACE(t.target);
    FA::Compensation c;
    FA::CalcResult(&c, t.target);
    EXPECT_EQ(c.m_world, t.target);
    EXPECT_EQ(c.m_exp, 0);
    EXPECT_EQ(c.m_join_uid, 0);
    EXPECT_EQ(c.m_join_param, 0);
  }
  EXPECT_EQ(SynGame_GetMonsterNum(), 0);
}

// The archives are read through one manager kept between calculations: each reads them
// afresh, so an archive damaged or changed since the last one is seen as it now is.
TEST_F(CalcResultTest, EachCalculationReadsTheArchivesAfresh) {
  struct Step {
    bool damaged;
    int enemy;  // the one written, 0 for none
    int joinParam;
  };
  const Step steps[] = {{false, 22, 22}, {true, 0, 0}, {false, 0, 0}, {false, 21, 21}, {false, 22, 22}};
  for (const Step& t : steps) {
    SCOPED_TRACE(t.enemy);
    if (t.damaged) {
      writeParam("EncountData/Encount_BWA01.xbb.gz_kiv", {1, 2, 3});
    } else if (t.enemy == 0) {
      writeEncounters("BWA01", {});
    } else {
      writeEncounters("BWA01", {{t.enemy, 15, 1}});
    }
    FA::Compensation c;
    FA::CalcResult(&c, 1);
    EXPECT_EQ(c.m_join_param, t.joinParam);
    EXPECT_EQ(c.m_exp == 0, t.joinParam == 0);
  }
}

TEST_F(CalcResultTest, NoneJoinsWithAThousandKeptMonsters) {
  writeEncounters("BWA01", {{22, 15, 1}});
  for (int i = 0; i < 999; ++i) ASSERT_NE(SynGame_AddMonster(1, 0), 0u) << i;
  FA::Compensation c;
  FA::CalcResult(&c, 1);
  EXPECT_NE(c.m_join_uid, 0) << "the 1000th still joins";
  FA::Compensation full;
  FA::CalcResult(&full, 1);
  EXPECT_EQ(full.m_join_uid, 0);
  EXPECT_EQ(SynGame_GetMonsterNum(), 1000);
  EXPECT_EQ(full.m_exp, 11253 * 9) << "the rest is given all the same";
}

TEST_F(CalcResultTest, GivingSharesExperienceAndAddsGoldAndItems) {
  unsigned party[3];
  for (unsigned& uid : party) {
    uid = MonsterInfo::addDefaultMonster(1);
    ASSERT_GE(SynGame_AddParty(uid), 0);
  }
  const unsigned standby = MonsterInfo::addDefaultMonster(2);
  ASSERT_GE(SynGame_AddStandby(standby), 0);
  const unsigned kept = MonsterInfo::addDefaultMonster(11);
  const unsigned joined = MonsterInfo::addDefaultMonster(12);
  const auto exp = [](unsigned uid) { return static_cast<int>(SynGame_GetMonsterInfo(uid)->prm.exp); };
  int before[6];
  const unsigned all[6] = {party[0], party[1], party[2], standby, kept, joined};
  for (int i = 0; i < 6; ++i) before[i] = exp(all[i]);
  SynGame_AddGold(100);

  FA::Compensation c;
  c.m_world = 0;
  c.m_exp = 1000;
  c.m_gold = 50;
  c.addDropItem(1, 2);
  c.addDropItem(5, 3);
  c.m_join_uid = static_cast<int32_t>(joined);
  const FA::GivenCompensation given = FA::GiveCompensation(c);

  EXPECT_EQ(given.partyExp, 334);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(exp(party[i]) - before[i], 334) << i;
  EXPECT_EQ(exp(standby) - before[3], 84);
  EXPECT_EQ(exp(kept) - before[4], 42);
  EXPECT_EQ(exp(joined) - before[5], 0);
  EXPECT_EQ(SynGame_GetMonsterInfo(joined)->sleep_flg, 0);
  EXPECT_TRUE(given.partyLevelUp);
  EXPECT_EQ(SynGame_GetGold(), 150);
  EXPECT_EQ(SynGame_GetItemNum(1), 2);
  EXPECT_EQ(SynGame_GetItemNum(5), 3);
}

// Enemy rows hold unsigned gold and experience: large ones saturate the record instead of
// wrapping negative, and giving a saturated record stays within the save's gold.
TEST_F(CalcResultTest, LargeEnemyRewardsSaturateInsteadOfWrapping) {
  const fs::path table = s_root / "Param" / "BtlEnmyPrm.bin";
  std::ifstream in(table, std::ios::binary);
  const std::vector<unsigned char> original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  ASSERT_FALSE(original.empty());
  writeEncounters("BWA01", {{22, 15, 1}});
  struct Case {
    uint32_t gold, exp;
    int32_t outGold, outExp;
  };
  const Case cases[] = {
      {355, 11253, 355 * 9, 11253 * 9},
      {0x7FFFFFFFu, 0x7FFFFFFFu, INT32_MAX, INT32_MAX},
      {0x80000000u, 0xFFFFFFFFu, INT32_MAX, INT32_MAX},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.gold);
    romgen::BtlEnmyPrmWriter w;
    for (int id = 1; id <= 22; ++id) {
      romgen::EnmyPrmRow row;
      row.kind = 15;
      row.level = 1;
      if (id == 22) {
        row.gold = t.gold;
        row.exp = t.exp;
      }
      w.add(row);
    }
    writeParam("BtlEnmyPrm.bin", w.bytes());
    FA::Compensation c;
    FA::CalcResult(&c, 1);
    EXPECT_EQ(c.m_gold, t.outGold);
    EXPECT_EQ(c.m_exp, t.outExp);
  }
  writeParam("BtlEnmyPrm.bin", original);

  SynGame_SetGold(500);
  FA::Compensation rich;
  rich.m_gold = INT32_MAX;
  FA::GiveCompensation(rich);
  EXPECT_EQ(SynGame_GetGold(), 999999);
}

// A pattern entry's count comes from the file: a draw of none or fewer gives nothing (rather
// than taking items away), and giving clamps each count to what a stock can hold.
TEST_F(CalcResultTest, DrawsOfNoneOrFewerGiveNothingAndGivenCountsStayInTheStock) {
  const fs::path table = s_root / "Param" / "ItemPattern.bin";
  std::ifstream in(table, std::ios::binary);
  const std::vector<unsigned char> original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  ASSERT_FALSE(original.empty());
  constexpr int kDrawn = 777;
  struct Case {
    int value;
    int count;  // of the drawn item after the six draws, 0 when not listed
  };
  const Case cases[] = {{3, 18}, {0, 0}, {-5, 0}, {-32768, 0}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.value);
    romgen::ItemPatternRecord p;
    p.id = 1;
    p.group = 30;
    p.weights[0] = 100;
    p.contents[0] = {{kDrawn, t.value, 100}};
    romgen::ItemPatternWriter w;
    w.add(p);
    writeParam("ItemPattern.bin", w.bytes());
    FieldMap::SetCurrentMapId(FieldMap::GetMapId("AWA01"));
    FA::Compensation c;
    FA::CalcResult(&c, 0);
    int count = 0;
    for (int k = 0; k < c.m_drop_item_num; ++k) {
      EXPECT_GT(c.m_drop_item[k].m_num, 0) << c.m_drop_item[k].m_item_id;
      if (c.m_drop_item[k].m_item_id == kDrawn) count = c.m_drop_item[k].m_num;
    }
    EXPECT_EQ(count, t.count);
  }
  writeParam("ItemPattern.bin", original);

  struct Give {
    int32_t num;
    int added;
  };
  const Give gives[] = {{5, 5}, {-5, 0}, {70000, 999}, {65541, 999}};
  for (const Give& g : gives) {
    SCOPED_TRACE(g.num);
    SynGame_AddItem(1, static_cast<short>(-999));
    SynGame_AddItem(1, 3);
    FA::Compensation c;
    c.addDropItem(1, g.num);
    FA::GiveCompensation(c);
    EXPECT_EQ(SynGame_GetItemNum(1), std::min<int>(Item_GetItemInfo(1)->stack_limit, 3 + g.added));
  }
}

// Each item draw walks the rows of pattern 30 in order and ends at the first that gives; in a row
// the symbol kinds are weighed 0 first, then 1, 2, 4, 3, 6, 9, 10, 5, 8 and 12 last, so of two
// kinds whose weights each fill the hundred the earlier one always wins. A target draws as often
// as its table says.
TEST_F(CalcResultTest, ItemDrawsWeighTheKindsInOrderAndEndAtTheFirstRowThatGives) {
  const fs::path table = s_root / "Param" / "ItemPattern.bin";
  std::ifstream in(table, std::ios::binary);
  const std::vector<unsigned char> original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  ASSERT_FALSE(original.empty());
  struct Row {
    int group;
    std::vector<int> kinds;  // each weighs 100 and holds one item 700 + kind, unless empty
    bool empty;
  };
  struct Case {
    int target;
    std::vector<Row> rows;
    std::map<int, int> drawn;  // items 700-799 and their counts
  };
  const Case cases[] = {
      {0, {{30, {0, 1}, false}}, {{700, 6}}},
      {1, {{30, {1, 2}, false}}, {{701, 8}}},
      {2, {{30, {2, 4}, false}}, {{702, 9}}},
      {3, {{30, {4, 3}, false}}, {{704, 10}}},
      {4, {{30, {3, 6}, false}}, {{703, 11}}},
      {5, {{30, {6, 9}, false}}, {{706, 12}}},
      {0, {{30, {9, 10}, false}}, {{709, 6}}},
      {0, {{30, {10, 5}, false}}, {{710, 6}}},
      {0, {{30, {5, 8}, false}}, {{705, 6}}},
      {0, {{30, {8, 12}, false}}, {{708, 6}}},
      {0, {{30, {12}, false}}, {{712, 6}}},
      // A row of another pattern is passed over, one that gives nothing leads to the next.
      {0, {{12, {1}, false}, {30, {2}, true}, {30, {4}, false}, {30, {3}, false}}, {{704, 6}}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.target);
    romgen::ItemPatternWriter w;
    for (const Row& row : t.rows) {
      romgen::ItemPatternRecord p;
      p.id = 1;
      p.group = row.group;
      for (int kind : row.kinds) {
        p.weights[static_cast<std::size_t>(kind)] = 100;
        if (!row.empty) p.contents[static_cast<std::size_t>(kind)] = {{700 + kind, 1, 100}};
      }
      w.add(p);
    }
    writeParam("ItemPattern.bin", w.bytes());
    FieldMap::SetCurrentMapId(FieldMap::GetMapId("AWA01"));
    FA::Compensation c;
    FA::CalcResult(&c, t.target);
    std::map<int, int> drawn;
    for (int k = 0; k < c.m_drop_item_num; ++k) {
      if (c.m_drop_item[k].m_item_id >= 700 && c.m_drop_item[k].m_item_id < 800) {
        drawn[c.m_drop_item[k].m_item_id] = c.m_drop_item[k].m_num;
      }
    }
    EXPECT_EQ(drawn, t.drawn);
  }
  writeParam("ItemPattern.bin", original);
}

// Half the draws give item 790 of the first row, the rest fall through to item 720 of the second:
// whichever comes first, the record lists them by id.
TEST_F(CalcResultTest, DrawnItemsEndSortedById) {
  const fs::path table = s_root / "Param" / "ItemPattern.bin";
  std::ifstream in(table, std::ios::binary);
  const std::vector<unsigned char> original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  ASSERT_FALSE(original.empty());
  romgen::ItemPatternWriter w;
  romgen::ItemPatternRecord half;
  half.id = 1;
  half.group = 30;
  half.weights[0] = 100;
  half.contents[0] = {{790, 1, 50}};
  romgen::ItemPatternRecord rest = half;
  rest.contents[0] = {{720, 1, 100}};
  w.add(half);
  w.add(rest);
  writeParam("ItemPattern.bin", w.bytes());
  writeEncounters("BWA01", {});
  for (unsigned seed : {11u, 12u, 13u}) {
    SCOPED_TRACE(seed);
    Vop::Random::SetSeed(seed);
    FieldMap::SetCurrentMapId(FieldMap::GetMapId("AWA01"));
    FA::Compensation c;
    FA::CalcResult(&c, 1);
    ASSERT_EQ(c.m_drop_item_num, 2);
    EXPECT_EQ(c.m_drop_item[0].m_item_id, 720);
    EXPECT_EQ(c.m_drop_item[1].m_item_id, 790);
    EXPECT_EQ(c.m_drop_item[0].m_num + c.m_drop_item[1].m_num, 8) << "target 1 draws eight times";
  }
  writeParam("ItemPattern.bin", original);
}

// The drop tables read only whole records of the current world, stop at an id of 0, and draw
// by the entry weights.
TEST(FieldItemDropDataTest, PatternsOfTheWorldAndTheirDraws) {
  romgen::ItemPatternRecord a;
  a.id = 2;
  a.group = 30;
  a.weights[0] = 60;
  a.weights[9] = 40;
  a.contents[0] = {{1, 3, 60}, {2, 1, 0}, {4, 2, 40}};
  a.contents[9] = std::vector<romgen::ItemPatternRecord::Entry>(10, {7, 1, 10});
  romgen::ItemPatternRecord other = a;
  other.id = 1;
  other.group = 12;
  romgen::ItemPatternWriter w;
  w.add(other);
  w.add(a);
  std::vector<unsigned char> bytes = w.bytes();
  // A record after the end is not read; a cut record neither.
  std::vector<unsigned char> tail(bytes.end() - FieldItemDropData::kRecordSize * 2, bytes.end() - FieldItemDropData::kRecordSize);
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  FieldItemDropData drops;
  drops.LoadItemPatternBytes(bytes.data(), static_cast<uint32_t>(bytes.size()), 1);
  ASSERT_EQ(drops.GetPatternNum(), 1);
  EXPECT_EQ(drops.GetTableIdx(30), 0);
  EXPECT_EQ(drops.GetTableIdx(12), -1);
  EXPECT_EQ(drops.GetSymbolRand(0, 0), 60);
  EXPECT_EQ(drops.GetSymbolRand(0, 9), 40);
  EXPECT_EQ(drops.GetSymbolRand(0, 7), 0);
  EXPECT_EQ(drops.GetSymbolRand(0, 13), 0);
  EXPECT_EQ(drops.GetSymbolRand(1, 0), 0);
  FieldItemDropData cut;
  cut.LoadItemPatternBytes(bytes.data() + FieldItemDropData::kRecordSize, FieldItemDropData::kRecordSize - 1, 1);
  EXPECT_EQ(cut.GetPatternNum(), 0);

  // Draws 1-60 give the first entry, 61-100 the third (the second has weight 0).
  std::map<int, int> seen;
  for (int i = 0; i < 300; ++i) {
    int item = -1;
    int value = -1;
    ASSERT_TRUE(drops.SetDropItem(30, 0, &item, &value, true));
    seen[item] = value;
  }
  EXPECT_EQ(seen, (std::map<int, int>{{1, 3}, {4, 2}}));
  int item = -1;
  EXPECT_TRUE(drops.SetDropItem(0, 9, &item, nullptr, false)) << "ten entries of 10 cover every draw";
  EXPECT_EQ(item, 7);
  EXPECT_FALSE(drops.SetDropItem(0, 1, &item, nullptr, false)) << "no weights: nothing";
  EXPECT_FALSE(drops.SetDropItem(31, 0, &item, nullptr, true));
  EXPECT_FALSE(drops.SetDropItem(1, 0, &item, nullptr, false));
}

}  // namespace
