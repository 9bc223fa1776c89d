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

// Status entries: which status each reads and which comparison it makes.
TEST_F(HighCondTest, Entries352To390StatusLevelsEachEntryReads) {
  struct Case {
    int entry, sts;
    bool onOpponent;
    int yes, no;  // a level that makes it hold, one that does not
  };
  const Case cases[] = {{370, 27, true, 1, 0},  {372, 31, true, 1, 0},  {375, 26, true, 1, 0},  {383, 28, true, 1, 0},
                        {384, 37, true, 1, 0},  {385, 41, true, 1, 0},  {386, 33, true, 1, 0},  {387, 34, true, 1, 0},
                        {389, 53, true, 1, 0},  {390, 55, true, 1, 0},  {379, 22, true, 1, 0},  {352, 4, true, -2, -1},
                        {431, 55, false, -1, 0}, {355, 5, false, 2, 1}, {362, 31, false, -1, 0}};
  for (const Case& c : cases) {
    for (int lv : {c.yes, c.no}) {
      parties(2, 2);
      BTLMNS* m = c.onOpponent ? enemy(1) : (c.entry == 362 ? ally(0) : ally(1));
      m->sts.level[c.sts] = static_cast<int8_t>(lv);
      EXPECT_EQ(cond(c.entry), lv == c.yes) << c.entry << " level " << lv;
    }
    parties(2, 2);
    BTLMNS* m = c.onOpponent ? enemy(1) : (c.entry == 362 ? ally(0) : ally(1));
    m->sts.level[c.sts - 1] = m->sts.level[c.sts + 1] = static_cast<int8_t>(c.yes);
    EXPECT_FALSE(cond(c.entry)) << c.entry << " on the neighbouring statuses";
  }
  // 496: every opponent at a level other than 0, negative ones too.
  parties(1, 2);
  enemy(0)->sts.level[59] = -1;
  enemy(1)->sts.level[59] = -1;
  EXPECT_TRUE(cond(496));
  enemy(1)->sts.level[59] = 0;
  EXPECT_FALSE(cond(496));
  // 353: an ally at status 4 level 0 or less with a flag-0x02 action.
  baseFlags({{kSeal, 0x02}});
  knows(ally(1), {kSeal});
  ally(1)->sts.level[4] = 0;
  EXPECT_TRUE(cond(353));
  ally(1)->sts.level[4] = 1;
  EXPECT_FALSE(cond(353));
}

// Shares of HP and MP, speeds and defences at both sides of their bounds.
TEST_F(HighCondTest, Entries428To472BoundsOfHpMpSpeedAndDefence) {
  parties(2, 1);
  struct Hp {
    int entry, yes, no;
  };
  for (const Hp& c : {Hp{428, 50, 51}, Hp{429, 25, 26}, Hp{430, 10, 11}}) {
    enemy(0)->prm.hp = static_cast<int16_t>(c.yes);
    EXPECT_TRUE(cond(c.entry)) << c.entry;
    enemy(0)->prm.hp = static_cast<int16_t>(c.no);
    EXPECT_FALSE(cond(c.entry)) << c.entry;
  }
  enemy(0)->prm.hp = 100;
  const int mpMax = BtlMns_GetPrmMpMax(enemy(0), true, true);
  ASSERT_EQ(mpMax % 2, 0);
  enemy(0)->prm.mp = static_cast<int16_t>(mpMax / 2);
  EXPECT_TRUE(cond(433));
  enemy(0)->prm.mp = static_cast<int16_t>(mpMax / 2 - 1);
  EXPECT_FALSE(cond(433));
  enemy(0)->prm.quick = 600;  // 500 above the monster's 100
  EXPECT_TRUE(cond(471));
  enemy(0)->prm.quick = 599;
  EXPECT_FALSE(cond(471));
  ally(0)->prm.defense = 1500;
  EXPECT_TRUE(cond(443));
  ally(0)->prm.defense = 1499;
  EXPECT_FALSE(cond(443));
  ally(0)->sts.level[2] = 2;
  EXPECT_TRUE(cond(443));
  // 472: a weakened opponent that knows an action worth 10007.
  romgen::ActRow missing;
  missing.valMax = 10007;
  setRow(340, missing);
  knows(enemy(0), {340});
  enemy(0)->prm.hp = 25;
  EXPECT_TRUE(cond(472));
  enemy(0)->prm.hp = 26;
  EXPECT_FALSE(cond(472));
  // 446 and 450 with an effect-41 holder.
  enemy(0)->prm.hp = 100;
  knows(enemy(0), {kEffect41});
  enemy(0)->sts.level[2] = 2;
  EXPECT_TRUE(cond(446));
  enemy(0)->sts.level[2] = 1;
  EXPECT_FALSE(cond(446));
  setRow(0, fixedHit(80, 80));  // leaves 20 of 100: a fifth
  EXPECT_TRUE(cond(450));
  setRow(0, fixedHit(79, 79));
  EXPECT_FALSE(cond(450));
}

