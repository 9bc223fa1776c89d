/*
 * Checks the status and action-list entries of the battle AI, numbers 128 to 351, against small
 * hand-built battles. A test sets up both sides with parties, changes levels, parameters,
 * tolerances or known actions of single members, then asks holds whether an entry is true. Most
 * tests walk a table of cases and rebuild the sides for each one, since a level left from the case
 * before would change the answer. Cases tend to sit in pairs on either side of a limit, so a
 * comparison that is off by one fails on exactly one of them.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "AIFuncFixture.h"
#include "Battle/BtlEndless.h"
#include "Battle/BtlItem.h"
#include "Battle/BtlSct.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlAppr.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlCine.h"
#include "Battle/BtlHuman.h"
#include "Battle/BtlChg.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlSeq.h"
#include "Battle/BtlSnd.h"
#include "Battle/FeatBtl.h"

namespace {

using StatusTest = AIFuncTest;

// The status and action-list entries among 128-351.
const std::vector<int> kEntries = {
    128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149,
    150, 151, 152, 153, 154, 155, 156, 157, 159, 167, 169, 174, 178, 180, 182, 184, 185, 186, 187, 189, 190, 191,
    192, 193, 194, 195, 196, 197, 199, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 235, 236,
    244, 245, 246, 247, 265, 269, 271, 272, 273, 274, 275, 276, 278, 285, 286, 287, 288, 294, 295, 318, 319, 320,
    321, 327, 328, 330, 337, 338, 339, 340, 341, 342, 343, 344, 345, 346, 347, 348, 349, 350, 351};

// Collects the function pointers of entries 0 to 127 and of the 107 listed ones in a set, where
// duplicates collapse. Two entries sharing a function, or two missing ones returning the same
// pointer, would leave fewer than 235.
TEST_F(StatusTest, EveryEntryHasAFunctionOfItsOwn) {
  std::set<BtlAIActFunc> seen;
  for (int no = 0; no < 128; ++no) seen.insert(BtlAIFunc_GetAIActFunc(no));
  for (int no : kEntries) seen.insert(BtlAIFunc_GetAIActFunc(no));
  EXPECT_EQ(seen.size(), 128u + 107u);
}

// Pins down what each kind of question answers when there is nobody to ask, which is where a
// loop's starting value shows.
TEST_F(StatusTest, EmptyOpposingSide) {
  parties(2, 0);
  // Conditions on all members: with no member to break them they hold.
  const std::set<int> every = {128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 141, 142, 143, 144, 145, 146, 147,
                               167, 245, 285, 286, 287, 288, 295, 318, 319, 345, 347, 349, 351};
  // Conditions that something is absent, such as a known action. They also hold on an empty side,
  // but because the search finds nothing.
  const std::set<int> none = {138, 185, 186, 187, 189, 190, 191, 193, 194, 196, 197, 199, 200, 320, 321};
  // Some-member tests, the tolerance averages over the opposing side and the known-action
  // searches that need a member.
  const std::set<int> some = {148, 149, 150, 151, 152, 153, 154, 155, 156, 157, 159, 169, 178, 182, 184, 192,
                              195, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 246, 247, 272,
                              294, 327, 328, 330, 346, 348, 350};
  for (int no : every) EXPECT_TRUE(holds(no)) << no;
  for (int no : none) EXPECT_TRUE(holds(no)) << no;
  for (int no : some) EXPECT_FALSE(holds(no)) << no;
}

TEST_F(StatusTest, NoEntryDrawsOrWritesTheScore) {
  // Both sides are poisoned and know actions that entries search for, such as 57 for entry 236 and
  // 95 for entry 159, so the searches have something to find instead of giving up early.
  parties(3, 3, 212);
  for (int slot = 0; slot < 3; ++slot) {
    knows(ally(slot), {kCostly, 57, 54, 47, 212});
    knows(enemy(slot), {kCostly, 95, 310, 212, 211, 214});
    enemy(slot)->sts.level[6] = 1;
    ally(slot)->sts.level[6] = 1;
  }
  for (int no : kEntries) {
    // A fresh log for each entry ties a recorded draw to the number printed on failure. The result
    // of holds does not matter here.
    DrawLog log;
    holds(no);
    EXPECT_TRUE(log.draws().empty()) << no;
  }
}

// Mixed level pairs tell a test of all members from a test of some. Entry 245 fails on status 8 at
// {1, 0} while 246 holds at {0, 1}; entry 345 accepts {-1, -2}, whereas 346 needs a member at -2
// and so rejects {-1, -1}.
TEST_F(StatusTest, DirectScansOverTheOpposingSide) {
  struct Case {
    int entry;
    int sts;
    int levels[2];  // of enemies 0 and 1
    bool expected;
  };
  const Case cases[] = {
      {141, 6, {4, 4}, true},   {141, 6, {4, 3}, false},  {142, 6, {1, 3}, true},   {142, 6, {1, 0}, false},
      {145, 22, {-1, -2}, true}, {145, 22, {-1, 0}, false}, {149, 1, {0, -1}, true},  {149, 1, {0, 1}, false},
      {285, 1, {-2, -2}, true},  {285, 1, {-2, -1}, false}, {318, 39, {1, -1}, true}, {318, 39, {1, 0}, false},
      {345, 1, {-1, -2}, true},  {346, 1, {-1, -1}, false}, {346, 1, {0, -2}, true},  {247, 8, {1, 1}, false},
      {247, 8, {0, 2}, true},    {245, 8, {1, 0}, false},   {246, 8, {0, 1}, true},   {351, 4, {-1, -1}, true},
  };
  for (const Case& c : cases) {
    parties(1, 2);
    enemy(0)->sts.level[c.sts] = static_cast<int8_t>(c.levels[0]);
    enemy(1)->sts.level[c.sts] = static_cast<int8_t>(c.levels[1]);
    EXPECT_EQ(holds(c.entry), c.expected) << "entry " << c.entry << " at " << c.levels[0] << "," << c.levels[1];
  }
}

// A parameter counts as at its limit either by value or by status level. Entry 150 holds at
// defence 999 or with status 2 at 1, and entry 151 at defence 1 or with the level at -1. Entry 286
// is stricter on the level: -1 is not enough at defence 100, -2 is.
TEST_F(StatusTest, ParameterLimits) {
  struct Case {
    int entry;
    int defence;
    int sts2;
    bool expected;
  };
  // One enemy: defence and status 2 level.
  const Case cases[] = {{150, 999, 0, true},  {150, 998, 0, false}, {150, 100, 1, true},  {151, 1, 0, true},
                        {151, 2, 0, false},   {151, 100, -1, true}, {286, 1, 0, true},    {286, 100, -2, true},
                        {286, 100, -1, false}, {286, 2, 0, false}};
  for (const Case& c : cases) {
    parties(1, 1);
    enemy(0)->prm.defense = static_cast<int16_t>(c.defence);
    enemy(0)->sts.level[2] = static_cast<int8_t>(c.sts2);
    EXPECT_EQ(holds(c.entry), c.expected) << "entry " << c.entry << " defence " << c.defence << " level " << c.sts2;
  }
  parties(1, 2);
  enemy(0)->prm.mp = 0;
  // Enemy 1 still has MP, so one empty member is not enough for entry 167.
  EXPECT_FALSE(holds(167));
  enemy(1)->prm.mp = 0;
  EXPECT_TRUE(holds(167));
}

// Finds the highest HP at which entry 278 still holds for each poison level: 14, 26, 34 and 50 for
// levels 1 to 4, the same for a maximum of 100 and of 97. At level 0 only HP 0 holds, while levels
// 5 and -1 hold even at full HP. The second ally is the one changed, so the scan must go past the
// first member.
TEST_F(StatusTest, PoisonMargin) {
  struct Case {
    int level, hpMax, hp;
    bool expected;
  };
  const Case cases[] = {{1, 100, 14, true}, {1, 100, 15, false}, {0, 100, 1, false}, {0, 100, 0, true},
                        {2, 100, 26, true}, {2, 100, 27, false}, {3, 100, 34, true}, {3, 100, 35, false},
                        {4, 100, 50, true}, {4, 100, 51, false}, {5, 100, 100, true}, {-1, 100, 100, true},
                        // A maximum no level divides: each loss rounds up.
                        {1, 97, 14, true},  {1, 97, 15, false},  {2, 97, 26, true},  {2, 97, 27, false},
                        {3, 97, 34, true},  {3, 97, 35, false},  {4, 97, 50, true},  {4, 97, 51, false}};
  for (const Case& c : cases) {
    parties(2, 1);
    ally(1)->prm.hpmax = static_cast<int16_t>(c.hpMax);
    ally(1)->prm.hp = static_cast<int16_t>(c.hp);
    ally(1)->sts.level[6] = static_cast<int8_t>(c.level);
    EXPECT_EQ(holds(278), c.expected) << "level " << c.level << " hp " << c.hp;
  }
}

// The averages must reach 5 to hold, and a member that a filter leaves out counts neither in the
// sum nor in the divisor. An average over nobody fails.
TEST_F(StatusTest, ToleranceAverages) {
  parties(1, 2);
  // Entry 192: over the members with status 16 clear that know an attribute-0x2 action.
  toler(enemy(0), 22, 6);
  toler(enemy(1), 22, 4);
  EXPECT_FALSE(holds(192));  // nobody knows such an action
  knows(enemy(0), {210});
  knows(enemy(1), {210});
  EXPECT_TRUE(holds(192));  // (6 + 4) / 2 = 5
  enemy(0)->sts.level[16] = 1;
  EXPECT_FALSE(holds(192));  // 4 alone
  // Entry 209 leaves out a member whose defence is 1 even with status 2 at 0.
  toler(enemy(0), 28, 6);
  toler(enemy(1), 28, 3);
  // Both members count: (6 + 3) / 2 stays below 5. Taking out enemy 1 next leaves 6 alone, which
  // holds.
  EXPECT_FALSE(holds(209));
  enemy(1)->prm.defense = 1;
  EXPECT_TRUE(holds(209));
  enemy(0)->sts.level[2] = -1;
  EXPECT_FALSE(holds(209));  // nobody left
  // Entry 272: the pair average per member, then over the members.
  toler(enemy(0), 10, 6);
  toler(enemy(0), 11, 5);  // 5
  toler(enemy(1), 10, 6);
  toler(enemy(1), 11, 3);  // 4
  // The order of averaging matters. Each pair is cut to a whole number first, giving 5 and 4, and
  // their average is cut to 4. Averaging all four values at once would give 20 / 4 = 5 and the
  // entry would wrongly hold.
  EXPECT_FALSE(holds(272));  // (5 + 4) / 2 = 4
  toler(enemy(1), 11, 4);
  EXPECT_TRUE(holds(272));
}

// Entry 269 holds while the mean over kinds 1 to 30 and both members is below 4. Grades 4 and 3
// give 3.5 and hold, whereas 5 and 3 give 4 and fail, so one low member does not decide it.
TEST_F(StatusTest, OwnMeanTolerance) {
  struct Case {
    int grade0, grade1;
    bool expected;
  };
  const Case cases[] = {{3, 3, true}, {4, 3, true}, {4, 4, false}, {5, 3, false}};
  for (const Case& c : cases) {
    parties(2, 1);
    for (int k = 1; k <= 30; ++k) {
      toler(ally(0), k, c.grade0);
      toler(ally(1), k, c.grade1);
    }
    EXPECT_EQ(holds(269), c.expected) << c.grade0 << " " << c.grade1;
  }
  parties(1, 1);
  m_info.prty = BtlMns_GetBtlMns(2, 0);  // no own member: an average of 0
  EXPECT_TRUE(holds(269));
}

// Entry 189 holds when the opposing side has nothing to remove, so false means a removable status
// was found. It is placed on enemy 1 to make the scan pass a member without one.
TEST_F(StatusTest, RemovableStatuses) {
  struct Case {
    int sts, level, turns, trait;
    bool expected;
  };
  // 31 and 40 are curable; 40 only while above 0; 41 is out of reach; 30 is not curable.
  const Case cases[] = {{31, 1, 3, 0, false},   {31, 1, 254, 0, true}, {31, 1, 3, 545, true}, {31, 1, 3, 44, false},
                        {40, 1, 3, 0, false},   {40, -1, 3, 0, true},  {41, 1, 3, 0, true},   {30, 1, 3, 0, true},
                        {24, 1, 3, 0, true}};
  for (const Case& c : cases) {
    // The rebuild has to clear the earlier case: status 40 at -1 expects true, which a status 31
    // left on enemy 1 would spoil.
    parties(1, 2);
    enemy(1)->sts.level[c.sts] = static_cast<int8_t>(c.level);
    // 254 does not fit a signed byte and is stored as -2.
    enemy(1)->sts.turn[c.sts] = static_cast<int8_t>(c.turns);
    enemy(1)->info->feat.id[0] = static_cast<uint16_t>(c.trait);
    EXPECT_EQ(holds(189), c.expected) << "status " << c.sts << " level " << c.level << " turns " << c.turns;
  }
}

// Places the sought action at index 49, the last one searched, and then at index 50, which must be
// ignored although act_num is 51 and so covers it.
TEST_F(StatusTest, KnownActionsAreSearchedInTheFirstFifty) {
  struct Case {
    int entry;
    int act;
    bool ownSide;
    bool foundHolds;
  };
  const Case cases[] = {{159, 95, false, true}, {169, 310, false, true}, {273, 54, true, false}, {274, 49, true, false}};
  for (const Case& c : cases) {
    for (int at : {49, 50}) {
      parties(1, 1);
      ally(0)->prm.hp = 20;  // within 1.5 times an enemy's 20 MP, for entry 159
      BTLMNS* m = c.ownSide ? ally(0) : enemy(0);
      m->ai_kind = 0;
      m->act_num = 51;
      // The filler, action 5, is none of the searched actions, so only the one written next can
      // decide the result.
      for (int k = 0; k < 51; ++k) m->act_list[k] = 5;
      m->act_list[at] = static_cast<uint16_t>(c.act);
      const bool found = at < 50;
      // Entries 159 and 169 hold when the action is found, 273 and 274 when it is not, so the
      // expectation flips with the position.
      EXPECT_EQ(holds(c.entry), found ? c.foundHolds : !c.foundHolds) << "entry " << c.entry << " at " << at;
    }
  }
}

// Entry 236 holds when an own member is poisoned and no one can use action 57 to cure it.
TEST_F(StatusTest, CureOfPoisonWithinReach) {
  parties(2, 1);
  knows(ally(1), {57});
  EXPECT_FALSE(holds(236));  // nobody is poisoned
  ally(0)->sts.level[6] = 1;
  EXPECT_FALSE(holds(236));  // ally 1 can cure it
  ally(1)->sts.level[16] = 1;
  EXPECT_TRUE(holds(236));
  // Clears the member's own block first, so that the field attribute alone must make the cure
  // unavailable in the last check.
  ally(1)->sts.level[16] = 0;
  turnstate::setFldAttr(static_cast<unsigned short>(0x1));
  EXPECT_TRUE(holds(236));
}

// Entries 275 and 276 need both the statuses on the enemies and the actor's status 8 at 0. With
// that level at 1 the same enemies no longer satisfy them.
TEST_F(StatusTest, CoverDependsOnTheActorsTension) {
  parties(1, 2);
  enemy(0)->sts.level[59] = 1;
  enemy(1)->sts.level[31] = 1;
  EXPECT_TRUE(holds(275));
  ally(0)->sts.level[8] = 1;
  EXPECT_FALSE(holds(275));
  enemy(0)->sts.level[48] = 1;
  enemy(1)->sts.level[88] = 1;
  EXPECT_FALSE(holds(276));
  ally(0)->sts.level[8] = 0;
  EXPECT_TRUE(holds(276));
}

// Entries 327, 328 and 330 combine a low tolerance to the acting action's kind, where 1 is low
// enough and 2 is not, with a known action carrying the right AI flag.
TEST_F(StatusTest, WeakMemberWithABlockableAction) {
  parties(1, 1, 216);  // first tolerance kind 6
  knows(enemy(0), {212});  // attribute 0x8 with AI flag 0x04
  toler(enemy(0), 6, 1);
  EXPECT_TRUE(holds(327));
  EXPECT_FALSE(holds(328));  // no attribute-0x4 action
  toler(enemy(0), 6, 2);
  EXPECT_FALSE(holds(327));
  toler(enemy(0), 6, 1);
  // Status 18 blocks the attribute-0x8 action, so the weak member no longer counts for entry 327.
  // It stays set below, where it does not stop kCostly from satisfying entry 330.
  enemy(0)->sts.level[18] = 1;
  EXPECT_FALSE(holds(327));
  knows(enemy(0), {kCostly});  // AI flag 0x02
  EXPECT_TRUE(holds(330));
  toler(enemy(0), 6, 2);
  EXPECT_FALSE(holds(330));
}

// Unequal levels on the two allies separate similar entries: at {2, 0} on status 4, entry 344
// holds because one member is enough, while 343 fails because it wants both.
TEST_F(StatusTest, SharedStatusQueriesOfTheOwnSide) {
  struct Case {
    int entry;
    int sts;
    int levels[2];
    bool expected;
  };
  const Case cases[] = {{337, 1, {1, 1}, true}, {337, 1, {1, 0}, false}, {338, 1, {0, 2}, true},  {338, 1, {1, 1}, false},
                        {139, 1, {0, 1}, true}, {140, 1, {0, 1}, false}, {140, 1, {2, 1}, true},  {344, 4, {2, 0}, true},
                        {343, 4, {2, 0}, false}, {271, 22, {0, -1}, true}, {235, 28, {1, 0}, false}, {174, 71, {0, -1}, true}};
  for (const Case& c : cases) {
    parties(2, 1);
    ally(0)->sts.level[c.sts] = static_cast<int8_t>(c.levels[0]);
    ally(1)->sts.level[c.sts] = static_cast<int8_t>(c.levels[1]);
    EXPECT_EQ(holds(c.entry), c.expected) << "entry " << c.entry;
  }
}

// Entries 185 to 200, 320 and 321 hold when the action is absent or cannot be used. A blocking
// status must match the action: 18 blocks action 213 for entry 197, while 17 leaves it usable.
// Entries 184 and 169 ask the reverse, and 169 also fails when the knower has status 30 or 11.
TEST_F(StatusTest, ActionsTheOpposingSideKnows) {
  struct Case {
    int entry;
    std::vector<int> acts;
    int sts;  // set on the enemy when not 0
    bool expected;
  };
  const Case cases[] = {
      {184, {kCostly}, 0, true}, {184, {kCheap}, 0, false}, {185, {230}, 0, false}, {185, {5}, 0, true},
      {186, {214}, 0, false},    {186, {5}, 0, true},       {187, {231}, 0, false}, {190, {210}, 0, false},
      {191, {210}, 0, false},    {191, {210}, 16, true},    {193, {212}, 0, false}, {194, {212}, 18, true},
      {196, {213}, 0, false},    {197, {213}, 18, true},    {197, {213}, 17, false}, {199, {211}, 0, false},
      {200, {211}, 17, true},    {320, {232}, 0, false},    {321, {233}, 0, false}, {321, {232}, 0, true},
      {169, {310}, 0, true},     {169, {310}, 30, false},   {169, {310}, 11, false}, {138, {}, 0, false},
      {138, {}, 30, true}};
  for (const Case& c : cases) {
    parties(1, 1);
    knows(enemy(0), {});
    // Appends at act_num and raises it, so the count always matches the entries written. A case
    // without actions leaves the list as knows set it.
    for (int a : c.acts) enemy(0)->act_list[enemy(0)->act_num++] = static_cast<uint16_t>(a);
    if (c.sts != 0) enemy(0)->sts.level[c.sts] = 1;
    EXPECT_EQ(holds(c.entry), c.expected) << "entry " << c.entry << " status " << c.sts;
  }
}

// Entry 265 needs a member with at least 40 MP and a helpful action. The last check keeps the 40
// MP and changes only the action, so the AI flag alone makes it fail.
TEST_F(StatusTest, OwnMembersWithMpForAHelpfulAction) {
  parties(2, 1);
  knows(ally(1), {kCheap});  // AI flag 0x01
  ally(1)->prm.mpmax = 99;
  ally(1)->prm.mp = 39;
  EXPECT_FALSE(holds(265));
  ally(1)->prm.mp = 40;
  EXPECT_TRUE(holds(265));
  knows(ally(1), {kCostly});  // AI flag 0x02 only
  EXPECT_FALSE(holds(265));
}

TEST_F(StatusTest, ParameterLimitsOfEachParameter) {
  struct Case {
    int entries[3];  // topped, bottomed, all at the bottom
    int sts;
    // A pointer to member lets one loop body run the same checks on defence, quick and wise.
    int16_t MONSTER_PARAM::*prm;
  };
  const Case cases[] = {{{150, 151, 286}, 2, &MONSTER_PARAM::defense},
                        {{152, 153, 287}, 3, &MONSTER_PARAM::quick},
                        {{154, 155, 288}, 4, &MONSTER_PARAM::wise}};
  for (const Case& c : cases) {
    parties(1, 2);
    EXPECT_FALSE(holds(c.entries[0]) || holds(c.entries[1]) || holds(c.entries[2])) << c.entries[0];
    enemy(1)->prm.*c.prm = 999;
    EXPECT_TRUE(holds(c.entries[0])) << c.entries[0];
    enemy(1)->prm.*c.prm = 1;
    EXPECT_TRUE(holds(c.entries[1])) << c.entries[1];
    EXPECT_FALSE(holds(c.entries[2])) << c.entries[2];
    // Enemy 1 is already at value 1. Level -2 brings enemy 0 to the bottom by the other route, so
    // the all-members entry accepts a mix of the two.
    enemy(0)->sts.level[c.sts] = -2;
    EXPECT_TRUE(holds(c.entries[2])) << c.entries[2];
  }
}

TEST_F(StatusTest, Entries192To212EachFilterOfTheToleranceAverages) {
  struct Case {
    int entry;
    int kind;
    int act;                   // known by both opponents when not 0
    // A plain function pointer, so the lambdas below cannot capture anything and reach the enemies
    // only through enemy().
    void (*leaveOut)();        // takes enemy 0 out of the average, keeps enemy 1
  };
  // Enemy 0 has grade 3 and enemy 1 grade 6 of the kind: (3 + 6) / 2 = 4 fails, 6 alone holds.
  const Case cases[] = {
      {195, 25, 212, [] { enemy(0)->sts.level[18] = 1; }},
      {201, 26, 211, [] { enemy(0)->sts.level[17] = 1; }},
      {202, 16, 0, [] { enemy(0)->sts.level[9] = 1; }},
      {202, 16, 0, [] { enemy(0)->sts.level[10] = 1; }},
      {202, 16, 0, [] { enemy(0)->sts.level[11] = 1; }},
      {203, 17, 0, [] { enemy(0)->sts.level[9] = 1; }},
      {204, 18, 0, [] { enemy(0)->sts.level[9] = 1; }},
      {204, 18, 0, [] { enemy(0)->sts.level[10] = 1; }},
      {206, 19, 0, [] { enemy(0)->sts.level[19] = 1; }},
      {206, 19, 0, [] { enemy(0)->sts.level[20] = 1; }},
      {206, 19, 0, [] { enemy(0)->sts.level[21] = 1; }},
      {207, 20, 0,
       [] {
         enemy(0)->prm.mp = 0;
         enemy(1)->prm.mp = 1;
       }},
      {208, 27, 0, [] { enemy(0)->sts.level[1] = -1; }},
      {210, 29, 0, [] { enemy(0)->prm.quick = 1; }},
      {210, 29, 0, [] { enemy(0)->sts.level[3] = -1; }},
      {211, 30, 0, [] { enemy(0)->prm.wise = 1; }},
      {211, 30, 0, [] { enemy(0)->sts.level[4] = -1; }},
  };
  for (const Case& c : cases) {
    parties(1, 2);
    if (c.act != 0) {
      knows(enemy(0), {c.act});
      knows(enemy(1), {c.act});
    }
    toler(enemy(0), c.kind, 3);
    toler(enemy(1), c.kind, 6);
    // The failing check comes first to show that enemy 0 was really counted; otherwise a filter
    // that always drops it would pass the second check.
    EXPECT_FALSE(holds(c.entry)) << "entry " << c.entry << " with both counted";
    c.leaveOut();
    EXPECT_TRUE(holds(c.entry)) << "entry " << c.entry << " with enemy 0 left out";
  }
}

TEST_F(StatusTest, Entries144To349LevelsOnEveryMember) {
  struct Case {
    int entry;
    bool own;
    int sts, level;
    bool expected;
  };
  // The level is set on both members of the side.
  const Case cases[] = {{144, false, 22, 1, true}, {144, false, 22, 0, false}, {147, false, 5, 1, true},
                        {147, false, 5, 0, false}, {343, true, 4, 1, true},    {349, false, 3, -1, true},
                        {349, false, 3, 0, false}};
  for (const Case& c : cases) {
    parties(2, 2);
    BTLMNS* side = c.own ? ally(0) : enemy(0);
    // Indexing from the first member relies on the members of a side lying next to each other in
    // one array.
    for (int k = 0; k < 2; ++k) side[k].sts.level[c.sts] = static_cast<int8_t>(c.level);
    EXPECT_EQ(holds(c.entry), c.expected) << "entry " << c.entry << " at level " << c.level;
  }
}

// Equality counts: one and a half times the MP must be at least the actor's HP. The maximum is
// raised so that the MP stays below it.
TEST_F(StatusTest, Entry159OpposingMpAndAHalfAgainstTheActorsHp) {
  parties(1, 1);
  knows(enemy(0), {95});
  ally(0)->prm.hp = 90;
  enemy(0)->prm.mpmax = 999;
  enemy(0)->prm.mp = 60;  // 90 exactly
  EXPECT_TRUE(holds(159));
  enemy(0)->prm.mp = 59;  // 88.5
  EXPECT_FALSE(holds(159));
}

// Tries both edges of the action ranges: 56 lies just past the ones entry 273 looks for, and 46
// and 52 lie just outside those of entry 274. The action sits second in the list of the second
// ally, so neither the first slot nor the first member is enough.
TEST_F(StatusTest, Entries273And274EachNamedAction) {
  struct Case {
    int entry;
    int act;
    bool expected;
  };
  const Case cases[] = {{273, 54, false}, {273, 55, false}, {273, 56, true}, {274, 46, true},
                        {274, 47, false}, {274, 51, false}, {274, 52, true}};
  for (const Case& c : cases) {
    parties(2, 1);
    knows(ally(1), {5, c.act});
    EXPECT_EQ(holds(c.entry), c.expected) << "entry " << c.entry << " knowing " << c.act;
  }
}

TEST_F(StatusTest, Entries265And328OtherAiFlags) {
  // Action 240 carries only AI flag 0x10; 241 attribute 0x4 with only AI flag 0x01.
  romgen::AIBaseTblWriter base;
  base.set(240, {{}, {}, 0x10});
  base.set(241, {{}, {}, 0x01});
  m_files.write("AIBaseTbl.bin", base.bytes());
  romgen::ActTblWriter acts;
  romgen::ActRow r;
  r.attr = 0x4;
  acts.set(241, r);
  romgen::ActRow sixth;
  sixth.toler = 6;
  // The new table replaces the one in use, so the kind of action 216 must be written again for the
  // tolerance checks below.
  acts.set(216, sixth);
  // The loaded table is released before the new file is read in its place.
  Action_ReleaseActTbl();
  m_files.write("ActTbl.bin", acts.bytes());
  ASSERT_EQ(Action_ReadActTbl(), 1);
  BtlAIDat_ResetTables();
  BtlAIDat_ReadAIBaseTbl();
  // The read may finish later, so its end is polled. The bound keeps a read that never ends from
  // hanging the test, and the flag check after it then stops the test.
  for (int polls = 0; BtlAIDat_CheckReadEndAIBaseTbl() == 0 && polls < 1000; ++polls) {
  }
  ASSERT_EQ(BtlAIDat_GetAIBaseInfo(240)->flag, 0x10);

  parties(2, 1, 216);  // first tolerance kind 6
  knows(ally(1), {240});
  ally(1)->prm.mpmax = 99;
  ally(1)->prm.mp = 40;
  // Flag 0x10 alone is enough for entry 265, at the same 40 MP that flag 0x01 needs.
  EXPECT_TRUE(holds(265));
  knows(enemy(0), {241});
  toler(enemy(0), 6, 2);
  EXPECT_FALSE(holds(328));
  toler(enemy(0), 6, 1);
  EXPECT_TRUE(holds(328));
  // Status 17 blocks the attribute-0x4 action, so a member that is still weak no longer counts.
  enemy(0)->sts.level[17] = 1;
  EXPECT_FALSE(holds(328));
}

}  // namespace
