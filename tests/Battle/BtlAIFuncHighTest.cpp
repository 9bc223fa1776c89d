#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "Battle/BtlAI.h"
#include "CondFuncFixture.h"

namespace {

// Actions of the fixture, by what they are.
constexpr int kSpell = 300;      // attribute 0x40 on one opponent, tolerance kind 5
constexpr int kConfuse = 301;    // attribute 0x800000 on one opponent
constexpr int kSleep = 302;      // attribute 0x400000 on one opponent
constexpr int kSeal = 303;       // attribute 0x2 on one opponent
constexpr int kSecond = 304;     // second attribute 0x2000
constexpr int kBlockable = 305;  // attribute 0x20000002 on one opponent
constexpr int kThreat = 306;     // attribute 0x800
constexpr int kEffect41 = 307;   // effect kind 41
constexpr int kRateA = 310;      // kind 1, one opponent
constexpr int kRateB = 311;      // kind 1, one opponent
constexpr int kRateAll = 312;    // kind 1, spread 1: every opponent
constexpr int kRateMul = 313;    // kind 7, bounds 2 and 4
constexpr int kUnrated = 314;    // kind 5
constexpr int kDear = 315;       // kind 1 costing 50 MP
constexpr int kReflect = 320;    // gives status 46
constexpr int kKind2 = 330;      // kind 2

class HighCondTest : public CondFuncTest {
protected:
  void SetUp() override {
    CondFuncTest::SetUp();
    auto row = [](uint32_t attr, unsigned range, unsigned kind = 0) {
      romgen::ActRow r;
      r.attr = attr;
      r.range = range;
      r.effectKind = kind;
      return r;
    };
    romgen::ActRow spell = row(0x40, 1);
    spell.toler = 5;
    romgen::ActRow second;
    second.attr2 = 0x2000;
    romgen::ActRow all = row(0, 1, 1);
    all.scope = 1;
    romgen::ActRow mul = row(0, 1, 7);
    mul.prmLo = 2;
    mul.prmHi = 4;
    mul.valMin = mul.valMax = 1;  // the whole attack base
    romgen::ActRow dear = row(0, 1, 1);
    dear.mp = 50;
    romgen::ActRow reflect;
    reflect.status = 46;
    romgen::ActRow effect41;
    effect41.status = 41;
    romgen::ActRow spread121 = row(0, 1, 1);
    spread121.scope = 1;
    actions({{0, romgen::ActRow{}},
             {kSpell, spell},
             {kConfuse, row(0x800000, 1)},
             {kSleep, row(0x400000, 1)},
             {kSeal, row(0x2, 1)},
             {kSecond, second},
             {kBlockable, row(0x20000002, 1)},
             {kThreat, row(0x800, 1)},
             {kEffect41, effect41},
             {kRateA, row(0, 1, 1)},
             {kRateB, row(0, 1, 1)},
             {kRateAll, all},
             {kRateMul, mul},
             {kUnrated, row(0, 1, 5)},
             {kDear, dear},
             {kReflect, reflect},
             {kKind2, row(0, 1, 2)},
             {121, spread121}});
    m_base = m_rows;
  }

  // The action order of the turn by agility: the deciding monster first, then the others in
  // slot order, allies before enemies; the monster acting now is at position `now`.
  void order(int allies, int enemies, int now = 0) {
    int agility = 5000;
    // Speeds are drawn from 50% to 100% of agility, so halving per place keeps the order.
    for (int side = 0; side < 2; ++side) {
      for (int slot = 0; slot < (side == 0 ? allies : enemies); ++slot) {
        BtlMns_GetBtlMns(side, slot)->prm.quick = static_cast<int16_t>(agility);
        agility /= 3;
      }
    }
    BtlAI_MakePrioTbl(allies, enemies);
    turnstate::setMnsCnt(now);
    for (int side = 0; side < 2; ++side) {
      for (int slot = 0; slot < (side == 0 ? allies : enemies); ++slot) BtlMns_GetBtlMns(side, slot)->prm.quick = 100;
    }
  }

  // The fixture's actions, those listed hitting for exactly their amount; the others of
  // rated kinds have no damage.
  void damageByAct(const std::vector<std::pair<int, int>>& table) {
    m_rows = m_base;
    for (const auto& [a, d] : table) m_rows[a] = fixedHit(d, d, m_rows[a]);
    writeRows();
  }
  // Every action of the fixture and the plain attack hit for d; kRateMul keeps its attack base.
  void everyActionHits(int d) {
    m_rows = m_base;
    for (auto& [a, r] : m_rows) {
      if (a != kRateMul) r = fixedHit(d, d, r);
    }
    writeRows();
  }