// Trigger actions, action kinds and classes that the opponents' entries look for.
TEST_F(HighCondTest, Entries435To494TriggersKindsAndClassesOfTheOpponents) {
  romgen::ActRow r;
  for (int k : {3, 4, 7, 8}) {
    r = romgen::ActRow{};
    r.range = 1;
    r.effectKind = static_cast<unsigned>(k);
    m_base[340 + k] = r;
  }
  r = romgen::ActRow{};
  r.attr = 0x8;
  r.range = 1;
  m_base[350] = r;
  r.attr = 0x4;
  r.range = 4;
  m_base[351] = r;
  r = romgen::ActRow{};
  r.toler = 9;
  m_base[352] = r;
  r.toler = 8;
  m_base[353] = r;
  damageByAct({});
  parties(1, 1);
  struct Case {
    int entry;
    std::vector<int> knows;
    bool holds;
  };
  const Case cases[] = {{439, {219, 348}, true}, {439, {219, 347}, false}, {439, {218, 348}, false},
                        {441, {231, 344}, true}, {441, {231, 343}, false}, {441, {230, 344}, false}};
  for (const Case& c : cases) {
    enemy(0)->act_num = 0;
    for (int a : c.knows) enemy(0)->act_list[enemy(0)->act_num++] = static_cast<uint16_t>(a);
    enemy(0)->ai_kind = 0;
    EXPECT_EQ(cond(c.entry), c.holds) << c.entry << " knowing " << c.knows[0] << "," << c.knows[1];
  }
  // 435: the trigger is 226 exactly.
  traits(enemy(0), {8});
  knows(enemy(0), {226});
  EXPECT_TRUE(cond(435));
  knows(enemy(0), {225});
  EXPECT_FALSE(cond(435));
  // 494: trigger 259 and an ally with a sleeping action of flag 0x04.
  baseFlags({{kSleep, 0x04}});
  knows(ally(0), {kSleep});
  knows(enemy(0), {259});
  EXPECT_TRUE(cond(494));
  knows(enemy(0), {258});
  EXPECT_FALSE(cond(494));
  // 466 and 468 leave out the opponents held by their own status.
  struct Held {
    int entry, act, sts;
  };
  for (const Held& c : {Held{466, 350, 18}, Held{468, 351, 17}}) {
    parties(1, 1);
    knows(enemy(0), {c.act});
    EXPECT_FALSE(cond(c.entry)) << c.entry;
    enemy(0)->sts.level[c.sts] = 1;
    EXPECT_TRUE(cond(c.entry)) << c.entry;
    enemy(0)->sts.level[c.sts] = 0;
    enemy(0)->sts.level[c.sts - 1] = enemy(0)->sts.level[c.sts + 1] = 1;
    EXPECT_FALSE(cond(c.entry)) << c.entry << " held by a neighbouring status";
  }
  // 489: the candidate of tolerance kind 9 with trait 250.
  parties(1, 1);
  traits(ally(0), {750});
  m_info.act_no = 352;
  EXPECT_TRUE(cond(489));
  m_info.act_no = 353;
  EXPECT_FALSE(cond(489));
}

