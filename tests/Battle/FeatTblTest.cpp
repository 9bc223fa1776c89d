/*
 * Runs the trait table's reader, accessors, sort and rule functions on a small FeatTbl.bin built
 * by romgen's writer. The fixture writes and reads that file before each of its tests and releases
 * the rows afterwards, because the loaded table belongs to the Feat_ functions and not to the
 * fixture. The rule tests run without loading a table. Names come from a map behind
 * GetMessageStartPoint, which a test fills before it asks and clears when done.
 */
#include "Battle/FeatTbl.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "../GameData/TableFiles.h"
#include "Script/MsgData.h"
#include "Script/MsgHooks.h"
#include "romgen/FeatTblWriter.h"

namespace {

// Trait names (group 8, section 0) in place of the message engine's, which loads none here.
std::map<unsigned short, std::vector<unsigned char>>& traitNames() {
  // Built on first use and kept for the whole run, so names left in it would reach later tests.
  static std::map<unsigned short, std::vector<unsigned char>> m;
  return m;
}

class FeatTblTest : public ::testing::Test {
protected:
  void SetUp() override {
    romgen::FeatTblWriter w(600);
    romgen::FeatRow r;
    r.work = 33;
    r.rateEnmy = 20;
    r.rateAlly = 25;
    r.rateVs = 30;
    r.toldefAlly = 3;
    r.toldefEnmy = 4;
    r.toler = 7;
    r.minus = true;
    r.stackable = true;
    r.sort = 5;
    w.set(87, r);
    romgen::FeatRow sorted;
    sorted.sort = 2;
    w.set(10, sorted);
    sorted.sort = 1;
    w.set(20, sorted);
    sorted.sort = 511;  // the last key
    w.set(30, sorted);
    m_bytes = w.bytes();
    m_files.write("FeatTbl.bin", m_bytes);
    ASSERT_EQ(Feat_ReadFeatTbl(), 1);
  }
  void TearDown() override { Feat_ReleaseFeatTbl(); }
  TableFiles m_files;
  std::vector<unsigned char> m_bytes;
};

TEST_F(FeatTblTest, FieldsOfARow) {
  EXPECT_EQ(Feat_GetFeatWork(87), 33);
  EXPECT_EQ(Feat_GetFeatActReatEnmy(87), 20);
  EXPECT_EQ(Feat_GetFeatActReatAlly(87), 25);
  EXPECT_EQ(Feat_GetFeatActReatVs(87), 30);
  EXPECT_EQ(Feat_GetFeatTolDefAlly(87), 3);
  EXPECT_EQ(Feat_GetFeatTolDefEnmy(87), 4);
  EXPECT_EQ(Feat_GetFeatToler(87), 7);
  EXPECT_EQ(Feat_GetFeatIsMinus(87), 1);
  EXPECT_TRUE(Feat_IsDuplicationFeat(87));
  EXPECT_EQ(Feat_GetFeatSort(87), 5);
}

TEST_F(FeatTblTest, TraitOutsideTheRowsAnswersZero) {
  for (int id : {600, 987, -4, 70000}) {
    EXPECT_EQ(Feat_GetFeatWork(id), 0);
    EXPECT_FALSE(Feat_IsDuplicationFeat(id));
  }
}

TEST_F(FeatTblTest, DamagedHeaderIsRefusedAndTheRowsStay) {
  std::vector<unsigned char> damaged = m_bytes;
  damaged[5] = 0x7F;
  m_files.write("FeatTbl.bin", damaged);
  EXPECT_EQ(Feat_ReadFeatTbl(), 0);
  EXPECT_EQ(Feat_GetFeatWork(87), 33);
  m_files.write("FeatTbl.bin", cut(m_bytes, 5));
  EXPECT_EQ(Feat_ReadFeatTbl(), 0);
  m_files.remove("FeatTbl.bin");
  // The missing file gives -1 once and the next call answers 0. The rows from SetUp outlive the
  // failed reads, so the first release still has something to free and the second has not.
  EXPECT_EQ(Feat_ReadFeatTblAsync(), -1);
  EXPECT_EQ(Feat_ReadFeatTblAsync(), 0);
  EXPECT_EQ(Feat_ReleaseFeatTbl(), 1);
  EXPECT_EQ(Feat_GetFeatWork(87), 0);
  EXPECT_EQ(Feat_ReleaseFeatTbl(), 0);
}

TEST_F(FeatTblTest, SortOrdersByKeyKeepingScanOrderForEqualKeys) {
  // In this order the keys are 511, 5, 2, 1 and 2. FEAT has 78 entries, so the 73 empty ones fill
  // 0 to 72 and the five traits land in 73 to 77.
  FEAT f = makeFeat({30, 87, 10, 20, 10});
  EXPECT_EQ(Feat_SortMasterFeature(&f), 1);
  // Empty entries carry the key of row 0 (0) and come first.
  EXPECT_EQ(f.id[73], 20);
  EXPECT_EQ(f.id[74], 10);
  EXPECT_EQ(f.id[75], 10);
  EXPECT_EQ(f.id[76], 87);
  EXPECT_EQ(f.id[77], 30);
  EXPECT_EQ(Feat_SortMasterFeature(nullptr), 0);
}

TEST(FeatTblRulesTest, CountsAndBonuses) {
  FEAT full;
  for (auto& id : full.id) id = 5;
  EXPECT_EQ(Feat_GetFeatNum(&full), 78);
  const FEAT three = makeFeat({1, 2, 3});
  EXPECT_EQ(Feat_GetFeatNum(&three), 3);
  // For ability k the traits are 348 + k and 293 + k: with k = 2, 350 counts at 9 but no longer at
  // 10, where 295 still does.
  EXPECT_EQ(Feat_GetAbilityFeatBonus(9, 2, 350), 1);
  EXPECT_EQ(Feat_GetAbilityFeatBonus(10, 2, 350), 0);
  EXPECT_EQ(Feat_GetAbilityFeatBonus(10, 2, 295), 1);
  // 299 and 354 are what k = 6 would reach in the ability ranges; they belong to the skill bonus
  // instead.
  EXPECT_EQ(Feat_GetSkillFeatBonsu(299, 7), 7);
  EXPECT_EQ(Feat_GetSkillFeatBonsu(354, 7), 3);
  EXPECT_EQ(Feat_GetSkillFeatBonsu(300, 7), 0);
  for (int id : {10, 49, 510, 549}) EXPECT_TRUE(Feat_IsSizeRateFeat(id)) << id;
  for (int id : {50, 11, 48, 509, 511, 0}) EXPECT_FALSE(Feat_IsSizeRateFeat(id)) << id;
  // One trait per ability k = 0..5, and none past it.
  EXPECT_EQ(Feat_GetAbilityFeatBonus(10, 5, 298), 1);
  EXPECT_EQ(Feat_GetAbilityFeatBonus(3, 5, 353), 1);
  EXPECT_EQ(Feat_GetAbilityFeatBonus(3, 6, 299), 0);
  EXPECT_EQ(Feat_GetAbilityFeatBonus(3, 6, 354), 0);
}

}  // namespace

