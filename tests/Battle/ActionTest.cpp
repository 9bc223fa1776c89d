/*
 * Checks action-table loading and lookups, MP costs, mastered-action sets and base values against
 * small tables with known contents. Rows built with the romgen writers are written to ActTbl.bin
 * and read back through Action_ReadActTbl, so the expected results follow from the fields set
 * here. The loaded table is shared state: a test that needs other rows must rewrite the file and
 * load it again before its queries see them. The random-number log is shared too, and is started
 * and stopped around single rolls.
 */
#include "Battle/Action.h"

#include <gtest/gtest.h>

#include "Battle/ActDmg.h"
#include "Battle/BtlSts.h"
#include "GameData/MonsterInfo.h"
#include "GameData/Skill.h"
#include "GameData/SynRnd.h"
#include "../GameData/TableFiles.h"
#include "romgen/ActTblWriter.h"
#include "romgen/SkillTblWriter.h"

namespace {

class ActionTest : public ::testing::Test {
protected:
  void SetUp() override {
    romgen::ActTblWriter w;
    romgen::ActRow spell;
    spell.actClass = 6;
    spell.mp = 5;
    spell.attr = 0x4 | 0x10;
    spell.toler = 3;
    w.set(10, spell);
    romgen::ActRow heal;
    heal.effectKind = 2;
    heal.prmKind = 3;
    heal.mp = 8;
    w.set(30, heal);
    romgen::ActRow code;
    code.mp = 10001;
    w.set(71, code);
    code.mp = 10002;
    w.set(72, code);
    code.mp = 10000;
    w.set(70, code);
    romgen::ActRow flat;  // no parameter range: lo plus a roll over lo..hi
    flat.valMin = 40;
    flat.valMax = 40;
    w.set(100, flat);
    // A parameter of 50 to 150 maps onto 100 to 200 for one side and onto 10 to 20 for the other.
    romgen::ActRow ranged;
    ranged.valMin = 100;
    ranged.valMax = 200;
    ranged.valMinEnmy = 10;
    ranged.valMaxEnmy = 20;
    ranged.prmLo = 50;
    ranged.prmHi = 150;
    w.set(101, ranged);
    ranged.prmHi = 50;
    w.set(102, ranged);
    // The intact image is kept so that tests can derive damaged copies from it and put the
    // original back afterwards.
    m_bytes = w.bytes();
    m_files.write("ActTbl.bin", m_bytes);
    ASSERT_EQ(Action_ReadActTbl(), 1);
  }
  void TearDown() override { Action_ReleaseActTbl(); }
  TableFiles m_files;
  std::vector<unsigned char> m_bytes;
};

TEST_F(ActionTest, ReadRefusesAFileWithoutMagicOrRows) {
  std::vector<unsigned char> foreign = m_bytes;
  foreign[0] = 'X';
  m_files.write("ActTbl.bin", foreign);
  EXPECT_EQ(Action_ReadActTbl(), 0);
  // A refused read does not leave the previous rows in place: row 10 had 5 MP before.
  EXPECT_EQ(Action_GetActInfo(10)->mp, 0);
  // An 8-byte header and 511 rows of 40 bytes, one row short of the full ids 0 to 511.
  m_files.write("ActTbl.bin", cut(m_bytes, 8 + 511 * 40));
  EXPECT_EQ(Action_ReadActTbl(), 0);
  m_files.remove("ActTbl.bin");
  EXPECT_EQ(Action_ReadActTbl(), 0);
  // The first call answers -1 for still pending; the next one gives the result, 0 for the missing
  // file and 1 once it is back.
  EXPECT_EQ(Action_ReadActTblAsync(), -1);
  EXPECT_EQ(Action_ReadActTblAsync(), 0);
  m_files.write("ActTbl.bin", m_bytes);
  EXPECT_EQ(Action_ReadActTblAsync(), -1);
  EXPECT_EQ(Action_ReadActTblAsync(), 1);
  EXPECT_EQ(Action_GetActInfo(10)->mp, 5);
}

TEST_F(ActionTest, ActionOutsideTheTableReadsAsEmptyRow) {
  for (int id : {-1, 512, 65535}) {
    EXPECT_EQ(Action_GetActInfo(id)->attr, 0u);
    EXPECT_TRUE(Action_IsInvalid(id));
  }
  EXPECT_FALSE(Action_IsInvalid(511));
  EXPECT_EQ(Action_CheckActAttr(10, 0x10), 1);
  EXPECT_EQ(Action_CheckActAttr2(10, 0x10000), 0);
}

// Code 10001 costs half the current MP rounded up (7 gives 4), 10002 the current MP but at least
// 150, and 10000 all of it. With 0 MP, codes 10001 and 10000 still cost 1.
TEST_F(ActionTest, MpCodesTakeTheCurrentMp) {
  struct Case {
    int id, mp, cost;
  } cases[] = {{71, 1, 1}, {71, 7, 4}, {71, 0, 1}, {72, 80, 150}, {72, 200, 200}, {70, 0, 1}, {70, 33, 33}};
  for (const Case& c : cases) EXPECT_EQ(Action_GetActMp(c.id, c.mp, nullptr, nullptr), c.cost) << c.id << " " << c.mp;
}

TEST_F(ActionTest, TraitRevisionsFollowTheOrderOfTheList) {
  const FEAT recklessFirst = makeFeat({263, 60, 26});
  const FEAT miserFirst = makeFeat({263, 26, 60});
  // Order shows through rounding: doubling then halving takes 5 to 10 and back to 5, while halving
  // first truncates to 2 and doubles to 4.
  EXPECT_EQ(Feat_UseMp(&recklessFirst, 10, 5, nullptr), 5);
  EXPECT_EQ(Feat_UseMp(&miserFirst, 10, 5, nullptr), 4);
  const FEAT halved = makeFeat({263, 121});
  // Trait 121 raises the cost: 5 x 3/2 is 7.5, rounded up to 8.
  EXPECT_EQ(Feat_UseMp(&halved, 10, 5, nullptr), 8);
  const FEAT thrift = makeFeat({263, 518, 97});  // special form of the tolerance-3 thrift
  // Two halvings stack: 518 matches tolerance kind 3 and 97 matches attribute 0x4, so 20 becomes
  // 10, then 5.
  EXPECT_EQ(Feat_UseMp(&thrift, 10, 20, nullptr), 5);
  const FEAT soothing = makeFeat({263, 16});
  EXPECT_EQ(Feat_UseMp(&soothing, 30, 8, nullptr), 4);
  EXPECT_EQ(Feat_UseMp(&soothing, 10, 8, nullptr), 8);
  EXPECT_EQ(Feat_UseMp(&soothing, 10, 0, nullptr), 0);
  BTLSTS sts = {};
  // Status 87 overrides the trait arithmetic and brings a cost of 50 down to 1.
  sts.level[87] = 1;
  EXPECT_EQ(Feat_UseMp(&halved, 10, 50, &sts), 1);
  sts = {};
  sts.level[74] = 1;
  const FEAT reckless = makeFeat({263, 60});
  EXPECT_EQ(Feat_UseMp(&reckless, 10, 5, &sts), 20);
  // Status 74 stays set here, yet adding 73 takes the cost from 20 back to 5.
  sts.level[73] = 1;
  EXPECT_EQ(Feat_UseMp(&reckless, 10, 5, &sts), 5);

  // One trait at a time on a cost of 5 (or 8): the thrifts of each tolerance kind, the exact-id
  // traits and the list-wide multipliers, whose x3/2 and x5/2 round up.
  romgen::ActTblWriter w;
  // The position fixes the row id, so this order must match the cases below: kind 9 lands on
  // action 47 for traits 250 and 750, kind 6 on 48 for 249.
  const int tolers[] = {1, 3, 4, 5, 7, 8, 2, 9, 6};
  for (int i = 0; i < 9; ++i) {
    romgen::ActRow r;
    r.mp = 8;
    r.toler2 = static_cast<unsigned>(tolers[i]);
    w.set(40 + i, r);
  }
  romgen::ActRow plain;
  w.set(50, plain);
  romgen::ActRow soothe;
  soothe.status = 28;  // a recovery-type action
  w.set(51, soothe);
  romgen::ActRow sealed8;
  sealed8.attr = 0x8;
  w.set(52, sealed8);
  romgen::ActRow sealed4;
  sealed4.attr = 0x4;
  w.set(53, sealed4);
  romgen::ActRow mpHeal;  // recovery of MP: not a recovery-type action
  mpHeal.effectKind = 2;
  mpHeal.prmKind = 4;
  w.set(54, mpHeal);
  romgen::ActRow revive;
  revive.effectKind = 3;
  w.set(55, revive);
  romgen::ActRow multiHeal;
  multiHeal.effectKind = 8;
  w.set(57, multiHeal);
  for (int st : {33, 34, 37, 79, 80}) {
    romgen::ActRow r;
    r.status = static_cast<unsigned>(st);
    // Status 80 lands on row 60, the counterexample that trait 16 leaves at full cost.
    w.set(60 + st % 20, r);  // 73, 74, 77, 79, 60
  }
  w.set(163, plain);
  m_files.write("ActTbl.bin", w.bytes());
  ASSERT_EQ(Action_ReadActTbl(), 1);
  struct Case {
    int trait, action, cost, expected;
  };
  // Trait 25 takes a quarter off, 8 to 6, but a cost of 1 stays 1. Adding 500 to a trait id keeps
  // the effect for 118, 250, 285 and 286, while 525 and 526 leave this cost alone.
  const Case cases[] = {
      {17, 40, 8, 4},  {18, 41, 8, 4},  {19, 42, 8, 4},  {20, 43, 8, 4},  {21, 44, 8, 4},  {22, 45, 8, 4},
      {70, 46, 8, 4},  {250, 47, 8, 4}, {249, 48, 8, 4}, {750, 47, 8, 4}, {250, 48, 8, 8}, {249, 47, 8, 8},
      {25, 50, 8, 6},  {25, 50, 1, 1},  {525, 50, 8, 8}, {526, 50, 8, 8}, {16, 51, 8, 4},  {2, 50, 5, 10},
      {122, 50, 5, 13}, {283, 50, 5, 15}, {118, 50, 5, 8}, {618, 50, 5, 8}, {285, 50, 5, 10}, {785, 50, 5, 10},
      {286, 50, 5, 13}, {786, 50, 5, 13}, {123, 50, 5, 5},
      {96, 52, 8, 4},  {96, 53, 8, 8},  {97, 53, 8, 4},  {97, 52, 8, 8},
      // Recovery-type actions for trait 16: HP recovery, revival, multi-hit recovery, actions 56
      // and 163, statuses 33, 34, 37, 28 and 79.
      {16, 54, 8, 8},  {16, 55, 8, 4},  {16, 57, 8, 4},  {16, 163, 8, 4}, {16, 73, 8, 4},
      {16, 74, 8, 4},  {16, 77, 8, 4},  {16, 79, 8, 4},  {16, 60, 8, 8},
  };
  for (const Case& c : cases) {
    const FEAT f = makeFeat({263, c.trait});
    EXPECT_EQ(Feat_UseMp(&f, c.action, c.cost, nullptr), c.expected) << c.trait << " on " << c.action;
  }
  // Trait 2 alone doubles 5 to 10; beside 121 it adds nothing, so the result is 8 and not 15 or
  // 16.
  const FEAT first = makeFeat({263, 2, 121});
  EXPECT_EQ(Feat_UseMp(&first, 50, 5, nullptr), 8) << "121 comes first whatever the list order";
  const FEAT both = makeFeat({263, 121, 286});
  EXPECT_EQ(Feat_UseMp(&both, 50, 4, nullptr), 15) << "6, then x5/2 rounded up";
}

TEST_F(ActionTest, MasteredActionsLeaveOutSupersededOnes) {
  romgen::SkillTblWriter skills(4);
  romgen::SkillRow s;
  s.level[0].points = 5;
  s.level[0].action = 10;
  s.level[3].points = 20;
  s.level[3].action = 11;
  s.level[5].points = 40;
  s.level[5].action = 12;
  // Action 12 names 11 as superseded. The zeros in the list do not remove action 0, which is still
  // expected below.
  s.level[5].lower = {11, 0, 3, 0};
  skills.set(1, s);
  const std::vector<unsigned char> image = skills.bytes();
  Skill_SetSkillTbl(image.data());
  MONSTER_SKILL slots[6] = {};
  slots[0] = {1, 40};
  slots[1] = {3, 255};  // no row
  uint32_t mastered[kActSetWords];
  EXPECT_EQ(Action_SetMasterAction(slots, nullptr, mastered), 1);
  auto has = [&](int a) { return (mastered[a / 32] >> (a % 32)) & 1; };
  EXPECT_TRUE(has(0) && has(1) && has(2));
  EXPECT_TRUE(has(10));
  EXPECT_FALSE(has(11));
  EXPECT_TRUE(has(12));
  // Four points fall short of the 5 that action 10 needs. The same array is passed again, so the
  // call has to clear the old bit.
  slots[0].value = 4;
  Action_SetMasterAction(slots, nullptr, mastered);
  EXPECT_FALSE(has(10));
  // The fixture's TearDown releases the action table but not the skill table, so it is reset here.
  Skill_SetSkillTbl(nullptr);
}

TEST_F(ActionTest, BaseValueRollsWithinItsRange) {
  for (int mode = 0; mode < 4; ++mode) EXPECT_EQ(ActDmg_GetBaseDamage(100, 0, 0, 1, mode), 40);
  EXPECT_EQ(ActDmg_GetBaseDamage(101, 10, 0, 1, 0), 100);
  EXPECT_EQ(ActDmg_GetBaseDamage(101, 10, 0, 0, 1), 95);
  EXPECT_EQ(ActDmg_GetBaseDamage(101, 10, 0, 0, 2), 105);
  EXPECT_EQ(ActDmg_GetBaseDamage(101, 150, 0, 0, 2), 210);
  // Halfway through the parameter range gives 100 + 50 x 100 / 100 = 150, and 10 + 50 x 10 / 100 =
  // 15 for the other side. A parameter of 10, below the range, counts as its lower end.
  EXPECT_EQ(ActDmg_GetBaseDamage(101, 100, 0, 1, 0), 150);
  EXPECT_EQ(ActDmg_GetBaseDamage(101, 100, 1, 1, 0), 15);
  SynRnd_SetRandSeed(7);
  for (int i = 0; i < 50; ++i) {
    const int v = ActDmg_GetBaseDamage(101, 10, 0, 0, 0);
    EXPECT_GE(v, 95);
    EXPECT_LE(v, 105);
  }
  // The real roll takes one of the eleven percentages 95 to 105.
  SynRnd_StartLog();
  const int rolled = ActDmg_GetBaseDamage(101, 10, 0, 0, 0);
  const std::vector<SynRndDraw> draws = SynRnd_GetLog();
  SynRnd_StopLog();
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].bound, 11);
  // The base is 100 here, so the percentage equals the value and a draw of 0 to 10 gives 95 to
  // 105.
  EXPECT_EQ(rolled, 95 + draws[0].result);
  // Without a parameter range the roll covers lo..hi, both ends.
  romgen::ActTblWriter w;
  romgen::ActRow flat;
  flat.valMin = 10;
  flat.valMax = 12;
  w.set(100, flat);
  struct Tag {
    int code, tag;
  };
  // A code in valMin comes back as a negative tag instead of an amount. Tags do not follow the
  // order of the codes: 10002 gives -5, 10003 gives -3.
  const Tag tags[] = {{10000, -1}, {10001, -2}, {10002, -5}, {10003, -3},  {10006, -4},  {10020, -6},
                      {10021, -7}, {10025, -8}, {10026, -9}, {10027, -10}, {10028, -11}, {10029, -12}};
  for (int i = 0; i < 12; ++i) {
    romgen::ActRow r;
    r.valMin = tags[i].code;
    r.valMinEnmy = 5;  // the other side's value is no code
    r.valMaxEnmy = 5;
    w.set(200 + i, r);
  }
  m_files.write("ActTbl.bin", w.bytes());
  ASSERT_EQ(Action_ReadActTbl(), 1);
  SynRnd_StartLog();
  ActDmg_GetBaseDamage(100, 0, 0, 1, 0);
  const std::vector<SynRndDraw> flatDraws = SynRnd_GetLog();
  SynRnd_StopLog();
  ASSERT_EQ(flatDraws.size(), 1u);
  // 12 - 10 + 1 values. The fourth argument, which suppresses the percentage spread above, does
  // not suppress this roll.
  EXPECT_EQ(flatDraws[0].bound, 3);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(ActDmg_GetActRecover(200 + i, 0, nullptr, 0, 1, 1, nullptr), tags[i].tag) << tags[i].code;
    EXPECT_EQ(ActDmg_GetActRecover(200 + i, 0, nullptr, 1, 1, 1, nullptr), 5) << tags[i].code;
  }
  // Row 102 exists in the fixture's table but not in the one written above, so the original goes
  // back first.
  m_files.write("ActTbl.bin", m_bytes);
  ASSERT_EQ(Action_ReadActTbl(), 1);
  // Equal bounds never divide by zero.
  EXPECT_EQ(ActDmg_GetBaseDamage(102, 50, 0, 1, 0), 100);
  EXPECT_EQ(ActDmg_GetRand(0, 0), 0);
  // Mode 2 gives the highest result of a roll below 10 and mode 1 the lowest, without chance.
  EXPECT_EQ(ActDmg_GetRand(10, 2), 9);
  EXPECT_EQ(ActDmg_GetRand(10, 1), 0);
}

// Runs without the fixture and loads no table, so membership is checked by id alone, with near
// misses such as 164, 303 and 346.
TEST(ActionSetTest, FixedActionSets) {
  for (int a : {46, 56, 121, 151, 152, 163, 258, 264, 301, 304}) EXPECT_TRUE(Action_IsReboundDamageAct(a)) << a;
  EXPECT_FALSE(Action_IsReboundDamageAct(164));
  EXPECT_FALSE(Action_IsReboundDamageAct(303));
  EXPECT_TRUE(Action_IsTeraOwnAct(345));
  EXPECT_FALSE(Action_IsTeraOwnAct(346));
  EXPECT_TRUE(Action_IsZiba(353));
  EXPECT_TRUE(Action_IsSong(300));
  EXPECT_FALSE(Action_IsSong(301));
}

}  // namespace