// Tolerances of the opponents: which kind each entry averages or compares, and its bound.
TEST_F(HighCondTest, Entries404To500TolerancesOfTheOpponentsAtTheirBounds) {
  parties(1, 1);
  struct Avg {
    int entry, act, kind;
  };
  for (const Avg& c : {Avg{404, kConfuse, 24}, Avg{407, kSleep, 23}}) {
    parties(1, 1);
    knows(enemy(0), {c.act});
    enemy(0)->info->toler.grade[c.kind] = 5;
    EXPECT_TRUE(cond(c.entry)) << c.entry;
    enemy(0)->info->toler.grade[c.kind] = 4;
    enemy(0)->info->toler.grade[c.kind - 1] = enemy(0)->info->toler.grade[c.kind + 1] = 6;
    EXPECT_FALSE(cond(c.entry)) << c.entry;
  }
  // Against the candidate (tolerance kind 5).
  parties(1, 1);
  m_info.act_no = kSpell;
  struct Grade {
    int grade;
    bool e416, e456, e457, e458, e500;
  };
  const Grade grades[] = {{5, true, true, false, true, false},   {4, false, false, false, false, false},
                          {2, false, false, false, false, false}, {1, false, false, true, false, true}};
  knows(ally(0), {kSpell});
  traits(enemy(0), {90});
  enemy(0)->sts.level[41] = 1;
  baseFlags({{kSeal, 0x04}});
  knows(enemy(0), {kSeal});
  for (const Grade& g : grades) {
    enemy(0)->info->toler.grade[5] = static_cast<uint8_t>(g.grade);
    EXPECT_EQ(cond(416), g.e416) << g.grade;
    EXPECT_EQ(cond(456), g.e456) << g.grade;
    EXPECT_EQ(cond(457), g.e457) << g.grade;
    EXPECT_EQ(cond(458), g.e458) << g.grade;
    EXPECT_EQ(cond(500), g.e500) << g.grade;
  }
  // 414: each of the breaking traits counts, in either form, the numbers between them do not.
  for (int t : {90, 91, 92, 93, 94, 95, 98, 99, 100, 102, 107, 108, 109, 110, 116, 117, 118, 241, 242, 279, 280, 285, 286}) {
    for (int form : {t, t + 500}) {
      traits(enemy(0), {form});
      EXPECT_FALSE(cond(414)) << form;
    }
  }
  for (int t : {96, 97, 101, 103, 111, 119, 240, 243, 281, 284, 287}) {
    traits(enemy(0), {t});
    EXPECT_TRUE(cond(414)) << t;
  }
  traits(enemy(0), {116});
  EXPECT_FALSE(cond(414));
  traits(enemy(0), {115});
  EXPECT_TRUE(cond(414));
  // 405: a weak confuser of flag 0x08 counts as one of the set.
  parties(1, 1);
  baseFlags({{kConfuse, 0x08}});
  knows(enemy(0), {kConfuse});
  m_info.act_no = kSpell;
  enemy(0)->info->toler.grade[5] = 1;
  EXPECT_TRUE(cond(405));
  baseFlags({{kConfuse, 0x01}});
  EXPECT_TRUE(cond(405));
  baseFlags({{kConfuse, 0x02}});
  EXPECT_FALSE(cond(405));
  // 498: tolerance 20 over the opponents whose tension is not -4; none of them answers no.
  enemy(0)->info->toler.grade[20] = 5;
  EXPECT_TRUE(cond(498));
  enemy(0)->sts.level[8] = -4;
  EXPECT_FALSE(cond(498));
  enemy(0)->sts.level[8] = -3;
  EXPECT_TRUE(cond(498));
}

