#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "Battle/BtlAI.h"
#include "CondFuncFixture.h"

namespace {

constexpr int kCostAct = 200;  // 200-209: the MP costs of kCosts
constexpr int kCosts[] = {0, 1, 2, 3, 4, 5, 10, 20, 25, 26};
constexpr int kSleepAct = 250;   // attribute 0x400000
constexpr int kConfuseAct = 251;  // attribute 0x800000
constexpr int kStatus16Act = 252;  // inflicts status 16
constexpr int kTolerAct = 253;     // tolerance kind 5
constexpr int kHealAct = 254;      // heals one own member by 10 HP
constexpr int kRecoverAct = 255;   // a recovery set per case
constexpr int kFamilyKind = 20;    // kinds 21-28 are of families 1-8

class DamageCondTest : public CondFuncTest {
protected:
  void SetUp() override {
    CondFuncTest::SetUp();
    romgen::ActRow sleep;
    sleep.attr = 0x400000;
    romgen::ActRow confuse;
    confuse.attr = 0x800000;
    romgen::ActRow blocks;
    blocks.status = 16;
    romgen::ActRow toler;
    toler.toler = 5;
    actions({{0, romgen::ActRow{}}, {kSleepAct, sleep}, {kConfuseAct, confuse}, {kStatus16Act, blocks}, {kTolerAct, toler}});
  }

  // Actions of each cost in kCosts, each a hit of dmg.
  void costActions(int dmg) {
    for (int i = 0; i < 10; ++i) {
      romgen::ActRow r;
      r.mp = kCosts[i];
      setRow(kCostAct + i, fixedHit(dmg, dmg, r));
    }
  }

  // A recovery of exactly v.
  static romgen::ActRow recovery(int v) {
    romgen::ActRow r;
    r.actClass = 6;
    r.effectKind = 2;
    r.prmKind = 4;
    r.valMin = r.valMax = v;
    return r;
  }

  // The plain attack as a hit of min to max.
  void damage(int min, int max) { setRow(0, fixedHit(min, max)); }
  // A plain-attack damage per attacking enemy slot.
  void damageBySlot(std::vector<int> min, std::vector<int> max) {
    plainAttackByAttacker();
    for (std::size_t slot = 0; slot < min.size(); ++slot) {
      BTLMNS* at = enemy(static_cast<int>(slot));
      hitsFor(at, min[slot], max[slot]);
      ASSERT_EQ(estimates(at, ally(0), 0), std::make_pair(min[slot], max[slot])) << "slot " << slot;
    }
  }

  // A heal the actor knows that both heal queries find useful: ally 1 lacks 50 HP.
  void usefulHeal() {
    romgen::ActRow heal;
    heal.actClass = 6;
    heal.effectKind = 2;
    heal.prmKind = 3;
    heal.valMin = heal.valMax = 10;
    setRow(kHealAct, heal);
    ally(1)->prm.hp = 50;
    knows(ally(0), {kHealAct});
    m_info.act_no = kHealAct;
    ASSERT_TRUE(BtlAIFunc_IsPrtyHealUseful(&m_info));
    ASSERT_TRUE(BtlAIFunc_IsBestHealAct(&m_info));
  }

