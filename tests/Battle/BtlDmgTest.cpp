#include "Battle/BtlDmg.h"

#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "Battle/Action.h"
#include "Battle/EquipBtl.h"
#include "GameData/EquipEffect.h"
#include "GameData/Item.h"
#include "GameData/MonsterInfo.h"
#include "romgen/ActTblWriter.h"

namespace {

// Actions of the tests: 0 the plain attack (class 1), 20 a skill with a cap of 500, 21 a
// tension-boosted skill, 22 an MP drain.
class BtlDmgTest : public BattleTest {
protected:
  void SetUp() override {
    BattleTest::SetUp();
    romgen::ActTblWriter acts;
    romgen::ActRow attack;
    attack.actClass = 1;
    attack.prmKind = 3;
    acts.set(0, attack);
    romgen::ActRow capped;
    capped.actClass = 5;
    capped.prmKind = 3;
    capped.valCap = 500;
    acts.set(20, capped);
    romgen::ActRow tension;
    tension.actClass = 5;
    tension.attr = 0x4000000;
    acts.set(21, tension);
    romgen::ActRow drain;
    drain.actClass = 5;
    drain.prmKind = 4;
    acts.set(22, drain);
    romgen::ActRow weapon;
    weapon.actClass = 1;
    weapon.weaponAttr = 0x6;
    acts.set(23, weapon);
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
  }
  BTLMNS* enter(int side, int slot, int attack, int defense, int kindNo = kSmall) {
    BTLMNSINFO& info = put(side, slot, kindNo, 100, 100);
    info.prm.attack = static_cast<int16_t>(attack);
    info.prm.defense = static_cast<int16_t>(defense);
    BtlMns_CopyDlvrToMns();
    return BtlMns_GetBtlMns(side, slot);
  }
};

TEST_F(BtlDmgTest, AttackBaseAgainstDefence) {
  struct Case {
    int attack;
    int defense;
    int lo;
    int hi;
    bool missFlag;
    std::vector<int> bounds;
  };
  const Case cases[] = {
      {100, 250, 0, 1, true, {2}},
      {200, 40, 84, 96, false, {3, 11}},
      {40, 60, 4, 6, false, {3, 1}},
      {32, 60, 0, 2, false, {3}},  // B = 1 is within A/16 = 2: 0..2
  };
  for (const Case& c : cases) {
    BTLMNS* a = enter(0, 0, c.attack, 100);
    BTLMNS* t = enter(1, 0, 100, c.defense);
    ASSERT_EQ(BtlMns_GetPrmAttack(a, true), c.attack);
    ASSERT_EQ(BtlMns_GetPrmDefense(t, true), c.defense);
    t->btl_flg = 0x400;  // cleared first, so only a miss leaves it
    for (int mode = 0; mode < 3; ++mode) {
      std::vector<int> bounds;
      int base;
      {
        DrawLog log;
        base = BtlDmg_GetAttackBase(a, t, 0, false, mode);
        bounds = log.bounds();
      }
      EXPECT_EQ(bounds, mode == 0 ? c.bounds : std::vector<int>{}) << c.attack << "/" << c.defense;
      if (mode == 1) {
        EXPECT_EQ(base, c.lo) << c.attack << "/" << c.defense;
      } else if (mode == 2) {
        EXPECT_EQ(base, c.hi) << c.attack << "/" << c.defense;
      } else {
        EXPECT_GE(base, c.lo);
        EXPECT_LE(base, c.hi);
      }
      EXPECT_EQ((t->btl_flg & 0x400) != 0, c.missFlag);
    }
  }
}

TEST_F(BtlDmgTest, RangeActionsHaveNoAttackBase) {
  BTLMNS* a = enter(0, 0, 200, 100);
  BTLMNS* t = enter(1, 0, 100, 40);
  DrawLog log;
  EXPECT_EQ(BtlDmg_GetAttackBase(a, t, 20, false, 0), 0);
  EXPECT_TRUE(log.draws().empty());
}

TEST_F(BtlDmgTest, FinalClamp) {
  struct Case {
    int amount;
    int action;
    uint32_t fldAttr;
    int result;
  };
  const Case cases[] = {{12000, 20, 0, 500},  {12000, 20, 0x100, 9999}, {12000, 0, 0, 9999},
                        {400, 20, 0, 400},    {-12000, 20, 0, -9999},   {0, 20, 0, 0}};
  BTLMNS* a = enter(0, 0, 100, 100);
  for (const Case& c : cases) {
    BtlMain_InitFldAttr();
    BtlMain_AddFldAttr(static_cast<unsigned short>(c.fldAttr), 0, 0);
    EXPECT_EQ(BtlDmg_ReviseMaxDamage(a, c.amount, c.action), c.result) << c.amount << " " << c.action;
  }
}

TEST_F(BtlDmgTest, ComboFactor) {
  struct Case {
    int type;
    int combo;
    int result;
  };
  // Type 2 is a tamer battle.
  const Case cases[] = {{0, 3, 160}, {2, 3, 130}, {0, 0, 100}, {0, 1, 120}};
  for (const Case& c : cases) {
    Btl_SetBtlType(c.type);
    BtlMain_SetComboActNum(c.combo);
    EXPECT_EQ(BtlDmg_GetComboDamage(100), c.result) << c.type << " " << c.combo;
  }
}

TEST_F(BtlDmgTest, TensionPercentBySideAndBattle) {
  struct Case {
    int type;
    int side;
    int level;
    int result;
  };
  const Case cases[] = {{0, 0, 4, 750}, {0, 1, 4, 525}, {2, 1, 4, 400}, {0, 0, -4, 10}, {0, 0, 0, 100}};
  for (const Case& c : cases) {
    Btl_SetBtlType(c.type);
    BTLMNS* m = enter(c.side, 0, 100, 100);
    m->sts.level[8] = static_cast<int8_t>(c.level);
    EXPECT_EQ(BtlDmg_CalcDmgTension(100, 21, m), c.result) << c.type << " " << c.side << " " << c.level;
    EXPECT_EQ(BtlDmg_CalcDmgTension(100, 20, m), 100);
  }
}

TEST_F(BtlDmgTest, SizeRevisionGrowsAsHpFalls) {
  struct Case {
    int kindNo;
    int hp;
    int action;
    int result;
  };
  // Size class 1 (medium): x (2 - HP / max HP); class 3 (giant): attacks x 11/10, skills x 13/10.
  const Case cases[] = {{kMedium, 100, 0, 100}, {kMedium, 50, 0, 150}, {kMedium, 0, 20, 200},
                        {kGiant, 50, 0, 110},   {kGiant, 50, 20, 130}, {kSmall, 10, 0, 100}};
  for (const Case& c : cases) {
    BTLMNS* a = enter(0, 0, 100, 100, c.kindNo);
    a->prm.hp = static_cast<int16_t>(c.hp);
    EXPECT_EQ(BtlDmg_ReviseAttackerSize(a, c.action, 100), c.result) << c.kindNo << " " << c.hp;
  }
}

TEST_F(BtlDmgTest, EquipmentDamageUpByFamily) {
  // Effects 1 and 2: the first two tiers of family 2 (traits 304, 305); effect 3: extra 3.
  static EQUIPEFFECTDATA_STRC effects[kEquipEffectNum] = {};
  effects[1] = {3, 0, 304, {}, {}, 0, 0, 0};
  effects[2] = {3, 0, 305, {}, {}, 0, 0, 0};
  effects[3] = {3, 0, 330, {}, {}, 0, 0, 0};
  EquipEffect_SetData(effects);
  static ITEMTBL_STRC items[8] = {};
  items[7].value_min = 1;
  items[7].value_max = 2;
  items[6].value_min = 3;
  Item_SetItemTbl(items, 8);
  EQUIP_INFO equip{};
  equip.uid = 1;
  equip.item_id = 7;
  struct Case {
    int item;
    int family;
    bool metal;
    int action;
    int result;
    int extra;  // -1: left as it was
  };
  const Case cases[] = {
      {7, 2, false, 23, 115, 0},  // 100 x 21/20 = 105, x 11/10 = 115; no extra trait
      {7, 3, false, 23, 100, 0},  {7, 2, false, 0, 100, -1}, {6, 2, false, 23, 100, 3},
      {9, 2, false, 23, 100, 0},  // an item without a row gives nothing
  };
  for (const Case& c : cases) {
    equip.item_id = static_cast<uint16_t>(c.item);
    int extra = -1;
    EXPECT_EQ(Equip_DamageUp(&equip, 100, c.family, c.metal, &extra, c.action), c.result) << c.item << " " << c.family;
    EXPECT_EQ(extra, c.extra) << c.item << " " << c.family;
  }
  equip.uid = 0;
  EXPECT_EQ(Equip_DamageUp(&equip, 100, 2, false, nullptr, 23), 100);
  Item_SetItemTbl(nullptr, 0);
}

TEST_F(BtlDmgTest, ApplyingAnAmountAnswersWhatWasTaken) {
  BTLMNS* t = enter(1, 0, 100, 100);
  t->prm.hp = 30;
  EXPECT_EQ(BtlDmg_SubParam(t, 50, 0), 30);
  EXPECT_EQ(t->prm.hp, 0);
  t->prm.mp = 15;
  EXPECT_EQ(BtlDmg_SubParam(t, 10, 22), 10);
  EXPECT_EQ(t->prm.mp, 5);
  EXPECT_EQ(BtlDmg_AddParam(t, 3, 22), 3);
  EXPECT_EQ(BtlDmg_SubParam(t, 10, 21), 0);
}

}  // namespace
