#include <gtest/gtest.h>

#include <vector>

#include "BattleFixture.h"
#include "Battle/Action.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlAIDat.h"
#include "Battle/BtlAIFunc.h"
#include "Battle/BtlAITgtFunc.h"
#include "Battle/BtlDmg.h"
#include "romgen/AITblWriter.h"
#include "romgen/ActTblWriter.h"

namespace {

// The AI queries that ask the damage rules. Actions: 0 the plain attack; 24 a one-target skill
// and 25 a whole-side skill of a fixed amount (valMin); 30 and 31 one-target heals of 40 and
// 80 HP and 36 another of 40, 32 and 35 whole-side heals of 40 and 120; 37 and 38 one-target
// skills like 24 costing 30 MP and 1 MP; 33 an attack with tolerance kind 5 that an iron body
// stops; 34 type-effective against family 1.
class BtlAIDmgQueryTest : public BattleTest {
protected:
  void SetUp() override {
    BattleTest::SetUp();
    writeActions(200, 200);
  }

  void writeActions(int single, int whole) {
    romgen::ActTblWriter acts;
    romgen::ActRow attack;
    attack.actClass = 1;
    attack.prmKind = 3;
    acts.set(0, attack);
    romgen::ActRow skill;
    skill.actClass = 6;
    skill.prmKind = 3;
    skill.valMin = skill.valMax = single;
    acts.set(24, skill);
    skill.valMin = skill.valMax = whole;
    skill.scope = 1;
    acts.set(25, skill);
    romgen::ActRow heal;
    heal.actClass = 6;
    heal.effectKind = 2;
    heal.prmKind = 3;
    heal.valMin = heal.valMax = 40;
    acts.set(30, heal);
    heal.valMin = heal.valMax = 80;
    acts.set(31, heal);
    heal.valMin = heal.valMax = 40;
    acts.set(36, heal);
    heal.scope = 1;
    acts.set(32, heal);
    heal.valMin = heal.valMax = 120;
    acts.set(35, heal);
    romgen::ActRow dear = skill;
    dear.scope = 0;
    dear.valMin = dear.valMax = single;
    dear.mp = 30;
    acts.set(37, dear);
    dear.mp = 1;
    acts.set(38, dear);
    romgen::ActRow toler = attack;
    toler.toler = 5;
    toler.attr = 0x400;  // an iron body stops it
    acts.set(33, toler);
    romgen::ActRow typed = attack;
    typed.attr = 0x1000000;
    typed.attr2 = 0x1;
    acts.set(34, typed);
    Action_ReleaseActTbl();
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
  }

  // Allies and enemies of kind kSmall (family 1), HP 100 of 100, attack and defence 100.
  static void parties(int allies, int enemies, int enemyKind = kSmall) {
    BtlDlvr_Init();
    for (int slot = 0; slot < allies; ++slot) put(0, slot, kSmall, 100, 100);
    for (int slot = 0; slot < enemies; ++slot) put(1, slot, enemyKind, 100, 100);
    BtlMns_CopyDlvrToMns();
  }

  static BTLAI_FUNC_INFO record(int act) {
    return BTLAI_FUNC_INFO{BtlMns_GetBtlMns(0, 0), BtlMns_GetBtlMns(0, 0), BtlMns_GetBtlMns(1, 0), act, 0, 0, -1};
  }

