// Combos: who joins, when one starts and ends, and the staging around them.
#include "Battle/BtlCombo.h"

#include <gtest/gtest.h>

#include "BtlSeqFixture.h"
#include "Battle/Action.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlFin.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlItem.h"
#include "Battle/BtlSct.h"
#include "GameData/SynRnd.h"
#include "GameData/SynGameCounter.h"
#include "romgen/ActTblWriter.h"

namespace {

constexpr int kChain = 60;    // an attack that may combo
constexpr int kSolo = 61;     // one that may not (whole own side)

class BtlComboTest : public BtlSeqTest {
protected:
  void SetUp() override {
    BtlSeqTest::SetUp();
    romgen::ActTblWriter acts;
    romgen::ActRow chain;
    chain.actClass = 1;
    chain.range = 1;
    chain.effectKind = 1;
    acts.set(kChain, chain);
    // Differs from kChain in its range alone, so a refusal of kSolo can be put down to the range.
    romgen::ActRow solo = chain;
    solo.range = 0;
    acts.set(kSolo, solo);
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
    BtlCombo_InitStaticVariable();
    Btl_SetBtlType(1);
    Btl_SetQuickLevel(static_cast<int8_t>(0));
  }

  // Quick level, item and combo state are globals that outlive the test object, so a value left by
  // one test would change when the next one's combos start or how long they wait.
  void TearDown() override {
    Btl_SetQuickLevel(static_cast<int8_t>(0));
    BtlItem_SetInfo(BTLITEM_INFO{});
    BtlMainDetail::state().combo = 0;
    BtlSeqTest::TearDown();
  }

  // Two allies and one enemy acting in the order of their agility; all chose kChain.
  void lineUp(int ally0 = 900, int ally1 = 150, int enemy = 40, int level = 10) {
    BTLMNSINFO* infos[] = {&put(0, 0, kSmall, 100, 500), &put(0, 1, kSmall, 100, 500), &put(1, 0, kSmall, 500, 500)};
    const int quick[] = {ally0, ally1, enemy};
    for (int i = 0; i < 3; ++i) {
      infos[i]->prm.quick = static_cast<int16_t>(quick[i]);
      infos[i]->prm.level = static_cast<uint8_t>(level);
    }
    // The agility and level have to be in the infos before this copy; later changes, such as a
    // test's HP of 1, go straight to the BTLMNS.
    BtlMns_CopyDlvrToMns();
    for (int slot = 0; slot < 2; ++slot) {
      BtlAI_SetBtlAiAllyTbl(slot, kChain, 1, 0);
      BtlAI_GetActorAction(0, slot)->fixed = 1;
    }
    BtlAI_SetBtlAiEnmyTbl(0, kChain, 0, 0, 1);
    // Sorts the actors by agility and returns their number. The defaults 900, 150 and 40 give ally
    // 0, ally 1, enemy; an enemy at 400 lands between the allies.
    ASSERT_EQ(BtlAI_MakePrioTbl(2, 1), 3);
    a = BtlMns_GetBtlMns(0, 0);
    int side = -1, slot = -1;
    BtlAI_GetActorFromPrio(0, &side, &slot);
    ASSERT_EQ(BtlMns_GetBtlMns(side, slot), a) << "the first ally acts first";
    BtlMainDetail::state().actor = a;
    // Tests line up again for each case, so the combo state and member flags of the case before
    // must go.
    BtlMainDetail::state().combo = 0;
    BtlMns_SetComboFlagAll(false);
  }

  // Counts over both sides and all four slots, so a flag set on the wrong side shows up too.
  static int members() {
    int n = 0;
    for (int side = 0; side < 2; ++side) {
      for (int slot = 0; slot < 4; ++slot) n += BtlMns_GetCombo(BtlMns_GetBtlMns(side, slot)) ? 1 : 0;
    }
    return n;
  }

