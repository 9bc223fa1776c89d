/*
 * Checks how battle traits change tolerance grades, damage and parry results by comparing the
 * FeatBtl functions with tables of expected values. A case usually enters a monster, gives it a
 * trait list and perhaps a status level, calls one function and compares what comes back. Where
 * chance plays a part the test writes the trait rates first, and a DrawLog then shows which random
 * numbers were asked for. The action table, the trait table, the random sequence and the
 * random-trait switch are shared state, so a test that needs one of them in a certain form sets it
 * before the call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "FeatBtlFixture.h"

namespace {

class FeatBtlDamageTest : public TraitTest {
protected:
  // The case tables keep their traits in vectors, which enter cannot take, so the list is written
  // after entering. All 78 slots are filled, with 0 past the end of the vector, so a monster that
  // is used again keeps nothing of its former list.
  void setFeats(BTLMNS* m, const std::vector<int>& feats) {
    for (size_t i = 0; i < 78; ++i) m->info->feat.id[i] = i < feats.size() ? static_cast<uint16_t>(feats[i]) : 0;
  }
};

TEST_F(FeatBtlDamageTest, ToleranceBreaking) {
  struct Case {
    std::vector<int> feats;
    int status;
    int action;
    // A kind2 of 0 means there is no second kind, and its grade then plays no part in the result.
    int kind1, kind2, grade1, grade2;
    int expected;
  };
  // The result is the smaller of the two lowered grades. {90, 118} on grade 4 gives 4 - 2 - 1 = 1.
  // {91} on kinds 1 and 3 with grades 4 and 4 lowers only the second, so min(4, 2) = 2; with
  // grades 4 and 5 the 5 stays and min(4, 5) = 4.
  const Case cases[] = {
      {{590}, 0, 0, 1, 0, 3, 0, 0},
      {{590}, 0, 0, 1, 0, 5, 0, 5},  // 5 and above stay
      {{90, 118}, 0, 0, 1, 0, 4, 0, 1},
      // Kind1 equal to kind2: the kind table breaks kind1 only, the all-kind traits both.
      {{90}, 0, 0, 1, 1, 4, 4, 2},
      {{90, 118}, 0, 0, 1, 1, 4, 4, 1},
      {{90}, 0, 0, 3, 1, 4, 4, 2},
      {{91, 90}, 0, 0, 3, 1, 4, 4, 2},
      // Without kind2 the start of 8 is never lowered.
      {{118}, 0, 0, 1, 0, 7, 0, 7},
      {{590}, 51, 0, 1, 0, 3, 0, 3},
      {{278}, 0, 0, 25, 0, 3, 0, 1},
      // 612 on a ground move with attribute 0x10000 counts twice.
      {{612}, 0, TraitTest::kZiba, 9, 0, 4, 0, 0},
      {{112}, 0, TraitTest::kZiba, 9, 0, 4, 0, 2},
      {{114}, 0, TraitTest::kAttr8, 9, 0, 4, 0, 3},
      {{114}, 0, TraitTest::kKind1, 9, 0, 4, 0, 4},
      {{786}, 0, 0, 1, 0, 4, 0, 0},  // the greatest all-kind trait takes 4
      {{280}, 0, 0, 21, 0, 3, 0, 1},
      {{780}, 0, 0, 19, 0, 4, 0, 1},
      {{590}, 51, 0, 1, 2, 4, 3, 3},  // status 51: nothing broken, the smaller grade
      {{90}, 0, 0, 1, 1, 4, 3, 2},    // the kind-table amount goes to kind1 only
      {{91}, 0, 0, 1, 3, 4, 5, 4},    // a kind2 grade of 5 is not lowered
      {{91}, 0, 0, 1, 3, 4, 4, 2},
  };
  for (const Case& c : cases) {
    // Entering again has to clear the status of the case before: nothing is broken under status
    // 51, yet the row after the first such row expects 278 to lower 3 to 1.
    BTLMNS* a = enter(0, 0, 10, 10);
    setFeats(a, c.feats);
    if (c.status != 0) a->sts.level[c.status] = 1;
    EXPECT_EQ(FeatBtl_TolerBreak(a, c.action, c.kind1, c.kind2, c.grade1, c.grade2), c.expected)
        << c.feats[0] << " kinds " << c.kind1 << "/" << c.kind2;
  }
}

// Every row of the kind table lowers each of its kinds by 2 with the base trait, 3 with the special one.
TEST_F(FeatBtlDamageTest, ToleranceBreakingByEveryKindRow) {
  struct Row {
    int base, sp;
    std::vector<int> kinds;
  };
  // Each kind from 1 to 30 stands in exactly one row, so the loops below cover the full grid of
  // rows and kinds.
  const Row rows[] = {
      {90, 590, {1}},   {91, 591, {3}},   {92, 592, {4}},   {93, 593, {5}},   {241, 741, {6}},
      {94, 594, {7}},   {95, 595, {8}},   {98, 598, {10}},  {99, 599, {11}},  {100, 600, {12}},
      {102, 602, {13}}, {242, 742, {14}}, {107, 607, {16}}, {108, 608, {15}}, {109, 609, {17}},
      {110, 610, {18}}, {116, 616, {2}},  {117, 617, {9}},  {278, 778, {22, 24, 23, 25, 26}},
      {279, 779, {27, 28, 29, 30}},       {280, 780, {19, 20, 21}},
  };
  BTLMNS* a = enter(0, 0, 10, 10);
  for (const Row& r : rows) {
    // Starting from grade 4, a listed kind has to fall to 2 or 1 and an unlisted one has to stay
    // at 4, which would reveal a row that reaches into a foreign kind.
    for (int kind = 1; kind <= 30; ++kind) {
      const bool listed = std::find(r.kinds.begin(), r.kinds.end(), kind) != r.kinds.end();
      setFeats(a, {r.base});
      EXPECT_EQ(FeatBtl_TolerBreak(a, 0, kind, 0, 4, 0), listed ? 2 : 4) << r.base << " kind " << kind;
      setFeats(a, {r.sp});
      EXPECT_EQ(FeatBtl_TolerBreak(a, 0, kind, 0, 4, 0), listed ? 1 : 4) << r.sp << " kind " << kind;
    }
  }
}

TEST_F(FeatBtlDamageTest, GoodAtTraitsMultiplyPerEntry) {
  struct Case {
    std::vector<int> feats;
    int action;
    int damage;
    int expected;
  };
  // A base trait multiplies by 1.15 and a special one by 1.3, rounding up after each entry. {17,
  // 17} goes 100, 115, 132.25 and so 133; {96, 596} goes 10, 11.5 up to 12, then 15.6 up to 16.
  // Rounding once at the end would give 15 for the latter.
  const Case cases[] = {
      {{17}, TraitTest::kKind1, 100, 115},
      {{17, 17}, TraitTest::kKind1, 100, 133},
      {{517}, TraitTest::kKind1, 100, 130},
      {{517}, TraitTest::kKind1, 11, 15},  // 14.3 rounds up
      {{17}, TraitTest::kAttr8, 100, 100},
      {{18}, TraitTest::kAttr8, 100, 115},  // toler2 3
      {{96, 596}, TraitTest::kAttr8, 10, 16},  // 12, then 16: each step rounds up
      {{97}, TraitTest::kAttr8, 100, 100},
      {{}, TraitTest::kKind1, 100, 100},
  };
  for (const Case& c : cases) {
    FEAT feat{};
    for (size_t i = 0; i < c.feats.size(); ++i) feat.id[i] = static_cast<uint16_t>(c.feats[i]);
    EXPECT_EQ(FeatBtl_DamageGood(&feat, c.action, c.damage), c.expected) << c.action;
  }
  // The single steps get the kind or attribute as an argument: kAttr8 has toler2 3 and attribute
  // 0x8, so 3 and 0x8 match and raise 100 to 130, while kind 1, or an action without the
  // attribute, leaves 100.
  EXPECT_EQ(FeatBtl_Damage_GoodAtAttackToler_SP(TraitTest::kAttr8, 100, 3), 130);
  EXPECT_EQ(FeatBtl_Damage_GoodAtAttackToler_SP(TraitTest::kAttr8, 100, 1), 100);
  EXPECT_EQ(FeatBtl_Damage_GoodAtAttackAttr_SP(TraitTest::kAttr8, 100, 0x8), 130);
  EXPECT_EQ(FeatBtl_Damage_GoodAtAttackAttr_SP(TraitTest::kKind1, 100, 0x8), 100);
}

// Actions 1-9 of tolerance kinds 1-9: each good-at trait raises the one of its kind only.
TEST_F(FeatBtlDamageTest, GoodAtTraitsByTheirKind) {
  // This table takes the place of the fixture's, so in this test the action number is the
  // tolerance kind and the constants such as kKind1 no longer describe their rows.
  romgen::ActTblWriter acts;
  for (int kind = 1; kind <= 9; ++kind) {
    romgen::ActRow row;
    row.actClass = 1;
    row.toler = static_cast<unsigned>(kind);
    acts.set(kind, row);
  }
  m_files.write("ActTbl.bin", acts.bytes());
  ASSERT_EQ(Action_ReadActTbl(), 1);
  struct Trait {
    int id;
    int kind;
  };
  const Trait traits[] = {{17, 1}, {18, 3}, {19, 4}, {20, 5}, {21, 7}, {22, 8}, {70, 2}, {249, 6}, {250, 9}};
  for (const Trait& t : traits) {
    for (int action = 1; action <= 9; ++action) {
      FEAT base{};
      base.id[0] = static_cast<uint16_t>(t.id);
      FEAT sp{};
      // The special form of each of these traits has the id of the base form plus 500, as 517 for
      // 17.
      sp.id[0] = static_cast<uint16_t>(t.id + 500);
      EXPECT_EQ(FeatBtl_DamageGood(&base, action, 100), action == t.kind ? 115 : 100) << t.id << " on " << action;
      EXPECT_EQ(FeatBtl_DamageGood(&sp, action, 100), action == t.kind ? 130 : 100) << t.id + 500 << " on " << action;
    }
  }
}

TEST_F(FeatBtlDamageTest, SizeKillersBySizeClass) {
  struct Case {
    std::vector<int> feats;
    int kind;
    int expected;
  };
  // The bonus of 31 and 531 grows with the target's size class, for 31 from 100 over 115 and 120
  // to 125. That of 32 and 532 holds for the small class and not for the larger ones tested, so
  // {532, 31} against a giant gives just the 125 of 31.
  const Case cases[] = {{{31}, kSmall, 100},  {{31}, kGiant, 125},  {{531}, kGiant, 200},
                        {{32}, kSmall, 120},  {{532}, kSmall, 150}, {{532, 31}, kGiant, 125},
                        {{31}, kMedium, 115}, {{31}, kLarge, 120},  {{531}, kMedium, 130},
                        {{531}, kLarge, 160}, {{32}, kLarge, 100}};
  for (const Case& c : cases) {
    BTLMNS* t = enter(1, 0, 10, 10, {}, c.kind);
    BTLMNS* a = enter(0, 0, 10, 10);
    setFeats(a, c.feats);
    // The expected damage rests on these size classes, so a change in the monster data stops the
    // test here and does not look like a trait error.
    ASSERT_EQ(BtlMns_GetMonsterDataSize(t), c.kind == kGiant ? 3 : c.kind == kLarge ? 2 : c.kind == kMedium ? 1 : 0);
    EXPECT_EQ(FeatBtl_DamageSizeKiller(a, t, 100), c.expected) << c.feats[0];
  }
}

TEST_F(FeatBtlDamageTest, GambleOnlyForPlainAndGiantMoves) {
  setRates({{548, 100, false}, {48, 0, false}});
  struct Case {
    std::vector<int> feats;
    int action;
    bool randomOn;
    int expected;
    std::vector<int> bounds;
  };
  // A failed roll of 48 makes 10 into 15, and 548 beside it is then not rolled although its rate
  // is 100. A successful 548 makes the damage 0 and draws twice: once for its rate and once for a
  // mark.
  const Case cases[] = {
      {{48}, 0, true, 15, {}},  // rate 0: the roll fails without a draw
      {{48, 548}, 0, true, 15, {}},
      {{548}, TraitTest::kGiantMove, true, 0, {100, 100}},
      {{548}, TraitTest::kKind1, true, 10, {}},
      {{548}, 0, false, 10, {}},
  };
  for (const Case& c : cases) {
    BTLMNS* t = enter(0, 0, 10, 10);
    setFeats(t, c.feats);
    // The switch outlives the case, so the old value is put back at the end of the loop body;
    // otherwise the cases after the one with false would run without random traits.
    const bool old = FeatBtl_UseRandomFeat(c.randomOn);
    DrawLog log;
    EXPECT_EQ(FeatBtl_DamageGamble(t, c.action, 10), c.expected) << c.feats[0] << " " << c.action;
    EXPECT_EQ(log.bounds(), c.bounds) << c.feats[0] << " " << c.action;
    FeatBtl_UseRandomFeat(old);
  }
  // The stronger gamble doubles when its roll fails.
  setRates({{548, 0, false}});
  BTLMNS* t = enter(0, 0, 10, 10);
  setFeats(t, {548});
  EXPECT_EQ(FeatBtl_DamageGamble(t, 0, 10), 20);
}

TEST_F(FeatBtlDamageTest, GambleMarksNeedRoomForThem) {
  setRates({{548, 100, false}});
  // Full HP and the greatest tension: no mark of 980-983 whatever is drawn, the damage still 0.
  for (int i = 0; i < 20; ++i) {
    BTLMNS* t = enter(0, 0, 10, 10, {548});
    t->sts.level[8] = 5;
    EXPECT_EQ(FeatBtl_DamageGamble(t, 0, 10), 0);
    EXPECT_TRUE(BtlMns_IsActFeat(t, 548));
    for (int m = 980; m <= 983; ++m) EXPECT_FALSE(BtlMns_IsActFeat(t, m)) << m;
  }
  // Hurt and with room for tension, the drawn number chooses the mark.
  for (int i = 0; i < 20; ++i) {
    BTLMNS* t = enter(0, 0, 5, 10, {548});
    DrawLog log;
    FeatBtl_DamageGamble(t, 0, 10);
    ASSERT_EQ(log.bounds(), (std::vector<int>{100, 100}));
    // The first draw is the rate roll and the second picks the mark: 0-19 gives 980, 20-29 gives
    // 981, 30-49 gives 982, 50-64 gives 983, and 65 or more gives none.
    const int r = log.draws()[1].result;
    const int want = r < 20 ? 980 : r < 30 ? 981 : r < 50 ? 982 : r < 65 ? 983 : 0;
    for (int m = 980; m <= 983; ++m) EXPECT_EQ(BtlMns_IsActFeat(t, m), m == want) << r;
  }
  // The edges of the bands, each drawn on purpose.
  for (int want : {19, 20, 29, 30, 49, 50, 64, 65}) {
    // Looks for a seed whose second number below 100 is the wanted one. The first number is thrown
    // away because the rate roll will use it.
    unsigned seed = 1;
    for (;; ++seed) {
      SynRnd_SetRandSeed(seed);
      SynRnd_GetRand(100);
      if (SynRnd_GetRand(100) == want) break;
    }
    BTLMNS* t = enter(0, 0, 5, 10, {548});
    // The seed is set after entering, so that the two draws of the gamble are the first ones of
    // the sequence.
    SynRnd_SetRandSeed(seed);
    FeatBtl_DamageGamble(t, 0, 10);
    const int mark = want < 20 ? 980 : want < 30 ? 981 : want < 50 ? 982 : want < 65 ? 983 : 0;
    for (int m = 980; m <= 983; ++m) EXPECT_EQ(BtlMns_IsActFeat(t, m), m == mark) << want;
  }
  // A mark still set: nothing more is drawn.
  BTLMNS* t = enter(0, 0, 5, 10, {548});
  BtlMns_SetActFeat(t, 982);
  DrawLog log;
  EXPECT_EQ(FeatBtl_DamageGamble(t, 0, 10), 0);
  EXPECT_EQ(log.bounds(), std::vector<int>{100});
}

TEST_F(FeatBtlDamageTest, ParryOncePerActionUnlessBouncing) {
  setRates({{106, 100, false}, {264, 100, false}});
  struct Case {
    int action;
    int hits;
    int reflect;
    int status;
    bool parried;
    size_t draws;
  };
  // With no hit counted the rate is rolled once. After a hit the parry fails without a draw,
  // unless reflect_kind is 249, when it succeeds without one. Status 11, or an action without the
  // parry attribute, rules it out before a roll.
  const Case cases[] = {{TraitTest::kAnswered, 0, 0, 0, true, 1},   {TraitTest::kAnswered, 1, 0, 0, false, 0},
                        {TraitTest::kAnswered, 1, 249, 0, true, 0}, {TraitTest::kAnswered, 0, 0, 11, false, 0},
                        {TraitTest::kKind1, 0, 0, 0, false, 0}};
  for (const Case& c : cases) {
    BTLMNS* t = enter(1, 0, 10, 10, {106});
    t->hit_cnt = static_cast<uint8_t>(c.hits);
    t->reflect_kind = static_cast<uint16_t>(c.reflect);
    if (c.status != 0) t->sts.level[c.status] = 1;
    DrawLog log;
    EXPECT_EQ(FeatBtl_IsAtckParry(t, c.action), c.parried) << c.hits << " " << c.reflect;
    EXPECT_EQ(log.draws().size(), c.draws);
    // Trait 106 must not answer for the special parry. This call comes after the draw count is
    // compared, so it cannot disturb it.
    EXPECT_FALSE(FeatBtl_IsAtckParry_SP(t, c.action));
  }
  BTLMNS* small = enter(0, 0, 10, 10, {264});
  DrawLog log;
  // With true as the second argument the answer is no before the rate is looked at, hence no draw;
  // with false the rate of 100 makes it succeed.
  EXPECT_FALSE(FeatBtl_DamageSmallBody(small, true));
  EXPECT_TRUE(log.draws().empty());
  EXPECT_TRUE(FeatBtl_DamageSmallBody(small, false));
  EXPECT_TRUE(FeatBtl_CheckSeeker(small));
}

}  // namespace