namespace {

TEST(FeatTblRulesTest, ChangeToSpecialNeedsBothFormsNamed) {
  ConnectMessageHooks();
  const std::vector<unsigned char> named = {0x21, 0x22, 0xE3, 0x1B};
  const std::vector<unsigned char> empty = {0xE3, 0x1B};
  // Partners lie 500 apart. 20 fails on the empty name of 520, 30 has no name itself, and 1040
  // passes through 540 although 40 is unnamed.
  traitNames() = {{10, named}, {510, named}, {20, named}, {520, empty}, {530, named}, {1040, named}, {540, named}};
  struct Case {
    int id;
    bool expected;
  };
  for (const Case& c : {Case{10, true}, Case{510, true}, Case{20, false}, Case{520, false}, Case{30, false},
                        Case{530, false}, Case{40, false}, Case{1040, true}, Case{0, false}, Case{-600, false}}) {
    EXPECT_EQ(Feat_IsChangeSpFeat(c.id), c.expected) << c.id;
  }
  traitNames().clear();
}

}  // namespace

// Stands outside the unnamed namespace so that the linker can bind calls from other units to it.
// The pointer stays valid only while the map entry does.
const unsigned char* GetMessageStartPoint(unsigned char group, unsigned char section, unsigned short number) {
  if (group != 8 || section != 0) return nullptr;
  const auto found = traitNames().find(number);
  return found != traitNames().end() ? found->second.data() : nullptr;
}
