/*
 * Exercises battle AI conditions 0 to 127, each a yes/no question about the actor, its side, the
 * opponents or the candidate action. A test builds both sides with parties(own, opposing, action),
 * edits HP, MP, statuses, traits or action lists through ally() and enemy(), then asks holds(no),
 * which answers from m_info. Edits come after parties(), because the loops rely on it to wipe what
 * the previous case left. DrawLog records the random draws made while it is alive, so a test can
 * check both the answer and how it was reached. Battle type, turn counters and living-dead marks
 * live outside the monsters, so several tests put them back by hand.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "AIFuncFixture.h"
#include "Battle/Btl.h"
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
#include "Battle/BtlDmg.h"
#include "Battle/ItemTbl.h"
#include "GameData/Item.h"
#include "romgen/ItemTblWriter.h"

namespace {

using BasicTest = AIFuncTest;

// A set drops repeated values, so 128 indexes give 128 members only if no two entries share a
// function pointer.
TEST_F(BasicTest, EveryEntryHasAFunctionOfItsOwn) {
  std::set<BtlAIActFunc> seen;
  for (int no = 0; no < 128; ++no) seen.insert(BtlAIFunc_GetAIActFunc(no));
  EXPECT_EQ(seen.size(), 128u);
}

// With nobody to look at, a question of the form "does every one..." is true and one of the form
// "is there one that..." is false. The two lists sort the entries by that rule, so an entry that
// changes its answer for an empty side has changed its quantifier.
TEST_F(BasicTest, EmptySidesAnswerAsTheirQuantifiers) {
  parties(1, 0);
  m_info.prty = BtlMns_GetBtlMns(2, 0);  // an empty own side too, for entry 127
  for (int no : {115, 117, 118, 121, 124, 126, 127}) EXPECT_TRUE(holds(no)) << no;
  for (int no : {116, 122, 123}) EXPECT_FALSE(holds(no)) << no;
}

// The four opposing statuses make every gated entry true first. Without that loop the second one
// would prove nothing, since the entries might be false for lack of a matching opponent rather
// than because of status 8 on the actor.
TEST_F(BasicTest, TensionTurnsOffTheGatedOpposingScans) {
  parties(1, 1);
  enemy(0)->sts.level[26] = 1;
  enemy(0)->sts.level[31] = 1;
  enemy(0)->sts.level[24] = 1;
  enemy(0)->sts.level[41] = 1;
  const int gated[] = {8, 10, 24, 115, 116, 119, 120, 121, 122};
  for (int no : gated) EXPECT_TRUE(holds(no)) << no;
  ally(0)->sts.level[8] = 1;
  for (int no : gated) EXPECT_FALSE(holds(no)) << no;
}

// Entry 9 is true when the actor can't pay for the candidate. At intelligence level 0 it makes one
// draw below 10, and a 9 turns the true answer into false; from level 1 on it answers without
// drawing.
TEST_F(BasicTest, CarelessMonsterShortOfMpMissesOneTimeInTen) {
  parties(1, 1, kCostly);
  intel(ally(0), 0);
  int misses = 0;
  for (int n = 0; n < 400; ++n) {
    DrawLog log;
    const bool r = holds(9);
    // ASSERT rather than EXPECT, because the lines below index draws()[0] and must not run on an
    // empty log.
    ASSERT_EQ(log.draws().size(), 1u);
    EXPECT_EQ(log.draws()[0].bound, 10);
    EXPECT_EQ(r, log.draws()[0].result != 9);
    misses += r ? 0 : 1;
  }
  // One miss in ten over 400 rounds averages 40, with a standard deviation of 6 (the root of 400 *
  // 0.1 * 0.9). The limits lie at least five deviations away, so chance alone should practically
  // never fail the test.
  EXPECT_GT(misses, 10);
  EXPECT_LT(misses, 80);
  intel(ally(0), 1);
  DrawLog log;
  for (int n = 0; n < 50; ++n) EXPECT_TRUE(holds(9));
  EXPECT_TRUE(log.draws().empty());
  m_info.act_no = kCheap;  // affordable: false whatever the level
  EXPECT_FALSE(holds(9));
}

// Each case pairs an action with the status that blocks it, and the entry turns true once the
// actor has that status. Both answers at level 1 must come without a draw.
TEST_F(BasicTest, BlockedCandidateDrawsOnlyForACarelessMonster) {
  struct Case {
    int entry, act, sts;
  };
  const Case cases[] = {{11, 210, 16}, {12, 211, 17}, {13, 212, 18}, {14, 0, 20}};
  for (const Case& c : cases) {
    parties(1, 1, c.act);
    intel(ally(0), 1);
    {
      // The braces end this log before the next one starts, so the level 0 half counts only its
      // own draw.
      DrawLog log;
      EXPECT_FALSE(holds(c.entry)) << c.entry;  // not blocked
      ally(0)->sts.level[c.sts] = 1;
      EXPECT_TRUE(holds(c.entry)) << c.entry;
      EXPECT_TRUE(log.draws().empty()) << c.entry;
    }
    // The blocking status from above is still set, so the level is all that changes. Draws 0 to 8
    // notice the block and 9 overlooks it.
    intel(ally(0), 0);
    DrawLog log;
    const bool r = holds(c.entry);
    ASSERT_EQ(log.bounds(), std::vector<int>{10}) << c.entry;
    EXPECT_EQ(r, log.draws()[0].result < 9) << c.entry;
  }
}

// An unexpected draw would shift every later random result in a battle, so the set of drawing
// entries is pinned down exactly. The setup has to bring all five to their draw at once: the
// statuses block the candidate, and zero MP leaves it unpaid for entry 9.
TEST_F(BasicTest, OnlyTheNamedEntriesDraw) {
  parties(3, 3, 217);
  for (int slot = 0; slot < 3; ++slot) {
    knows(ally(slot), {kCostly, kCheap, 210, 211, 212, 213, 214});
    knows(enemy(slot), {kCostly, kCheap, 95, 310, 57});
  }
  BTLMNS* self = ally(0);
  for (int s : {16, 17, 18, 20, 6}) self->sts.level[s] = 1;
  self->prm.mp = 0;
  self->prm.wise = 100;  // a monster of the tactics AI finds its level by a draw
  const std::set<int> drawing = {9, 11, 12, 13, 14};
  for (int no = 0; no < 128; ++no) {
    DrawLog log;
    BtlAIFunc_CheckCondition(no, &m_info);
    // Compared in both directions: an unlisted entry that draws fails, and so does a listed one
    // that stays silent.
    EXPECT_EQ(!log.draws().empty(), drawing.count(no) == 1) << "entry " << no;
  }
}

// Starts with the actor alone, where "every other member" is true of nobody and "some other
// member" is false, then adds a partner and changes its status and MP to move the answers.
TEST_F(BasicTest, PartnerFacts) {
  parties(1, 1);
  EXPECT_FALSE(holds(23));  // nobody else: no partner under status 9
  EXPECT_TRUE(holds(46));   // every (no) other member has full MP
  EXPECT_TRUE(holds(56));
  EXPECT_FALSE(holds(58));
  parties(2, 2);
  EXPECT_TRUE(holds(57) == false && holds(58));
  ally(1)->sts.level[9] = 1;
  EXPECT_TRUE(holds(23));
  ally(0)->sts.level[9] = 0;
  ally(1)->prm.mp = 15;  // at 3/4 of 20
  EXPECT_FALSE(holds(46));
  EXPECT_TRUE(holds(52));
  EXPECT_FALSE(holds(53));
}

// Types 0, 7, 9 and 11 form one group. The entries in gateN hold only inside it and those in gateT
// only outside it, although the state of the monsters is the same throughout.
TEST_F(BasicTest, BattleTypeGates) {
  parties(2, 1, kCheap);
  ally(0)->prm.hp = 5;
  ally(1)->prm.hp = 5;
  // If the heal were not useful, the gated entries could be false in every type and the loop would
  // blame the type for it.
  ASSERT_TRUE(BtlAIFunc_IsPrtyHealUseful(&m_info)) << "the cheap action heals less than is missing";
  const int gateT[] = {64, 66, 67, 68, 69, 70};
  const int gateN[] = {103, 104, 105};
  for (int type : {0, 7, 9, 11, 1, 5, 12}) {
    Btl_SetBtlType(type);
    const bool n = type == 0 || type == 7 || type == 9 || type == 11;
    for (int no : gateT) EXPECT_EQ(holds(no), !n) << "entry " << no << " type " << type;
    for (int no : gateN) EXPECT_EQ(holds(no), n) << "entry " << no << " type " << type;
  }
  // At full HP there is nothing left to heal. Entries 65 and 101 hold in this opposite situation,
  // split by battle type in the same way.
  ally(0)->prm.hp = ally(1)->prm.hp = 100;
  for (int type : {0, 5}) {
    Btl_SetBtlType(type);
    EXPECT_EQ(holds(65), type == 5);
    EXPECT_EQ(holds(101), type == 0);
  }
  // The type is set through a free function and not held by the fixture, so it goes back to 0
  // here.
  Btl_SetBtlType(0);
}

// Entry 72 asks whether a partner lacks the MP for its costly action. Having already acted rules
// the partner out only when rethink is 1, so {1, true} is false while {0, true} stays true. A
// partner whose action is blocked by status 16 doesn't count either.
TEST_F(BasicTest, PartnerShortOfMpIsSkippedWhenItHasActedOnlyWhileRethinking) {
  parties(2, 1);
  knows(ally(1), {kCheap, kCostly});
  ally(1)->prm.quick = 999;  // first in the action order
  // The order table has to be built after the speed is set. Ally 1 then stands first, so a moved
  // count of 1 means that ally 1 has acted.
  BtlAI_MakePrioTbl(2, 1);
  struct Case {
    int rethink;
    bool moved;
    int blockSts;
    bool expected;
  };
  const Case cases[] = {{0, false, 0, true}, {0, true, 0, true}, {1, false, 0, true}, {1, true, 0, false}, {0, false, 16, false}};
  for (const Case& c : cases) {
    m_info.rethink = static_cast<uint8_t>(c.rethink);
    turnstate::setMnsCnt(c.moved ? 1 : 0);  // ally 1 has acted
    ally(1)->sts.level[16] = c.blockSts != 0 ? 1 : 0;
    EXPECT_EQ(holds(72), c.expected) << c.rethink << " " << c.moved << " " << c.blockSts;
  }
  // With nobody counted as moved and status 16 gone, the partner's MP alone decides the checks
  // below.
  turnstate::setMnsCnt(0);
  ally(1)->sts.level[16] = 0;
  ally(1)->prm.mp = 30;  // it can pay now
  EXPECT_FALSE(holds(72));
  EXPECT_FALSE(holds(71));  // the flag-0x01 action costs 5
  ally(1)->prm.mp = 4;
  EXPECT_TRUE(holds(71));
}

// The cases sit on the dividing lines. HP 76 satisfies 36, while 75 fails it and satisfies 37; 50
// adds 38 and 25 adds 39. MP falls alongside: 10 of 20 adds 49, 5 adds 50 and 2 adds 51.
TEST_F(BasicTest, SelfLinesOfHpAndMp) {
  struct Case {
    int hp, mp;
    std::vector<int> hold;
  };
  // Maximum HP 100, maximum MP 20.
  const Case cases[] = {{76, 20, {36, 45, 47}},      {75, 15, {37}},         {50, 10, {37, 38, 49}},
                        {25, 5, {37, 38, 39, 49, 50}}, {1, 2, {34, 37, 38, 39, 40, 49, 50, 51}}};
  for (const Case& c : cases) {
    parties(1, 1);
    ally(0)->prm.hp = static_cast<int16_t>(c.hp);
    ally(0)->prm.mp = static_cast<int16_t>(c.mp);
    const std::set<int> hold(c.hold.begin(), c.hold.end());
    // All eleven entries are asked in every case, so one that holds too early fails just as one
    // that holds too late.
    for (int no : {34, 36, 37, 38, 39, 40, 45, 47, 49, 50, 51}) EXPECT_EQ(holds(no), hold.count(no) == 1) << no << " at " << c.hp;
  }
}

TEST_F(BasicTest, FastestOpponentAgainstFourTenthsOfTheActorsAgility) {
  struct Case {
    int quick[3];
    // Only this many opponents get a speed. In the last case the 50 belongs to a third slot that
    // is not filled, so the fastest is 39 and the answer is true.
    int present;
    bool expected;
  };
  // The actor's agility is 100: true below 40.
  const Case cases[] = {{{39, 10, 10}, 3, true}, {{10, 40, 10}, 3, false}, {{39, 39, 39}, 3, true}, {{10, 39, 50}, 2, true}};
  for (const Case& c : cases) {
    parties(1, c.present);
    for (int k = 0; k < c.present; ++k) enemy(k)->prm.quick = static_cast<int16_t>(c.quick[k]);
    EXPECT_EQ(holds(32), c.expected) << c.quick[0] << " " << c.quick[1] << " " << c.quick[2];
  }
}

// Worked with integers: attack 300 gives (300 - 50) / 2 = 125, times 4 is 500, which reaches 500
// HP but not 501. Attack 51 gives 1 / 2 = 0, still enough against 0 HP. Attack 0 gives a negative
// hit, which can't reach 1 HP. A second opponent of the same attack leaves the average unchanged.
TEST_F(BasicTest, ExpectedHitAgainstTheOwnAverageHp) {
  struct Case {
    int oppAttack;
    int enemies;
    int ownHp;
    bool expected;
  };
  // Own defence 100: 4 * ((A - 50) / 2) >= H.
  const Case cases[] = {{300, 1, 100, true}, {300, 2, 500, true}, {300, 1, 501, false}, {0, 0, 1, false}, {51, 1, 0, true}};
  for (const Case& c : cases) {
    parties(1, c.enemies);
    for (int k = 0; k < c.enemies; ++k) enemy(k)->prm.attack = static_cast<int16_t>(c.oppAttack);
    // Raises the maximum so that 500 and 501 HP are possible values for the actor.
    ally(0)->prm.hpmax = 999;
    ally(0)->prm.hp = static_cast<int16_t>(c.ownHp);
    EXPECT_EQ(holds(106), c.expected) << c.oppAttack << " vs " << c.ownHp;
  }
}

// An opponent at status 69 drops out of the divisor as well as the sum. That is why removing the 4
// lifts the average from 4 to 5; had only the sum shrunk, 5 / 2 would give 2 and the entry would
// stay false.
TEST_F(BasicTest, ToleranceAverageOfOpponentsOutsideStatus69) {
  parties(1, 2);
  toler(enemy(0), 14, 5);
  toler(enemy(1), 14, 4);
  EXPECT_FALSE(holds(41));  // (5 + 4) / 2 = 4
  enemy(1)->sts.level[69] = 1;
  EXPECT_TRUE(holds(41));  // only the 5 counts
  // Now the count is zero, and the entry must answer false instead of dividing by it.
  enemy(0)->sts.level[69] = 1;
  EXPECT_FALSE(holds(41));  // nobody counts
}

// Entry 97 is true while nothing counts against a member, here tested on the partner. For status 2
// the sign decides: level 1 is harmless and -1 is not. Status 6 can't go negative, so merely
// having it counts. Status 9 at level 1 is ignored.
TEST_F(BasicTest, MarkedStatusesThatCountAgainstAMember) {
  struct Case {
    int sts, level;
    bool expected;
  };
  // Status 2 is marked and may go below 0; status 6 is marked and has no level below 0.
  const Case cases[] = {{2, 1, true}, {2, -1, false}, {6, 1, false}, {9, 1, true}, {0, 0, true}};
  for (const Case& c : cases) {
    parties(2, 1);
    ally(1)->sts.level[c.sts] = static_cast<int8_t>(c.level);
    EXPECT_EQ(holds(97), c.expected) << c.sts << " at " << c.level;
  }
}

// Entry 98 fails once a partner in the front row is dead. Entry 113 fails for a dead standby
// monster unless status 70 is on it, while 111 still holds with that monster down.
TEST_F(BasicTest, DeadSlotsOfTheOwnSideAndItsStandby) {
  parties(2, 1);
  EXPECT_TRUE(holds(98) && holds(111) && holds(113));
  put(2, 0, kSmall, 100, 100);
  BtlMns_CopyDlvrToMns();
  BTLMNS* standby = BtlMns_GetBtlMns(2, 0);
  standby->prm.death = 1;
  EXPECT_TRUE(holds(111));
  EXPECT_FALSE(holds(113));
  standby->sts.level[70] = 1;  // it will rise again
  EXPECT_TRUE(holds(113));
  ally(1)->prm.death = 1;
  EXPECT_FALSE(holds(98));
}

// Entries 79 and 102 look at the own side, 100 and 107 at the opponents. Trait 302 on a partner is
// what breaks 79; the pair 301 and 300 breaks 102 but not 79.
TEST_F(BasicTest, TraitScans) {
  parties(2, 1);
  EXPECT_TRUE(holds(79) && holds(102) && holds(107));  // no traits at all
  ally(1)->info->feat.id[0] = 301;
  ally(1)->info->feat.id[1] = 300;
  EXPECT_TRUE(holds(79));
  EXPECT_FALSE(holds(102));
  ally(1)->info->feat.id[2] = 302;
  EXPECT_FALSE(holds(79));
  enemy(0)->info->feat.id[0] = 302;
  EXPECT_FALSE(holds(100));
  EXPECT_TRUE(holds(107));
  // Overwrites the same trait slot, so 302 is gone and 300 stands alone. The answers of 100 and
  // 107 both flip.
  enemy(0)->info->feat.id[0] = 300;
  EXPECT_TRUE(holds(100));
  EXPECT_FALSE(holds(107));
}

TEST_F(BasicTest, CandidateAndActionSetFacts) {
  parties(2, 1, 216);
  EXPECT_FALSE(holds(33));
  // 749 is 249 + 500, the second form of the trait that the entry 33 test further down sets as
  // 249. Either form must be recognised.
  ally(0)->info->feat.id[0] = 749;
  EXPECT_TRUE(holds(33));
  knows(ally(0), {});
  EXPECT_TRUE(holds(59));  // an empty list has no attribute 0x40
  knows(ally(0), {5, 213});
  EXPECT_FALSE(holds(59));
  // Entry 110 reads the partner's list, not the actor's: it holds for action 5 alone and fails
  // once 214 is added.
  knows(ally(1), {5});
  EXPECT_TRUE(holds(110));
  knows(ally(1), {5, 214});
  EXPECT_FALSE(holds(110));
  m_info.act_no = 215;  // inflicts status 16
  EXPECT_FALSE(holds(114));
  // Entry 114 turns true when a partner already has the status that the candidate would inflict.
  ally(1)->sts.level[16] = 1;
  EXPECT_TRUE(holds(114));
}

TEST_F(BasicTest, FieldAndTurnFacts) {
  parties(1, 1);
  const std::pair<int, uint32_t> bits[] = {{1, 0x2}, {2, 0x40}, {3, 0x1}, {4, 0x80}, {7, 0x20}, {108, 0x100}};
  for (const auto& [no, bit] : bits) {
    // Clearing the field first shows that the entry is false without its bit, so the true answer
    // after it comes from that single bit.
    turnstate::setFldAttr(static_cast<unsigned short>(0));
    EXPECT_FALSE(holds(no)) << no;
    turnstate::setFldAttr(static_cast<unsigned short>(bit));
    EXPECT_TRUE(holds(no)) << no;
  }
  EXPECT_TRUE(holds(0));
  EXPECT_FALSE(holds(5) || holds(6) || holds(27));
  turnstate::setAllyOnly(true);
  turnstate::setActCnt(2);
  m_info.rethink = 1;
  EXPECT_TRUE(holds(5) && holds(6) && holds(27));
}

// Each entry looks for a partner that lacks the MP for a certain sort of action. After the true
// answer, a blocking status, enough MP and an actor with no actions are tried in turn.
TEST_F(BasicTest, PartnerShortOfMpForWhatItIsFor) {
  struct Case {
    int entry;
    std::vector<int> acts;
    int mp;
    int blockSts;  // turns the answer false
  };
  const Case cases[] = {{71, {kCheap}, 4, 16},     {72, {kCostly}, 20, 16},   {73, {212}, 20, 18},
                        {74, {218}, 20, 16},       {75, {213, 218}, 20, 18},  {76, {211}, 20, 17}};
  for (const Case& c : cases) {
    parties(2, 1);
    BTLMNS* partner = ally(1);
    partner->ai_kind = 0;
    partner->act_num = 0;
    for (int a : c.acts) partner->act_list[partner->act_num++] = static_cast<uint16_t>(a);
    partner->prm.mp = static_cast<int16_t>(c.mp);
    EXPECT_TRUE(holds(c.entry)) << c.entry;
    partner->sts.level[c.blockSts] = 1;
    EXPECT_FALSE(holds(c.entry)) << c.entry << " under status " << c.blockSts;
    // The status is lifted before the MP goes up, so the next false can only come from the partner
    // being able to pay.
    partner->sts.level[c.blockSts] = 0;
    partner->prm.mp = 30;
    EXPECT_FALSE(holds(c.entry)) << c.entry << " with MP enough";
    ally(0)->act_num = 0;  // the actor's own shortage does not count
    EXPECT_FALSE(holds(c.entry)) << c.entry;
  }
  // Only the first 50 actions of a partner's list are weighed.
  for (const auto& [at, holdsThere] : {std::pair<int, bool>{49, true}, {50, false}}) {
    // Places count from 0: the costly action at place 49 is the 50th and is still read, while at
    // place 50 it is the 51st and is passed over. Action 0 fills the places before it.
    parties(2, 1);
    BTLMNS* partner = ally(1);
    partner->ai_kind = 0;
    partner->act_num = 0;
    for (int k = 0; k <= at; ++k) partner->act_list[partner->act_num++] = static_cast<uint16_t>(k == at ? kCostly : 0);
    EXPECT_EQ(holds(72), holdsThere) << "the costly action at place " << at;
  }
}

// Each attribute is blocked by its own statuses only: 232 (0x400000) by 39 and 60, 233
// (0x800000) by 38 and 61, 210 (0x2) by 16, 212 (0x8) by 18, 211 (0x4) by 17, 231 (0x10000) by 44.
TEST_F(BasicTest, ActionsBlockedByTheirStatuses) {
  struct Case {
    int act;
    int sts;
    bool blocked;
  };
  const Case cases[] = {{232, 39, true},  {232, 60, true},  {233, 38, true},  {233, 61, true},  {210, 16, true},
                        {212, 18, true},  {211, 17, true},  {231, 44, true},  {232, 38, false}, {233, 39, false},
                        {210, 17, false}, {211, 16, false}, {212, 16, false}, {230, 44, false}, {231, 16, false}};
  for (const Case& c : cases) {
    parties(1, 1);
    ally(0)->sts.level[c.sts] = 1;
    EXPECT_EQ(BtlAIFunc_IsActBlocked(ally(0), c.act), c.blocked) << c.act << " under status " << c.sts;
    // Taking the status away must free the action again, which proves that the block came from the
    // status and not from the action or the monster.
    ally(0)->sts.level[c.sts] = 0;
    EXPECT_FALSE(BtlAIFunc_IsActBlocked(ally(0), c.act)) << c.act;
  }
}

// Grades up to 2 count as weak and 3 does not. Entry 61 accepts either kind, so grades 2,6 and 3,2
// both hold, and entry 63 holds on a 2 in the second kind. Entry 62 goes by the first kind alone:
// 3,0 is false there. The wrong opposing status gives false even at grades 0,0.
TEST_F(BasicTest, WeaknessOfTheActorAgainstOpposingStatuses) {
  struct Case {
    int entry;
    int oppSts;
    int grade1, grade2;  // the actor's tolerances of the candidate's kinds 3 and 4
    bool expected;
  };
  // The candidate 219 has tolerance kinds 3 and 4.
  const Case cases[] = {{61, 24, 2, 6, true}, {61, 88, 3, 2, true}, {61, 24, 3, 3, false}, {61, 31, 0, 0, false},
                        {62, 26, 2, 6, true}, {62, 26, 3, 0, false}, {63, 31, 3, 2, true},  {63, 24, 0, 0, false}};
  for (const Case& c : cases) {
    parties(1, 1, 219);
    enemy(0)->sts.level[c.oppSts] = 1;
    toler(ally(0), 3, c.grade1);
    toler(ally(0), 4, c.grade2);
    EXPECT_EQ(holds(c.entry), c.expected) << c.entry << " status " << c.oppSts << " grades " << c.grade1 << "," << c.grade2;
  }
}

// Entry 77 needs an opponent with more HP than the actor, and 78 one with over 500 more. The other
// comparisons are likewise tried on the line and one step past it.
TEST_F(BasicTest, StrengthComparisons) {
  parties(2, 2);
  enemy(1)->prm.hpmax = 999;
  enemy(1)->prm.hp = 600;
  EXPECT_TRUE(holds(77));
  EXPECT_FALSE(holds(78));  // 600 is not above 100 + 500
  enemy(1)->prm.hp = 601;
  EXPECT_TRUE(holds(78));
  // Highest own attack against half the lowest opposing defence.
  ally(1)->prm.attack = 150;
  // The lowest opposing defence is 300; half of it is 150, which the best own attack of 150 just
  // reaches.
  enemy(0)->prm.defense = 300;
  enemy(1)->prm.defense = 302;
  EXPECT_TRUE(holds(109));
  // Now the lowest is 302 and its half is 151, one more than the attack.
  enemy(0)->prm.defense = 302;
  EXPECT_FALSE(holds(109));
  // Every opposing defence at least twice the actor's attack of 100.
  EXPECT_TRUE(holds(30));
  enemy(1)->prm.defense = 200;  // exactly twice still counts
  EXPECT_TRUE(holds(30));
  enemy(1)->prm.defense = 199;
  EXPECT_FALSE(holds(30));
  // Both tolerances 10 and 11 above 4 on every own member.
  for (int k = 0; k < 2; ++k) {
    toler(ally(k), 10, 5);
    toler(ally(k), 11, 5);
  }
  EXPECT_TRUE(holds(112));
  toler(ally(1), 11, 4);
  EXPECT_FALSE(holds(112));
}

// Entry 99 covers the front row and the standby row together: a partner at 24 of 100 HP breaks it,
// and so does a dead standby monster.
TEST_F(BasicTest, WholeSidesAliveAndUnhurt) {
  parties(2, 1);
  put(2, 0, kSmall, 100, 100);
  BtlMns_CopyDlvrToMns();
  EXPECT_TRUE(holds(99));
  ally(1)->prm.hp = 24;
  EXPECT_FALSE(holds(99));
  ally(1)->prm.hp = 25;
  BtlMns_GetBtlMns(2, 0)->prm.death = 1;  // a fallen standby member
  EXPECT_FALSE(holds(99));
}

TEST_F(BasicTest, Entries25To127ReadToleranceGradesSigned) {
  parties(2, 1);
  for (int k = 0; k < 2; ++k) {
    toler(ally(k), 10, 5);
    toler(ally(k), 11, 5);
  }
  EXPECT_TRUE(holds(112));
  // Held in eight bits, 200 reads as 200 - 256 = -56 when signed, which is not above 4. Read as
  // unsigned it would pass and the entry would wrongly stay true.
  toler(ally(1), 10, 200);  // a signed grade of -56
  EXPECT_FALSE(holds(112));
}

// Divisions drop the remainder: an eighth of 100 HP is 12, so 12 holds for entry 48 and 11 does
// not.
TEST_F(BasicTest, Entries25To86LinesAndCounts) {
  struct Case {
    const char* what;
    int entry;
    int allies, enemies;
    // A plain function pointer is enough because the lambdas capture nothing; ally() and enemy()
    // must stay callable without a fixture object.
    void (*shape)();
    bool expected;
  };
  // Every monster starts at 100 of 100 HP and 20 of 20 MP.
  const Case cases[] = {
      {"every opponent at status 69 level 1", 35, 1, 2, [] { enemy(0)->sts.level[69] = enemy(1)->sts.level[69] = 1; }, true},
      {"one opponent at status 69 level 2", 35, 1, 2,
       [] {
         enemy(0)->sts.level[69] = 1;
         enemy(1)->sts.level[69] = 2;
       },
       false},
      {"an opponent at exactly an eighth of its HP", 48, 1, 2, [] { enemy(1)->prm.hp = 12; }, true},
      {"an opponent below an eighth of its HP", 48, 1, 2, [] { enemy(1)->prm.hp = 11; }, false},
      {"a partner at a tenth of its MP", 55, 2, 1,
       [] {
         ally(1)->prm.mpmax = 100;
         ally(1)->prm.mp = 10;
       },
       true},
      {"a partner above a tenth of its MP", 55, 2, 1,
       [] {
         ally(1)->prm.mpmax = 100;
         ally(1)->prm.mp = 11;
       },
       false},
      {"weak, with a partner and 750 MP", 60, 2, 1,
       [] {
         // Entry 60 wants three things at once: HP below a fifth, at least 750 MP and a living
         // partner. The three cases after this one each take away just one of them. The maximum of
         // 999 makes room for 750 MP.
         ally(0)->prm.hp = 19;
         ally(0)->prm.mpmax = 999;
         ally(0)->prm.mp = 750;
       },
       true},
      {"at a fifth of its HP", 60, 2, 1,
       [] {
         ally(0)->prm.hp = 20;
         ally(0)->prm.mpmax = 999;
         ally(0)->prm.mp = 750;
       },
       false},
      {"one MP short of 750", 60, 2, 1,
       [] {
         ally(0)->prm.hp = 19;
         ally(0)->prm.mpmax = 999;
         ally(0)->prm.mp = 749;
       },
       false},
      {"weak and standing alone", 60, 1, 1,
       [] {
         ally(0)->prm.hp = 19;
         ally(0)->prm.mpmax = 999;
         ally(0)->prm.mp = 750;
       },
       false},
      {"an opponent with as much HP as the actor", 77, 1, 1, [] {}, false},
      {"an opponent with one HP more", 77, 1, 1,
       [] {
         enemy(0)->prm.hpmax = 200;
         enemy(0)->prm.hp = 101;
       },
       true},
      {"every member at status 1 level 2", 85, 2, 1, [] { ally(0)->sts.level[1] = ally(1)->sts.level[1] = 2; }, true},
      {"a member above status 1 level 2", 85, 2, 1,
       [] {
         ally(0)->sts.level[1] = 2;
         ally(1)->sts.level[1] = 3;
       },
       false},
      {"a member above status 2 level 2", 86, 2, 1,
       [] {
         ally(0)->sts.level[2] = 2;
         ally(1)->sts.level[2] = 3;
       },
       false},
  };
  for (const Case& c : cases) {
    parties(c.allies, c.enemies);
    // Runs after parties(), which would otherwise wipe the changes it makes.
    c.shape();
    EXPECT_EQ(holds(c.entry), c.expected) << "entry " << c.entry << ": " << c.what;
  }
}

// Entry 25 holds for an equipped item of category 4, and 26 needs a second opponent as well. Item
// 8, of category 3, satisfies neither.
TEST_F(BasicTest, Entries25And26EquippedItemCategory) {
  romgen::ItemTblWriter items(16);
  romgen::ItemRow four;
  four.category1 = 4;
  items.set(7, four);
  romgen::ItemRow three;
  three.category1 = 3;
  items.set(8, three);
  // The table must be on disk before Item_ReadItemTbl loads it, and the rows must be set before
  // their bytes are taken.
  m_files.write("ItemTbl.bin", items.bytes());
  ASSERT_TRUE(Item_ReadItemTbl(0));
  struct Case {
    int item, enemies;
    bool e25, e26;
  };
  const Case cases[] = {{7, 2, true, true}, {7, 1, true, false}, {8, 2, false, false}};
  for (const Case& c : cases) {
    parties(1, c.enemies);
    ally(0)->prm.equip_info.item_id = static_cast<uint16_t>(c.item);
    EXPECT_EQ(holds(25), c.e25) << c.item;
    EXPECT_EQ(holds(26), c.e26) << c.item << " against " << c.enemies;
  }
}

// The hit is measured, not assumed, and the HP limits are built around it. With a hit of 20, a
// maximum of 209 has a tenth of 20, which the hit reaches, while 210 has 21. One opponent in reach
// is enough.
TEST_F(BasicTest, Entry29PlainAttackAgainstATenthOfTheOpponentsHp) {
  parties(1, 2);
  const int dmg = BtlDmg_ActGetMinDamage(ally(0), enemy(1), 0);
  ASSERT_GE(dmg, 0);
  // Keeps 10 * dmg + 10 at 30000 or less, within the range of int16_t.
  ASSERT_LT(dmg, 3000);
  enemy(0)->prm.hpmax = static_cast<int16_t>(10 * dmg + 10);  // out of reach
  enemy(1)->prm.hpmax = static_cast<int16_t>(10 * dmg + 9);   // a tenth is exactly the hit
  EXPECT_TRUE(holds(29));
  enemy(1)->prm.hpmax = static_cast<int16_t>(10 * dmg + 10);
  EXPECT_FALSE(holds(29));
}

TEST_F(BasicTest, Entry33SecondToleranceKindAndEitherTraitForm) {
  parties(1, 1, 219);
  ally(0)->info->feat.id[0] = 249;
  EXPECT_FALSE(holds(33));  // kinds 3 and 4
  m_info.act_no = 216;      // first kind 6
  EXPECT_TRUE(holds(33));
  // The candidate's kind still fits, so the false answer shows that the trait is needed too.
  ally(0)->info->feat.id[0] = 0;
  EXPECT_FALSE(holds(33));
  // The second kind 6 counts as well.
  const_cast<ACTTBL*>(Action_GetActInfo(219))->toler2 = 6;
  // The row of action 219 was changed in the loaded table itself, so its kinds are now 3 and 6.
  m_info.act_no = 219;
  ally(0)->info->feat.id[0] = 249;
  EXPECT_TRUE(holds(33));
}

TEST_F(BasicTest, Entry77SameSizeClassOnly) {
  parties(1, 1);
  // Replaces the opponent that parties() placed, so it has to come after that call, and the copy
  // must follow before the monster is read.
  put(1, 0, kLarge, 700, 700);  // more than the actor's HP + 500
  BtlMns_CopyDlvrToMns();
  // These two checks make sure that the opponent differs in size class and has more HP; the false
  // answers can then only come from the size.
  ASSERT_NE(BtlMns_GetMonsterDataSize(enemy(0)), BtlMns_GetMonsterDataSize(ally(0)));
  ASSERT_GT(BtlMns_GetPrmHp(enemy(0)), BtlMns_GetPrmHp(ally(0)));
  EXPECT_FALSE(holds(77));
  EXPECT_FALSE(holds(78));
}

// Entry 123 looks for a weak opponent and 125 for a weak member of the own side. A living-dead
// monster is left out, so marking the only weak one turns the answer false.
TEST_F(BasicTest, Entries123And125LeaveOutTheLivingDead) {
  parties(1, 1);
  ally(0)->prm.hp = 5;
  enemy(0)->prm.hp = 5;
  EXPECT_TRUE(holds(123));
  EXPECT_TRUE(holds(125));
  BtlMain_SetLivingDeadMns(1, 0);
  EXPECT_FALSE(holds(123));
  // Removes the mark from the opponent so that entry 125 is judged with only the own monster
  // marked.
  turnstate::clearLivingDead();
  BtlMain_SetLivingDeadMns(0, 0);
  EXPECT_FALSE(holds(125));
  turnstate::clearLivingDead();
}

TEST_F(BasicTest, Entry97WeighsTheSwappedSetOfStatus62) {
  // Mark status 62 in the loaded table; a marked status 62 counts against the member only
  // when its second set of parameters weighs less than its own.
  auto* row = const_cast<BTLSTSTBL*>(BtlDat_GetStatusInfo(62));
  ASSERT_NE(row, nullptr);
  row->sts_flag = static_cast<uint16_t>(row->sts_flag | 1);
  struct Case {
    int swapped;  // every parameter of the second set
    bool expected;
  };
  const Case cases[] = {{999, true}, {1, false}};
  for (const Case& c : cases) {
    parties(2, 1);
    ally(1)->sts.level[62] = 1;
    // With 999 everywhere the second set outweighs the monster's own, so status 62 does no harm;
    // with 1 everywhere it weighs less and counts against the member.
    for (int16_t& p : ally(1)->swap_prm) p = static_cast<int16_t>(c.swapped);
    EXPECT_EQ(holds(97), c.expected) << c.swapped;
  }
}

TEST_F(BasicTest, Entry110SearchesTheFirstFiftyActionsOnly) {
  parties(2, 1);
  BTLMNS* partner = ally(1);
  partner->ai_kind = 0;
  partner->act_num = 0;
  for (int k = 0; k < 50; ++k) partner->act_list[partner->act_num++] = 5;
  partner->act_list[partner->act_num++] = 214;  // repeats, but 51st
  EXPECT_TRUE(holds(110));
  // Index 49 is the 50th action, the last one searched.
  partner->act_list[49] = 214;
  EXPECT_FALSE(holds(110));
}

}  // namespace