  static void knows(BTLMNS* m, std::vector<uint16_t> acts) {
    m->ai_kind = 0;
    m->act_num = static_cast<uint8_t>(acts.size());
    for (size_t i = 0; i < acts.size(); ++i) m->act_list[i] = acts[i];
  }
};

TEST_F(BtlAIDmgQueryTest, CandidateAgainstThePlainAttack) {
  struct Case {
    int single;
    int whole;
    int enemies;
    int act;
    bool holds;
  };
  // The plain attack's least damage at attack 100 against defence 100 is 23.
  const Case cases[] = {
      {200, 200, 2, 24, true},   {10, 10, 2, 24, false},   {23, 23, 2, 24, false},
      {5000, 5000, 2, 25, false},  // a whole-side sum of 10000 or more never holds
      {5000, 5000, 1, 25, true},  {9999, 9999, 1, 24, true},
  };
  for (const Case& c : cases) {
    writeActions(c.single, c.whole);
    parties(1, c.enemies);
    ASSERT_EQ(BtlDmg_ActGetMinDamage(BtlMns_GetBtlMns(0, 0), BtlMns_GetBtlMns(1, 0), 0), 23);
    const BTLAI_FUNC_INFO info = record(c.act);
    EXPECT_EQ(BtlAIFunc_IsActDmgOverAtck(&info, c.act), c.holds) << c.single << " " << c.enemies << " " << c.act;
  }
  // A plain attack that hurts nobody counts as 0, so any damage beats it.
  writeActions(10, 10);
  parties(1, 1);
  BtlMns_GetBtlMns(1, 0)->prm.defense = 30000;
  ASSERT_EQ(BtlDmg_ActGetMinDamage(BtlMns_GetBtlMns(0, 0), BtlMns_GetBtlMns(1, 0), 0), 0);
  const BTLAI_FUNC_INFO armoured = record(24);
  EXPECT_TRUE(BtlAIFunc_IsActDmgOverAtck(&armoured, 24));
  // A deciding monster of size class 2 sums its damage: 5000 on each of two is too much.
  writeActions(5000, 5000);
  BtlDlvr_Init();
  put(0, 0, kLarge, 100, 100);
  put(1, 0, kSmall, 100, 100);
  put(1, 1, kSmall, 100, 100);
  BtlMns_CopyDlvrToMns();
  ASSERT_EQ(BtlMns_GetMonsterDataSize(BtlMns_GetBtlMns(0, 0)), 2);
  const BTLAI_FUNC_INFO large = record(24);
  EXPECT_FALSE(BtlAIFunc_IsActDmgOverAtck(&large, 24));
}

TEST_F(BtlAIDmgQueryTest, HealUsefulAndBestHeal) {
  struct Case {
    int hp;  // of the weakest own member (slot 1)
    int act;
    bool useful;
    bool best;
  };
  // Heals of 40 and 80; a heal reaching 95 % is preferred by how close it ends to the maximum,
  // else the larger one.
  const Case cases[] = {
      {50, 30, true, false}, {50, 31, false, true},  // 90 % falls short, 130 % reaches
      {60, 30, false, true}, {60, 31, false, false},  // 100 % exactly beats 140 %
      {10, 31, true, true},  {10, 30, true, false},  // both short: the larger
      {100, 30, false, false},                         // nobody hurt
  };
  for (const Case& c : cases) {
    parties(2, 1);
    BtlMns_GetBtlMns(0, 1)->prm.hp = static_cast<int16_t>(c.hp);
    knows(BtlMns_GetBtlMns(0, 0), {0, 30, 31, 32});
    const BTLAI_FUNC_INFO info = record(c.act);
    EXPECT_EQ(BtlAIFunc_IsPrtyHealUseful(&info), c.useful) << c.hp << " " << c.act;
    EXPECT_EQ(BtlAIFunc_IsBestHealAct(&info), c.best) << c.hp << " " << c.act;
  }
  // A whole-side heal is compared only with whole-side heals, against the line of 70 %.
  parties(2, 1);
  BtlMns_GetBtlMns(0, 1)->prm.hp = 20;
  knows(BtlMns_GetBtlMns(0, 0), {30, 31, 32});
  const BTLAI_FUNC_INFO info = record(32);
  EXPECT_TRUE(BtlAIFunc_IsBestHealAct(&info));
  // At 30 HP the whole-side heal of 40 just reaches the 70 % line and ends nearer the maximum
  // than the heal of 120.
  BtlMns_GetBtlMns(0, 1)->prm.hp = 30;
  knows(BtlMns_GetBtlMns(0, 0), {32, 35});
  const BTLAI_FUNC_INFO nearer = record(32);
  EXPECT_TRUE(BtlAIFunc_IsBestHealAct(&nearer));
  // Equal heals, short or reaching, keep the earlier action.
  const struct {
    int hp;
    int act;
    bool best;
  } ties[] = {{10, 30, true}, {10, 36, false}, {60, 30, true}, {60, 36, false}};
  for (const auto& c : ties) {
    BtlMns_GetBtlMns(0, 1)->prm.hp = static_cast<int16_t>(c.hp);
    knows(BtlMns_GetBtlMns(0, 0), {30, 36});
    const BTLAI_FUNC_INFO tie = record(c.act);
    EXPECT_EQ(BtlAIFunc_IsBestHealAct(&tie), c.best) << c.hp << " " << c.act;
  }
  knows(BtlMns_GetBtlMns(0, 0), {});
  const BTLAI_FUNC_INFO plain = record(0);
  EXPECT_TRUE(BtlAIFunc_IsBestHealAct(&plain));  // an empty list answers for action 0
}

// A condition's score override replaces its row's if-true value, also an override of 0: entry
// 304 scores a killing candidate by its cost, 0 from 26 MP up, 98 for 1 MP.
TEST_F(BtlAIDmgQueryTest, ScoreOverrideReplacesTheRowsValue) {
  parties(1, 1);
  BtlMns_GetBtlMns(1, 0)->prm.hp = 50;  // the skills' 200 fells it
  romgen::AIActionTblWriter rows;
  rows.add(37, {304, 50, 7});
  rows.add(38, {304, 50, 7});
  rows.add(24, {304, 50, 7});
  const std::vector<unsigned char> bytes = rows.bytes();
  ASSERT_TRUE(BtlAIDat_SetTable(1, bytes.data(), static_cast<uint32_t>(bytes.size())));
  romgen::AIActConditionTblWriter levels;
  levels.set(304, 0xFF);
  const std::vector<unsigned char> lv = levels.bytes();
  ASSERT_TRUE(BtlAIDat_SetTable(2, lv.data(), static_cast<uint32_t>(lv.size())));
  BTLMNS* m = BtlMns_GetBtlMns(0, 0);
  BTLMNS* opp = BtlMns_GetBtlMns(1, 0);
  EXPECT_EQ(BtlAI_CalcActScore(m, m, opp, 37, 100, 0), 100);
  EXPECT_EQ(BtlAI_CalcActScore(m, m, opp, 38, 100, 0), 198);
  EXPECT_EQ(BtlAI_CalcActScore(m, m, opp, 24, 100, 0), 198);  // no cost counts as 1
  opp->prm.hpmax = 300;
  opp->prm.hp = 250;  // out of reach: the row's if-false value
  EXPECT_EQ(BtlAI_CalcActScore(m, m, opp, 37, 100, 0), 107);
  BtlAIDat_ResetTables();
}

TEST_F(BtlAIDmgQueryTest, ToleranceBreakAverageAndTypeMatch) {
  parties(1, 3);
  BtlMns_GetBtlMns(1, 0)->info->toler.grade[5] = 2;
  BtlMns_GetBtlMns(1, 1)->info->toler.grade[5] = 4;
  BtlMns_GetBtlMns(1, 2)->info->toler.grade[5] = 6;
  BTLMNS* actor = BtlMns_GetBtlMns(0, 0);
  BTLMNS* opp = BtlMns_GetBtlMns(1, 0);
  EXPECT_EQ(BtlAIFunc_GetPrtyAvgTolerBreak(actor, opp, 33, false), 4);  // (2 + 4 + 6) / 3
  // With iron bodies the action hits none of them.
  for (int slot = 0; slot < 3; ++slot) BtlMns_GetBtlMns(1, slot)->sts.level[30] = 1;
  EXPECT_EQ(BtlAIFunc_GetPrtyAvgTolerBreak(actor, opp, 33, false), 4);  // the check is not asked
  EXPECT_EQ(BtlAIFunc_GetPrtyAvgTolerBreak(actor, opp, 33, true), 6);   // only grades of 5 or more count
  BtlMns_GetBtlMns(1, 2)->info->toler.grade[5] = 5;
  EXPECT_EQ(BtlAIFunc_GetPrtyAvgTolerBreak(actor, opp, 33, true), 5);
  BtlMns_GetBtlMns(1, 2)->info->toler.grade[5] = 3;
  EXPECT_EQ(BtlAIFunc_GetPrtyAvgTolerBreak(actor, opp, 33, true), 0);
  EXPECT_TRUE(BtlAIFunc_IsPrtyTypeMatch(opp, 34, 1));
  EXPECT_FALSE(BtlAIFunc_IsPrtyTypeMatch(opp, 34, 2));
  EXPECT_FALSE(BtlAIFunc_IsPrtyTypeMatch(opp, 0, 1));
}

TEST_F(BtlAIDmgQueryTest, DamageScansOfTheTargetFrame) {
  parties(1, 3);
  BTLMNS* actor = BtlMns_GetBtlMns(0, 0);
  BTLMNS* opp = BtlMns_GetBtlMns(1, 0);
  actor->mot_dmg_num = 0;
  // The greatest damage of the plain attack here is 27, the least 23.
  EXPECT_EQ(BtlAITgtFunc_GetActDamage(actor, opp, 0, 2), 27);
  EXPECT_EQ(BtlAITgtFunc_GetActDamage(actor, opp, 0, 1), 23);
  EXPECT_EQ(actor->mot_dmg_num, 1);
  opp[0].prm.hp = 10;
  opp[1].prm.hp = 20;
  opp[2].prm.hp = 40;
  struct Case {
    int alike;
    std::vector<uint8_t> kept;
    uint8_t kill;
  };
  // HP left after 27: -17, -7 and 13.
  const Case cases[] = {{0, {1, 0, 0, 0}, 0}, {1, {1, 1, 0, 0}, 1}};
  for (const Case& c : cases) {
    BtlAITgtSet set{{1, 1, 1, 0}};
    uint8_t kill = 9;
    BtlAITgtFunc_KeepLeastHpLeft(&set, actor, opp, 0, c.alike, &kill);
    EXPECT_EQ(std::vector<uint8_t>(set.c, set.c + 4), c.kept) << c.alike;
    EXPECT_EQ(kill, c.kill);
  }
  BtlAITgtSet set{{1, 1, 1, 0}};
  BtlAITgtFunc_KeepMostHpLeft(&set, actor, opp, 0);
  EXPECT_EQ(std::vector<uint8_t>(set.c, set.c + 4), (std::vector<uint8_t>{0, 0, 1, 0}));
  set = BtlAITgtSet{{1, 1, 0, 0}};
  BtlAITgtFunc_KeepMostHpLeft(&set, actor, opp, 0);  // every value below the start of 0
  EXPECT_EQ(std::vector<uint8_t>(set.c, set.c + 4), (std::vector<uint8_t>{1, 1, 0, 0}));
  set = BtlAITgtSet{{1, 1, 1, 0}};
  EXPECT_EQ(BtlAITgtFunc_KeepKillable(&set, actor, opp, 0), 2);  // 23 kills HP 10 and 20
  EXPECT_EQ(std::vector<uint8_t>(set.c, set.c + 4), (std::vector<uint8_t>{1, 1, 0, 0}));
  set = BtlAITgtSet{{0, 0, 1, 0}};
  EXPECT_EQ(BtlAITgtFunc_KeepKillable(&set, actor, opp, 0), 0);
  EXPECT_EQ(std::vector<uint8_t>(set.c, set.c + 4), (std::vector<uint8_t>{0, 0, 1, 0}));
  set = BtlAITgtSet{{1, 1, 1, 0}};
  BtlAITgtFunc_KeepTypeMatch(&set, opp, 34);
  EXPECT_EQ(std::vector<uint8_t>(set.c, set.c + 4), (std::vector<uint8_t>{1, 1, 1, 0}));
}

TEST_F(BtlAIDmgQueryTest, MetalTargetsNotWorthAnAttackAreDropped) {
  put(0, 0, kSmall, 100, 100);
  put(1, 0, kSmall, 100, 100, {2}).prm.defense = 250;  // metal the plain attack cannot hurt
  put(1, 1, kSmall, 100, 100, {2});                    // metal it can hurt
  put(1, 2, kSmall, 100, 100, {2}).prm.defense = 250;  // metal with lowered tolerances
  put(1, 3, kSmall, 100, 100);
  BtlMns_CopyDlvrToMns();
  BtlMns_GetBtlMns(1, 2)->sts.level[22] = -1;
  BTLMNS* actor = BtlMns_GetBtlMns(0, 0);
  BTLMNS* opp = BtlMns_GetBtlMns(1, 0);
  BtlAITgtSet set{{1, 1, 1, 1}};
  EXPECT_EQ(BtlAITgtFunc_DropMetal(&set, actor, opp), 3);
  EXPECT_EQ(std::vector<uint8_t>(set.c, set.c + 4), (std::vector<uint8_t>{0, 1, 1, 1}));
  set = BtlAITgtSet{{1, 0, 0, 0}};
  EXPECT_EQ(BtlAITgtFunc_DropMetal(&set, actor, opp), 0);  // would drop all: unchanged
  EXPECT_EQ(std::vector<uint8_t>(set.c, set.c + 4), (std::vector<uint8_t>{1, 0, 0, 0}));
  set = BtlAITgtSet{{1, 1, 1, 1}};
  BtlAITgtFunc_KeepMetal(&set, opp);
  EXPECT_EQ(std::vector<uint8_t>(set.c, set.c + 4), (std::vector<uint8_t>{1, 1, 1, 0}));
}

// A kill that leaves exactly 0 HP is a kill, for the kill flag and for the least damage.
TEST_F(BtlAIDmgQueryTest, ExactKillsCountForTheKillFlagAndKillable) {
  parties(1, 3);
  BTLMNS* actor = BtlMns_GetBtlMns(0, 0);
  BTLMNS* opp = BtlMns_GetBtlMns(1, 0);
  opp[0].prm.hp = 27;  // the greatest damage of the plain attack
  opp[1].prm.hp = 40;
  opp[2].prm.hp = 23;  // the least
  BtlAITgtSet set{{1, 1, 0, 0}};
  uint8_t kill = 9;
  BtlAITgtFunc_KeepLeastHpLeft(&set, actor, opp, 0, 1, &kill);
  EXPECT_EQ(std::vector<uint8_t>(set.c, set.c + 4), (std::vector<uint8_t>{1, 0, 0, 0}));
  EXPECT_EQ(kill, 1);
  set = BtlAITgtSet{{0, 1, 1, 0}};
  EXPECT_EQ(BtlAITgtFunc_KeepKillable(&set, actor, opp, 0), 1);
  EXPECT_EQ(std::vector<uint8_t>(set.c, set.c + 4), (std::vector<uint8_t>{0, 0, 1, 0}));
}

// The defence left counts twice: 100 + 2 x 100 against 60 + 2 x 130, after the same 200.
TEST_F(BtlAIDmgQueryTest, HpAndDefenceLeftWeighDefenceTwice) {
  BtlDlvr_Init();
  put(0, 0, kSmall, 100, 100);
  put(1, 0, kSmall, 100, 100);
  put(1, 1, kSmall, 60, 100).prm.defense = 130;
  BtlMns_CopyDlvrToMns();
  BTLMNS* actor = BtlMns_GetBtlMns(0, 0);
  BTLMNS* opp = BtlMns_GetBtlMns(1, 0);
  ASSERT_EQ(BtlAITgtFunc_GetActDamage(actor, &opp[0], 24, 2), BtlAITgtFunc_GetActDamage(actor, &opp[1], 24, 2));
  BtlAITgtSet set{{1, 1, 0, 0}};
  BtlAITgtFunc_KeepHpDefLeftMax(&set, actor, opp, 24);
  EXPECT_EQ(std::vector<uint8_t>(set.c, set.c + 4), (std::vector<uint8_t>{0, 1, 0, 0}));
}

// Family 1 matches action 34, family 2 does not; size class 3 is not the actor's class 1.
TEST_F(BtlAIDmgQueryTest, TypeMatchAndSameSizeGoByTheKind) {
  BtlDlvr_Init();
  put(0, 0, kSmall, 100, 100);
  put(1, 0, kSmall, 100, 100);
  put(1, 1, kOther, 100, 100);
  put(1, 2, kMedium, 100, 100);
  BtlMns_CopyDlvrToMns();
  BTLMNS* opp = BtlMns_GetBtlMns(1, 0);
  BtlAITgtSet set{{1, 1, 1, 0}};
  BtlAITgtFunc_KeepTypeMatch(&set, opp, 34);
  EXPECT_EQ(std::vector<uint8_t>(set.c, set.c + 4), (std::vector<uint8_t>{1, 0, 1, 0}));
  set = BtlAITgtSet{{1, 0, 1, 0}};
  BtlAITgtFunc_KeepSameSize(&set, BtlMns_GetBtlMns(0, 0), opp);
  EXPECT_EQ(std::vector<uint8_t>(set.c, set.c + 4), (std::vector<uint8_t>{1, 0, 0, 0}));
}

}  // namespace
