/*
 * Checks what a piece of equipment adds to a monster's stats. The weapon's item row, its forge
 * grade, the effects built into the item and those in the equipment record are summed, so the
 * effect and item tables both have to be loaded first. Numbers that fit neither table have to
 * count as nothing, since they can come from a save.
 */
#include "GameData/Equip.h"

#include <gtest/gtest.h>

#include "GameData/EquipEffect.h"
#include "GameData/Item.h"
#include "GameData/MonsterInfo.h"
#include "TableFiles.h"
#include "romgen/EquipEffectDataTblWriter.h"
#include "romgen/ItemTblWriter.h"

namespace {

class EquipTest : public ::testing::Test {
protected:
  void SetUp() override {
    romgen::EquipEffectDataTblWriter effects;
    auto effect = [&](int e, unsigned kind, unsigned target, unsigned value) {
      romgen::EquipEffectRow r;
      r.kind = kind;
      r.target = target;
      r.value = value;
      r.material = {20, 21, 0};
      r.materialNum = {2, 1, 0};
      effects.set(e, r);
    };
    effect(1, 1, 1, 5);
    effect(2, 1, 2, 7);
    effect(3, 1, 3, 9);
    effect(4, 1, 4, 11);
    effect(5, 3, 0, 201);
    effect(6, 4, 2, 0);
    effect(127, 1, 1, 100);
    m_effects = effects.bytes();
    m_files.write("EquipEffectDataTbl.bin", m_effects);
    ASSERT_TRUE(EquipEffect_ReadData());

    romgen::ItemTblWriter items(200);
    romgen::ItemRow weapon;
    weapon.category = 7;
    weapon.category1 = 3;
    weapon.equipAttack = 20;
    weapon.equipDefense = 4;
    weapon.equipHpMax = 30;
    weapon.equipMpMax = 12;
    items.set(100, weapon);
    // weapon is reused, so item 101 differs from 100 just in its built-in effects, 2 and 200.
    weapon.valueMin = 2;
    weapon.valueMax = 200;  // an effect number beyond the table
    items.set(101, weapon);
    m_items = items.bytes();
    // The rows start eight bytes into the image. The image is a member so that it lasts as long as
    // the table may be read.
    Item_SetItemTbl(reinterpret_cast<const ITEMTBL_STRC*>(m_items.data() + 8), 200);
  }
  void TearDown() override { Item_ReleaseItemTbl(); }

  TableFiles m_files;
  std::vector<unsigned char> m_effects;
  std::vector<unsigned char> m_items;
};

TEST_F(EquipTest, WeaponAttackGradeAndEffectsAddUp) {
  EQUIP_INFO e = {};
  e.uid = 1;
  e.item_id = 100;
  e.grade = 3;
  e.effect[0] = 1;
  // 20 from the weapon, 10 for grade 3 and 5 from effect 1.
  EXPECT_EQ(Equip_GetAtck(&e), 35);
  EXPECT_EQ(Equip_GetDeff(&e), 4);
  EXPECT_EQ(Equip_GetMaxHp(&e), 30);
  EXPECT_EQ(Equip_GetMaxMp(&e), 12);
  e.effect[1] = 3;
  e.effect[2] = 4;
  e.grade = 1;
  // 20 + 3 for grade 1 + 5 = 28; effects 3 and 4 go to agility and wisdom and leave attack alone.
  EXPECT_EQ(Equip_GetAtck(&e), 28);
  EXPECT_EQ(Equip_GetQuick(&e), 9);
  EXPECT_EQ(Equip_GetIntel(&e), 11);
  // Each forge grade adds its own attack: 0, 3, 6 and 10.
  const int forged[4] = {25, 28, 31, 35};
  for (int grade = 0; grade < 4; ++grade) {
    e.grade = static_cast<uint8_t>(grade);
    EXPECT_EQ(Equip_GetAtck(&e), forged[grade]) << "grade " << grade;
  }
}

TEST_F(EquipTest, EmptyRecordAddsNothing) {
  EQUIP_INFO e = {};
  // uid stays 0, which marks the record as empty: item, grade and effect are valid and still add
  // nothing.
  e.item_id = 100;
  e.grade = 3;
  e.effect[0] = 1;
  EXPECT_EQ(Equip_GetAtck(&e), 0);
  EXPECT_EQ(Equip_GetMaxHp(&e), 0);
  EXPECT_EQ(Equip_GetDeff(nullptr), 0);
}

TEST_F(EquipTest, NumbersFromSavesOutsideTheTablesReadAsEmpty) {
  EQUIP_INFO e = {};
  e.uid = 1;
  e.item_id = 101;
  e.grade = 9;
  e.effect[0] = 128;
  e.effect[1] = 255;
  // Built-in effect 2 adds defence; effect 200 and the grade outside 0-3 add nothing.
  EXPECT_EQ(Equip_GetAtck(&e), 20);
  // 4 from the weapon and 7 from effect 2; 128 and 255 in the record lie past the last effect,
  // 127.
  EXPECT_EQ(Equip_GetDeff(&e), 11);
  e.item_id = 5000;
  EXPECT_EQ(Equip_GetAtck(&e), 0);
  EXPECT_EQ(EquipEffect_GetAtck(127), 100);
  EXPECT_EQ(EquipEffect_GetAtck(128), 0);
  EXPECT_EQ(EquipEffect_GetAtck(-1), 0);
  EXPECT_EQ(Item_GetCategory0(1024), 0);
  EXPECT_EQ(Item_GetCategory0(-1), 0);
  EXPECT_EQ(Item_GetCategory0(100), 7);
  EXPECT_EQ(Item_GetCategory1(100), 3);
  // 300 is past the 200 rows given to Item_SetItemTbl.
  EXPECT_EQ(Item_GetCategory1(300), 0);
}

TEST_F(EquipTest, EffectAccessorsFollowTheKind) {
  EXPECT_EQ(EquipEffect_GetFeat(5), 201);
  EXPECT_EQ(EquipEffect_GetFeat(1), 0);
  EXPECT_EQ(EquipEffect_GetCouple(6), 2);
  EXPECT_EQ(EquipEffect_GetTolerTarget(1), 0);
  // Effect 1 is a stat effect too, but its target is attack, so defence gets 0.
  EXPECT_EQ(EquipEffect_GetDeff(1), 0);
  EXPECT_EQ(EquipEffect_GetMaterialId(1, 1), 21);
  EXPECT_EQ(EquipEffect_GetMaterialNum(1, 0), 2);
  // An effect has three materials, so index 3 is one past the last.
  EXPECT_EQ(EquipEffect_GetMaterialId(1, 3), 0);
}

TEST_F(EquipTest, ShortEffectFileIsRefusedAndTheTableStays) {
  m_files.write("EquipEffectDataTbl.bin", cut(m_effects, 2303));
  EXPECT_FALSE(EquipEffect_ReadData());
  EXPECT_EQ(EquipEffect_GetAtck(1), 5);
  m_files.remove("EquipEffectDataTbl.bin");
  EXPECT_FALSE(EquipEffect_ReadData());
  EXPECT_EQ(EquipEffect_GetAtck(127), 100);
}

}  // namespace