// The monster's record of used actions, its traits, the opponents' known traits and actions.
TEST_F(HighCondTest, Entries358To506UsedActionsTraitsAndKnownActions) {
  parties(2, 1);
  ally(0)->act_record[0] = 148;
  ally(0)->act_record_cnt = 1;
  EXPECT_FALSE(cond(368));
  ally(0)->act_record[1] = 149;
  ally(0)->act_record_cnt = 2;
  EXPECT_TRUE(cond(368));
  traits(enemy(0), {546});
  EXPECT_TRUE(cond(399));
  traits(enemy(0), {45, 47});
  EXPECT_FALSE(cond(399));
  knows(enemy(0), {119});
  EXPECT_TRUE(cond(400));
  knows(enemy(0), {118});
  EXPECT_FALSE(cond(400));
  knows(ally(1), {182});
  EXPECT_TRUE(cond(401));
  knows(ally(1), {181, 183});
  EXPECT_FALSE(cond(401));
  // 358: another ally with 200 MP that knows action 52.
  knows(ally(1), {52});
  ally(1)->prm.mpmax = 300;
  ally(1)->prm.mp = 200;
  ASSERT_EQ(BtlMns_GetPrmMp(ally(1)), 200);
  EXPECT_TRUE(cond(358));
  ally(1)->prm.mp = 199;
  EXPECT_FALSE(cond(358));
  // 506: each of its traits, while the action now carried out is not the monster's last.
  ally(0)->act_cnt = 2;
  for (int t : {4, 76, 77, 119, 120, 199, 200}) {
    ally(0)->info->feat = FEAT{};
    traits(ally(0), {t});
    EXPECT_TRUE(cond(506)) << t;
  }
  ally(0)->info->feat = FEAT{};
  traits(ally(0), {5, 75, 78, 118, 121, 198, 201});
  EXPECT_FALSE(cond(506));
}

// 409: the opponents still to act and every other ally already done.
TEST_F(HighCondTest, Entry409NeedsTheOtherAlliesDoneAndTheOpponentsNot) {
  parties(2, 1);
  order(2, 1, 1);  // the partner acts now: it counts as done, the opponent is still to act
  EXPECT_TRUE(cond(409));
  order(2, 1, 0);  // the partner is still to act
  EXPECT_FALSE(cond(409));
  order(2, 1, 2);  // the opponent acts now
  EXPECT_FALSE(cond(409));
  m_info.mns = ally(1);
  order(2, 1, 0);  // the other ally acts now; the monster itself, still to act, is not asked
  EXPECT_TRUE(cond(409));
}

// Family A with the attribute of each entry.
TEST_F(HighCondTest, Entries361To412ThreatOfEachAttribute) {
  parties(1, 1);
  struct Case {
    int entry;
    uint32_t attr;
  };
  for (const Case& c : {Case{369, 0x2000}, Case{396, 0x20000}, Case{410, 0x20}, Case{361, 0x40000}, Case{411, 0x800000},
                        Case{412, 0x40}}) {
    romgen::ActRow r;
    r.attr = c.attr;
    r.range = 1;
    m_base[345] = r;
    damageByAct({{345, 80}});
    knows(enemy(0), {345});
    EXPECT_TRUE(cond(c.entry)) << c.entry;
    r.attr = c.attr << 1;
    m_base[345] = r;
    damageByAct({{345, 80}});
    EXPECT_FALSE(cond(c.entry)) << c.entry;
  }
}