  std::map<int, romgen::ActRow> m_base;
};

TEST_F(HighCondTest, FillsEntries352To511EachWithAFunctionOfItsOwn) {
  const BtlAIActFuncTable t = filled(BtlAIFunc_FillHigh);
  const std::vector<int> entries = entriesOf(t);
  ASSERT_EQ(entries.size(), 160u);
  EXPECT_EQ(entries.front(), 352);
  EXPECT_EQ(entries.back(), 511);
  EXPECT_EQ(distinctFunctions(t), 160u);
  for (int no : entries) EXPECT_EQ(BtlAIFunc_GetAIActFunc(no), t[static_cast<std::size_t>(no)]) << no;
}

TEST_F(HighCondTest, StubsAndEveryEntryLeaveScoreAndSequenceAlone) {
  parties(4, 4);
  everyActionHits(9999);
  m_info.rethink = 1;
  for (int slot = 0; slot < 4; ++slot) {
    knows(ally(slot), {kSpell, kConfuse, kRateA});
    knows(enemy(slot), {kSpell, kConfuse, kSleep, kSeal, 231, 226, 257});
  }
  for (int no : {376, 377, 378, 380, 381, 388, 391, 392, 393, 394, 395, 397, 422, 454}) EXPECT_FALSE(cond(no)) << no;
  for (int no = 352; no <= 511; ++no) {
    DrawLog log;
    cond(no);
    EXPECT_TRUE(log.draws().empty()) << no;
    EXPECT_EQ(m_info.score, -1) << no;
  }
}

TEST_F(HighCondTest, EmptyOpposingSide) {
  parties(2, 0);
  knows(ally(0), {kSpell});
  everyActionHits(9999);
  m_info.rethink = 1;
  m_info.act_no = kSpell;
  for (int no : {356, 371, 373, 413, 424, 427, 473, 476, 479, 482, 485, 496, 497, 403, 406, 414, 415, 453, 488, 459,
                 460, 461, 462, 463, 464, 465, 466, 467, 468, 469, 509, 510, 359, 404, 407}) {
    EXPECT_TRUE(cond(no)) << no;
  }
  for (int no : {498, 435, 436, 437, 438, 439, 440, 441, 442, 492, 493, 494, 495, 405, 408, 416, 456, 457, 352, 360,
                 361, 365, 367, 369, 370, 372, 374, 375, 379, 382, 383, 384, 385, 386, 387, 389, 390, 396, 398, 399,
                 400, 402, 410, 411, 412, 417, 428, 429, 430, 432, 433, 434, 445, 446, 447, 448, 449, 450, 451, 452,
                 458, 470, 471, 472, 474, 475, 477, 478, 480, 481, 483, 484, 486, 487, 491, 499, 500, 501, 502, 504,
                 505, 507, 508}) {
    EXPECT_FALSE(cond(no)) << no;
  }
}

TEST_F(HighCondTest, Entry357PicksTheBestDamageActionLaterOnTies) {
  parties(1, 2);
  BTLMNS* me = ally(0);
  struct Case {
    std::vector<int> set;
    std::vector<std::pair<int, int>> dmg;
    int actCnt;
    int best;
  };
  const Case cases[] = {
      {{kRateA, kRateB}, {{kRateA, 30}, {kRateB, 30}}, 1, kRateB},           // a tie goes to the later
      {{kRateA, kRateB}, {{kRateA, 31}, {kRateB, 30}}, 1, kRateA},
      {{kRateA, kRateB}, {{kRateA, 30}, {kRateB, 30}}, 2, kRateA},           // the last action is skipped
      {{kRateA, kRateAll}, {{kRateA, 30}, {kRateAll, 16}}, 1, kRateAll},     // 16 on each of two
      {{kRateA, kDear}, {{kRateA, 1}, {kDear, 500}}, 1, kRateA},             // too dear for 20 MP
      {{kUnrated, kRateA}, {{kRateA, 0}}, 1, kRateA},                        // 0 takes the index while nothing is better
      {{kUnrated, kSpell}, {}, 1, kUnrated},                                 // nothing rated: the first
  };
  for (const Case& c : cases) {
    me->act_num = 0;
    for (int a : c.set) me->act_list[me->act_num++] = static_cast<uint16_t>(a);
    me->ai_kind = 0;
    me->last_act = static_cast<uint16_t>(c.set.back());
    turnstate::setActCnt(c.actCnt);
    damageByAct(c.dmg);
    for (int a : c.set) {
      m_info.act_no = a;
      EXPECT_EQ(cond(357), a == c.best) << "candidate " << a << ", best " << c.best;
    }
  }
  // A multiplying action rates its least hit times the mean of its bounds (3).
  me->act_num = 0;
  for (int a : {kRateA, kRateMul}) me->act_list[me->act_num++] = static_cast<uint16_t>(a);
  me->last_act = kRateMul;
  damageByAct({});
  const int hit = BtlDmg_ActGetMinDamage(me, enemy(0), kRateMul);
  ASSERT_GT(hit, 0);
  struct Mul {
    int single;
    int best;
  };
  for (const Mul& c : {Mul{3 * hit - 1, kRateMul}, Mul{3 * hit, kRateMul}, Mul{3 * hit + 1, kRateA}}) {
    damageByAct({{kRateA, c.single}});
    for (int a : {kRateA, kRateMul}) {
      m_info.act_no = a;
      EXPECT_EQ(cond(357), a == c.best) << "candidate " << a << " against " << c.single << " and 3 x " << hit;
    }
  }
  // An action switched off in the monster's settings is not rated.
  me->act_num = 0;
  for (int a : {kRateA, kRateB}) me->act_list[me->act_num++] = static_cast<uint16_t>(a);
  turnstate::setActCnt(1);
  damageByAct({{kRateA, 10}, {kRateB, 20}});
  me->prm.actSetUse[0] = 2u << 2;  // index 1
  m_info.act_no = kRateA;
  EXPECT_TRUE(cond(357));
}

TEST_F(HighCondTest, TensionLevelsMustBeExact) {
  parties(2, 2);
  ally(0)->sts.level[8] = 1;
  struct Case {
    int level;
    bool e419, e497;
  };
  const Case cases[] = {{4, true, false}, {5, false, false}, {-4, false, true}, {-5, false, false}};
  for (const Case& c : cases) {
    ally(1)->sts.level[8] = static_cast<int8_t>(c.level);
    enemy(0)->sts.level[8] = enemy(1)->sts.level[8] = static_cast<int8_t>(c.level);
    EXPECT_EQ(cond(419), c.e419) << c.level;
    EXPECT_EQ(cond(497), c.e497) << c.level;
  }
  EXPECT_FALSE(cond(418));
  ally(0)->sts.level[8] = 0;
  EXPECT_TRUE(cond(418));
  EXPECT_FALSE(cond(419));
}

TEST_F(HighCondTest, EdgeValuesCount) {
  parties(2, 1);
  order(2, 1);  // the deciding monster acts now; its partner and the opponent after it
  ally(0)->sts.level[8] = 1;
  ally(1)->prm.attack = 100;
  EXPECT_TRUE(cond(420));  // the same attack counts
  ally(1)->prm.attack = 99;
  EXPECT_FALSE(cond(420));
  turnstate::setMnsCnt(1);  // the partner has acted
  ally(1)->prm.attack = 100;
  EXPECT_FALSE(cond(420));

  enemy(0)->prm.quick = 400;
  EXPECT_TRUE(cond(470));  // exactly 300 faster
  enemy(0)->prm.quick = 399;
  EXPECT_FALSE(cond(470));

  // Strength 4 x 100 + 20 + 100 + 100 + 2 x (100 + 100) = 1020; 1.2 times that is 1224.
  enemy(0)->prm.quick = 100;
  enemy(0)->prm.attack = 202;
  EXPECT_TRUE(cond(504));
  EXPECT_FALSE(cond(505));
  enemy(0)->prm.attack = 201;
  EXPECT_FALSE(cond(504));

  // Three quarters of the maximum is not yet above it.
  const int line = BtlMns_GetPrmHpMax(enemy(0), true, true) * 3 / 4;
  enemy(0)->prm.hp = static_cast<int16_t>(line);
  EXPECT_FALSE(cond(427));
  enemy(0)->prm.hp = static_cast<int16_t>(line + 1);
  EXPECT_TRUE(cond(427));
}

TEST_F(HighCondTest, Entry511NeedsAStrictlySmallerSum) {
  parties(1, 2);
  traits(ally(0), {4});  // x 2.0: 20
  EXPECT_FALSE(cond(511));  // 10 + 10
  absent(enemy(1));
  EXPECT_TRUE(cond(511));
  traits(enemy(0), {576});  // x 1.5 adds 15
  EXPECT_TRUE(cond(511));
  enemy(1)->exist = 1;
  EXPECT_FALSE(cond(511));  // 15 + 10
  enemy(1)->sts.level[30] = 1;  // not able: not counted
  EXPECT_TRUE(cond(511));
  ally(0)->sts.level[11] = 1;
  EXPECT_FALSE(cond(511));
}

TEST_F(HighCondTest, ReflectionCountsAChosenActionNotYetCarriedOut) {
  parties(1, 1);
  order(1, 1);
  m_info.act_no = kSpell;
  EXPECT_FALSE(cond(474));
  ASSERT_TRUE(BtlAI_SetBtlAiEnmyTbl(0, kReflect, 0, 0, 0));
  EXPECT_TRUE(cond(473));
  EXPECT_TRUE(cond(474));
  EXPECT_TRUE(cond(475));  // the monster's own tolerance of kind 5 is 0
  ally(0)->info->toler.grade[5] = 3;
  EXPECT_FALSE(cond(475));
  EXPECT_FALSE(cond(480));  // status 48 counts only by its level
  enemy(0)->sts.level[48] = -1;
  EXPECT_TRUE(cond(480));
  EXPECT_TRUE(cond(479));
}

TEST_F(HighCondTest, ChoicesOfTheTurnOnlyWhileRethinking) {
  parties(2, 1);
  order(2, 1);
  turnstate::setMnsActCnt(1);  // the monster acting now takes one action this turn
  ASSERT_TRUE(BtlAI_SetBtlAiEnmyTbl(0, kConfuse, 0, 0, 0));
  m_info.act_no = kConfuse;
  damageByAct({{kConfuse, 60}});
  ally(1)->prm.hp = 60;  // only the partner falls to it
  m_info.rethink = 0;
  EXPECT_FALSE(cond(425));
  EXPECT_FALSE(cond(507));
  EXPECT_FALSE(cond(508));
  m_info.rethink = 1;
  EXPECT_TRUE(cond(425));
  EXPECT_TRUE(cond(507));
  EXPECT_TRUE(cond(508));  // it would finish the partner
  turnstate::setMnsActCnt(2);
  EXPECT_FALSE(cond(425));
  turnstate::setMnsCnt(2);  // the opponent has acted
  EXPECT_FALSE(cond(507));
  m_info.act_no = kSleep;
  turnstate::setMnsCnt(0);
  EXPECT_FALSE(cond(507));
}

TEST_F(HighCondTest, Entry442LooksOnlyAtTheFirstAbleHolder) {
  parties(1, 2);
  knows(enemy(0), {231, kKind2});
  knows(enemy(1), {231, 180});
  EXPECT_FALSE(cond(442));
  enemy(0)->sts.level[30] = 1;  // not able: the second holder is looked at
  EXPECT_TRUE(cond(442));
  enemy(0)->sts.level[30] = 0;
  knows(enemy(0), {231});
  EXPECT_TRUE(cond(442));  // no kind-2 action anywhere
}

TEST_F(HighCondTest, WeaknessAndHitPointsTogether) {
  parties(1, 1);
  m_info.act_no = kSpell;
  enemy(0)->info->toler.grade[5] = 1;
  enemy(0)->prm.hp = 80;
  EXPECT_TRUE(cond(367));
  enemy(0)->prm.hp = 79;
  EXPECT_FALSE(cond(367));
  enemy(0)->prm.hp = 80;
  enemy(0)->info->toler.grade[5] = 2;
  EXPECT_FALSE(cond(367));

  traits(enemy(0), {523});
  enemy(0)->prm.hp = 25;
  EXPECT_TRUE(cond(398));
  enemy(0)->prm.hp = 26;
  EXPECT_FALSE(cond(398));
  enemy(0)->prm.hp = 25;
  enemy(0)->info->first_meet = 1;  // traits not known yet
  EXPECT_FALSE(cond(398));
}

TEST_F(HighCondTest, AbleOpponentsWithAnActionOfAClass) {
  parties(1, 1);
  knows(enemy(0), {kSeal});
  EXPECT_FALSE(cond(459));
  EXPECT_FALSE(cond(460));
  enemy(0)->sts.level[16] = 1;  // sealed: 460 no longer considers it
  EXPECT_FALSE(cond(459));
  EXPECT_TRUE(cond(460));
  enemy(0)->sts.level[30] = 1;  // not able
  EXPECT_TRUE(cond(459));

  enemy(0)->sts = BTLSTS{};
  knows(enemy(0), {kSecond});
  EXPECT_FALSE(cond(469));
  knows(enemy(0), {kBlockable});
  EXPECT_FALSE(cond(509));
  EXPECT_FALSE(cond(510));
  enemy(0)->sts.level[16] = 1;  // blocks attribute 0x2
  EXPECT_FALSE(cond(509));
  EXPECT_TRUE(cond(510));
}

TEST_F(HighCondTest, AverageTolerances) {
  parties(1, 2);
  m_info.act_no = kSpell;
  enemy(0)->info->toler.grade[21] = 5;
  enemy(1)->info->toler.grade[21] = 4;
  EXPECT_FALSE(cond(359));  // 9 / 2 is 4
  enemy(1)->info->toler.grade[21] = 5;
  EXPECT_TRUE(cond(359));

  // 405: weak opponents (kind 5 at most 1) with a confusing action of class 0x01/0x04/0x08.
  knows(enemy(0), {kConfuse});
  enemy(0)->info->toler.grade[5] = 1;
  baseFlags({{kConfuse, 0x02}});
  EXPECT_FALSE(cond(405));
  baseFlags({{kConfuse, 0x04}});
  EXPECT_TRUE(cond(405));
  enemy(0)->sts.level[38] = 1;
  EXPECT_FALSE(cond(405));
}

TEST_F(HighCondTest, Entry490ComparesAction121WithTheMonstersHp) {
  parties(1, 2);
  damageByAct({{121, 50}});
  EXPECT_TRUE(cond(490));  // every opponent: 50 + 50
  romgen::ActRow single;
  single.range = 1;
  single.effectKind = 1;
  actions({{121, single}});
  EXPECT_FALSE(cond(490));  // the largest, 50
  damageByAct({{121, 100}});
  EXPECT_TRUE(cond(490));
}

TEST_F(HighCondTest, OpposingThreatLeavesAFifth) {
  parties(1, 2);
  knows(enemy(1), {kSeal, kThreat});
  struct Case {
    int dmg;
    bool holds;
  };
  for (const Case& c : {Case{80, true}, Case{79, false}}) {
    damageByAct({{kThreat, c.dmg}, {kSeal, 100}});
    EXPECT_EQ(cond(360), c.holds) << c.dmg;
    EXPECT_FALSE(cond(361)) << c.dmg;
  }
}

TEST_F(HighCondTest, TriggerActionsOfAbleOpponents) {
  parties(1, 1);
  EXPECT_FALSE(cond(437));
  knows(enemy(0), {226, 223});
  EXPECT_TRUE(cond(437));   // equal average speed
  EXPECT_FALSE(cond(438));
  enemy(0)->prm.quick = 101;
  EXPECT_FALSE(cond(437));
  EXPECT_TRUE(cond(438));
  enemy(0)->sts.level[11] = 1;  // not able: no trigger
  EXPECT_FALSE(cond(438));
}

TEST_F(HighCondTest, HoldersOfEffect41Actions) {
  parties(1, 1);
  damageByAct({{0, 100}});
  EXPECT_TRUE(cond(453));
  EXPECT_FALSE(cond(445));
  EXPECT_FALSE(cond(448));
  knows(enemy(0), {kEffect41});
  EXPECT_FALSE(cond(453));
  EXPECT_TRUE(cond(445));
  EXPECT_TRUE(cond(448));
  enemy(0)->prm.hp = 75;  // 4 x 75 is not above 3 x 100
  EXPECT_FALSE(cond(445));
  EXPECT_TRUE(cond(450));
}

TEST_F(HighCondTest, FieldAttributeEntries) {
  parties(1, 1);
  EXPECT_FALSE(cond(366));
  EXPECT_FALSE(cond(503));
  EXPECT_FALSE(cond(426));
  turnstate::setFldAttr(static_cast<unsigned short>(0x02 | 0x10 | 0x20));
  EXPECT_TRUE(cond(366));  // equal average speed
  EXPECT_TRUE(cond(503));
  EXPECT_TRUE(cond(426));
  enemy(0)->prm.quick = 101;
  EXPECT_FALSE(cond(366));
  traits(enemy(0), {8});
  EXPECT_TRUE(cond(366));
}

}  // namespace
