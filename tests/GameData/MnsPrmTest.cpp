/*
 * Tests how a monster's level and effective values are worked out from its stored record. Levels
 * come from the experience curves in LevelUpTbl.bin, which has to be read before they can be asked
 * for. HP, MP and the other stats are computed from a MONSTER_PARAM together with its traits and
 * worn equipment, and need no curve. The curve table is shared by all tests here, so the fixture
 * releases it before and after each one.
 */
#include "GameData/MnsPrm.h"

#include <gtest/gtest.h>

#include "GameData/Item.h"
#include "GameData/MonsterInfo.h"
#include "TableFiles.h"
#include "romgen/ItemTblWriter.h"
#include "romgen/LevelUpTblWriter.h"

namespace {

// Builds the experience needed for levels 1 to 100, with level n at index n - 1. With step 100,
// level 4 needs 130 and level 100 needs 30 + 97 x 100 = 9730. The step must not be negative, since
// the reader refuses a curve that falls.
romgen::LevelUpTblWriter::Row curve(int32_t step) {
  romgen::LevelUpTblWriter::Row r{};
  r[0] = 0;
  r[1] = 10;
  r[2] = 30;
  for (int i = 3; i < 100; ++i) r[i] = r[i - 1] + step;
  return r;
}

class MnsPrmTest : public ::testing::Test {
protected:
  void SetUp() override { MnsPrm_ReleaseLevelUpTbl(); }
  void TearDown() override { MnsPrm_ReleaseLevelUpTbl(); }
  TableFiles m_files;
};

TEST_F(MnsPrmTest, LevelFollowsExperienceAndTheCapOfThePlusValue) {
  romgen::LevelUpTblWriter w;
  w.add(curve(100));
  m_files.write("LevelUpTbl.bin", w.bytes());
  ASSERT_EQ(MnsPrm_ReadLevelUpTbl(), 1);
  // The level is the highest one whose need has been reached: 9 is one short of level 2, and
  // exactly 10 gives it.
  EXPECT_EQ(MnsPrm_GetLevel(0, 9, 10), 1);
  EXPECT_EQ(MnsPrm_GetLevel(0, 10, 10), 2);
  EXPECT_EQ(MnsPrm_GetLevel(0, 30, 10), 3);
  const int32_t top = MnsPrm_GetLevelExp(0, 100);
  EXPECT_EQ(MnsPrm_GetLevel(0, top, 10), 100);
  // The same experience, enough for level 100, is held at the cap of the plus value: 50 for 3, 75
  // for 4 and 100 for 10.
  EXPECT_EQ(MnsPrm_GetLevel(0, top, 3), 50);
  EXPECT_EQ(MnsPrm_GetLevel(0, top, 4), 75);
  EXPECT_EQ(MnsPrm_GetLevelExp(0, 2), 10);
  // Levels outside 1 to 100 answer 0, which is also the true need of level 1.
  EXPECT_EQ(MnsPrm_GetLevelExp(0, 0), 0);
  EXPECT_EQ(MnsPrm_GetLevelExp(0, 101), 0);
}

TEST_F(MnsPrmTest, ShortFileGivesTheCompleteRowsOnlyAndEmptyTypesAnswerZero) {
  romgen::LevelUpTblWriter w;
  for (int t = 0; t < 3; ++t) w.add(curve(50 + t));
  // A row is 100 values of 4 bytes, 400 in all. The cut leaves types 0 and 1 whole and 123 bytes
  // of type 2, which are ignored, and the read still succeeds.
  m_files.write("LevelUpTbl.bin", cut(w.bytes(), 2 * 400 + 123));
  ASSERT_EQ(MnsPrm_ReadLevelUpTbl(), 1);
  int length = 0;
  EXPECT_NE(MnsPrm_GetLevelUpTbl(1, &length), nullptr);
  EXPECT_EQ(length, 100);
  EXPECT_EQ(MnsPrm_GetLevelUpTbl(2, &length), nullptr);
  // Real levels begin at 1, so 0 tells the caller that the type has no curve.
  EXPECT_EQ(MnsPrm_GetLevel(2, 1000, 10), 0);
  // Experience types come from kind rows (one byte): beyond the twenty slots is empty too.
  EXPECT_EQ(MnsPrm_GetLevelUpTbl(200, &length), nullptr);
  EXPECT_EQ(MnsPrm_GetLevelExp(-1, 2), 0);
}

TEST_F(MnsPrmTest, FileWithoutACompleteRowIsRefused) {
  m_files.write("LevelUpTbl.bin", std::vector<unsigned char>(399, 1));
  EXPECT_EQ(MnsPrm_ReadLevelUpTbl(), 0);
  EXPECT_EQ(MnsPrm_IsReadLevelUpTbl(), 0);
  // No sum guards the file: a flipped byte shows as a curve that falls or starts below zero.
  const struct {
    std::size_t at;
    unsigned char byte;
    const char* what;
  } flips[] = {
      {4, 249, "level 2 of type 0 needs 249, more than level 3"},
      {3, 0x80, "level 1 of type 0 below zero"},
      {400 + 99 * 4 + 1, 0, "level 100 of type 1 below level 99"},
  };
  // The flipped bytes traced: byte 4 is the low byte of level 2 and turns 10 into 249, above level
  // 3's 30. Byte 3 is the top byte of level 1 and sets its sign. Byte 797 belongs to level 100 of
  // type 1: 4977 is 0x1371, and clearing the 0x13 leaves 113, below level 99's 4926.
  for (const auto& flip : flips) {
    romgen::LevelUpTblWriter w;
    for (int t = 0; t < 2; ++t) w.add(curve(50 + t));
    std::vector<unsigned char> bytes = w.bytes();
    bytes[flip.at] = flip.byte;
    m_files.write("LevelUpTbl.bin", bytes);
    EXPECT_EQ(MnsPrm_ReadLevelUpTbl(), 0) << flip.what;
    EXPECT_EQ(MnsPrm_IsReadLevelUpTbl(), 0) << flip.what;
  }
  m_files.remove("LevelUpTbl.bin");
  EXPECT_EQ(MnsPrm_ReadLevelUpTbl(), 0);
  EXPECT_EQ(MnsPrm_ReadLevelUpTblAsync(), -1);
  EXPECT_EQ(MnsPrm_ReadLevelUpTblAsync(), 0);
}

TEST_F(MnsPrmTest, HpReducingTraitsCutSevenEighthsAndThreeQuarters) {
  // Fractions round up: 100 x 7/8 = 87.5 gives 88, and 7 x 3/4 = 5.25 gives 6. With both traits
  // the order does not show at 100, because 88 x 3/4 = 66 and 75 x 7/8 = 65.625 also becomes 66.
  struct Case {
    FEAT feat;
    int stored;
    int hpmax;
  } cases[] = {
      {makeFeat({263, 44}), 100, 88},
      {makeFeat({263, 45}), 100, 75},
      {makeFeat({263, 45, 44}), 100, 66},
      {makeFeat({263}), 100, 100},
      // Both cuts round up: 3 x 7/8 and 3 x 3/4 are 3 again.
      {makeFeat({263, 44}), 3, 3},
      {makeFeat({263, 45}), 3, 3},
      {makeFeat({263, 45}), 7, 6},
      {makeFeat({263, 44}), 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    MONSTER_PARAM p = {};
    p.hpmax = static_cast<int16_t>(c.stored);
    EXPECT_EQ(MnsPrm_GetHpMax(&p, &c.feat), c.hpmax);
    // With is_const set the stored maximum is returned as it is and the traits have no effect.
    p.is_const = 1;
    EXPECT_EQ(MnsPrm_GetHpMax(&p, &c.feat), c.stored);
    EXPECT_EQ(MnsPrm_GetFeatAutoMaxHp(c.stored, &c.feat), c.hpmax);
  }
}

TEST_F(MnsPrmTest, EffectiveValuesStopAt9999AndKeepNegatives) {
  const FEAT feat = makeFeat({263, 137, 157});
  MONSTER_PARAM p = {};
  p.hpmax = 9990;
  p.attack = -200;
  p.wise = 12000;
  EXPECT_EQ(MnsPrm_GetHpMax(&p, &feat), 9999);
  // There is no floor at zero: the bonus of 48 is added to -200 and the result stays negative.
  EXPECT_EQ(MnsPrm_GetAttack(&p, &feat), -200 + 48);
  // The stored 12000 is above the limit before any bonus, so the limit applies to the stored value
  // as well.
  EXPECT_EQ(MnsPrm_GetWise(&p, &feat), 9999);
}

TEST_F(MnsPrmTest, ReadingHpRepairsAStoredValueAboveTheMaximum) {
  const FEAT feat = makeFeat({263});
  MONSTER_PARAM p = {};
  p.hpmax = 120;
  p.hp = 150;
  // This getter writes to the record: a stored 150 above the maximum of 120 is lowered in p
  // itself. Reading is therefore not free of side effects.
  EXPECT_EQ(MnsPrm_GetHp(&p, &feat), 120);
  EXPECT_EQ(p.hp, 120);
  p.mpmax = 30;
  p.mp = 10;
  EXPECT_EQ(MnsPrm_GetMp(&p, &feat), 10);
  EXPECT_EQ(p.mp, 10);
  p.mp = 40;
  EXPECT_EQ(MnsPrm_GetMp(&p, &feat), 30);
  EXPECT_EQ(p.mp, 30);
}

// Each effective value takes the bonus of its own stat from the worn weapon.
TEST_F(MnsPrmTest, EachValueAddsTheEquipmentBonusOfItsStat) {
  romgen::ItemTblWriter items(200);
  // The six bonuses all differ, so a getter that took the bonus of another stat would give a wrong
  // sum.
  romgen::ItemRow weapon;
  weapon.category = 7;
  weapon.equipHpMax = 30;
  weapon.equipMpMax = 12;
  weapon.equipAttack = 20;
  weapon.equipDefense = 4;
  weapon.equipQuick = 6;
  weapon.equipWise = 8;
  items.set(100, weapon);
  const std::vector<unsigned char> bytes = items.bytes();
  // The rows begin after an 8-byte header. The byte vector is a local that lives until the table
  // is released at the end of the test.
  Item_SetItemTbl(reinterpret_cast<const ITEMTBL_STRC*>(bytes.data() + 8), 200);
  const FEAT feat = makeFeat({263});
  MONSTER_PARAM p = {};
  p.hpmax = 100;
  p.mpmax = 200;
  p.attack = 300;
  p.defense = 400;
  p.quick = 500;
  p.wise = 600;
  p.equip_info.uid = 1;
  p.equip_info.item_id = 100;
  EXPECT_EQ(MnsPrm_GetHpMax(&p, &feat), 130);
  EXPECT_EQ(MnsPrm_GetMpMax(&p, &feat), 212);
  EXPECT_EQ(MnsPrm_GetAttack(&p, &feat), 320);
  EXPECT_EQ(MnsPrm_GetDefense(&p, &feat), 404);
  EXPECT_EQ(MnsPrm_GetQuick(&p, &feat), 506);
  EXPECT_EQ(MnsPrm_GetWise(&p, &feat), 608);
  // A failed EXPECT does not leave the function, so this release is still reached and the next
  // test does not see the item table.
  Item_ReleaseItemTbl();
}

TEST_F(MnsPrmTest, RevivalGivesThePercentOfTheMaximum) {
  const FEAT feat = makeFeat({263});
  MONSTER_PARAM p = {};
  p.hpmax = 99;
  p.death = 1;
  EXPECT_EQ(MnsPrm_SetDeadRecover(&p, 50, &feat), 0);
  // Half of 99 is 49.5 and becomes 49: revival rounds down, unlike the trait cuts.
  EXPECT_EQ(p.hp, 49);
  EXPECT_EQ(p.death, 0);
}

TEST_F(MnsPrmTest, LevelCapAndNextLevel) {
  EXPECT_EQ(SynGame_GetLevelLimit(0), 50);
  EXPECT_EQ(SynGame_GetLevelLimit(3), 50);
  EXPECT_EQ(SynGame_GetLevelLimit(9), 75);
  EXPECT_EQ(SynGame_GetLevelLimit(255), 100);
  MONSTER_PARAM p = {};
  p.level = 74;
  // Plus value 4 has the cap 75, so level 74 may still rise and level 75 may not.
  EXPECT_TRUE(MnsPrm_CheckCanNextLevelUp(&p, 4));
  p.level = 75;
  EXPECT_FALSE(MnsPrm_CheckCanNextLevelUp(&p, 4));
}

}  // namespace