// Every-opponent and own-side status entries, and the traits of the own side and the monster.
TEST_F(HighCondTest, Entries354To486EveryOpponentAndOwnSideStatusesAndTraits) {
  struct Every {
    int entry, sts;
  };
  for (const Every& c : {Every{371, 31}, Every{413, 51}, Every{424, 40}, Every{373, 24}}) {
    parties(1, 2);
    enemy(0)->sts.level[c.sts] = enemy(1)->sts.level[c.sts] = 1;
    EXPECT_TRUE(cond(c.entry)) << c.entry;
    enemy(1)->sts.level[c.sts] = 0;
    EXPECT_FALSE(cond(c.entry)) << c.entry;
    enemy(0)->sts.level[c.sts] = 0;
    enemy(0)->sts.level[c.sts - 1] = enemy(1)->sts.level[c.sts - 1] = 1;
    enemy(0)->sts.level[c.sts + 1] = enemy(1)->sts.level[c.sts + 1] = 1;
    EXPECT_FALSE(cond(c.entry)) << c.entry << " on the neighbouring statuses";
  }
  struct Some {
    int entry, sts;
  };
  for (const Some& c : {Some{374, 24}, Some{382, 5}, Some{486, 50}}) {
    parties(1, 2);
    enemy(1)->sts.level[c.sts] = 1;
    EXPECT_TRUE(cond(c.entry)) << c.entry;
    enemy(1)->sts.level[c.sts] = 0;
    enemy(1)->sts.level[c.sts - 1] = enemy(1)->sts.level[c.sts + 1] = 1;
    EXPECT_FALSE(cond(c.entry)) << c.entry;
  }
  // 354: every ally, not just one.
  parties(2, 1);
  ally(0)->sts.level[5] = 1;
  EXPECT_FALSE(cond(354));
  ally(1)->sts.level[5] = 1;
  EXPECT_TRUE(cond(354));
  // 363, 364, 423: the own side's and the monster's traits, not the opponents'.
  traits(enemy(0), {9, 8});
  EXPECT_FALSE(cond(363));
  EXPECT_FALSE(cond(364));
  EXPECT_FALSE(cond(423));
  traits(ally(1), {9, 8});
  EXPECT_TRUE(cond(363));
  EXPECT_TRUE(cond(364));
  EXPECT_FALSE(cond(423));
  traits(ally(0), {508});
  EXPECT_TRUE(cond(423));
  ally(0)->info->feat = FEAT{};
  traits(ally(0), {7, 9});
  EXPECT_FALSE(cond(423));
  // 444: status 3 at 2 is enough.
  ally(0)->sts.level[3] = 2;
  EXPECT_TRUE(cond(444));
  ally(0)->sts.level[3] = 1;
  EXPECT_FALSE(cond(444));
  // 455: the candidate itself among the used actions.
  ally(0)->act_record[0] = 150;
  ally(0)->act_record_cnt = 1;
  m_info.act_no = 149;
  EXPECT_FALSE(cond(455));
  m_info.act_no = 150;
  EXPECT_TRUE(cond(455));
  // 421: a partner with a flag-0x02 action that has still to act.
  baseFlags({{kSeal, 0x02}});
  knows(ally(1), {kSeal});
  ally(0)->sts.level[8] = 1;
  order(2, 1, 0);
  EXPECT_TRUE(cond(421));
  order(2, 1, 1);
  EXPECT_FALSE(cond(421));
  // 481: the monster is weak to a candidate of tolerance 2, not of 3.
  m_info.act_no = kSpell;
  enemy(0)->sts.level[48] = 1;
  ally(0)->info->toler.grade[5] = 2;
  EXPECT_TRUE(cond(481));
  ally(0)->info->toler.grade[5] = 3;
  EXPECT_FALSE(cond(481));
}

