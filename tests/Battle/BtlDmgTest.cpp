#include "Battle/BtlDmg.h"

#include <gtest/gtest.h>

#include <functional>

#include "BattleFixture.h"
#include "Battle/Action.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlMain.h"
#include "Battle/EquipBtl.h"
#include "BattleView/BattleCharacter.h"
#include "GameData/CharacterID.h"
#include "GameData/EquipEffect.h"
#include "GameData/Item.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynRnd.h"
#include "romgen/ActTblWriter.h"

namespace {

// Actions of the tests: 0 the plain attack (class 1), 20 a skill with a cap of 500, 21 a
// tension-boosted skill, 22 an MP drain; from 60 on the rows of the whole-hit tests (see
// wholeHitRows).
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
    wholeHitRows(acts);
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
  }
  // Class 6 rows with a base code; class 1 rows for tolerance, type and position rules.
  static void wholeHitRows(romgen::ActTblWriter& acts) {
    const int codes[][2] = {{8, 10002},  {60, 10004}, {61, 10020}, {62, 10018}, {63, 10003},
                            {248, 10006}, {64, 10017}, {65, 10007}, {66, 10028}, {68, 10016}, {69, 10024}};
    for (const auto& c : codes) {
      romgen::ActRow r;
      r.actClass = 6;
      r.prmKind = 3;
      r.valMin = c[1];
      acts.set(c[0], r);
    }
    romgen::ActRow split;  // ally side reads a code, enemy side a plain range
    split.actClass = 6;
    split.prmKind = 3;
    split.valMin = 10004;
    split.valMinEnmy = 30;
    split.valMaxEnmy = 40;
    acts.set(67, split);
    romgen::ActRow tension;
    tension.actClass = 6;
    tension.prmKind = 9;
    tension.valMin = 10002;
    acts.set(256, tension);
    romgen::ActRow typed;  // type-effective against family 1
    typed.actClass = 1;
    typed.prmKind = 3;
    typed.attr = 0x1000000;
    typed.attr2 = 0x1;
    acts.set(203, typed);
    romgen::ActRow toler;  // tolerance kind 5, definition type 1 on both sides
    toler.actClass = 1;
    toler.prmKind = 3;
    toler.toler = 5;
    toler.toldefType = 0x11;
    acts.set(70, toler);
    toler.toldefType = 0x22;  // type 2: digital
    acts.set(71, toler);
    toler.actClass = 5;
    toler.valMin = toler.valMax = 100;
    acts.set(72, toler);
    toler.toldefType = 0x11;
    acts.set(73, toler);
    for (const int kind : {11, 12, 17, 18, 21, 22}) {  // rows 90 + kind: tolerance kind `kind`
      toler.actClass = 1;
      toler.toler = static_cast<unsigned>(kind);
      toler.toldefType = 0x11;
      acts.set(90 + kind, toler);
    }
    romgen::ActRow boosted;  // an attack multiplied by the attacker's tension
    boosted.actClass = 1;
    boosted.prmKind = 3;
    boosted.attr = 0x4000000;
    acts.set(74, boosted);
    romgen::ActRow breath;  // the plain attack, raised by traits 363 and 863 and by the target's tension
    breath.actClass = 1;
    breath.prmKind = 3;
    breath.attr = 0x400000 | 0x100000;
    acts.set(76, breath);
    romgen::ActRow awake;  // doubled against status 41, else halved
    awake.actClass = 1;
    awake.prmKind = 3;
    awake.attr2 = 0x1000;
    acts.set(77, awake);
    romgen::ActRow halved;  // cut by the target's status 5, raised by the attacker's status 25
    halved.actClass = 1;
    halved.prmKind = 3;
    halved.attr = 0x40;
    acts.set(78, halved);
    romgen::ActRow guard;  // a guard dividing marked hits by 5
    guard.actClass = 2;
    guard.valMin = 5;
    acts.set(88, guard);
    romgen::ActRow marked;  // an attack a guard divides
    marked.actClass = 1;
    marked.prmKind = 3;
    marked.attr = 0x20;
    acts.set(89, marked);
    marked.attr = 0x8000;  // doubled on a target that chose action 150
    acts.set(98, marked);
    romgen::ActRow spell;  // a plain-range skill, for the rules of class 5
    spell.actClass = 5;
    spell.prmKind = 3;
    spell.valMin = spell.valMax = 40;
    acts.set(79, spell);
    romgen::ActRow sentBack;  // the plain attack, but one a reflecting status sends back
    sentBack.actClass = 1;
    sentBack.prmKind = 3;
    sentBack.attr = 0x800;
    acts.set(75, sentBack);
    romgen::ActRow giant;  // the giant follow-up
    giant.actClass = 1;
    giant.prmKind = 3;
    acts.set(344, giant);
    romgen::ActRow wave;
    wave.actClass = 1;
    wave.prmKind = 3;
    acts.set(329, wave);
    acts.set(302, wave);
    acts.set(264, wave);
    acts.set(283, wave);
    const int heals[][3] = {{80, 10000, 3}, {81, 10001, 3}, {82, 10002, 3}, {83, 10003, 3}, {312, 10006, 3},
                            {84, 10006, 3}, {85, 10020, 3}, {86, 10028, 4}, {87, 40, 3}};
    for (const auto& h : heals) {
      romgen::ActRow r;
      r.actClass = 6;
      r.effectKind = 3;
      r.prmKind = h[2];
      r.valMin = r.valMax = h[1];
      acts.set(h[0], r);
    }
  }
  // Tolerance definitions: type 1 analog, type 2 digital, both 100 % but grade 5 (50 %).
  void writeTolerances() {
    romgen::TaiseiDefWriter toler;
    romgen::TaiseiDefWriter::Row analog;
    analog.grade = {100, 100, 100, 100, 100, 50, 100, 100};
    toler.set(1, analog);
    romgen::TaiseiDefWriter::Row digital = analog;
    digital.digital = 1;
    toler.set(2, digital);
    m_files.write("TaiseiDef.bin", toler.bytes());
    BtlDat_ResetStatusTables();
    int r = -1;
    for (int i = 0; i < kFrameCap && r == -1; ++i) r = Btl_ReadDataTblSync();
    ASSERT_EQ(r, 1);
    ASSERT_EQ(BtlDat_GetTolDefAnaDig(2), 1);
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
  // Effects 4 and 5: the last two tiers of family 2; 6 and 7 the smaller extras; 8 the first
  // tier of family 1.
  effects[4] = {3, 0, 306, {}, {}, 0, 0, 0};
  effects[5] = {3, 0, 307, {}, {}, 0, 0, 0};
  effects[6] = {3, 0, 329, {}, {}, 0, 0, 0};
  effects[7] = {3, 0, 328, {}, {}, 0, 0, 0};
  effects[8] = {3, 0, 300, {}, {}, 0, 0, 0};
  EquipEffect_SetData(effects);
  static ITEMTBL_STRC items[8] = {};
  items[7].value_min = 1;
  items[7].value_max = 2;
  items[6].value_min = 3;
  items[5].value_min = 4;
  items[5].value_max = 5;
  items[4].value_min = 6;
  items[3].value_min = 7;
  items[2].value_min = 8;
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
      {5, 2, false, 23, 138, 0},  // 100 x 23/20 = 115, x 6/5 = 138
      {4, 2, false, 23, 100, 2},  {3, 2, false, 23, 100, 1},
      {3, 8, false, 23, 100, 1},  // family 8 has no tiers: 328 stays an extra
      {2, 1, false, 23, 105, 0},  {2, 1, true, 23, 100, 0},  // a metal target of family 1 gets none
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


TEST_F(BtlDmgTest, WholeAttackStaysWithinItsLeastAndGreatest) {
  struct Case {
    int attack;
    int defense;
    int lo;
    int hi;
  };
  const Case cases[] = {{100, 250, 0, 1}, {200, 40, 84, 96}, {40, 60, 4, 6}};
  for (const Case& c : cases) {
    BTLMNS* a = enter(0, 0, c.attack, 100);
    BTLMNS* t = enter(1, 0, 100, c.defense);
    EXPECT_EQ(BtlDmg_GetAtckDamage(a, t, 0, 0, 0, 1, false), c.lo);
    EXPECT_EQ(BtlDmg_GetAtckDamage(a, t, 0, 0, 0, 2, false), c.hi);
    for (int i = 0; i < 40; ++i) {
      const int d = BtlDmg_GetAtckDamage(a, t, 0, 0, 0, 0, false);
      EXPECT_GE(d, c.lo);
      EXPECT_LE(d, c.hi);
    }
    EXPECT_EQ((t->btl_flg & 0x400) != 0, c.defense == 250);
  }
}

TEST_F(BtlDmgTest, RangeBaseCodes) {
  struct Case {
    int action;
    int attackerSide;
    int mpSpent;
    bool spellCritical;
    int least;
    int greatest;
    uint16_t trait = 0;  // of the attacker
    int mp = -1;         // the attacker's MP when set
    int overkill = 0;    // damage the attacker took below 0 HP before it got up again
  };
  // Attacker level 10, HP 40 of 100, MP 20 of 20; target HP 100 of 100, MP 20 of 20; the target
  // has taken 10 + 3 from the attacker's slot.
  const Case cases[] = {
      {8, 0, 0, false, 11, 110},   // level + 1..100
      {60, 0, 0, false, 25, 25},   // target HP / 4
      {61, 0, 0, false, 10, 10},   // target max HP / 10
      {62, 0, 0, false, 30, 30},   // 100 - (100 + 40) / 2
      {63, 0, 7, false, 10, 10},   // MP spent x 3/2
      {248, 0, 0, false, 7, 7},    // ceiling of MP 20 / 3
      {64, 0, 0, false, 4, 4},     // ceiling of 13 / 4
      {65, 0, 0, false, 60, 62},   // 100 - 40 + 40 x 0..5 / 100
      {66, 0, 0, false, 5, 5},     // target max MP / 4
      {67, 0, 0, false, 25, 25},   // the ally side reads the code
      {67, 1, 0, false, 30, 40},   // the enemy side a plain range
      {67, 1, 0, true, 45, 60},    // spell critical x 3/2
      {67, 1, 0, false, 39, 52, 372},      // spell trait above 80 % of max MP: x 13/10
      {67, 1, 0, false, 30, 40, 372, 16},  // 80 % exactly is not above it
      {67, 1, 0, false, 45, 60, 872},      // the greater trait at full MP: x 3/2
      {67, 1, 0, false, 39, 52, 872, 17},  // and below full MP as the lesser one
      {68, 0, 0, false, 0, 50, 0, -1, 50},    // damage taken 50 x 1..100 / 100
      {69, 0, 0, false, 1, 100, 0, -1, 50},   // damage taken 50 x 1..100 x 2 / 100
  };
  for (const Case& c : cases) {
    BTLMNS* a = enter(c.attackerSide, 0, 100, 100);
    BTLMNS* t = enter(1 - c.attackerSide, 0, 100, 100);
    if (c.overkill != 0) BtlMns_AddPrmHp(a, -(BtlMns_GetPrmHp(a) + c.overkill));
    a->prm.hp = 40;
    if (c.mp >= 0) a->prm.mp = static_cast<int16_t>(c.mp);
    a->info->feat.id[0] = c.trait;
    t->hit_dmg[0] = 10;
    t->hit_dmg2[0] = 3;
    EXPECT_EQ(BtlDmg_GetTkgDamage(a, t, c.mpSpent, c.action, c.spellCritical, 0, 1), c.least) << c.action;
    EXPECT_EQ(BtlDmg_GetTkgDamage(a, t, c.mpSpent, c.action, c.spellCritical, 0, 2), c.greatest) << c.action;
    const int real = BtlDmg_GetTkgDamage(a, t, c.mpSpent, c.action, c.spellCritical, 0, 0);
    EXPECT_GE(real, c.least) << c.action;
    EXPECT_LE(real, c.greatest) << c.action;
  }
}

TEST_F(BtlDmgTest, TensionLossStopsAtTheLeastLevel) {
  struct Case {
    int level;
    int tension;
    int mode;
    int result;
  };
  // The least tension level of the status table is -4.
  // Level 0 has an empty roll, which counts as 0 even at the greatest outcome.
  const Case cases[] = {{10, 3, 2, 1},  {10, -3, 2, 1}, {10, -4, 2, 0}, {100, -3, 2, 1},
                        {100, 3, 2, 2}, {100, 3, 1, 1}, {0, 3, 2, 1}};
  for (const Case& c : cases) {
    BTLMNS* a = enter(0, 0, 100, 100);
    BTLMNS* t = enter(1, 0, 100, 100);
    a->prm.level = static_cast<int16_t>(c.level);
    t->sts.level[8] = static_cast<int8_t>(c.tension);
    EXPECT_EQ(BtlDmg_GetTkgDamage(a, t, 0, 256, 0, 0, c.mode), c.result) << c.level << " " << c.tension;
  }
}

TEST_F(BtlDmgTest, TypeEffectiveSweepWeakensByPlaceAndEarlierHits) {
  itemRow(9).category1 = 4;
  struct Case {
    int weapon;
    int hitsTaken;
    int result;
  };
  // Attack 200 against defence 40 at its greatest roll: 96. The target is third among the
  // present members and the only one of family 1: x 125/100 for the type rule.
  const Case cases[] = {
      {9, 1, 12},   // 96 x (35 / 3) % = 10, then x 125/100
      {9, 0, 41},   // 96 x 35 % = 33, then x 125/100
      {9, 4, 41},   // more than three earlier hits do not divide
      {0, 1, 120},  // no sweeping weapon: no position rule
  };
  for (const Case& c : cases) {
    BTLMNS* a = enter(0, 0, 200, 100);
    enter(1, 0, 100, 40, kOther);
    enter(1, 1, 100, 40, kOther);
    BTLMNS* t = enter(1, 2, 100, 40);
    a->prm.equip_info.uid = c.weapon != 0 ? 1 : 0;
    a->prm.equip_info.item_id = static_cast<uint16_t>(c.weapon);
    ASSERT_EQ(BtlMns_GetPatyExsitOrder(t), 2);
    ASSERT_EQ(BtlMns_GetMonsterDataSize(t), 0);
    ASSERT_TRUE(BtlDmg_IsMatchType(203, t));
    ASSERT_FALSE(BtlDmg_IsMatchType(203, BtlMns_GetBtlMns(1, 0)));
    t->hit_cnt = static_cast<uint8_t>(c.hitsTaken);
    EXPECT_EQ(BtlDmg_GetAtckDamage(a, t, 203, 0, 0, 2, false), c.result) << c.weapon << " " << c.hitsTaken;
  }
  // Four targets of one family: the sweep of the plain attack and of the type-effective one
  // weaken by place, each by its own table; against four of family 1 the type rule then adds
  // x 155/100.
  struct Place {
    int action;
    int kind;
    int percent[4];
    int bonus;
  };
  const Place places[] = {{0, kOther, {90, 50, 25, 10}, 100},
                          {203, kOther, {70, 35, 15, 5}, 100},
                          {203, kSmall, {120, 70, 35, 15}, 155}};
  for (const Place& c : places) {
    for (int order = 0; order < 4; ++order) {
      BTLMNS* a = enter(0, 0, 900, 100);
      for (int slot = 0; slot < 4; ++slot) enter(1, slot, 100, 40, c.kind);
      BTLMNS* t = BtlMns_GetBtlMns(1, order);
      ASSERT_EQ(BtlMns_GetPatyExsitOrder(t), order);
      a->prm.equip_info.uid = 0;
      const int base = BtlDmg_GetAtckDamage(a, t, 0, 0, 0, 2, false);
      a->prm.equip_info.uid = 1;
      a->prm.equip_info.item_id = 9;
      EXPECT_EQ(BtlDmg_GetAtckDamage(a, t, c.action, 0, 0, 2, false), base * c.percent[order] / 100 * c.bonus / 100)
          << c.action << " " << c.kind << " order " << order << " base " << base;
    }
  }
}

TEST_F(BtlDmgTest, CriticalHitAgainstToleranceGrades) {
  writeTolerances();
  struct Case {
    int action;
    int grade;
    int critical;
    int result;
  };
  // Attack 200 against defence 40, greatest rolls: 96; a critical c = (200 x 105 + 50) / 100 = 210.
  const Case cases[] = {
      {70, 1, 0, 96},  {70, 1, 1, 210},  // analog, full
      {70, 5, 0, 48},  {70, 5, 1, 48},   // analog grade 5: halved and not raised
      {71, 5, 0, 96},  {71, 5, 1, 210},  // digital grade 5 keeps an attack and is raised
      {70, 6, 0, -96}, {70, 6, 1, -210}, // analog absorb turns it into healing
      {71, 6, 0, 96},  {70, 7, 0, 96},   // digital absorb and reflection keep an attack
  };
  for (const Case& c : cases) {
    BTLMNS* a = enter(0, 0, 200, 100);
    BTLMNS* t = enter(1, 0, 100, 40);
    t->info->toler.grade[5] = static_cast<uint8_t>(c.grade);
    ASSERT_EQ(BtlDmg_GetTolerLevelByAct(a, t, c.action, true), c.grade);
    EXPECT_EQ(BtlDmg_GetAtckDamage(a, t, c.action, c.critical, 0, 2, false), c.result)
        << c.action << " grade " << c.grade << " critical " << c.critical;
  }
}

TEST_F(BtlDmgTest, SentBackHitsOnABossMeetFixedGrades) {
  writeTolerances();
  BTLMNS* a = enter(0, 0, 100, 100);
  BTLMNS* t = enter(1, 0, 100, 100);
  struct Case {
    int kind;
    int bossGrade;  // the grade a sent-back hit meets on a boss
    bool weak;      // a boss is weak to the kind sent back
  };
  const Case cases[] = {{11, 0, true}, {12, 5, false}, {17, 5, false}, {18, 0, true}, {21, 5, false}, {22, 0, true}};
  for (const Case& c : cases) {
    const int action = 90 + c.kind;
    t->info->toler.grade[c.kind] = 6;
    BtlDlvr_SetBossFlg(1);
    int grade = -1;
    EXPECT_EQ(BtlDmg_ReviseDamageToler(100, a, t, action, 1, &grade, true, false), c.bossGrade == 5 ? 50 : 100)
        << c.kind;
    EXPECT_EQ(grade, c.bossGrade) << c.kind;
    EXPECT_EQ(BtlDmg_IsRefTolerLevelWeak(t, action), c.weak) << c.kind;
    EXPECT_TRUE(BtlDmg_IsRefTolerLevelWeak(a, action)) << c.kind << ": the ally side is no boss";
    EXPECT_EQ(BtlDmg_ReviseDamageToler(100, t, a, action, 1, &grade, true, false), 100) << c.kind;
    BtlDlvr_SetBossFlg(0);
    EXPECT_EQ(BtlDmg_ReviseDamageToler(100, a, t, action, 1, &grade, true, false), 100) << c.kind;
    EXPECT_EQ(grade, 0) << c.kind;
    EXPECT_TRUE(BtlDmg_IsRefTolerLevelWeak(t, action)) << c.kind;
  }
}

TEST_F(BtlDmgTest, ToleranceOfSkills) {
  writeTolerances();
  BTLMNS* a = enter(0, 0, 100, 100);
  BTLMNS* t = enter(1, 0, 100, 100);
  struct Case {
    int action;
    int grade;
    bool reflected;
    int result;
    int gradeOut;
  };
  const Case cases[] = {
      {73, 5, false, 50, 5},  {73, 6, false, -100, 6},  // analog: percentage, absorb heals
      {73, 7, false, 0, 7},                             // a reflected skill does no damage here
      {73, 5, true, 100, 0},                            // a sent-back hit meets grade 0
      {72, 6, false, -100, 6},
  };
  for (const Case& c : cases) {
    t->info->toler.grade[5] = static_cast<uint8_t>(c.grade);
    int grade = -1;
    EXPECT_EQ(BtlDmg_ReviseDamageToler(100, a, t, c.action, 1, &grade, c.reflected, false), c.result) << c.action;
    EXPECT_EQ(grade, c.gradeOut);
  }
  // A digital skill survives with chance v percent: one draw in roll mode 0, none otherwise.
  t->info->toler.grade[5] = 5;
  {
    DrawLog log;
    const int v = BtlDmg_ReviseDamageToler(100, a, t, 72, 0, nullptr, false, false);
    EXPECT_EQ(log.bounds(), std::vector<int>{100});
    EXPECT_TRUE(v == 0 || v == 100);
  }
  DrawLog log;
  EXPECT_EQ(BtlDmg_ReviseDamageToler(100, a, t, 72, 2, nullptr, false, false), 100);
  EXPECT_TRUE(log.draws().empty());
  EXPECT_EQ(BtlDmg_ReviseDamageToler(100, a, t, 0, 0, nullptr, false, false), 100);  // no kind
}

TEST_F(BtlDmgTest, RecoveryTags) {
  struct Case {
    int action;
    int mpSpent;
    int least;
    int greatest;
  };
  // User level 10, MP 20 of 20; target max HP 100, max MP 20.
  const Case cases[] = {
      {80, 0, 100, 100},  // all HP
      {81, 0, 10, 10},    // (20 + 1) / 2
      {82, 0, 18, 20},    // ceiling of 10 x 2 x 90..100 / 100
      {83, 9, 9, 9},      // the MP spent
      {312, 0, 999, 999},
      {84, 0, -4, -4},    // a tag -4 of another action stays
      {85, 0, 10, 10},    // max HP / 10
      {86, 0, 5, 5},      // max MP / 4
      {87, 0, 40, 40},    // a plain value
  };
  for (const Case& c : cases) {
    BTLMNS* u = enter(0, 0, 100, 100);
    BTLMNS* t = enter(0, 1, 100, 100);
    EXPECT_EQ(BtlDmg_GetTkgRecover(u, t, c.mpSpent, c.action, false, 1), c.least) << c.action;
    EXPECT_EQ(BtlDmg_GetTkgRecover(u, t, c.mpSpent, c.action, false, 2), c.greatest) << c.action;
  }
  BTLMNS* u = enter(0, 0, 100, 100);
  BTLMNS* t = enter(0, 1, 100, 100);
  EXPECT_EQ(BtlDmg_GetTkgRecover(u, t, 0, 87, true, 1), 60);      // spell critical x 3/2
  EXPECT_EQ(BtlDmg_GetTkgRecover(nullptr, t, 0, 81, false, 1), 1);  // no user: at least 1
  u->prm.mp = 15;
  EXPECT_EQ(BtlDmg_GetTkgRecover(u, t, 0, 81, false, 1), 8);  // (15 + 1) / 2
  t->sts.level[63] = 1;
  EXPECT_EQ(BtlDmg_GetTkgRecover(u, t, 0, 87, false, 1), 0);
}

TEST_F(BtlDmgTest, RecoveryTraitsRoundUp) {
  struct Case {
    std::vector<uint16_t> traits;
    int action;
    int result;
  };
  FEAT f{};
  const Case cases[] = {{{16}, 87, 50}, {{516}, 87, 60}, {{16, 516}, 87, 75}, {{}, 87, 40},
                        {{16}, 60, 40},   // not a recovery action
                        {{0, 16}, 87, 40}};  // the list ends at its first 0
  for (const Case& c : cases) {
    f = FEAT{};
    for (size_t i = 0; i < c.traits.size(); ++i) f.id[i] = c.traits[i];
    EXPECT_EQ(Feat_Recover(&f, c.action, 40, nullptr), c.result);
  }
  EXPECT_EQ(Feat_Recover(nullptr, 87, 40, nullptr), 40);
}

TEST_F(BtlDmgTest, GiantEstimatesUseOneRollModeForHitAndFollowUp) {
  BTLMNS* a = enter(0, 0, 200, 100, kGiant);
  BTLMNS* t = enter(1, 0, 100, 40);
  ASSERT_EQ(BtlMns_GetMonsterDataSize(a), 3);
  const int follow = BtlAtck_GetTeraAct(a);
  a->mot_dmg_num = 0;
  const int least = BtlDmg_GetAtckDamage(a, t, 0, 0, 0, 1, false) + BtlDmg_GetAtckDamage(a, t, follow, 0, 0, 1, false);
  const int greatest = BtlDmg_GetAtckDamage(a, t, 0, 0, 0, 2, false) + BtlDmg_GetAtckDamage(a, t, follow, 0, 0, 2, false);
  {
    DrawLog log;
    EXPECT_EQ(BtlDmg_ActGetMinDamage(a, t, 0), least);
    EXPECT_EQ(BtlDmg_ActGetMaxDamage(a, t, 0), greatest);
    EXPECT_TRUE(log.draws().empty());
  }
  EXPECT_EQ(a->mot_dmg_num, 1);
  EXPECT_LT(least, greatest);
  // A target that sends back action 75 (the plain attack otherwise) makes the estimate negative.
  t->sts.level[24] = 1;
  EXPECT_EQ(BtlDmg_ActGetMaxDamage(a, t, 0), greatest);
  EXPECT_EQ(BtlDmg_ActGetMinDamage(a, t, 75), -least);
  t->sts.level[24] = 0;
  // One the plain attack cannot hit makes it nothing.
  t->sts.level[59] = 1;
  EXPECT_EQ(BtlDmg_ActGetMaxDamage(a, t, 0), 0);
}

TEST_F(BtlDmgTest, MultiHitTraitSplitsTheHit) {
  BTLMNS* a = enter(0, 0, 200, 100);
  BTLMNS* t = enter(1, 0, 100, 40);
  a->info->feat.id[0] = 30;
  struct Case {
    int hits;
    int mode;
    int result;
  };
  // 96 at the greatest roll, 84 at the least.
  // 32 hits: a third of 96 rounds up to 3, which gets the roll -1..+2.
  const Case cases[] = {{2, 2, 50}, {2, 1, 41}, {0, 2, 98}, {100, 2, 1}, {32, 2, 5}, {32, 1, 2}};
  for (const Case& c : cases) {
    a->mot_dmg_num = static_cast<uint8_t>(c.hits);
    EXPECT_EQ(BtlDmg_GetAtckDamage(a, t, 0, 0, 0, c.mode, false), c.result) << c.hits << " " << c.mode;
  }
}

TEST_F(BtlDmgTest, TheTargetsChosenActionRevisesTheHit) {
  BTLMNS* a = enter(0, 0, 200, 100);
  BTLMNS* t = enter(1, 0, 100, 40);
  // 96 at the greatest roll before the revisions.
  EXPECT_EQ(BtlDmg_GetAtckDamage(a, t, 89, 0, 0, 2, false), 96);
  ASSERT_TRUE(BtlAI_SetBtlAiAllyTbl(0, 0, 1, 0));
  ASSERT_TRUE(BtlAI_SetBtlAiEnmyTbl(0, 88, 0, 0, 1));
  ASSERT_EQ(BtlAI_MakePrioTbl(1, 1), 2);
  EXPECT_EQ(BtlDmg_GetAtckDamage(a, t, 89, 0, 0, 2, false), 96) << "the guard has not come yet";
  turnstate::setMnsCnt(2);
  ASSERT_TRUE(BtlMain_IsMnsMoved(1, 0));
  EXPECT_EQ(BtlDmg_GetAtckDamage(a, t, 89, 0, 0, 2, false), 20) << "96 / 5, rounded up";
  EXPECT_EQ(BtlDmg_GetAtckDamage(a, t, 89, 0, 0, 1, false), 17) << "84 / 5, rounded up";
  EXPECT_EQ(BtlDmg_GetAtckDamage(a, t, 0, 0, 0, 2, false), 96) << "an unmarked attack";
  EXPECT_EQ(BtlDmg_GetAtckDamage(a, t, 98, 0, 0, 2, false), 96);
  BtlAI_GetActorAction(1, 0)->act_no = 150;
  EXPECT_EQ(BtlDmg_GetAtckDamage(a, t, 98, 0, 0, 2, false), 192);
}

// The same rolls with and without a substitute: the one standing in takes a quarter more.
TEST_F(BtlDmgTest, ASubstituteTakesAQuarterMore) {
  BTLMNS* a = enter(0, 0, 200, 100);
  BTLMNS* t = enter(1, 0, 100, 40);
  for (unsigned seed : {1u, 2u, 3u}) {
    SynRnd_SetRandSeed(seed);
    const int plain = BtlDmg_GetAtckDamageRef(a, t, 0, 0, 0, false, false, false);
    SynRnd_SetRandSeed(seed);
    const int stoodIn = BtlDmg_GetAtckDamageRef(a, t, 0, 0, 0, false, false, true);
    EXPECT_GE(plain, 84) << seed;
    EXPECT_EQ(stoodIn, plain * 5 / 4) << seed;
  }
}

TEST_F(BtlDmgTest, MovesThatComeToNothing) {
  BTLMNS* a = enter(0, 0, 200, 100);
  BTLMNS* t = enter(1, 0, 100, 40);
  BTLMNS* g = enter(1, 1, 100, 40, kGiant);
  EXPECT_GT(BtlDmg_GetAtckDamage(a, t, 329, 0, 0, 2, false), 0);
  turnstate::setFldAttr(0x80);
  EXPECT_EQ(BtlDmg_GetAtckDamage(a, t, 329, 0, 0, 2, false), 0);
  turnstate::setFldAttr(0);
  EXPECT_GT(BtlDmg_GetAtckDamage(a, t, 302, 0, 0, 2, false), 0);
  EXPECT_EQ(BtlDmg_GetAtckDamage(a, g, 302, 0, 0, 2, false), 0);  // sizes differ
  EXPECT_GT(BtlDmg_GetAtckDamage(a, t, 264, 0, 0, 2, false), 0);
  turnstate::setActorAbsent(true);
  EXPECT_EQ(BtlDmg_GetAtckDamage(a, t, 264, 0, 0, 2, false), 0);
}

TEST_F(BtlDmgTest, MotionHitsComeFromMotionOne) {
  BTLMNS* m = enter(0, 0, 100, 100);
  EXPECT_EQ(BtlDmg_GetMotPrmDmgNum(m), 0);
  EXPECT_EQ(BtlDmg_GetMotPrmLastDmgFrm(m), 0);
  BattleCharacter chr(0, 0, kSmall + CharacterID::kMonsterBase);
  m->chr = &chr;
  EXPECT_EQ(BtlDmg_GetMotPrmDmgNum(m), 0);  // a model without motion parameters
  MOTPRM one{};
  one.frmprm[0] = {10, 1, 0};
  one.frmprm[1] = {30, 3, 0};
  one.frmprm[2] = {24, 1, 0};
  MOTPRM two{};
  two.frmprm[0] = {50, 1, 0};
  chr.SetMotPrm(1, one);
  chr.SetMotPrm(2, two);
  EXPECT_EQ(BtlDmg_GetMotPrmDmgNum(m), 2);
  EXPECT_EQ(BtlDmg_GetMotPrmLastDmgFrm(m), 24);
  m->chr = nullptr;
}

TEST_F(BtlDmgTest, RevisionsByStatusTraitRuleAndParty) {
  struct Case {
    const char* name;
    std::function<void(BTLMNS* a, BTLMNS* t, BTLMNS* ally)> setup;
    int action;
    int result;
  };
  // Attack 200 against defence 40 at the greatest rolls: 96 before the revisions. The ally in
  // slot 1 is present only where a case puts it there.
  const Case cases[] = {
      {"plain", [](BTLMNS*, BTLMNS*, BTLMNS*) {}, 0, 96},
      {"status 10", [](BTLMNS* a, BTLMNS*, BTLMNS*) { a->sts.level[10] = 1; }, 0, 120},
      {"status 10 with 562",
       [](BTLMNS* a, BTLMNS*, BTLMNS*) {
         a->sts.level[10] = 1;
         a->info->feat.id[0] = 562;
       },
       0, 192},
      {"rule 0x80000", [](BTLMNS*, BTLMNS*, BTLMNS*) { Btl_SetRule(0x80000); }, 0, 192},
      {"533 on status 9",
       [](BTLMNS* a, BTLMNS* t, BTLMNS*) {
         a->info->feat.id[0] = 533;
         t->sts.level[9] = 1;
       },
       0, 120},
      {"533 without status 9", [](BTLMNS* a, BTLMNS*, BTLMNS*) { a->info->feat.id[0] = 533; }, 0, 96},
      {"231 early", [](BTLMNS* a, BTLMNS*, BTLMNS*) { a->info->feat.id[0] = 231; }, 0, 115},
      {"362 without the attribute", [](BTLMNS*, BTLMNS* t, BTLMNS*) { t->info->feat.id[0] = 362; }, 0, 96},
      {"360 alone", [](BTLMNS* a, BTLMNS*, BTLMNS*) { a->info->feat.id[0] = 360; }, 0, 96},
      {"360 with an ally",
       [](BTLMNS* a, BTLMNS*, BTLMNS* ally) {
         a->info->feat.id[0] = 360;
         ally->exist = 1;
       },
       0, 76},
      {"an ally with 860",
       [](BTLMNS*, BTLMNS*, BTLMNS* ally) {
         ally->exist = 1;
         ally->info->feat.id[0] = 860;
       },
       0, 144},
      {"combo of 2", [](BTLMNS*, BTLMNS*, BTLMNS*) { BtlMain_SetComboActNum(2); }, 0, 134},
      // 96 x 175 % = 168, plus (level 10 / 5 + 1) x 1
      {"tension +1", [](BTLMNS* a, BTLMNS*, BTLMNS*) { a->sts.level[8] = 1; }, 74, 171},
      {"tension -1", [](BTLMNS* a, BTLMNS*, BTLMNS*) { a->sts.level[8] = -1; }, 74, 76},
      {"tension on a plain attack", [](BTLMNS* a, BTLMNS*, BTLMNS*) { a->sts.level[8] = 1; }, 0, 96},
      {"568 on a target at half its MP",
       [](BTLMNS* a, BTLMNS* t, BTLMNS*) {
         a->info->feat.id[0] = 568;
         t->prm.mp = 10;
       },
       0, 120},
      {"568 on a target above half its MP",
       [](BTLMNS* a, BTLMNS* t, BTLMNS*) {
         a->info->feat.id[0] = 568;
         t->prm.mp = 11;
       },
       0, 96},
      {"an ally with 360",
       [](BTLMNS*, BTLMNS*, BTLMNS* ally) {
         ally->exist = 1;
         ally->info->feat.id[0] = 360;
       },
       0, 115},
      {"731 early", [](BTLMNS* a, BTLMNS*, BTLMNS*) { a->info->feat.id[0] = 731; }, 0, 134},
      {"230 against a higher level",
       [](BTLMNS* a, BTLMNS* t, BTLMNS*) {
         a->info->feat.id[0] = 230;
         t->prm.level = static_cast<int16_t>(a->prm.level + 1);
       },
       0, 105},
      {"230 against the same level", [](BTLMNS* a, BTLMNS*, BTLMNS*) { a->info->feat.id[0] = 230; }, 0, 96},
      {"rule 0x200000 raises hits on allies only", [](BTLMNS*, BTLMNS*, BTLMNS*) { Btl_SetRule(0x200000); }, 0, 96},
      {"status 5 level 1 on the target", [](BTLMNS*, BTLMNS* t, BTLMNS*) { t->sts.level[5] = 1; }, 78, 48},
      {"status 5 level 2 on the target", [](BTLMNS*, BTLMNS* t, BTLMNS*) { t->sts.level[5] = 2; }, 78, 24},
      {"status 25 on the attacker", [](BTLMNS* a, BTLMNS*, BTLMNS*) { a->sts.level[25] = 1; }, 78, 240},
      {"283 halves its base", [](BTLMNS*, BTLMNS*, BTLMNS*) {}, 283, 48},
      // max(200 - 10 + 20, 96 x 12/10) x 4/10
      {"329 from the attacker's attack", [](BTLMNS*, BTLMNS*, BTLMNS*) {}, 329, 84},
      {"a class 5 skill of plain value 40", [](BTLMNS*, BTLMNS*, BTLMNS*) {}, 79, 40},
      {"rule 0x100000 doubles a class 5 skill", [](BTLMNS*, BTLMNS*, BTLMNS*) { Btl_SetRule(0x100000); }, 79, 80},
      {"rule 0x80 halves it again",
       [](BTLMNS*, BTLMNS*, BTLMNS*) { Btl_SetRule(0x100000 | 0x80); }, 79, 40},
      {"363 on the attacker", [](BTLMNS* a, BTLMNS*, BTLMNS*) { a->info->feat.id[0] = 363; }, 76, 115},
      {"363 on the target", [](BTLMNS*, BTLMNS* t, BTLMNS*) { t->info->feat.id[0] = 363; }, 76, 105},
      {"863 on the attacker", [](BTLMNS* a, BTLMNS*, BTLMNS*) { a->info->feat.id[0] = 863; }, 76, 124},
      {"863 on the target", [](BTLMNS*, BTLMNS* t, BTLMNS*) { t->info->feat.id[0] = 863; }, 76, 115},
      {"target tension -4", [](BTLMNS*, BTLMNS* t, BTLMNS*) { t->sts.level[8] = -4; }, 76, 124},
      {"target tension +4", [](BTLMNS*, BTLMNS* t, BTLMNS*) { t->sts.level[8] = 4; }, 76, 67},
      {"target tension +3", [](BTLMNS*, BTLMNS* t, BTLMNS*) { t->sts.level[8] = 3; }, 76, 96},
      {"target tension -3", [](BTLMNS*, BTLMNS* t, BTLMNS*) { t->sts.level[8] = -3; }, 76, 96},
      {"status 41 on the target", [](BTLMNS*, BTLMNS* t, BTLMNS*) { t->sts.level[41] = 1; }, 77, 192},
      {"no status 41", [](BTLMNS*, BTLMNS*, BTLMNS*) {}, 77, 48},
      {"362 on the target", [](BTLMNS*, BTLMNS* t, BTLMNS*) { t->info->feat.id[0] = 362; }, 77, 36},
      {"862 on the target", [](BTLMNS*, BTLMNS* t, BTLMNS*) { t->info->feat.id[0] = 862; }, 77, 24},
      // From here on the turn count stays at 3 or more.
      {"231 late",
       [](BTLMNS* a, BTLMNS*, BTLMNS*) {
         while (Btl_GetTurnCnt() < 3) Btl_IncTurnCnt();
         a->info->feat.id[0] = 231;
       },
       0, 86},
      {"731 late", [](BTLMNS* a, BTLMNS*, BTLMNS*) { a->info->feat.id[0] = 731; }, 0, 67},
  };
  for (const Case& c : cases) {
    Btl_SetRule(0);
    BtlMain_SetComboActNum(0);
    BTLMNS* a = enter(0, 0, 200, 100);
    BTLMNS* ally = enter(0, 1, 100, 100);
    BTLMNS* t = enter(1, 0, 100, 40);
    ally->exist = 0;
    c.setup(a, t, ally);
    EXPECT_EQ(BtlDmg_GetAtckDamage(a, t, c.action, 0, 0, 2, false), c.result) << c.name;
  }
  Btl_SetRule(0);
}

}  // namespace