  // Runs a sequence to its end; its frames.
  static int run(int (*main)()) {
    for (int frame = 1; frame <= 500; ++frame) {
      if (main() != 0) return frame;
    }
    ADD_FAILURE() << "the sequence never ended";
    return 500;
  }
};

TEST_F(BtlComboTest, WhichActionsMayJoin) {
  struct Case {
    unsigned cls, range, effect;
    unsigned attr2;
    int oneAct;
    bool joins;
  };
  // The first row is the base that joins, and each refused row changes one of its fields, so a
  // failure points at that field. The other two joining rows show that classes 5 and 6, range 4
  // and effect kinds 4 and 9 pass as well.
  const Case cases[] = {
      {1, 1, 1, 0, 0, true},     {0, 1, 1, 0, 0, false},     {7, 1, 1, 0, 0, false},  {1, 0, 1, 0, 0, false},
      {1, 2, 1, 0, 0, false},    {1, 1, 0, 0, 0, false},     {1, 1, 10, 0, 0, false}, {1, 1, 1, 0x200, 0, false},
      {1, 1, 1, 0, 1, false},    {6, 4, 4, 0, 0, true},
      {2, 1, 1, 0, 0, false},    {3, 1, 1, 0, 0, false},     {4, 1, 1, 0, 0, false},  {1, 3, 1, 0, 0, false},
      {1, 1, 2, 0, 0, false},    {1, 1, 3, 0, 0, false},     {1, 1, 8, 0, 0, false},  {5, 1, 9, 0, 0, true},
  };
  romgen::ActTblWriter acts;
  for (int i = 0; i < static_cast<int>(sizeof(cases) / sizeof(cases[0])); ++i) {
    romgen::ActRow r;
    r.actClass = cases[i].cls;
    r.range = cases[i].range;
    r.effectKind = cases[i].effect;
    r.attr2 = cases[i].attr2;
    r.oneAct = cases[i].oneAct;
    acts.set(100 + i, r);
  }
  m_files.write("ActTbl.bin", acts.bytes());
  ASSERT_EQ(Action_ReadActTbl(), 1);
  for (int i = 0; i < static_cast<int>(sizeof(cases) / sizeof(cases[0])); ++i) {
    EXPECT_EQ(BtlCombo_CheckComboAct(100 + i), cases[i].joins) << i;
  }
  // Action 100 has just been accepted above, so the refusal comes from the retry alone.
  BtlMainDetail::state().retry = 1;
  EXPECT_FALSE(BtlCombo_CheckComboAct(100)) << "a reserved retry";
  BtlMainDetail::state().retry = 0;
}

TEST_F(BtlComboTest, StartNeedsTwoMembersOfOneSideInARow) {
  struct Case {
    const char* name;
    int enemyQuick;
    bool status55;
    bool item;
    int ally1Act;
    bool starts;
    int members;
  };
  const Case cases[] = {
      {"level 10 never by the roll", 40, false, false, kChain, false, 0},
      {"status 55 always tries", 40, true, false, kChain, true, 2},
      {"one member never combos", 40, true, false, kSolo, false, 0},
      {"a pending item blocks it", 40, true, true, kChain, false, 0},
      {"an enemy between them stops the walk", 400, true, false, kChain, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lineUp(900, 150, c.enemyQuick);
    // Changed after the order is built, so ally 1 keeps its place and just its action differs.
    BtlAI_GetActorAction(0, 1)->act_no = static_cast<uint16_t>(c.ally1Act);
    // Goes to the first actor, whose turn opens the combo; it takes the roll out of the result,
    // leaving the members, the item and the order to decide.
    if (c.status55) a->sts.level[55] = 1;
    BTLITEM_INFO item{};
    item.item = c.item ? 1 : 0;
    BtlItem_SetInfo(item);
    EXPECT_EQ(BtlCombo_CheckStart(0, 3), c.starts);
    // A refused start must leave no flags behind, hence 0 members in those rows.
    EXPECT_EQ(members(), c.members);
  }
}

// The order is ally 0, ally 1, enemy 0. A combo ends after an actor with no action left and
// no later member, or at once when a side is wiped out.
TEST_F(BtlComboTest, TheComboEndsAfterItsLastMemberOrAWipeOut) {
  struct Case {
    const char* name;
    bool running;
    int position;  // of the actor that just acted
    int actsLeft;  // the actor's actions still to come this turn
    bool enemyGone;
    bool ends;
  };
  // The last row has two reasons to go on, a later member and an action left, and the wipe-out
  // still ends the combo.
  const Case cases[] = {
      {"no combo", false, 1, 0, false, false},
      {"a later member", true, 0, 0, false, false},
      {"the actor acts again", true, 1, 1, false, false},
      {"the last member", true, 1, 0, false, true},
      {"a wiped-out side", true, 0, 1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lineUp();
    BtlMns_SetCombo(BtlMns_GetBtlMns(0, 0), true);
    BtlMns_SetCombo(BtlMns_GetBtlMns(0, 1), true);
    BtlMainDetail::state().combo = c.running ? 1 : 0;
    // The actions left are the actor's total less those done: with actsLeft 1 the total is 2 and
    // one is done.
    turnstate::setMnsActCnt(1 + c.actsLeft);
    turnstate::setActCnt(1);
    if (c.enemyGone) {
      BtlMns_GetBtlMns(1, 0)->prm.hp = 0;
      BtlMns_GetBtlMns(1, 0)->prm.death = 1;
    }
    EXPECT_EQ(BtlCombo_CheckEnd(c.position, 3), c.ends);
  }
  BtlMainDetail::state().combo = 0;
  turnstate::setMnsActCnt(1);
}

TEST_F(BtlComboTest, TheRollThresholdIsSinglePrecision) {
  // Level 50, 1 HP of 500: T = 499 * (25 * 40 / 100) / 500 = 9.98, so rolls 1 to 9 start it.
  int started = 0, refused = 0;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    lineUp(900, 150, 40, 50);
    a->prm.hp = 1;
    // The product wraps at 32 bits, which spreads the small consecutive seeds over the whole range
    // while each run stays repeatable.
    SynRnd_SetRandSeed(seed * 2654435761u);
    DrawLog log;
    const bool starts = BtlCombo_CheckStart(0, 3);
    ASSERT_FALSE(log.draws().empty());
    ASSERT_EQ(log.draws()[0].bound, 100);
    // The draw gives 0 to 99, so the roll is 1 to 100. Against 9.98 a roll of 9 starts the combo
    // and 10 does not.
    const int r = log.draws()[0].result + 1;
    EXPECT_EQ(starts, r <= 9) << r;
    (starts ? started : refused) += 1;
  }
  // Without a refused roll the loop would not have tested the upper side of the threshold.
  EXPECT_GT(refused, 0);
  // Against a tamer F is 50: T = 19.96.
  Btl_SetBtlType(2);
  for (unsigned seed = 1; seed <= 40; ++seed) {
    lineUp(900, 150, 40, 50);
    a->prm.hp = 1;
    SynRnd_SetRandSeed(seed * 2654435761u);
    DrawLog log;
    const bool starts = BtlCombo_CheckStart(0, 3);
    // The threshold of 19.96 lets a roll of 19 through and stops 20.
    EXPECT_EQ(starts, log.draws()[0].result + 1 <= 19);
  }
  // Two enemies acting first in a wild battle: F is 10, T = 499 * (10 * 40 / 100) / 500 = 3.992.
  Btl_SetBtlType(1);
  bool sawIn = false, sawOut = false;
  // A roll of 1 to 3 comes up about 3 times in 100, so seeds are tried until one such roll and one
  // of 4 to 7 have been seen.
  for (unsigned seed = 1; seed <= 400 && !(sawIn && sawOut); ++seed) {
    BTLMNSINFO* infos[] = {&put(0, 0, kSmall, 500, 500), &put(1, 0, kSmall, 100, 500), &put(1, 1, kSmall, 100, 500)};
    // The ally at 40 acts last, which leaves the two enemies next to each other at the head of the
    // order.
    const int quick[] = {40, 900, 800};
    for (int i = 0; i < 3; ++i) {
      infos[i]->prm.quick = static_cast<int16_t>(quick[i]);
      infos[i]->prm.level = 50;
    }
    BtlMns_CopyDlvrToMns();
    BtlAI_SetBtlAiAllyTbl(0, kChain, 1, 0);
    BtlAI_GetActorAction(0, 0)->fixed = 1;
    for (int slot = 0; slot < 2; ++slot) BtlAI_SetBtlAiEnmyTbl(slot, kChain, 0, 0, 1);
    ASSERT_EQ(BtlAI_MakePrioTbl(1, 2), 3);
    BTLMNS* enemy = BtlMns_GetBtlMns(1, 0);
    enemy->prm.hp = 1;
    BtlMainDetail::state().actor = enemy;
    BtlMainDetail::state().combo = 0;
    BtlMns_SetComboFlagAll(false);
    SynRnd_SetRandSeed(seed * 2654435761u);
    DrawLog log;
    const bool starts = BtlCombo_CheckStart(0, 3);
    ASSERT_FALSE(log.draws().empty());
    const int r = log.draws()[0].result + 1;
    EXPECT_EQ(starts, r <= 3) << r;
    sawIn = sawIn || r <= 3;
    sawOut = sawOut || (r > 3 && r <= 7);
  }
  EXPECT_TRUE(sawIn && sawOut);
}

TEST_F(BtlComboTest, TheEndRecordsTheComboOnlyWithNoEnemyAlive) {
  for (bool enemyAlive : {true, false}) {
    SCOPED_TRACE(enemyAlive);
    // Clears what the previous pass recorded, so each pass reads its own result.
    BtlFin_InitStaticVariable();
    lineUp();
    if (!enemyAlive) {
      BTLMNS* e = BtlMns_GetBtlMns(1, 0);
      e->prm.hp = 0;
      e->prm.death = 1;
    }
    // The end sequence runs here without a start before it; the two passes differ just in whether
    // the enemy lives.
    BtlCombo_EndInit();
    run(BtlCombo_EndMain);
    EXPECT_EQ(BtlFin_GetComboEnd(), !enemyAlive);
    EXPECT_EQ(BtlComboView::brightness(), 31);
    EXPECT_FALSE(BtlMns_GetCombo(a)) << "every flag cleared";
  }
}

TEST_F(BtlComboTest, DimmingAndBrighteningIgnoreTheTempoTheWaitDoesNot) {
  // Indexed by quick level, so the entry for level 1 stays unused.
  int start[3] = {}, end[3] = {};
  for (int quick : {0, 2}) {
    lineUp();
    // Level 10 would not start by the roll, so the status makes the start certain.
    a->sts.level[55] = 1;
    ASSERT_TRUE(BtlCombo_CheckStart(0, 3));
    // Set before StartInit because the wait is shorter in a combo: 40 frames instead of 60 at
    // quick level 0.
    BtlMainDetail::state().combo = 1;
    Btl_SetQuickLevel(static_cast<int8_t>(quick));
    BtlCombo_StartInit();
    start[quick] = run(BtlCombo_StartMain);
    EXPECT_EQ(BtlComboView::brightness(), 11);
    BtlCombo_EndInit();
    end[quick] = run(BtlCombo_EndMain);
    BtlMainDetail::state().combo = 0;
  }
  // The wait of TempoUp(60) (40 frames in a combo) holds the start at quick level 0; at level 2
  // (13 frames) the 21 frames of dimming do.
  EXPECT_GT(start[0], 40);
  EXPECT_GE(start[2], 22);
  EXPECT_LT(start[2], start[0]);
  // Equal frames at both levels show that the end has no wait that follows the tempo.
  EXPECT_EQ(end[0], end[2]);
  EXPECT_GE(end[0], 21);
}

// A combo of the allies counts once towards the player's cooperation record; the enemies' not.
TEST_F(BtlComboTest, OnlyAnAllyComboCountsTowardsCooperation) {
  for (int side : {0, 1}) {
    lineUp();
    SynGame_SetCooperationCount(3);
    // The actor's side is the one thing that differs between the passes; it takes the count from 3
    // to 4 for the allies and leaves 3 for the enemy.
    BtlMainDetail::state().actor = BtlMns_GetBtlMns(side, 0);
    BtlCombo_StartInit();
    run(BtlCombo_StartMain);
    EXPECT_EQ(SynGame_GetCooperationCount(), side == 0 ? 4 : 3) << side;
    // Brings the brightness back up before the other side's pass dims it again.
    BtlCombo_EndInit();
    run(BtlCombo_EndMain);
  }
  SynGame_SetCooperationCount(0);
}

}  // namespace