// Which actions, flags and triggers of the opponents and allies each entry looks for.
TEST_F(HighCondTest, Entries402To509ActionsFlagsAndTriggersOfBothSides) {
  parties(2, 2);
  knows(ally(0), {});
  knows(ally(1), {180});
  EXPECT_FALSE(cond(402));
  knows(enemy(1), {180});
  EXPECT_TRUE(cond(402));
  // 403 and 406: a free holder of the class each names, by the status each names.
  parties(2, 2);
  knows(enemy(0), {kConfuse});
  enemy(0)->sts.level[39] = 1;
  EXPECT_FALSE(cond(403));
  EXPECT_TRUE(cond(406));
  enemy(0)->sts.level[39] = 0;
  enemy(0)->sts.level[38] = 1;
  EXPECT_TRUE(cond(403));
  EXPECT_TRUE(cond(406));  // a free confuser is no sleeper
  // 415: a breaker held by status 51 does not count, one held by status 50 does.
  traits(enemy(0), {90});
  enemy(0)->sts.level[51] = 1;
  EXPECT_TRUE(cond(415));
  enemy(0)->sts.level[51] = 0;
  enemy(0)->sts.level[50] = 1;
  EXPECT_FALSE(cond(415));
  // 499, 501: flag 0x04 exactly.
  parties(2, 2);
  knows(enemy(0), {kSleep});
  baseFlags({{kSleep, 0x08}});
  EXPECT_FALSE(cond(499));
  EXPECT_FALSE(cond(501));
  baseFlags({{kSleep, 0x04}});
  EXPECT_TRUE(cond(499));
  EXPECT_TRUE(cond(501));
  // 408: a weak sleeper of flag 0x04 counts.
  m_info.act_no = kSpell;
  enemy(0)->info->toler.grade[5] = 1;
  EXPECT_TRUE(cond(408));
  baseFlags({{kSleep, 0x08}});
  EXPECT_FALSE(cond(408));
  // 440, 495: the trigger and the allies' flags.
  parties(2, 2);
  knows(enemy(0), {219, 260});
  knows(ally(1), {kConfuse});
  baseFlags({{kConfuse, 0x04}});
  EXPECT_FALSE(cond(440));
  EXPECT_TRUE(cond(495));
  baseFlags({{kConfuse, 0x02}});
  EXPECT_TRUE(cond(440));
  EXPECT_FALSE(cond(495));
  knows(enemy(0), {219, 261});
  baseFlags({{kConfuse, 0x04}});
  EXPECT_FALSE(cond(495));
  // 436, 492, 493 with trigger 226 or 257; the seeker must be an able ally.
  parties(2, 2);
  knows(enemy(0), {226, 257});
  traits(enemy(1), {9});
  EXPECT_FALSE(cond(436));
  EXPECT_FALSE(cond(492));
  traits(ally(1), {9});
  EXPECT_TRUE(cond(436));
  EXPECT_TRUE(cond(492));
  ally(1)->sts.level[30] = 1;
  EXPECT_FALSE(cond(492));
  EXPECT_TRUE(cond(493));  // equal average agility
  knows(enemy(0), {256});
  EXPECT_FALSE(cond(493));
  // 491: the trait holder must be able too.
  parties(2, 2);
  knows(enemy(0), {257});
  traits(enemy(1), {8});
  EXPECT_TRUE(cond(491));
  enemy(1)->sts.level[11] = 1;
  EXPECT_FALSE(cond(491));
  // 469: a sealed opponent's sealing action does not count; 509: action 0 never counts.
  parties(1, 1);
  romgen::ActRow both;
  both.attr = 0x2;
  both.attr2 = 0x2000;
  setRow(360, both);
  knows(enemy(0), {360});
  EXPECT_FALSE(cond(469));
  enemy(0)->sts.level[16] = 1;
  EXPECT_TRUE(cond(469));
  // The same for a confusing one under status 38.
  enemy(0)->sts.level[16] = 0;
  romgen::ActRow confusing;
  confusing.attr = 0x800000;
  confusing.attr2 = 0x2000;
  setRow(361, confusing);
  knows(enemy(0), {361});
  EXPECT_FALSE(cond(469));
  enemy(0)->sts.level[38] = 1;
  EXPECT_TRUE(cond(469));
  enemy(0)->sts.level[38] = 0;
  romgen::ActRow blockable;
  blockable.attr = 0x20000000;
  blockable.range = 1;
  setRow(0, blockable);
  knows(enemy(0), {0});
  EXPECT_TRUE(cond(509));
  knows(enemy(0), {kBlockable});
  EXPECT_FALSE(cond(509));
  // 488: only the first tolerance kind counts.
  romgen::ActRow secondKind;
  secondKind.toler2 = 3;
  setRow(361, secondKind);
  knows(enemy(0), {361});
  EXPECT_TRUE(cond(488));
  knows(enemy(0), {kSpell});
  EXPECT_FALSE(cond(488));
  // 498: tolerance kind 20.
  parties(1, 1);
  absent(enemy(1));
  enemy(0)->info->toler.grade[20] = 5;
  EXPECT_TRUE(cond(498));
  enemy(0)->info->toler.grade[20] = 4;
  enemy(0)->info->toler.grade[19] = enemy(0)->info->toler.grade[21] = 6;
  EXPECT_FALSE(cond(498));
}