  static void turnsLeft(int left) {
    Btl_SetRule(1ull << 23);  // ten turns
    ASSERT_LE(Btl_GetTurnCnt(), 10 - left);
    while (Btl_GetTurnCnt() < 10 - left) Btl_IncTurnCnt();
    ASSERT_EQ(BtlMain_GetLimitTurn(), left);
  }
};

TEST_F(DamageCondTest, FillsItsOwn117EntriesEachWithAFunctionOfItsOwn) {
  const BtlAIActFuncTable t = filled(BtlAIFunc_FillDamage);
  const std::vector<int> entries = entriesOf(t);
  ASSERT_EQ(entries.size(), 117u);
  EXPECT_EQ(entries.front(), 158);
  EXPECT_EQ(entries.back(), 336);
  EXPECT_EQ(distinctFunctions(t), 117u);
  for (int no : entries) EXPECT_EQ(BtlAIFunc_GetAIActFunc(no), t[static_cast<std::size_t>(no)]) << no;
  for (int no : {167, 169, 174, 178, 235, 236, 244, 265, 269, 278, 285, 318, 327, 330}) {
    EXPECT_EQ(t[static_cast<std::size_t>(no)], nullptr) << no;
  }
}

TEST_F(DamageCondTest, AlwaysFalseEntriesHoldForNothing) {
  parties(4, 4);
  damage(9999, 9999);
  usefulHeal();
  m_info.rethink = 1;
  for (int no : {223, 224, 225, 226, 227, 228, 229, 230, 231, 232, 233, 248, 254, 255, 267, 282, 283, 296, 332}) {
    EXPECT_FALSE(cond(no)) << no;
    EXPECT_EQ(m_info.score, -1) << no;
  }
}

TEST_F(DamageCondTest, Entry304ScoresTheCandidatesCost) {
  costActions(100);
  parties(1, 2);
  const int scores[] = {98, 98, 71, 60, 54, 50, 35, 12, 2, 0};
  for (int i = 0; i < 10; ++i) {
    m_info.act_no = kCostAct + i;
    m_info.score = -1;
    EXPECT_TRUE(cond(304)) << "cost " << kCosts[i];
    EXPECT_EQ(m_info.score, scores[i]) << "cost " << kCosts[i];
  }
  m_info.act_no = kCostAct + 1;
  struct Case {
    int type;
    int dmg;
    bool holds;
  };
  const Case cases[] = {{7, 100, true}, {9, 100, true}, {11, 100, true}, {2, 100, false}, {3, 100, false}, {0, 99, false}};
  for (const Case& c : cases) {
    Btl_SetBtlType(c.type);
    costActions(c.dmg);
    m_info.score = -1;
    EXPECT_EQ(cond(304), c.holds) << "type " << c.type << " damage " << c.dmg;
    EXPECT_EQ(m_info.score, c.holds ? 98 : -1) << "type " << c.type;
  }
}

TEST_F(DamageCondTest, Entries250And251CompareTheFastestOpponentWithTheSlowestAlly) {
  parties(2, 2);
  ally(0)->prm.quick = 120;
  ally(1)->prm.quick = 100;
  enemy(1)->prm.quick = 50;
  struct Case {
    int fastest;
    bool e250, e251;
  };
  const Case cases[] = {{150, true, false}, {149, false, false}, {200, true, true}, {199, true, false}};
  for (const Case& c : cases) {
    enemy(0)->prm.quick = static_cast<int16_t>(c.fastest);
    EXPECT_EQ(cond(250), c.e250) << c.fastest;
    EXPECT_EQ(cond(251), c.e251) << c.fastest;
  }
  enemy(0)->prm.quick = 149;
  absent(ally(1));  // the slowest ally no longer counts: 149 < 120 + 50
  EXPECT_FALSE(cond(250));
  ally(0)->prm.quick = 99;
  EXPECT_TRUE(cond(250));
}

TEST_F(DamageCondTest, Entry216FillsTheHitCacheEvenWithoutOpponents) {
  parties(1, 0);
  ally(0)->mot_dmg_num = 0;
  EXPECT_FALSE(cond(216));
  EXPECT_EQ(ally(0)->mot_dmg_num, 1);

  parties(1, 1);
  ally(0)->prm.quick = 120;  // exactly 6/5 of the opponent's 100
  struct Case {
    int cache, dmg;
    bool holds;
  };
  const Case cases[] = {{0, 67, true}, {1, 66, false}, {2, 34, true}, {2, 33, false}};
  for (const Case& c : cases) {
    ally(0)->mot_dmg_num = static_cast<uint8_t>(c.cache);
    damage(c.dmg, c.dmg);
    EXPECT_EQ(cond(216), c.holds) << c.cache << " x " << c.dmg;
  }
  ally(0)->prm.quick = 119;
  damage(9999, 9999);
  EXPECT_FALSE(cond(216));
}

TEST_F(DamageCondTest, WeakestAndStrongestHitsAgainstTheOwnSide) {
  parties(1, 2);
  ally(0)->prm.hp = 10;
  struct Case {
    std::vector<int> min, max;
    bool e237, e238, e239, e240;
  };
  const Case cases[] = {
      {{0, 0}, {0, 0}, false, false, false, false},    // nothing surely hits: w stays 9999
      {{0, 5}, {4, 5}, false, false, true, true},      // slot 0 out of range, slot 1 gives 5
      {{12, 3}, {12, 3}, false, true, false, true},    // the smaller hit counts
      {{10, 0}, {10, 4}, true, true, true, true},      // 0 from slot 1 does not lower w
      {{-3, 10}, {-3, 10}, true, true, true, true},    // a heal from slot 0 counts as nothing
      {{0, 5}, {4, 5}, false, false, true, true},      // again after a heal: the order of cases does not matter
  };
  for (const Case& c : cases) {
    damageBySlot(c.min, c.max);
    EXPECT_EQ(cond(237), c.e237) << c.min[0] << "," << c.min[1];
    EXPECT_EQ(cond(238), c.e238) << c.max[0] << "," << c.max[1];
    EXPECT_EQ(cond(239), c.e239) << c.min[0] << "," << c.min[1];
    EXPECT_EQ(cond(240), c.e240) << c.max[0] << "," << c.max[1];
  }
  damageBySlot({0, 0}, {0, 0});
  ally(0)->prm.hp = 1;
  EXPECT_FALSE(cond(237));
}

TEST_F(DamageCondTest, KillTestNeedsDamageStatusesAndSpeed) {
  parties(1, 2);
  damage(100, 100);
  EXPECT_TRUE(cond(241));
  EXPECT_TRUE(cond(242));
  EXPECT_FALSE(cond(161));  // two opponents alive
  enemy(1)->sts.level[31] = 1;
  EXPECT_TRUE(cond(241));
  EXPECT_FALSE(cond(242));
  enemy(1)->sts.level[31] = 0;
  enemy(1)->sts.level[29] = 1;
  EXPECT_FALSE(cond(242));
  absent(enemy(1));
  EXPECT_TRUE(cond(161));
  enemy(0)->prm.quick = 400;  // 400 - 300 is not below 100
  EXPECT_FALSE(cond(241));
  enemy(0)->prm.quick = 399;
  EXPECT_TRUE(cond(241));
  damage(99, 99);
  EXPECT_FALSE(cond(241));
}

TEST_F(DamageCondTest, TurnLimitEntries) {
  parties(1, 1);
  ally(0)->act_cnt = 1;
  EXPECT_FALSE(cond(213));
  EXPECT_FALSE(cond(214));
  EXPECT_FALSE(cond(215));
  struct Case {
    int left;
    bool e213, e214, e215;
  };
  const Case cases[] = {{5, false, false, false}, {4, false, false, false}, {3, true, false, false},
                        {2, true, false, false},  {1, true, true, true},    {0, true, true, true}};
  for (const Case& c : cases) {
    turnsLeft(c.left);
    EXPECT_EQ(cond(213), c.e213) << c.left;
    EXPECT_EQ(cond(214), c.e214) << c.left;
    EXPECT_EQ(cond(215), c.e215) << c.left;
  }
  ally(0)->act_cnt = 2;  // not the actor's last action of the turn
  EXPECT_FALSE(cond(215));
  turnstate::setActCnt(2);
  EXPECT_TRUE(cond(215));
}

TEST_F(DamageCondTest, BlockedActionEntriesDrawOnlyAtLevelZero) {
  parties(1, 1);
  BTLMNS* me = ally(0);
  me->ai_kind = 1;  // a fixed intelligence level, read without a draw
  struct Case {
    int entry, act, sts, intel;
    bool draws;
  };
  const Case cases[] = {{298, kSleepAct, 39, 1, false},   {298, kSleepAct, 39, 0, true},   {298, kSleepAct, 38, 0, false},
                        {298, kConfuseAct, 39, 0, false}, {299, kConfuseAct, 38, 0, true}, {299, kConfuseAct, 38, 4, false},
                        {299, kSleepAct, 38, 0, false}};
  for (const Case& c : cases) {
    me->sts = BTLSTS{};
    me->sts.level[c.sts] = 1;
    me->info->intel_level = static_cast<uint8_t>(c.intel);
    m_info.act_no = c.act;
    DrawLog log;
    const bool holds = cond(c.entry);
    const bool blocked = (c.entry == 298) == (c.act == kSleepAct) && c.sts == (c.entry == 298 ? 39 : 38);
    if (c.draws) {
      ASSERT_EQ(log.bounds(), std::vector<int>{10}) << c.entry;
      EXPECT_EQ(holds, log.draws()[0].result < 9) << c.entry;
    } else {
      EXPECT_TRUE(log.draws().empty()) << c.entry << " act " << c.act << " status " << c.sts;
      EXPECT_EQ(holds, blocked) << c.entry << " act " << c.act << " status " << c.sts;
    }
  }
}

TEST_F(DamageCondTest, Entry326ReadsTheOpponentsLevelBeforeItsOwn) {
  parties(2, 2);
  for (int slot = 0; slot < 2; ++slot) enemy(slot)->ai_kind = 0;
  ally(0)->prm.wise = 100;
  ally(1)->prm.wise = 200;  // the wisest ally: a draw of 350
  enemy(0)->prm.wise = 30;  // a tie: the later slot is read, a draw of 50
  enemy(1)->prm.wise = 30;
  DrawLog log;
  const bool holds = cond(326);
  ASSERT_EQ(log.bounds(), (std::vector<int>{50, 350}));
  const int theirs = log.draws()[0].result < 30 ? 1 : 0;
  const int ours = log.draws()[1].result + 51 <= 200 ? 2 : 1;
  EXPECT_EQ(holds, ours < theirs);
  // Of two equally wise opponents the later one's level counts: 0 here, not the first one's 3.
  for (int slot = 0; slot < 2; ++slot) {
    enemy(slot)->ai_kind = 2;
    enemy(slot)->info->intel_level = static_cast<uint8_t>(slot == 0 ? 3 : 0);
    ally(slot)->ai_kind = 2;
    ally(slot)->info->intel_level = 1;
  }
  EXPECT_FALSE(cond(326));
  enemy(1)->info->intel_level = 2;
  EXPECT_TRUE(cond(326));
}

// A field attribute of the actor's side holds in any of the low 16 bits; the other side's does not.
TEST_F(DamageCondTest, Entry312FieldAttributeOfTheActorsSide) {
  parties(1, 1);
  EXPECT_FALSE(cond(312));
  for (const auto& [bits, side, holds] : {std::tuple<unsigned short, int, bool>{0x1, 0, true}, {0x100, 0, true},
                                          {0x8000, 0, true}, {0x100, 1, false}}) {
    BtlMain_InitFldAttr();
    BtlMain_AddFldAttr(bits, side, 0);
    EXPECT_EQ(cond(312), holds) << bits << " side " << side;
  }
  BtlMain_InitFldAttr();
}

TEST_F(DamageCondTest, SpoilsOfTheOpponents) {
  parties(1, 2);
  enemy(0)->info->gold = 9;
  EXPECT_TRUE(cond(266));
  enemy(1)->info->gold = 10;
  EXPECT_FALSE(cond(266));
  absent(enemy(1));
  EXPECT_TRUE(cond(266));
  EXPECT_TRUE(cond(268));
  enemy(0)->info->drop[0].item = 5;
  EXPECT_FALSE(cond(268));
  enemy(0)->info->item = 5;  // already taken
  EXPECT_TRUE(cond(268));
}

TEST_F(DamageCondTest, SpeedOfTheActorAgainstBothSides) {
  parties(2, 1);
  ally(0)->prm.quick = 100;
  ally(1)->prm.quick = 100;  // a tie does not spoil 317
  enemy(0)->prm.quick = 40;
  EXPECT_TRUE(cond(317));
  enemy(0)->prm.quick = 41;
  EXPECT_FALSE(cond(317));
  enemy(0)->prm.quick = 40;
  ally(1)->prm.quick = 99;
  EXPECT_FALSE(cond(317));
  // 331: at least half as fast again and at four fifths of its HP.
  ally(0)->prm.quick = 60;
  enemy(0)->prm.hp = 80;
  EXPECT_TRUE(cond(331));
  enemy(0)->prm.hp = 79;
  EXPECT_FALSE(cond(331));
}

TEST_F(DamageCondTest, LastOfItsSide) {
  parties(1, 1);
  EXPECT_FALSE(cond(217));
  ally(0)->sts.level[63] = 1;
  EXPECT_TRUE(cond(217));
  EXPECT_FALSE(cond(162));
  EXPECT_TRUE(cond(170));
  parties(2, 2);
  EXPECT_FALSE(cond(170));
  EXPECT_TRUE(cond(162));
}

TEST_F(DamageCondTest, RethinkEntriesAreFalseOnTheFirstChoice) {
  parties(1, 1);
  ASSERT_TRUE(BtlAI_SetBtlAiEnmyTbl(0, kStatus16Act, 0, 0, 0));
  m_info.rethink = 1;
  EXPECT_TRUE(cond(158));
  m_info.rethink = 0;
  EXPECT_FALSE(cond(158));
  EXPECT_FALSE(cond(315));
  m_info.rethink = 1;
  enemy(0)->info->toler.grade[15] = 2;  // resists what its own choice would do
  EXPECT_FALSE(cond(158));
}

TEST_F(DamageCondTest, BattleTypeGatesOfTheSharedQueries) {
  parties(2, 2);
  usefulHeal();
  traits(enemy(0), {48});
  traits(enemy(1), {548});
  for (int type : {0, 7, 9, 11, 2, 3, 6}) {
    Btl_SetBtlType(type);
    const bool w = type == 0 || type == 7 || type == 9 || type == 11;
    EXPECT_EQ(cond(218), w) << type;
    EXPECT_EQ(cond(290), w) << type;
    EXPECT_EQ(cond(291), !w) << type;
    EXPECT_EQ(cond(293), w) << type;
    EXPECT_EQ(cond(279), !w) << type;
    EXPECT_EQ(cond(280), !w) << type;
  }
}

TEST_F(DamageCondTest, FamilyEntriesAskForTheirFamily) {
  std::map<int, romgen::EnmyKindRow> kinds = {{kSmall, smallKind()}};
  for (int f = 1; f <= 8; ++f) kinds[kFamilyKind + f] = kind(static_cast<unsigned>(f), 1);
  loadKinds(kinds);
  romgen::ActRow everyFamily;
  everyFamily.attr2 = 0xFF;  // type-effective against every family
  romgen::ActRow eighth;
  eighth.attr2 = 0x80;
  setRow(0, everyFamily);
  setRow(114, eighth);
  setRow(113, eighth);
  parties(1, 1);
  const std::pair<int, int> families[] = {{181, 2}, {300, 1}, {301, 3}, {302, 4}, {303, 5}, {305, 6}, {306, 7}};
  for (const auto& [entry, family] : families) {
    enemy(0)->info->kind = static_cast<uint16_t>(kFamilyKind + family);
    for (const auto& [other, f] : families) EXPECT_EQ(cond(other), f == family) << other << " asked for " << family;
  }
  enemy(0)->info->kind = kFamilyKind + 8;
  m_info.act_no = 114;
  EXPECT_TRUE(cond(307));
  m_info.act_no = 113;
  EXPECT_FALSE(cond(307));
}

TEST_F(DamageCondTest, TraitsOfTheOpponentsAreSeenOnlyOnceKnown) {
  parties(1, 1);
  traits(enemy(0), {505});
  enemy(0)->info->first_meet = 1;
  EXPECT_FALSE(cond(252));
  Btl_SetBtlType(2);  // an online duel shows every trait
  EXPECT_TRUE(cond(252));
  Btl_SetBtlType(0);
  enemy(0)->info->first_meet = 0;
  EXPECT_TRUE(cond(252));
  EXPECT_FALSE(cond(253));
}

TEST_F(DamageCondTest, ThirtyPercentOfTheWeakestDefender) {
  parties(2, 2);
  ally(1)->prm.defense = 80;  // the weakest defender; 30% of its 100 HP is 30
  struct Case {
    int atk0;
    std::vector<int> dmg;  // by attacking enemy slot, against the weakest defender
    bool e324;
  };
  const Case cases[] = {{100, {99, 30}, true}, {100, {99, 29}, false}, {101, {29, 99}, false}, {101, {30, 0}, true}};
  for (const Case& c : cases) {
    enemy(0)->prm.attack = static_cast<int16_t>(c.atk0);  // a tie goes to the later slot
    damageBySlot(c.dmg, c.dmg);
    EXPECT_EQ(cond(324), c.e324) << c.atk0 << ": " << c.dmg[0] << "," << c.dmg[1];
  }
  // 329: any unhindered opponent against the weakest defender.
  damageBySlot({29, 30}, {29, 30});
  EXPECT_TRUE(cond(329));
  enemy(1)->sts.level[20] = 1;
  EXPECT_FALSE(cond(329));
  enemy(1)->sts.level[20] = 0;
  enemy(1)->info->toler.grade[0] = 2;  // the candidate's kind (0 for the plain attack)
  EXPECT_FALSE(cond(329));
}

TEST_F(DamageCondTest, Entry334ComparesTheRecoveryWithWhatTheOthersLack) {
  parties(2, 1);
  ally(1)->prm.mp = 10;
  struct Case {
    int recover;
    bool holds;
  };
  m_info.act_no = kRecoverAct;
  for (const Case& c : {Case{9, true}, Case{10, false}}) {
    setRow(kRecoverAct, recovery(c.recover));
    ASSERT_EQ(BtlDmg_GetTkgRecover(ally(0), ally(1), 0, kRecoverAct, false, 1), c.recover);
    EXPECT_EQ(cond(334), c.holds) << c.recover;
  }
  setRow(kRecoverAct, recovery(0));
  ally(1)->prm.mp = 20;
  ally(0)->prm.mp = 0;  // the actor's own lack does not count
  EXPECT_FALSE(cond(334));
}

TEST_F(DamageCondTest, TolerancesAgainstTheCandidate) {
  parties(1, 1);
  m_info.act_no = kTolerAct;
  struct Case {
    int grade;
    bool e177, e179;
  };
  for (const Case& c : {Case{0, true, false}, Case{4, false, false}, Case{5, false, true}}) {
    enemy(0)->info->toler.grade[5] = static_cast<uint8_t>(c.grade);
    EXPECT_EQ(cond(177), c.e177) << c.grade;
    EXPECT_EQ(cond(179), c.e179) << c.grade;
  }
  struct Avg {
    int avg;
    bool e175, e176;
  };
  // One opponent: the average is its own grade.
  for (const Avg& c : {Avg{2, false, false}, Avg{3, true, false}, Avg{5, true, true}}) {
    enemy(0)->info->toler.grade[5] = static_cast<uint8_t>(c.avg);
    ASSERT_EQ(BtlAIFunc_GetPrtyAvgTolerBreak(ally(0), enemy(0), kTolerAct, true), c.avg);
    EXPECT_EQ(cond(175), c.e175) << c.avg;
    EXPECT_EQ(cond(176), c.e176) << c.avg;
  }
}

TEST_F(DamageCondTest, SpellsLeftAfterPayingAndStrongerThanAttack) {
  romgen::ActRow pay;
  pay.mp = 5;
  romgen::ActRow spell15;
  spell15.attr = 0x40;
  spell15.range = 1;
  spell15.mp = 15;
  romgen::ActRow spell16 = spell15;
  spell16.mp = 16;
  romgen::ActRow own = spell15;
  own.range = 0;
  // 301 hits harder (50) than the plain attack (10).
  actions({{0, fixedHit(10, 10)}, {172, pay}, {301, fixedHit(50, 50, spell15)}, {302, spell16}, {303, own}});
  parties(1, 1);
  BTLMNS* me = ally(0);  // 20 MP: 15 left after action 172
  knows(me, {302, 301});
  EXPECT_TRUE(cond(284));
  knows(me, {302});
  EXPECT_FALSE(cond(284));
  me->act_num = 0;
  for (int i = 0; i < 50; ++i) me->act_list[me->act_num++] = 302;
  me->act_list[me->act_num++] = 301;  // the 51st action is not read
  EXPECT_FALSE(cond(284));

  knows(me, {});
  EXPECT_FALSE(cond(325));
  knows(me, {303});  // aimed at the own side
  EXPECT_FALSE(cond(325));
  knows(me, {303, 301});
  EXPECT_TRUE(cond(325));
  setRow(0, fixedHit(60, 60));  // now the plain attack hits harder
  EXPECT_FALSE(cond(325));
}

// Only the intelligence entries draw; every other entry leaves the sequence alone.
TEST_F(DamageCondTest, OnlyTheIntelligenceEntriesDraw) {
  parties(4, 4);
  damage(50, 150);
  m_info.rethink = 1;
  m_info.act_no = kSleepAct;
  ally(0)->sts.level[39] = 1;
  for (int slot = 0; slot < 4; ++slot) enemy(slot)->ai_kind = 0;
  const BtlAIActFuncTable t = filled(BtlAIFunc_FillDamage);
  for (int no : entriesOf(t)) {
    DrawLog log;
    cond(no);
    if (no == 298 || no == 299 || no == 326) {
      EXPECT_FALSE(log.draws().empty()) << no;
    } else {
      EXPECT_TRUE(log.draws().empty()) << no;
    }
  }
}

// Entries on the actor's body size class: the kinds of sizes 1, 3, 6 and 9 give classes 0-3.
TEST_F(DamageCondTest, Entries168170322And323ReadTheBodySizeClass) {
  struct Case {
    int kind, cls;
  };
  const Case cases[] = {{kSmall, 0}, {kMedium, 1}, {kLarge, 2}, {kGiant, 3}};
  for (const Case& c : cases) {
    parties(1, 2);
    ally(0)->info->kind = static_cast<int16_t>(c.kind);
    ASSERT_EQ(BtlMns_GetMonsterDataSize(ally(0)), c.cls) << c.kind;
    const bool big = c.cls == 2 || c.cls == 3;
    EXPECT_EQ(cond(168), c.cls == 3) << c.cls;
    EXPECT_EQ(cond(170), c.cls != 3) << c.cls;  // alone on its side
    EXPECT_EQ(cond(322), big) << c.cls;
    EXPECT_EQ(cond(323), big) << c.cls;  // two opponents alive
    absent(enemy(1));
    EXPECT_FALSE(cond(323)) << c.cls;  // one opponent left
    EXPECT_EQ(cond(322), big) << c.cls;
  }
}

// Each trait entry of the actor, with the tolerance kind its candidate must carry.
TEST_F(DamageCondTest, Entries256To264And308PairTheActorsTraitWithAToleranceKind) {
  constexpr int kKindAct = 280;  // 281-288: tolerance kinds 1-8
  for (int k = 1; k <= 8; ++k) {
    romgen::ActRow r;
    r.toler = static_cast<uint8_t>(k);
    setRow(kKindAct + k, r);
  }
  parties(1, 1);
  struct Case {
    int entry, trait, kind;  // kind 0: any candidate
  };
  const Case cases[] = {{256, 34, 0}, {257, 33, 0}, {258, 16, 0}, {259, 17, 1}, {260, 18, 3}, {261, 19, 4},
                        {262, 20, 5}, {263, 21, 7}, {264, 22, 8}, {308, 70, 2}};
  for (const Case& c : cases) {
    for (int k = 1; k <= 8; ++k) {
      m_info.act_no = kKindAct + k;
      const bool kindFits = c.kind == 0 || c.kind == k;
      ally(0)->info->feat = FEAT{};
      traits(ally(0), {c.trait});
      EXPECT_EQ(cond(c.entry), kindFits) << c.entry << " kind " << k;
      ally(0)->info->feat = FEAT{};
      traits(ally(0), {c.trait + 500});
      EXPECT_EQ(cond(c.entry), kindFits) << c.entry << " kind " << k << " (second form)";
      ally(0)->info->feat = FEAT{};
      traits(ally(0), {c.trait - 1, c.trait + 1});
      EXPECT_FALSE(cond(c.entry)) << c.entry << " kind " << k << " without the trait";
    }
  }
  // The kind may also stand second in the row.
  romgen::ActRow second;
  second.toler = 6;
  second.toler2 = 1;
  setRow(kKindAct, second);
  m_info.act_no = kKindAct;
  ally(0)->info->feat = FEAT{};
  traits(ally(0), {17});
  EXPECT_TRUE(cond(259));
  // 289: trait 46 and a candidate that finishes some opponent.
  damage(100, 100);
  m_info.act_no = 0;
  EXPECT_FALSE(cond(289));
  traits(ally(0), {46});
  EXPECT_TRUE(cond(289));
  ally(0)->info->feat = FEAT{};
  traits(ally(0), {45, 47});
  EXPECT_FALSE(cond(289));
  traits(ally(0), {46});
  damage(99, 99);
  EXPECT_FALSE(cond(289));
}

// Trait entries over the opponents: which trait, any or every opponent, and the battle types.
TEST_F(DamageCondTest, Entries188249279280309310And253TestTheOpponentsTraits) {
  struct Case {
    int entry, trait;
    bool every, outsideWOnly;
  };
  const Case cases[] = {{188, 59, false, false}, {249, 1, false, false}, {279, 48, false, true},
                        {280, 48, true, true},    {309, 264, false, true}, {310, 264, true, true}};
  for (const Case& c : cases) {
    for (int type : {0, 3}) {
      Btl_SetBtlType(type);
      const bool gate = !c.outsideWOnly || type != 0;
      parties(1, 2);
      EXPECT_FALSE(cond(c.entry)) << c.entry << " type " << type << " no trait";
      traits(enemy(0), {c.trait - 1, c.trait + 1});
      EXPECT_FALSE(cond(c.entry)) << c.entry << " type " << type << " neighbour traits";
      traits(enemy(1), {c.trait});
      EXPECT_EQ(cond(c.entry), gate && !c.every) << c.entry << " type " << type << " one holds";
      traits(enemy(0), {c.trait + 500});
      EXPECT_EQ(cond(c.entry), gate) << c.entry << " type " << type << " both hold";
    }
  }
  Btl_SetBtlType(0);
  parties(1, 1);
  traits(enemy(0), {10});
  enemy(0)->info->first_meet = 0;
  EXPECT_TRUE(cond(253));
  EXPECT_FALSE(cond(252));
  traits(enemy(0), {11});
  EXPECT_FALSE(cond(253));
  // 183: a metal opponent counts only in the battle types of W.
  traits(enemy(0), {2});
  EXPECT_TRUE(cond(183));
  Btl_SetBtlType(3);
  EXPECT_FALSE(cond(183));
}

// The bounds of the single-threshold entries, on both sides of each.
TEST_F(DamageCondTest, Entries165171234243316And217AtTheirBounds) {
  parties(2, 1);
  damage(100, 100);  // 3 * 100 / 10 = 30
  enemy(0)->prm.hp = 30;
  EXPECT_TRUE(cond(165));
  enemy(0)->prm.hp = 31;
  EXPECT_FALSE(cond(165));
  // 171: the opponents' average defence against twice the own average attack (100).
  enemy(0)->prm.defense = 200;
  ASSERT_EQ(BtlAIFunc_GetPrtyAvgDefense(enemy(0)), 200);
  EXPECT_TRUE(cond(171));
  enemy(0)->prm.defense = 199;
  EXPECT_FALSE(cond(171));
  // 234: every living own member at 85 % of its HP or more.
  EXPECT_TRUE(cond(234));
  ally(1)->prm.hp = 85;
  EXPECT_TRUE(cond(234));
  ally(1)->prm.hp = 84;
  EXPECT_FALSE(cond(234));
  // 243: the actor's MP below 6.
  ally(0)->prm.mp = 6;
  EXPECT_FALSE(cond(243));
  ally(0)->prm.mp = 5;
  EXPECT_TRUE(cond(243));
  // 316: action 223 among the once-per-battle actions already used.
  EXPECT_FALSE(cond(316));
  ally(0)->act_record[0] = 222;
  ally(0)->act_record_cnt = 1;
  EXPECT_FALSE(cond(316));
  ally(0)->act_record[1] = 223;
  ally(0)->act_record_cnt = 2;
  EXPECT_TRUE(cond(316));
  // 217: no monster of the actor's side alive holds without status 63.
  absent(ally(1));
  EXPECT_FALSE(cond(217));  // the actor alone, without status 63
  absent(ally(0));
  EXPECT_TRUE(cond(217));
}

// 158 looks for these inflicted statuses in the opponents' chosen actions, and no others.
TEST_F(DamageCondTest, Entry158FearsOnlyItsSevenInflictedStatuses) {
  constexpr int kStsAct = 260;
  parties(1, 1);
  m_info.rethink = 1;
  const std::pair<int, bool> statuses[] = {{16, true},  {17, true},  {18, true},  {23, true},  {38, true},
                                           {39, true},  {42, true},  {15, false}, {19, false}, {22, false},
                                           {24, false}, {37, false}, {40, false}, {41, false}, {43, false}};
  for (const auto& [sts, holds] : statuses) {
    romgen::ActRow r;
    r.status = static_cast<uint8_t>(sts);
    setRow(kStsAct, r);
    ASSERT_TRUE(BtlAI_SetBtlAiEnmyTbl(0, kStsAct, 0, 0, 0));
    EXPECT_EQ(cond(158), holds) << "status " << sts;
  }
}

// The living-dead entries, and the standby row in the counts of the actor's side.
TEST_F(DamageCondTest, Entries311313335And336LivingDeadAndStandbyRow) {
  put(2, 0, kSmall, 100, 100);
  parties(2, 1);
  ASSERT_EQ(BtlMns_GetPrtyNum(2), 1);
  EXPECT_TRUE(cond(335));
  EXPECT_FALSE(cond(336));
  BtlMns_GetBtlMns(2, 0)->prm.death = 1;  // the standby monster is down
  EXPECT_FALSE(cond(335));
  EXPECT_FALSE(cond(336));
  ally(1)->prm.death = 1;
  EXPECT_TRUE(cond(336));

  ally(0)->act_cnt = 1;
  ASSERT_EQ(BtlMain_GetActCnt(), 1);
  EXPECT_FALSE(cond(311));
  EXPECT_FALSE(cond(313));
  BtlMain_SetLivingDeadMns(0, 0);
  EXPECT_TRUE(cond(311));
  EXPECT_TRUE(cond(313));
  ally(0)->act_cnt = 2;  // not its last action of the turn
  EXPECT_TRUE(cond(311));
  EXPECT_FALSE(cond(313));
  BtlMain_ResetLivingDeadMns(ally(0));
}

// 240 doubles the strongest hit, no more: a hit of 4 against 10 HP is short even doubled.
TEST_F(DamageCondTest, Entry240DoublesTheStrongestHitAndNoMore) {
  parties(1, 2);
  ally(0)->prm.hp = 10;
  struct Case {
    std::vector<int> min, max;
    bool e240;
  };
  const Case cases[] = {{{0, 0}, {4, 4}, false}, {{0, 0}, {4, 5}, true}, {{0, 0}, {5, 4}, true}};
  for (const Case& c : cases) {
    damageBySlot(c.min, c.max);
    EXPECT_EQ(cond(240), c.e240) << c.max[0] << "," << c.max[1];
    EXPECT_FALSE(cond(238)) << c.max[0] << "," << c.max[1];
  }
}

// At intelligence level 0 a blocked action is known on nine draws of ten: 0 to 8 hold, 9 does not.
TEST_F(DamageCondTest, Entry298HoldsOnDrawsZeroToEight) {
  parties(1, 1);
  BTLMNS* me = ally(0);
  me->ai_kind = 1;
  me->info->intel_level = 0;
  me->sts.level[39] = 1;
  m_info.act_no = kSleepAct;
  std::vector<bool> seen(10, false);
  for (int i = 0; i < 400 && std::find(seen.begin(), seen.end(), false) != seen.end(); ++i) {
    DrawLog log;
    const bool holds = cond(298);
    ASSERT_EQ(log.bounds(), std::vector<int>{10});
    const int r = log.draws()[0].result;
    seen[static_cast<std::size_t>(r)] = true;
    EXPECT_EQ(holds, r < 9) << "draw " << r;
  }
  EXPECT_TRUE(seen[8]);
  EXPECT_TRUE(seen[9]);
}

}  // namespace
