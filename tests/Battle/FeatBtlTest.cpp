/*
 * Checks the trait and equipment rules of a battle outside plain damage: rolls and luck statuses,
 * criticals, metal bodies, revival, the traits that act at the start of a battle or turn, turn
 * order, regeneration, and status or death attacks. The fixtures write trait rates, and two of
 * them status rows too, to table files that the battle code reads back. A test then puts monsters
 * into the hand-over data, copies them to the battle, fetches their battle entries and sets
 * statuses on those, in that order. Turn count, battle type, field attribute and one-sided turns
 * are state outside the monsters, so tests set them and put back what later cases rely on. A
 * DrawLog made just before a call records the random numbers it asks for, which also proves when
 * none is drawn.
 */
#include "Battle/FeatBtl.h"

#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <vector>

#include "BattleFixture.h"
#include "FeatBtlFixture.h"
#include "Battle/EquipBtl.h"
#include "Battle/FeatTbl.h"
#include "GameData/Feat.h"
#include "romgen/FeatTblWriter.h"

namespace {

// Traits of the tests: 600 has rate 100, 601 rate 60, 602 rate 60 and negative, 49 is a
// size-rate trait of rate 50, 47 the revival trait of rate 100.
class FeatBtlTest : public BattleTest {
protected:
  void SetUp() override {
    BattleTest::SetUp();
    romgen::FeatTblWriter w(1000);
    // The same rate goes into all three columns, so the outcome of a roll does not depend on the
    // monster's side or the kind of battle.
    const auto rate = [&w](int id, unsigned r, bool minus) {
      romgen::FeatRow row;
      row.rateEnmy = row.rateAlly = row.rateVs = r;
      row.minus = minus;
      w.set(id, row);
    };
    rate(600, 100, false);
    rate(601, 60, false);
    rate(602, 60, true);
    rate(49, 50, false);
    rate(47, 100, false);
    for (int id : {43, 697, 541, 40, 698, 281, 290, 790}) rate(id, 100, false);
    // This has to follow the loop that gave 281 a rate of 100, because the later row for an id
    // replaces the earlier one.
    rate(281, 50, false);
    for (int id : {574, 575, 74, 75, 539, 55, 56}) rate(id, 100, false);
    m_files.write("FeatTbl.bin", w.bytes());
    ASSERT_EQ(Feat_ReadFeatTbl(), 1);
  }
  // The trait table is released before the base fixture takes down the battle world it was loaded
  // into.
  void TearDown() override {
    Feat_ReleaseFeatTbl();
    BattleTest::TearDown();
  }
  // Fills the hand-over slot, copies the hand-over data to the battle and returns the battle entry
  // of that slot. Entering the same side and slot again replaces the monster, which lets a loop
  // use one slot for all its cases.
  BTLMNS* enter(int side, int slot, int hp, int hpmax, std::initializer_list<int> feats = {}, int kindNo = kSmall) {
    put(side, slot, kindNo, hp, hpmax, feats);
    BtlMns_CopyDlvrToMns();
    return BtlMns_GetBtlMns(side, slot);
  }
};

TEST_F(FeatBtlTest, TraitRollFollowsTheLuckStatuses) {
  struct Case {
    int trait;
    int status;  // 0: none
    bool against;
    int draws;   // numbers drawn
    int result;  // 1 success, 0 failure, -1 either
    int roll;    // -1: the drawn number
  };
  // Statuses 64, 65 and 66 fix the roll at 99 or 0 without a draw, and the rate is still compared
  // with it: 99 is below 100 but not below 60, so 600 succeeds under 65 and 601 fails. Status 71
  // doubles the 60 of 601 to 120, which cannot miss. Status 72 takes away the chance of 601, and
  // 73 that of the negative 602.
  const Case cases[] = {
      {600, 0, false, 1, 1, -1},  {600, 72, false, 1, 1, -1}, {600, 73, false, 1, 1, -1},
      {600, 65, false, 0, 1, 99}, {601, 71, false, 1, 1, -1}, {601, 72, false, 0, 0, 99},
      {602, 72, false, 1, -1, -1}, {602, 73, false, 0, 0, 99}, {601, 64, true, 0, 0, 99},
      {600, 64, true, 0, 1, 99},  {601, 66, false, 0, 1, 0},  {601, 65, false, 0, 0, 99},
  };
  for (const Case& c : cases) {
    BTLMNS* m = enter(0, 0, 100, 100, {c.trait});
    if (c.status != 0) m->sts.level[c.status] = 1;
    // No expected roll is -2, so a function that leaves the output untouched is noticed.
    int roll = -2;
    bool ok;
    std::vector<SynRndDraw> draws;
    {
      // The log lives only for the one roll, and its draws are copied out before it ends.
      DrawLog log;
      ok = FeatBtl_TypeRand(m, static_cast<uint16_t>(c.trait), c.against, &roll);
      draws = log.draws();
    }
    // This has to stop the test on a mismatch, since draws[0] is read further down.
    ASSERT_EQ(static_cast<int>(draws.size()), c.draws) << c.trait << " status " << c.status;
    if (c.result >= 0) {
      EXPECT_EQ(ok, c.result == 1) << c.trait << " status " << c.status;
    }
    if (c.roll >= 0) {
      EXPECT_EQ(roll, c.roll) << c.trait << " status " << c.status;
    } else {
      EXPECT_EQ(draws[0].bound, 100);
      EXPECT_EQ(roll, draws[0].result);
      // The success must follow from the reported roll and the effective rate: 120 for 601 under
      // 71, 100 for 600 and 60 for the others.
      EXPECT_EQ(ok, roll < (c.status == 71 ? 120 : c.trait == 600 ? 100 : 60));
    }
  }
}

// A rate of 50 becomes 37 for size class 1, 25 for class 2 and 18 for class 3. The first is three
// quarters of 50, 37.5, with the fraction cut off.
TEST_F(FeatBtlTest, SizeRateShrinksWithTheSizeClass) {
  EXPECT_EQ(FeatBlt_GetFeatRate(enter(0, 0, 10, 10, {49}), 49), 50);
  BTLMNS* giant = enter(0, 0, 10, 10, {49}, kGiant);
  ASSERT_EQ(BtlMns_GetMonsterDataSize(giant), 3);
  EXPECT_EQ(FeatBlt_GetFeatRate(giant, 49), 18);
  struct Case {
    int kindNo;
    int size;
    int rate;
  };
  // kOther is a second kind of size class 0, so the full rate belongs to the class and not to one
  // kind of monster.
  for (const Case& c : {Case{kOther, 0, 50}, Case{kSmall, 0, 50}, Case{kMedium, 1, 37}, Case{kLarge, 2, 25}}) {
    BTLMNS* m = enter(0, 0, 10, 10, {49}, c.kindNo);
    ASSERT_EQ(BtlMns_GetMonsterDataSize(m), c.size) << c.kindNo;
    EXPECT_EQ(FeatBlt_GetFeatRate(m, 49), c.rate) << c.kindNo;
  }
}

TEST_F(FeatBtlTest, ChanceOfNothingDrawsNothing) {
  BTLMNS* m = enter(0, 0, 10, 10);
  int roll = 0;
  DrawLog log;
  // A chance of 0 is decided without the generator and reports 99, the highest roll.
  EXPECT_FALSE(FeatBtl_Rand(m, 100, 0, false, &roll));
  EXPECT_EQ(roll, 99);
  EXPECT_TRUE(log.draws().empty());
  // A range whose upper end lies below its lower end gives the lower end, again without a draw.
  EXPECT_EQ(FeatBtl_RandNum(m, 5, 4), 5);
  EXPECT_TRUE(log.draws().empty());
}

TEST_F(FeatBtlTest, CriticalRateGrowsAtLowHp) {
  // Trait 23 between an eighth and a quarter of max HP: 4 out of 256 becomes 32.
  BTLMNS* m = enter(0, 0, 20, 100, {23});
  DrawLog log;
  // 20 of 100 HP lies between 12.5 and 25, where trait 23 multiplies by 8, so the critical needs a
  // number below 32 out of 256.
  const bool crit = FeatBtl_Critical(m, 4);
  ASSERT_EQ(log.bounds(), std::vector<int>{256});
  EXPECT_EQ(crit, log.draws()[0].result < 32);
  // Status 65 makes a rate below 256 fail without a draw, so the log still holds just the first
  // number.
  m->sts.level[65] = 1;
  EXPECT_FALSE(FeatBtl_Critical(m, 4));
  EXPECT_EQ(log.draws().size(), 1u);
  // Under status 65 only a rate raised to 256 or more still hits: each trait's factor shows at
  // the rate that just reaches 256 and the one just below it.
  struct Case {
    int trait;
    int hp;  // of 100
    int reaching;
  };
  // The factor follows from the rate that reaches 256. For 505 it is 3, as 86 x 3 = 258 and 85 x 3
  // = 255; for 356 it is 1.5, as 171 x 1.5 = 256.5 and 170 x 1.5 = 255. Trait 23 has 16 at 12 HP,
  // 8 at 25 HP and none at 26 HP.
  const Case cases[] = {{5, 100, 128},  {505, 100, 86}, {23, 12, 16}, {23, 25, 32}, {23, 26, 256},
                        {523, 12, 8},   {523, 25, 16},  {356, 100, 171}, {1, 100, 256}};
  for (const Case& c : cases) {
    BtlDlvr_Init();
    BTLMNS* u = enter(0, 0, c.hp, 100, {c.trait});
    u->sts.level[65] = 1;
    EXPECT_TRUE(FeatBtl_Critical(u, c.reaching)) << c.trait << " at " << c.hp;
    EXPECT_FALSE(FeatBtl_Critical(u, c.reaching - 1)) << c.trait << " at " << c.hp;
  }
}

TEST_F(FeatBtlTest, CriticalGuardRestsDuringACombo) {
  BTLMNS* t = enter(1, 0, 10, 10, {59});
  // One of the two flags is enough to bring the guard in; with neither of them trait 59 does
  // nothing.
  EXPECT_TRUE(FeatBtl_CheckCriticalGuard(t, true, false));
  EXPECT_TRUE(FeatBtl_CheckCriticalGuard(t, false, true));
  EXPECT_FALSE(FeatBtl_CheckCriticalGuard(t, false, false));
  // During a combo the full 30 comes through and trait 59 gets no mark. The mark is looked at
  // before the combo ends because the guarded hit afterwards sets it.
  BtlMain_SetCombo(true);
  EXPECT_FALSE(FeatBtl_CheckCriticalGuard(t, true, false));
  EXPECT_EQ(FeatBtl_DamageCriticalGuard(t, 30, true, false), 30);
  EXPECT_FALSE(BtlMns_IsActFeat(t, 59));
  BtlMain_SetCombo(false);
  EXPECT_EQ(FeatBtl_DamageCriticalGuard(t, 30, true, false), 0);
  EXPECT_TRUE(BtlMns_IsActFeat(t, 59));
}

TEST_F(FeatBtlTest, PreEmptiveChanceCountsThePartysTraits) {
  enter(0, 0, 10, 10, {24});
  enter(0, 1, 10, 10, {524});
  // Both traits on side 0 together raise the chance from 12 to 72. Side 1 has no monster here and
  // keeps the 12 it was given.
  EXPECT_EQ(FeatBtl_PreAtck(0, 12), 72);
  EXPECT_EQ(FeatBtl_PreAtck(1, 12), 12);
}

TEST_F(FeatBtlTest, MetalRule) {
  struct Case {
    int metal;
    bool hunter;
    int damage;
    int result;
  };
  // Trait 121 halves the damage and 2 does so against a hunter, both rounding up: 10 becomes 5 and
  // 11 becomes 6. Against 121 the hunter does the full 10. Negative damage ends as 0.
  const Case cases[] = {{283, false, 10, 2}, {283, true, 10, 3}, {122, false, 10, 3}, {122, true, 10, 4},
                        {2, false, 10, 4},    {2, true, 10, 5},   {121, false, 10, 5}, {121, true, 10, 10},
                        {0, false, 10, 10},   {283, false, -7, 0}, {2, true, 11, 6},   {121, false, 11, 6}};
  for (const Case& c : cases) {
    // Trait 1 stands for "no metal trait".
    BTLMNS* a = enter(0, 0, 10, 10, {c.hunter ? 66 : 1});
    BTLMNS* t = enter(1, 0, 10, 10, {c.metal != 0 ? c.metal : 1});
    EXPECT_EQ(FeatBtl_DamageMetal(a, t, 0, c.damage), c.result) << c.metal << " " << c.hunter;
  }
  // The first metal trait in the order 283, 122, 2, 121 decides; the AI does not count 121.
  {
    BTLMNS* a = enter(0, 0, 10, 10, {1});
    // The list holds the metal traits in the reverse of their rank, so a search that took the
    // first one in the list would find 121 and fail.
    BTLMNS* t = enter(1, 0, 10, 10, {121, 2, 122, 283});
    EXPECT_EQ(FeatBtl_GetMetal(t), 283);
    EXPECT_EQ(FeatBtl_DamageMetal(a, t, 0, 10), 2);
    for (int metal : {283, 122, 2, 121}) {
      BTLMNS* m = enter(1, 1, 10, 10, {metal});
      EXPECT_TRUE(FeatBtl_CheckMetal(m)) << metal;
      EXPECT_EQ(FeatBtl_CheckMetalAI(m), metal != 121) << metal;
    }
  }
  // The metal hunter's plus, and the damage a target with trait 61 takes more each turn.
  struct Hunter {
    std::initializer_list<int> feats;
    int result;
  };
  // The bonuses add up: 6 gives 1 and 506 gives 5, so both on 10 give 16.
  for (const Hunter& h : {Hunter{{6}, 11}, Hunter{{506}, 15}, Hunter{{6, 506}, 16}, Hunter{{1}, 10}}) {
    EXPECT_EQ(FeatBtl_DamageMetalHunter(enter(0, 0, 10, 10, h.feats), 10), h.result) << *h.feats.begin();
  }
  struct Grows {
    int trait, status, turns, result;
  };
  // Trait 61 adds 20 to 100 on turn 0 and 10 more after two turns. Status 74 doubles the 20 to 40
  // and status 73 removes it.
  const Grows grows[] = {{61, 0, 0, 120}, {561, 0, 0, 120}, {61, 74, 0, 140}, {61, 73, 0, 100},
                         {61, 0, 2, 130}, {1, 0, 0, 100}};
  for (const Grows& g : grows) {
    // Each case plays a battle of its own, from Btl_Init to Btl_Term, because the turn count would
    // otherwise carry over to the next one.
    Btl_Init();
    Btl_Main();
    for (int i = 0; i < g.turns; ++i) Btl_IncTurnCnt();
    BtlDlvr_Init();
    BTLMNS* t = enter(1, 0, 10, 10, {g.trait});
    if (g.status != 0) t->sts.level[g.status] = 1;
    EXPECT_EQ(FeatBtl_DamageAttackDmgInc(t, 100), g.result) << g.trait << " " << g.status << " " << g.turns;
    Btl_Term();
  }
}

TEST_F(FeatBtlTest, OverkillRevivalNeedsSmallOverkill) {
  struct Case {
    int overkill;
    bool permission;
    bool revived;
  };
  // The limit is a tenth of the maximum HP: with 500 an overkill of 49 revives and one of 50 does
  // not. Without the permission even 40 is refused.
  const Case cases[] = {{40, true, true}, {60, true, false}, {40, false, false}, {49, true, true}, {50, true, false}};
  for (const Case& c : cases) {
    BTLMNS* m = enter(1, 0, 10, 500, {561});
    m->prm.hp = 0;
    // hp_ref carries how far the damage went past 0, so the test can set an overkill without a
    // hit.
    m->hp_ref = static_cast<int16_t>(c.overkill);
    DrawLog log;
    EXPECT_EQ(FeatBtl_ReviveCounter(nullptr, m, c.permission, 0), c.revived) << c.overkill;
    EXPECT_EQ(m->prm.hp, c.revived ? 1 : 0) << c.overkill;
    EXPECT_EQ(BtlMns_IsActFeat(m, 561), c.revived);
    // The revival by 561 is not a matter of chance, so nothing may be drawn in either outcome.
    EXPECT_TRUE(log.draws().empty());
  }
  // However large the maximum, an overkill above 499 is too much.
  for (const Case& c : {Case{499, true, true}, Case{500, true, false}}) {
    // A tenth of 9000 would be 900, so here the fixed limit of 499 decides.
    BTLMNS* m = enter(1, 0, 10, 9000, {561});
    m->prm.hp = 0;
    m->hp_ref = static_cast<int16_t>(c.overkill);
    EXPECT_EQ(FeatBtl_ReviveCounter(nullptr, m, true, 0), c.revived) << c.overkill;
  }
  // The same through a lethal hit: 10 HP of 500 hit for 50 (40 over) and for 70 (60 over).
  for (const Case& c : {Case{40, true, true}, Case{60, true, false}}) {
    BTLMNS* m = enter(1, 0, 10, 500, {561});
    BtlMns_InitTurnRecord();
    // hp_ref is not set by hand this time: taking 50 from 10 HP has to stop at 0 and leave the 40
    // over where the revival reads it.
    BtlMns_AddPrmHp(m, -(10 + c.overkill));
    ASSERT_EQ(m->prm.hp, 0);
    EXPECT_EQ(FeatBtl_ReviveCounter(nullptr, m, true, 0), c.revived) << c.overkill;
  }
}

TEST_F(FeatBtlTest, TurnStartTraitsCollectInTheirOrder) {
  struct Case {
    int side;
    int hp;
    int hpmax;
    std::vector<int> feats;
    // The -1 of the enemy row is never compared, because which of the two traits remains is drawn.
    std::vector<int> ids;      // collected, in order; an enemy keeps one of them
    std::vector<int> bounds;  // the draws, in order
    int tension = 0;
  };
  // Rates: 281 is 50 %, the others 100 %.
  const Case cases[] = {
      // Steps 5, 20: 281 before 290 whatever the list order; only the draws of held traits.
      {0, 100, 100, {290, 281}, {281, 290}, {100, 100}},
      // Between an eighth and a quarter: 697 collects 962. Step 16 follows with 40.
      {0, 20, 100, {697, 40}, {962, 40}, {100, 100}},
      // With max HP 9 the high-HP step 14.3 is never tested.
      {0, 9, 9, {698}, {}, {}},
      {0, 10, 10, {698}, {698}, {100}},
      // An eighth of max HP exactly is no longer below it; tension 4 skips the HP bands.
      {0, 11, 100, {697}, {697}, {100}},
      {0, 12, 100, {697}, {962}, {100}},
      {0, 11, 100, {697}, {}, {}, 4},
      // Three quarters of max HP exactly is high enough for 541.
      {0, 75, 100, {541}, {541}, {100}},
      {0, 74, 100, {541}, {}, {}},
      // An enemy outside tamer battles keeps one: one extra draw chooses it.
      {1, 100, 100, {290, 790}, {-1}, {100, 100, 2}},
  };
  for (const Case& c : cases) {
    // Both sets of data are emptied so that no monster of an earlier case is left. The traits then
    // go into the hand-over slot before it is copied.
    BtlDlvr_Init();
    BtlMns_Init();
    BTLMNSINFO& info = put(c.side, 0, kSmall, c.hp, c.hpmax);
    for (size_t i = 0; i < c.feats.size(); ++i) info.feat.id[i] = static_cast<uint16_t>(c.feats[i]);
    BtlMns_CopyDlvrToMns();
    BTLMNS* m = BtlMns_GetBtlMns(c.side, 0);
    // Tension is the level of status 8. It is set after the copy, on the battle entry itself.
    m->sts.level[8] = static_cast<int8_t>(c.tension);
    // A monster that cannot act would make the rows that expect nothing pass for the wrong reason.
    ASSERT_TRUE(BtlMns_CheckAction(m));
    uint16_t ids[8] = {};
    bool flag = false;
    DrawLog log;
    const int n = FeatBtl_CheckTurnInitAction(m, &flag, ids, 8);
    std::vector<int> bounds = log.bounds();
    // A 50 % trait may fail; drop it from the expected list when it did.
    std::vector<int> want = c.ids;
    // 281 is rolled before the other traits of its row, so draws()[0] is its number and its id
    // stands first in the wanted list. A number of 50 or more misses its rate of 50, and only 290
    // is left.
    if (c.side == 0 && std::find(c.feats.begin(), c.feats.end(), 281) != c.feats.end() && log.draws()[0].result >= 50) {
      want.erase(want.begin());
    }
    EXPECT_EQ(bounds, c.bounds) << c.feats[0];
    if (c.side == 1) {
      // Both traits succeed at 100, then a draw below 2 keeps one of them.
      ASSERT_EQ(n, 1);
      EXPECT_TRUE(ids[0] == 290 || ids[0] == 790);
    } else {
      EXPECT_EQ(std::vector<int>(ids, ids + n), want) << c.feats[0];
    }
  }
}

// Statuses 20 and 21 with the row flags 0x10 and 0x20; traits 189 and 190 always roll.
class FeatBtlFlaggedStatusTest : public FeatBtlTest {
protected:
  // The base fixture has loaded its own rates by now. This second table replaces them, so only 189
  // and 190 keep a chance.
  void SetUp() override {
    FeatBtlTest::SetUp();
    romgen::FeatTblWriter w(1000);
    romgen::FeatRow row;
    row.rateEnmy = row.rateAlly = row.rateVs = 100;
    w.set(189, row);
    w.set(190, row);
    m_files.write("FeatTbl.bin", w.bytes());
    ASSERT_EQ(Feat_ReadFeatTbl(), 1);
  }
  // The base writes its tables first and this one last, so these rows are the ones left in
  // BtlStsTbl.bin.
  void writeStatusTables() override {
    FeatBtlTest::writeStatusTables();
    romgen::BtlStsTblWriter rows;
    for (int id = 0; id <= 90; ++id) {
      romgen::StatusRow r;
      r.turnBase = 2;
      if (id == 20) r.flags = 0x10;
      if (id == 21) r.flags = 0x20;
      rows.set(id, r);
    }
    m_files.write("BtlStsTbl.bin", rows.bytes());
  }
};

// Step 9: 189 rolls while a partner has a status whose row has flag 0x10, 190 one with 0x20;
// a draw is made only for a trait whose status is there, and none while the actor has 11.
TEST_F(FeatBtlFlaggedStatusTest, TurnStartTraitsOfThePartysFlaggedStatuses) {
  struct Case {
    std::vector<int> partnerStatuses;
    bool actorHas11;
    std::vector<int> bounds;
  };
  // Only the draws are compared. With statuses 20 and 21 on the partner two numbers are drawn, one
  // for 189 and one for 190, and status 11 on the actor stops both.
  const Case cases[] = {
      {{}, false, {}},
      {{20}, false, {100}},
      {{21}, false, {100}},
      {{20, 21}, false, {100, 100}},
      {{20, 21}, true, {}},
  };
  for (const Case& c : cases) {
    BtlDlvr_Init();
    BtlMns_Init();
    put(0, 0, kSmall, 100, 100, {189, 190});
    put(0, 1, kSmall, 100, 100);
    BtlMns_CopyDlvrToMns();
    // The statuses belong to the partner in slot 1, while the traits that look for them belong to
    // the actor in slot 0.
    for (int id : c.partnerStatuses) BtlMns_GetBtlMns(0, 1)->sts.level[id] = 1;
    if (c.actorHas11) BtlMns_GetBtlMns(0, 0)->sts.level[11] = 1;
    uint16_t ids[8] = {};
    bool flag = false;
    DrawLog log;
    FeatBtl_CheckTurnInitAction(BtlMns_GetBtlMns(0, 0), &flag, ids, 8);
    EXPECT_EQ(log.bounds(), c.bounds) << c.partnerStatuses.size() << " statuses, 11: " << c.actorHas11;
  }
}

// Every trait rolls at 100 % but 40 (0 %). Status rows: 20 a favourable status the AI reads
// (0x4), 21 the same of group 2 (-2..2), 22 a harmful one, 23 a whole-cure status (0x1), 24 one
// running -2..2, 25 and 26 the flags 0x10 and 0x20.
class FeatBtlTurnStartTest : public FeatBtlTest {
protected:
  void SetUp() override {
    FeatBtlTest::SetUp();
    romgen::FeatTblWriter w(1000);
    romgen::FeatRow row;
    row.rateEnmy = row.rateAlly = row.rateVs = 100;
    // All rows are filled first and 40 is written after them, with the same row object turned to
    // 0. The rate of 40 is the only one that differs, so a check that rolls it in place of its own
    // shows up as a trait that is missing.
    for (int id = 1; id < 1000; ++id) w.set(id, row);
    row.rateEnmy = row.rateAlly = row.rateVs = 0;
    w.set(40, row);
    m_files.write("FeatTbl.bin", w.bytes());
    ASSERT_EQ(Feat_ReadFeatTbl(), 1);
  }
  void writeStatusTables() override {
    FeatBtlTest::writeStatusTables();
    romgen::BtlStsTblWriter rows;
    for (int id = 0; id <= 90; ++id) {
      romgen::StatusRow r;
      r.turnBase = 2;
      // Tension gets its real range from -4 to 5, which the cases about the lowest tension need: a
      // level of -3 still counts as above it and -4 does not.
      if (id == 8) {
        r.lvMin = -4;
        r.lvMax = 5;
      }
      // The conditions stack, so 21 takes the flag, the range and the group, and 24 the range and
      // the whole-cure flag. No id passes two lines that set flags, so none overwrites another.
      if (id == 20 || id == 21 || id == 22) r.flags = 0x4;
      if (id == 21 || id == 24) r.lvMin = -2;
      if (id == 21 || id == 24) r.lvMax = 2;
      if (id == 21) r.condGroup = 2;
      if (id == 22) r.condGroup = 1;
      if (id == 23 || id == 24) r.flags = 0x1;
      if (id == 25) r.flags = 0x10;
      if (id == 26) r.flags = 0x20;
      rows.set(id, r);
    }
    m_files.write("BtlStsTbl.bin", rows.bytes());
  }
};

TEST_F(FeatBtlTurnStartTest, EachCheckUnderItsCondition) {
  struct Case {
    const char* name;
    std::vector<int> feats;
    std::function<void(BTLMNS* m, BTLMNS* partner, BTLMNS* enemy)> setup;
    std::vector<int> ids;
    // The turn and HP come last with defaults, so a case names them only when its condition
    // depends on them.
    int turn = 0;
    int hp = 100;
    int hpmax = 100;
  };
  using F = std::function<void(BTLMNS*, BTLMNS*, BTLMNS*)>;
  // The setups run on the battle entries just before the check, and they get the actor, its
  // partner and the one opponent.
  const F none = [](BTLMNS*, BTLMNS*, BTLMNS*) {};
  const F alone = [](BTLMNS*, BTLMNS* p, BTLMNS*) { p->exist = 0; };
  const auto enemySts = [](int id, int level) {
    // The values are captured by copy because the returned function is called long after this
    // helper has ended.
    return F([id, level](BTLMNS*, BTLMNS*, BTLMNS* e) { e->sts.level[id] = static_cast<int8_t>(level); });
  };
  const auto partnerSts = [](int id, int level) {
    return F([id, level](BTLMNS*, BTLMNS* p, BTLMNS*) { p->sts.level[id] = static_cast<int8_t>(level); });
  };
  const auto ownSts = [](int id, int level) {
    return F([id, level](BTLMNS* m, BTLMNS*, BTLMNS*) { m->sts.level[id] = static_cast<int8_t>(level); });
  };
  // The names give the rule and the values sit on its edge. 12 of 96 HP is an eighth without a
  // remainder and gives 540 itself; 20 of 100 is above an eighth but below a quarter, where the
  // rate of 40, here 0, is rolled and nothing comes.
  const Case cases[] = {
      {"543 before 43, one a side", {43, 543}, enemySts(8, 1), {543}},
      {"no tension on the opponents", {43, 543}, enemySts(8, 0), {}},
      {"a favourable status: the first of 87, 344, 587", {587, 344, 87}, enemySts(20, 1), {87}},
      {"group 2 above 0 is favourable", {87}, enemySts(21, 1), {87}},
      {"group 2 below 0 is not", {87}, enemySts(21, -1), {}},
      {"a harmful status is not", {87}, enemySts(22, 1), {}},
      {"a whole-cure status without the AI flag is not", {87}, enemySts(23, 1), {}},
      {"a fixed favourable status is not",
       {87},
       [](BTLMNS*, BTLMNS*, BTLMNS* e) {
         e->sts.level[20] = 1;
         // The level alone would make status 20 favourable, as the case with 87, 344 and 587
         // shows. The fixed turn value is what takes it out.
         e->sts.turn[20] = static_cast<int8_t>(kBtlStsTurnFixed);
       },
       {}},
      {"550 before 50 above the lowest tension", {50, 550}, enemySts(8, -3), {550, 50}},
      {"none at the lowest tension", {50, 550}, enemySts(8, -4), {}},
      {"a curable status on the party", {88, 588}, partnerSts(23, 1), {588, 88}},
      {"a two-sided status counts on its harmful side", {88}, partnerSts(24, -1), {88}},
      {"and not on its good side", {88}, partnerSts(24, 1), {}},
      {"tension 3 still allows 746", {746}, ownSts(8, 3), {746}},
      {"605 before 105 beside a partner", {105, 605}, none, {605}},
      {"605 alone in the party", {605}, alone, {}},
      {"189 needs flag 0x10, not 0x20", {189}, partnerSts(26, 1), {}},
      {"190 with flag 0x20", {190}, partnerSts(26, 1), {190}},
      {"alone at turn 2", {866}, alone, {866}, 2},
      {"alone at turn 1", {866}, alone, {}, 1},
      {"366 with its partner fallen", {366}, [](BTLMNS*, BTLMNS* p, BTLMNS*) { p->prm.death = 1; }, {366}, 2},
      {"not beside a partner", {866, 366}, none, {}, 2},
      {"601 at turn 8 with status 86 level 1", {601}, ownSts(86, 1), {}, 8},
      {"601 at turn 9 with status 86 level 1", {601}, ownSts(86, 1), {601}, 9},
      {"101 at turn 3", {101}, none, {101}, 3},
      {"101 at turn 8 with status 85 level 1", {101}, ownSts(85, 1), {}, 8},
      {"564 with status 11", {564}, ownSts(11, 1), {564}},
      {"564 with status 10", {564}, ownSts(10, 1), {}},
      {"697 at a quarter exactly", {697}, none, {}, 0, 25},
      {"540 at an eighth exactly", {540}, none, {540}, 0, 12, 96},
      {"540 below a quarter rolls 40's rate", {540}, none, {}, 0, 20},
      {"541 not under status 64", {541}, ownSts(64, 1), {}},
      {"788 though 277 was used", {788},
       [](BTLMNS* m, BTLMNS*, BTLMNS*) {
         m->act_record[0] = 277;
         // The count has to go up together with the entry, as it tells how many records are in
         // use.
         m->act_record_cnt = 1;
       },
       {788}, 0, 10},
      {"788 once 279 was used", {788},
       [](BTLMNS* m, BTLMNS*, BTLMNS*) {
         m->act_record[0] = 279;
         m->act_record_cnt = 1;
       },
       {}, 0, 10},
      {"289 before 789", {789, 289}, none, {289}, 0, 10},
      {"571 on an odd turn", {571, 538}, none, {571}, 1},
      {"538 on an even turn", {571, 538}, none, {538}, 2},
      {"none of them in an allies-only turn", {573, 571}, [](BTLMNS*, BTLMNS*, BTLMNS*) { turnstate::setAllyOnly(true); },
       {}, 1},
      {"359 on an even turn at full HP", {359}, none, {359}, 2},
      {"359 not on an odd turn", {359}, none, {}, 1},
  };
  for (const Case& c : cases) {
    Btl_Init();
    Btl_Main();
    for (int i = 0; i < c.turn; ++i) Btl_IncTurnCnt();
    BtlDlvr_Init();
    BtlMns_Init();
    // The actor, a partner and an opponent are present in each case, so the checks that look at
    // the party or the other side have someone to find; the setup removes or changes them.
    put(0, 0, kSmall, c.hp, c.hpmax, {});
    put(0, 1, kSmall, 100, 100);
    put(1, 0, kSmall, 100, 100);
    BtlMns_CopyDlvrToMns();
    BTLMNS* m = BtlMns_GetBtlMns(0, 0);
    for (size_t i = 0; i < c.feats.size(); ++i) m->info->feat.id[i] = static_cast<uint16_t>(c.feats[i]);
    // The setup comes after the copy, which would otherwise write over the levels it sets.
    c.setup(m, BtlMns_GetBtlMns(0, 1), BtlMns_GetBtlMns(1, 0));
    uint16_t ids[8] = {};
    bool flag = false;
    const int n = FeatBtl_CheckTurnInitAction(m, &flag, ids, 8);
    // The whole list is compared, so both the choice among related traits and the order of
    // collection count.
    EXPECT_EQ(std::vector<int>(ids, ids + n), c.ids) << c.name;
    // The flag is outside the battle entries. Left on, it would keep the traits of the following
    // cases from being collected.
    turnstate::setAllyOnly(false);
    Btl_Term();
  }
}

TEST_F(FeatBtlTurnStartTest, TheDodgeBitIsSpentOnce) {
  BTLMNS* m = enter(0, 0, 100, 100, {870});
  // Trait 870 needs bit 0x200 of the battle flags. The first call collects it and clears the bit,
  // so the second one finds nothing although the trait is still held.
  m->btl_flg = 0x200;
  uint16_t ids[8] = {};
  bool flag = false;
  ASSERT_EQ(FeatBtl_CheckTurnInitAction(m, &flag, ids, 8), 1);
  EXPECT_EQ(ids[0], 870);
  EXPECT_EQ(m->btl_flg & 0x200, 0);
  EXPECT_EQ(FeatBtl_CheckTurnInitAction(m, &flag, ids, 8), 0);
}

TEST_F(FeatBtlTest, TurnStartStopsDrawingWhenFull) {
  BTLMNSINFO& info = put(0, 0, kSmall, 100, 100);
  info.feat.id[0] = 290;
  info.feat.id[1] = 790;
  BtlMns_CopyDlvrToMns();
  // There is room for a single id. 790 is tried before 290 and fills it, so 290 is not rolled and
  // only one number is drawn.
  uint16_t ids[1] = {};
  bool flag = false;
  DrawLog log;
  EXPECT_EQ(FeatBtl_CheckTurnInitAction(BtlMns_GetBtlMns(0, 0), &flag, ids, 1), 1);
  EXPECT_EQ(ids[0], 790);
  EXPECT_EQ(log.bounds(), std::vector<int>{100});
}

TEST_F(FeatBtlTest, HighHpTraitGivesLowHpActionNextTurn) {
  BTLMNSINFO& info = put(0, 0, kSmall, 100, 100);
  info.feat.id[0] = 541;
  BtlMns_CopyDlvrToMns();
  BTLMNS* m = BtlMns_GetBtlMns(0, 0);
  uint16_t ids[8] = {};
  bool flag = false;
  ASSERT_EQ(FeatBtl_CheckTurnInitAction(m, &flag, ids, 8), 1);
  EXPECT_EQ(ids[0], 541);
  // Made after the first call, the log covers only the second one. That call gives 40, which the
  // monster does not hold, and draws nothing although 40 has a rate: the first call has already
  // settled it.
  DrawLog log;
  ASSERT_EQ(FeatBtl_CheckTurnInitAction(m, &flag, ids, 8), 1);
  EXPECT_EQ(ids[0], 40);
  EXPECT_TRUE(log.draws().empty());
}

TEST_F(FeatBtlTest, EquipmentRollsFollowTheLuckStatuses) {
  struct Case {
    std::vector<int> feats;
    int status;
    int result;  // status id added, -1 either
    std::vector<int> bounds;
  };
  // The luck statuses do not spare the draw here, unlike in FeatBtl_TypeRand: the number is drawn
  // and its outcome overruled. Under 65 both 341 and 342 are tried and fail, giving bounds 1600
  // and 800; under 64 the first one succeeds and 342 is not reached.
  const Case cases[] = {
      {{341, 342}, 65, 0, {1600, 800}},  // 341 first, 342 only after it failed
      {{341, 342}, 64, 8, {1600}},
      {{338}, 66, 2, {1600}},
      {{}, 64, 0, {}},  // nothing held, nothing drawn
      {{343}, 64, 51, {1600}},
      {{340}, 66, 40, {1600}},
      {{342}, 64, 8, {800}},
      {{338, 343, 340}, 65, 0, {1600, 1600, 1600}},
  };
  for (const Case& c : cases) {
    BTLMNSINFO& info = put(0, 0, kSmall, 10, 10);
    for (size_t i = 0; i < c.feats.size(); ++i) info.feat.id[i] = static_cast<uint16_t>(c.feats[i]);
    BtlMns_CopyDlvrToMns();
    BTLMNS* m = BtlMns_GetBtlMns(0, 0);
    m->sts.level[c.status] = 1;
    int level = 0;
    DrawLog log;
    EXPECT_EQ(Equip_StatusAtck(m, 100, &level), c.result);
    EXPECT_EQ(log.bounds(), c.bounds);
    if (c.result != 0) {
      // Statuses 2 and 8 are lowered by one level and the other ones are raised by one.
      EXPECT_EQ(level, c.result == 2 || c.result == 8 ? -1 : 1) << c.result;
    }
    // A second argument of 0 gives no status, even under a status that makes the rolls succeed.
    EXPECT_EQ(Equip_StatusAtck(m, 0, &level), 0);
  }
  // The tolerance of the status attack, and the tension burn.
  struct Toler {
    int trait, kind;
  };
  for (const Toler& t : {Toler{338, 28}, Toler{343, 21}, Toler{340, 0}}) {
    BtlDlvr_Init();
    EXPECT_EQ(Equip_GetStatusAtckToler(enter(0, 0, 10, 10, {t.trait})), t.kind) << t.trait;
  }
  BtlDlvr_Init();
  const BTLMNS* burner = enter(0, 0, 10, 10, {339});
  // 10 becomes 12, while 4 stays 4, as a fifth more would be 4.8 and the fraction is dropped.
  EXPECT_EQ(Equip_TensionBurn(burner, 10), 12);
  EXPECT_EQ(Equip_TensionBurn(burner, 4), 4);
}

TEST_F(FeatBtlTest, EquipmentInstantDeathAndStatusAttackChecks) {
  struct Death {
    std::vector<int> feats;
    int status;
    int rate;
    bool result;
    std::vector<int> bounds;
  };
  // 335 draws below 1600 and 336 below 800, and once 335 succeeds 336 is not tried. A rate of 0
  // ends the attack before a draw, even under status 64.
  const Death deaths[] = {
      {{335}, 65, 100, false, {1600}}, {{336}, 65, 100, false, {800}},  {{335, 336}, 64, 100, true, {1600}},
      {{336}, 64, 100, true, {800}},   {{}, 64, 100, false, {}},       {{335}, 64, 0, false, {}},
  };
  for (const Death& c : deaths) {
    BtlDlvr_Init();
    BTLMNSINFO& info = put(0, 0, kSmall, 10, 10);
    for (size_t i = 0; i < c.feats.size(); ++i) info.feat.id[i] = static_cast<uint16_t>(c.feats[i]);
    BtlMns_CopyDlvrToMns();
    BTLMNS* m = BtlMns_GetBtlMns(0, 0);
    m->sts.level[c.status] = 1;
    // The check only asks whether one of the traits is held, so it says yes even where the rate is
    // 0 or the luck is bad.
    EXPECT_EQ(Equip_CheckDeathAtck(m), !c.feats.empty()) << c.feats.size();
    DrawLog log;
    EXPECT_EQ(Equip_DeathAtck(m, c.rate), c.result) << c.feats.size() << " " << c.status << " " << c.rate;
    EXPECT_EQ(log.bounds(), c.bounds) << c.feats.size() << " " << c.status << " " << c.rate;
  }
  struct Check {
    int trait;       // the attacker's
    bool keeper;     // the target holds its tension (trait 864)
    bool flag20;     // the target's flag bit 0x20
    bool possible;
  };
  // Only 342 minds a target with trait 864: the attack is then impossible, unless the target also
  // has flag 0x20. The traits 338, 343 and 340 work against the same target without the flag.
  const Check checks[] = {{338, true, false, true},  {343, true, false, true},  {340, true, false, true},
                          {341, false, false, true}, {342, true, false, false}, {342, true, true, true},
                          {1, false, false, false}};
  for (const Check& c : checks) {
    BtlDlvr_Init();
    BTLMNS* a = enter(0, 0, 10, 10, {c.trait});
    BTLMNS* t = enter(1, 0, 10, 10, {c.keeper ? 864 : 1});
    t->btl_flg = static_cast<uint16_t>(c.flag20 ? 0x20 : 0);
    EXPECT_EQ(Equip_CheckStatusAtck(a, t), c.possible) << c.trait << " " << c.keeper << " " << c.flag20;
  }
}

TEST_F(FeatBtlTest, MiracleHealHalvesEachDamage) {
  BTLMNS* m = enter(0, 0, 10, 10, {337});
  const int damages[] = {5, 0, -3};
  // Half of 5 is 2 with the fraction dropped, and the entries 0 and -3 add nothing. A count of 0
  // or a monster without 337 gives 0.
  EXPECT_EQ(Equip_Miracle(m, damages, 3), 2);
  EXPECT_EQ(Equip_Miracle(m, damages, 0), 0);
  EXPECT_EQ(Equip_Miracle(enter(0, 0, 10, 10, {1}), damages, 3), 0);
}

TEST_F(FeatBtlTest, ItemNameStaysInItsBuffer) {
  // The byte starts as something other than 0, so the test can see that the terminator was
  // written. One byte has room for nothing else.
  unsigned char small[1] = {0x55};
  EXPECT_EQ(Equip_GetItemName(small, sizeof small, 5, 3), small);
  EXPECT_EQ(small[0], 0);
  EXPECT_EQ(Equip_GetItemName(nullptr, 0, 5, 3), nullptr);
}

TEST_F(FeatBtlTest, ActionsPerTurn) {
  struct Case {
    std::vector<int> feats;
    int status;
    int least;
    int most;
    std::vector<int> bounds;
  };
  // The later row wins; 120 can give none; status 53 adds one; 64 takes the most.
  const Case cases[] = {{{76, 200}, 0, 4, 4, {2, 1}}, {{120}, 0, 0, 4, {5}},  {{120}, 53, 1, 5, {5}},
                        {{77}, 64, 3, 3, {}},          {{1}, 0, 1, 1, {}}};
  for (const Case& c : cases) {
    BTLMNSINFO& info = put(0, 0, kSmall, 10, 10);
    for (size_t i = 0; i < c.feats.size(); ++i) info.feat.id[i] = static_cast<uint16_t>(c.feats[i]);
    BtlMns_CopyDlvrToMns();
    BTLMNS* m = BtlMns_GetBtlMns(0, 0);
    if (c.status != 0) m->sts.level[c.status] = 1;
    DrawLog log;
    const int n = FeatBtl_MultiAction(m);
    EXPECT_GE(n, c.least) << c.feats[0];
    EXPECT_LE(n, c.most) << c.feats[0];
    EXPECT_EQ(log.bounds(), c.bounds) << c.feats[0];
  }
  // Each row's least and most, taken by the luck statuses; status 53 adds one to either.
  struct Row {
    int trait, least, most;
  };
  const Row rows[] = {{76, 1, 2}, {4, 2, 2}, {77, 1, 3}, {120, 0, 4}, {119, 2, 3}, {282, 3, 3}, {199, 3, 4}, {200, 4, 4}};
  for (const Row& r : rows) {
    for (bool more : {false, true}) {
      // Status 64 takes the most of a row and 65 the least, so both ends are tested without
      // chance. For 119 under 65 with status 53 that is 2 + 1 = 3.
      for (int luck : {64, 65}) {
        BTLMNSINFO& info = put(0, 0, kSmall, 10, 10);
        info.feat.id[0] = static_cast<uint16_t>(r.trait);
        BtlMns_CopyDlvrToMns();
        BTLMNS* m = BtlMns_GetBtlMns(0, 0);
        m->sts.level[luck] = 1;
        if (more) m->sts.level[53] = 1;
        EXPECT_EQ(FeatBtl_MultiAction(m), (luck == 64 ? r.most : r.least) + (more ? 1 : 0)) << r.trait << " " << luck;
      }
    }
  }
}

// The turn traits of cowardice act only on their turns: 574 and 74 on even turn counts, 575 and 75
// on odd ones (rate 100 here).
TEST_F(FeatBtlTest, CowardiceFollowsTheTurnCount) {
  struct Case {
    int trait;
    bool even;  // the turn it acts on
  };
  for (const Case& c : {Case{574, true}, Case{575, false}, Case{74, true}, Case{75, false}}) {
    Btl_Init();
    Btl_Main();
    for (int turn = 0; turn < 2; ++turn) {
      BtlDlvr_Init();
      BTLMNS* m = enter(0, 0, 10, 10, {c.trait});
      uint16_t t = 0;
      // The count is 0 in the first pass, which is an even turn, and 1 in the second. With a rate
      // of 100 only the parity can decide.
      const bool acts = (turn % 2 == 0) == c.even;
      EXPECT_EQ(FeatBtl_Coward(m, &t), acts) << c.trait << " turn " << turn;
      // When the trait rests, the output keeps the 0 it was given.
      EXPECT_EQ(t, acts ? c.trait : 0) << c.trait << " turn " << turn;
      // The count moves on at the end of the pass, so the monster is entered again for each turn
      // within the same battle.
      Btl_IncTurnCnt();
    }
    Btl_Term();
  }
}

// A turn that only one side plays (a pre-emptive strike, a lost turn) has no cowards.
TEST_F(FeatBtlTest, CowardiceRestsInOneSidedTurns) {
  BTLMNS* m = enter(0, 0, 10, 10, {539});
  uint16_t t = 0;
  // Shows first that 539 acts in a normal turn, so the refusals below can only come from the
  // one-sided turns.
  EXPECT_TRUE(FeatBtl_Coward(m, &t));
  EXPECT_EQ(t, 539);
  turnstate::setAllyOnly(true);
  t = 0;
  EXPECT_FALSE(FeatBtl_Coward(m, &t));
  EXPECT_EQ(t, 0);
  turnstate::setAllyOnly(false);
  // The enemy-only turn is set directly in the battle's state. It has to be cleared again, and the
  // last call shows that nothing of it remains.
  BtlMainDetail::state().enmyOnlyPreAtck = 1;
  EXPECT_FALSE(FeatBtl_Coward(m, &t));
  BtlMainDetail::state().enmyOnlyPreAtck = 0;
  EXPECT_TRUE(FeatBtl_Coward(m, &t));
}

TEST_F(FeatBtlTest, StatusesFromTraitsAtBattleStart) {
  struct Case {
    int trait;
    int status;
    int turn;  // 0: drawn
  };
  // 44 and 45 hold their barrier for the battle; 55 and 56 (rate 100) rouse for drawn turns.
  const Case cases[] = {{44, 24, 254}, {544, 24, 254}, {45, 31, 254}, {545, 31, 254}, {55, 10, 0}, {56, 11, 0}};
  for (const Case& c : cases) {
    BtlDlvr_Init();
    BTLMNS* m = enter(0, 0, 10, 10, {c.trait});
    EXPECT_TRUE(FeatBtl_StatusStart(m)) << c.trait;
    // All four statuses are looked at, so a trait that gives a second one beside its own fails as
    // well.
    for (int id : {24, 31, 10, 11}) EXPECT_EQ(m->sts.level[id] != 0, id == c.status) << c.trait << " status " << id;
    if (c.turn != 0) {
      // A signed byte would show 254 as -2, so the turn is compared as an unsigned one.
      EXPECT_EQ(static_cast<uint8_t>(m->sts.turn[c.status]), c.turn) << c.trait;
    } else {
      // The length is drawn, so only its lower limit of one turn can be tested.
      EXPECT_GE(m->sts.turn[c.status], 1) << c.trait;
    }
  }
  BtlDlvr_Init();
  EXPECT_FALSE(FeatBtl_StatusStart(enter(0, 0, 10, 10, {57})));
}

TEST_F(FeatBtlTest, PrizeAndDropBonuses) {
  FEAT feat{};
  feat.id[0] = 52;
  feat.id[1] = 552;
  feat.id[2] = 346;
  EXPECT_EQ(FeatBtl_PrizeExp(&feat, 100), 10 + 20 + 30);
  // The list is emptied so that the experience traits do not stay beside the gold ones.
  feat = FEAT{};
  feat.id[0] = 553;
  EXPECT_EQ(FeatBtl_PrizeGold(&feat, 100), 40);
  feat.id[1] = 53;
  feat.id[2] = 347;
  EXPECT_EQ(FeatBtl_PrizeGold(&feat, 100), 40 + 20 + 10);
  feat = FEAT{};
  feat.id[0] = 554;
  // Each row holds the rank, the result of the normal form and that of the special one. They take
  // off 1 and 2 but do not go below 1, so 6 gives 5 and 4 while 2 gives 1 and 1. A rank of 7 is
  // left as it is.
  const int ranks[][3] = {{1, 1, 1}, {2, 1, 1}, {3, 2, 1}, {6, 5, 4}, {7, 7, 7}};
  for (const auto& r : ranks) {
    EXPECT_EQ(FeatBtl_ItemDropUp(&feat, r[0]), r[1]) << r[0];
    EXPECT_EQ(FeatBtl_ItemDropUp_SP(&feat, r[0]), r[2]) << r[0];
  }
}

TEST_F(FeatBtlTest, RandomFeatSwitchReturnsTheOldValue) {
  EXPECT_TRUE(FeatBtl_GetUseRandomFeat());
  // The calls build on one another: the first returns the true it found and leaves false, and the
  // next returns that false and brings back true for the other tests.
  EXPECT_TRUE(FeatBtl_UseRandomFeat(false));
  EXPECT_FALSE(FeatBtl_UseRandomFeat(true));
  EXPECT_TRUE(FeatBtl_GetUseRandomFeat());
}

// A suite is named after its fixture class, so the rule tests get a class of their own that adds
// nothing to TraitTest.
class FeatBtlRuleTest : public TraitTest {};

TEST_F(FeatBtlRuleTest, OrderKeyByFieldAttribute) {
  struct Case {
    std::vector<int> feats;
    uint32_t fld;
    int expected;
    std::vector<int> bounds;  // a drawn key is the number drawn
  };
  // Attribute 0x2 swaps the amounts of 8 and 9 but not their directions: 8 takes off 20000 where
  // it took 40000, and 9 adds 40000 where it added 20000, so {9, 9} adds 80000. Under 0x20 without
  // 264 the base of 500 is dropped and a number below 100 becomes the key.
  const Case cases[] = {
      {{}, 0, 500, {}},
      {{8}, 0, 500 - 40000, {}},
      {{8}, 0x2, 500 - 20000, {}},
      {{9, 284}, 0, 500 + 20000 + 60000, {}},
      {{9, 9}, 0x2, 500 + 80000, {}},
      // Under 0x20 only 264 counts; it moves the other way in the reversed order.
      {{264, 8}, 0x20, 500 + 20000, {}},
      {{264}, 0x22, 500 - 20000, {}},
      {{8, 9, 284}, 0x20, 0, {100}},
      {{}, 0x20, 0, {100}},
  };
  for (const Case& c : cases) {
    FEAT feat{};
    for (size_t i = 0; i < c.feats.size(); ++i) feat.id[i] = static_cast<uint16_t>(c.feats[i]);
    // The attribute belongs to the field and stays set, so each case writes its own, including 0.
    turnstate::setFldAttr(static_cast<unsigned short>(c.fld));
    DrawLog log;
    const int key = FeatBtl_Order(&feat, 500);
    EXPECT_EQ(log.bounds(), c.bounds) << c.fld;
    EXPECT_EQ(key, c.bounds.empty() ? c.expected : log.draws()[0].result) << c.fld;
  }
}

TEST_F(FeatBtlRuleTest, DemonRuleOnlyForThePlainAttack) {
  struct Case {
    std::vector<int> feats;
    int status;
    int action;
    int result;  // 1, 0, -1 the coin decides
    std::vector<int> bounds;
  };
  // Trait 46 tosses a coin that 64 and 65 decide without a draw. 546 succeeds without a coin, and
  // beside 46 it still does so under 65. With action 1 neither of them counts.
  const Case cases[] = {
      {{46}, 0, 0, -1, {2}},      {{46}, 64, 0, 1, {}},       {{46}, 65, 0, 0, {}}, {{46, 546}, 65, 0, 1, {}},
      {{546}, 0, 0, 1, {}},       {{46, 546}, 0, 1, 0, {}},   {{1}, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    BTLMNS* m = enter(0, 0, 10, 10, std::initializer_list<int>{});
    for (size_t i = 0; i < c.feats.size(); ++i) m->info->feat.id[i] = static_cast<uint16_t>(c.feats[i]);
    if (c.status != 0) m->sts.level[c.status] = 1;
    // Whether the rule applies depends on the trait and the plain attack alone, not on the luck
    // status.
    EXPECT_EQ(FeatBtl_CheckMajin(m, c.action), c.feats[0] != 1 && c.action == 0);
    DrawLog log;
    const bool crit = FeatBtl_Majin(m, c.action);
    EXPECT_EQ(log.bounds(), c.bounds) << c.feats[0] << " " << c.status;
    // Where the coin decides, a drawn 0 is the success.
    EXPECT_EQ(crit, c.result >= 0 ? c.result == 1 : log.draws()[0].result == 0) << c.feats[0] << " " << c.status;
  }
}

TEST_F(FeatBtlRuleTest, RegenerationAndMpLoss) {
  struct Case {
    std::vector<int> feats;
    int max;
    int least;
    int most;
    int draws;
  };
  // The special form raises the cap; each held trait draws its own 90..100.
  const Case hp[] = {{{514}, 10000, 300, 300, 1}, {{14}, 1000, 45, 50, 1}, {{14}, 10000, 200, 200, 1},
                     {{514, 14}, 1000, 90, 100, 2}, {{1}, 10000, 0, 0, 0}};
  for (const Case& c : hp) {
    FEAT feat{};
    for (size_t i = 0; i < c.feats.size(); ++i) feat.id[i] = static_cast<uint16_t>(c.feats[i]);
    DrawLog log;
    const int v = FeatBtl_Regene(&feat, c.max);
    EXPECT_GE(v, c.least) << c.feats[0] << " " << c.max;
    EXPECT_LE(v, c.most) << c.feats[0] << " " << c.max;
    // The bound of 11 covers the eleven values from 90 to 100, once for each held trait.
    EXPECT_EQ(log.bounds(), std::vector<int>(static_cast<size_t>(c.draws), 11));
  }
  FEAT mp{};
  mp.id[0] = 15;
  EXPECT_EQ(FeatBtl_MpRegene(&mp, 9999), 100);
  mp.id[1] = 515;
  EXPECT_EQ(FeatBtl_MpRegene(&mp, 9999), 150);

  struct Down {
    int trait;
    int status;
    int least;
    int most;
  };
  // With 1000 as the maximum 58 takes 135 to 150, which is 15 percent times 90..100 percent.
  // Status 73 stops the loss, and status 74 gives none to a monster without the trait.
  const Down downs[] = {{58, 0, 135, 150}, {558, 74, 200, 200}, {58, 73, 0, 0}, {1, 74, 0, 0}};
  for (const Down& c : downs) {
    BTLMNSINFO& info = put(0, 0, kSmall, 10, 10, {c.trait});
    // The MP values go into the hand-over slot, so they have to be set before the copy.
    info.prm.mpmax = 1000;
    info.prm.mp = 1000;
    BtlMns_CopyDlvrToMns();
    BTLMNS* m = BtlMns_GetBtlMns(0, 0);
    if (c.status != 0) m->sts.level[c.status] = 1;
    const int v = FeatBtl_MpDown(m);
    EXPECT_GE(v, c.least) << c.trait;
    EXPECT_LE(v, c.most) << c.trait;
  }
}

TEST_F(FeatBtlRuleTest, WildEnemyKeepsOneBattleStartMark) {
  // 790 has a rate of 0 and its mark 990 one of 100. As 990 still appears, the rate that is rolled
  // is that of the mark.
  setRates({{542, 100, false}, {42, 100, false}, {990, 100, false}, {790, 0, false}});
  struct Case {
    int side;
    int btlType;
    int marks;
    std::vector<int> bounds;
  };
  // The three bounds of 100 are the rolls of the traits. A fourth draw, below 3, comes only for
  // the enemy side in battle type 0 and picks the one mark that stays.
  const Case cases[] = {{1, 0, 1, {100, 100, 100, 3}}, {1, 2, 3, {100, 100, 100}}, {0, 0, 3, {100, 100, 100}}};
  for (const Case& c : cases) {
    Btl_SetBtlType(c.btlType);
    BTLMNS* m = enter(c.side, 0, 10, 10, {790, 42, 542});
    DrawLog log;
    EXPECT_TRUE(FeatBtl_StartAction(m));
    EXPECT_EQ(log.bounds(), c.bounds) << c.side << " " << c.btlType;
    int marks = 0;
    for (int t : {542, 42, 990}) marks += BtlMns_IsActFeat(m, t) ? 1 : 0;
    EXPECT_EQ(marks, c.marks) << c.side << " " << c.btlType;
    // 790 acts through its mark 990.
    EXPECT_FALSE(BtlMns_IsActFeat(m, 790));
  }
  // The pick indexes the traits in their fixed order, 542 before 42, whatever the list's order.
  for (int pick = 0; pick < 2; ++pick) {
    unsigned seed = 1;
    // Looks for a seed whose third number is the wanted pick. The two numbers before it go to the
    // rolls of the two traits.
    for (;; ++seed) {
      SynRnd_SetRandSeed(seed);
      SynRnd_GetRand(100);
      SynRnd_GetRand(100);
      if (SynRnd_GetRand(2) == pick) break;
    }
    Btl_SetBtlType(0);
    BTLMNS* m = enter(1, 0, 10, 10, {42, 542});
    SynRnd_SetRandSeed(seed);
    EXPECT_TRUE(FeatBtl_StartAction(m));
    EXPECT_EQ(BtlMns_IsActFeat(m, 542), pick == 0) << pick;
    EXPECT_EQ(BtlMns_IsActFeat(m, 42), pick == 1) << pick;
  }
  // Battle type 0 is set once more for the last check, in which a monster that does not exist
  // starts nothing.
  Btl_SetBtlType(0);
  BTLMNS* asleep = enter(0, 0, 10, 10, {542});
  asleep->exist = 0;
  EXPECT_FALSE(FeatBtl_StartAction(asleep));
}

TEST_F(FeatBtlRuleTest, OutOfControlStatusFollowsBrokenTolerance) {
  // Wild type 9: grade 0 always, 1 half the time, 2 never. 104 on the target answers.
  setTolDefs({{9, {100, 50, 0, 0, 0, 0, 0, 0}}, {12, {0, 0, 0, 0, 0, 0, 0, 0}}});
  struct Case {
    std::vector<int> feats;  // the attacker's
    int grade;               // the target's tolerance of kind 13
    int luck;                // the attacker's luck status, 0 none
    bool iron;
    int added;  // 1 status 6 added, 0 not, -1 the roll decides
    bool drawn;
  };
  // Grade 2 has a chance of 0, so {34} fails without a draw. With 102 the grade falls by 2 to 0,
  // whose chance of 100 is still drawn. Grade 1 has 50, which statuses 64 and 65 decide without a
  // draw. Status 30 on the target stops the attack even when the tolerance is broken.
  const Case cases[] = {
      {{34}, 2, 0, false, 0, false},       {{34, 102}, 2, 0, false, 1, true},  {{34}, 1, 65, false, 0, false},
      {{34}, 1, 64, false, 1, false},      {{34}, 1, 0, false, -1, true},      {{34, 102}, 2, 0, true, 0, false},
  };
  for (const Case& c : cases) {
    BTLMNS* a = enter(0, 0, 10, 10, std::initializer_list<int>{});
    for (size_t i = 0; i < c.feats.size(); ++i) a->info->feat.id[i] = static_cast<uint16_t>(c.feats[i]);
    BTLMNS* t = enter(1, 0, 10, 10, {104});
    if (c.luck != 0) a->sts.level[c.luck] = 1;
    // The grade is written after entering, since putting the monster in again would replace it.
    setToler(t, 13, c.grade);
    if (c.iron) t->sts.level[30] = 1;
    DrawLog log;
    const int r = FeatBtl_MadAttack(a, t, 0);
    // The chance is the first draw; an added status draws its turns after it.
    const bool drawn = !log.draws().empty() && log.draws()[0].bound == 100;
    EXPECT_EQ(drawn, c.drawn) << c.feats.size() << " " << c.grade;
    const bool added = c.added >= 0 ? c.added == 1 : log.draws()[0].result < 50;
    EXPECT_EQ(r != 0, added) << c.feats.size() << " " << c.grade;
    EXPECT_EQ(t->sts.level[6] != 0, added);
    EXPECT_EQ(BtlMns_IsActFeat(t, 104), added);
    // The same pair with action 1 gives 0, so the rule is tied to the plain attack.
    EXPECT_EQ(FeatBtl_MadAttack(a, t, 1), 0);
  }
  // Each trait's status meets the tolerance of its own kind: grade 0 there (always), 2 elsewhere (never).
  struct Row {
    int trait;
    int kind;
    int status;
  };
  const Row rows[] = {{34, 13, 6},  {193, 14, 69}, {192, 15, 14}, {33, 17, 9},  {36, 18, 10},  {35, 16, 11},
                      {534, 13, 6}, {693, 14, 69}, {692, 15, 14}, {533, 17, 9}, {536, 18, 10}, {535, 16, 11}};
  for (const Row& r : rows) {
    BTLMNS* a = enter(0, 0, 10, 10, {r.trait});
    BTLMNS* t = enter(1, 0, 10, 10);
    // Only the row's own kind can let the status through. A trait that read the tolerance of
    // another kind would meet grade 2 and add nothing.
    for (int kind = 13; kind <= 18; ++kind) setToler(t, kind, kind == r.kind ? 0 : 2);
    EXPECT_NE(FeatBtl_MadAttack(a, t, 0), 0) << r.trait;
    for (int id : {6, 69, 14, 9, 10, 11}) EXPECT_EQ(t->sts.level[id] != 0, id == r.status) << r.trait << " status " << id;
  }
  FEAT feat{};
  feat.id[0] = 752;
  EXPECT_TRUE(FeatBtl_CheckMadAtck(&feat));
  // Without a monster the correction is 1, which changes nothing in a product.
  EXPECT_EQ(FeatBtl_GetMadAttackRateCorrect(nullptr), 1);
}

TEST_F(FeatBtlRuleTest, DeathAndFollowUpByTolerance) {
  // Only type 9 and type 13 give a chance, and only at grade 0. Type 12 stays at 0 throughout, so
  // it can be told from type 9 by the result.
  setTolDefs({{9, {100, 0, 0, 0, 0, 0, 0, 0}}, {12, {0, 0, 0, 0, 0, 0, 0, 0}}, {13, {100, 0, 0, 0, 0, 0, 0, 0}}});
  BTLMNS* a = enter(1, 0, 10, 10, {569, 752});
  BTLMNS* ally = enter(0, 0, 10, 10);
  BTLMNS* hunter = enter(0, 1, 10, 10, {69});
  BTLMNS* wild = enter(1, 1, 10, 10);
  // Against the allies type 12 applies, which gives nothing here.
  DrawLog log;
  EXPECT_FALSE(FeatBtl_DeathAtck(a, ally, 0));
  EXPECT_TRUE(log.draws().empty());
  EXPECT_TRUE(FeatBtl_DeathAtck(hunter, wild, 0));
  // The log has been open since before the first attack, so this also shows that the refused one
  // drew nothing.
  EXPECT_EQ(log.bounds(), std::vector<int>{100});
  EXPECT_FALSE(BtlMns_IsActFeat(hunter, 569));
  EXPECT_FALSE(FeatBtl_DeathAtck(hunter, wild, 5));
  // In battle type 2 the attack that just succeeded is refused. The type is set back at once
  // because the calls below need type 0.
  Btl_SetBtlType(2);
  EXPECT_FALSE(FeatBtl_DeathAtck(hunter, wild, 0));
  Btl_SetBtlType(0);
  a->info->feat.id[0] = 569;
  EXPECT_TRUE(FeatBtl_DeathAtck(a, wild, 0));
  EXPECT_TRUE(BtlMns_IsActFeat(a, 569));
  int skill = 0;
  EXPECT_TRUE(FeatBtl_IsToraAttack(a, ally, 0, &skill));
  EXPECT_EQ(skill, 256);
  // Kind 20 is the tolerance that counts here: grade 1 has a chance of 0 under type 13, so the
  // follow-up that just succeeded now fails.
  setToler(ally, 20, 1);
  EXPECT_FALSE(FeatBtl_IsToraAttack(a, ally, 0, &skill));
  EXPECT_TRUE(FeatBtl_IsToraAttack(&a->info->feat, 0));
  EXPECT_FALSE(FeatBtl_IsToraAttack(&a->info->feat, 1));
  for (int t : {68, 568, 252, 752}) {
    BTLMNS* follower = enter(1, 2, 10, 10, {t});
    // The skill is cleared for each trait, so a number left by the one before cannot pass as a
    // result.
    skill = 0;
    EXPECT_TRUE(FeatBtl_IsToraAttack(follower, wild, 0, &skill)) << t;
    EXPECT_EQ(skill, t == 68 || t == 568 ? 78 : 256) << t;
  }
}

TEST_F(FeatBtlRuleTest, RevivalDisplayReadsTheSidesMarks) {
  BTLMNS* m = enter(0, 1, 10, 10);
  enter(1, 0, 10, 10);
  EXPECT_FALSE(FeatBtl_IsDisplayKiai(0));
  // One marked monster is enough for its side, even in slot 1, and the other side must not see the
  // mark.
  BtlMns_SetActFeat(m, 984);
  EXPECT_TRUE(FeatBtl_IsDisplayKiai(0));
  EXPECT_FALSE(FeatBtl_IsDisplayKiai(1));
}

}  // namespace