// Size classes, strength scores, holders' companions and the monster's own best action.
TEST_F(HighCondTest, Entries356To505SizeStrengthHoldersAndExactCost) {
  parties(1, 1);
  enemy(0)->info->kind = kMedium;
  EXPECT_FALSE(cond(432));
  EXPECT_FALSE(cond(434));
  for (int k : {kLarge, kGiant}) {
    enemy(0)->info->kind = static_cast<int16_t>(k);
    EXPECT_TRUE(cond(434)) << k;
  }
  enemy(0)->info->kind = kSmall;
  EXPECT_TRUE(cond(432));
  // 505: one and a half times the monster's strength, from the same size class.
  auto score = [](BTLMNS* m) {
    return 4 * BtlMns_GetPrmHpMax(m, true, true) + BtlMns_GetPrmMpMax(m, true, true) + BtlMns_GetPrmDefense(m, true) +
           BtlMns_GetPrmWise(m, true) + 2 * (BtlMns_GetPrmAttack(m, true) + BtlMns_GetPrmQuick(m, true));
  };
  const int mine = score(ally(0));
  ASSERT_EQ(score(enemy(0)), mine);
  const int add = (mine + 3) / 4;  // the least attack added that reaches 1.5 times
  enemy(0)->prm.attack = static_cast<int16_t>(enemy(0)->prm.attack + add);
  ASSERT_GE(2.0 * score(enemy(0)), 3.0 * mine);
  EXPECT_TRUE(cond(505));
  enemy(0)->prm.attack = static_cast<int16_t>(enemy(0)->prm.attack - 1);
  ASSERT_LT(2.0 * score(enemy(0)), 3.0 * mine);
  EXPECT_FALSE(cond(505));
  EXPECT_TRUE(cond(504));
  enemy(0)->info->kind = kMedium;  // stronger, but of another size class
  EXPECT_FALSE(cond(504));
  // Holders: 447 at agility 1500, and 452 only for a holder.
  parties(1, 2);
  traits(enemy(1), {2});
  EXPECT_FALSE(cond(452));
  knows(enemy(0), {kEffect41});
  EXPECT_FALSE(cond(452));
  knows(enemy(1), {kEffect41});
  EXPECT_TRUE(cond(452));
  enemy(0)->prm.quick = enemy(1)->prm.quick = 1500;
  EXPECT_TRUE(cond(447));
  enemy(1)->prm.quick = 1499;
  EXPECT_FALSE(cond(447));
  // 356: the candidate's least hit equal to each opponent's HP is enough.
  setRow(0, fixedHit(100, 100));
  m_info.act_no = 0;
  EXPECT_TRUE(cond(356));
  setRow(0, fixedHit(99, 99));
  EXPECT_FALSE(cond(356));
  // 357: an action costing exactly the monster's MP is still rated.
  romgen::ActRow exact;
  exact.range = 1;
  exact.effectKind = 1;
  exact.mp = 20;
  m_base[362] = exact;
  damageByAct({{kRateA, 10}, {362, 50}});
  parties(1, 1);
  ASSERT_EQ(BtlMns_GetPrmMp(ally(0)), 20);
  knows(ally(0), {kRateA, 362});
  ally(0)->last_act = 0;
  turnstate::setActCnt(1);
  m_info.act_no = 362;
  EXPECT_TRUE(cond(357));
  // 417: an opponent whose own trait breaks the tolerance its action meets.
  knows(enemy(0), {kSpell});
  EXPECT_FALSE(cond(417));
  traits(enemy(0), {93});
  EXPECT_TRUE(cond(417));
}

}  // namespace
