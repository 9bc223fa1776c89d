// The special skills (state 13) and the after-effects (state 14) of the skill sequence.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "BtlTkgFixture.h"
#include "RecordingCallback.h"
#include "Battle/Action.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlSeq.h"
#include "Battle/BtlTkg.h"
#include "GameData/SynRnd.h"
#include "romgen/ActTblWriter.h"

namespace {

// Rows with this effect kind go from the invoke into state 13, where the skill's number, not its
// effect kind, picks what happens.
constexpr int kSpecial = 10;  // effect kind of the special skills
// At this price the death wave's base chance is 1500 / 75 + 10 = 30, below the limit of 50, so the
// share taken by each size class stays visible.
constexpr int kDeathWaveCost = 1500;

class BtlTkgSpecialTest : public BtlTkgFixture {
protected:
  // Builds the skill table the tests below share, loads it and puts the battle's static state back
  // to a known start. A test that writes its own ActTbl.bin begins with an empty writer, so it has
  // to set every row its skills rely on, including rows that another skill plays in turn.
  void SetUp() override {
    BtlTkgFixture::SetUp();
    romgen::ActTblWriter acts;
    romgen::ActRow special;
    special.actClass = 6;
    special.range = 1;
    special.effectKind = kSpecial;
    // These skills first get one common row aimed at the opponents. Skills 46, 252, 311, 321 and
    // 414 are set again below with a row of their own, so those calls must stay after this loop.
    for (int act : {46, 210, 211, 216, 219, 223, 226, 231, 252, 257, 259, 260, 261, 274, 280, 301, 310, 311, 321,
                    351, 352, 414}) {
      acts.set(act, special);
    }
    romgen::ActRow wave = special;
    wave.mp = kDeathWaveCost;
    acts.set(46, wave);
    // Range 0 keeps a skill on the user's side. The tests that play these skills therefore mostly
    // pass the actor as its own target.
    romgen::ActRow own = special;
    own.range = 0;
    acts.set(414, own);
    acts.set(311, own);
    acts.set(321, own);  // also an outcome of 216, which aims at the actor
    romgen::ActRow anySide = special;
    anySide.range = 5;  // keeps the target it was given
    acts.set(252, anySide);
    // Status 33 ties the row to the song's running turns, which the reminder test sets by hand on
    // the actor.
    romgen::ActRow song = special;
    song.status = 33;
    acts.set(297, song);
    // What the random skills turn into: plain skills that do nothing.
    romgen::ActRow plain;
    // Effect kind 4 with no status set and range 0: when a random skill turns into one of these,
    // the sequence can run to its end and leave only the chosen skill number to look at.
    plain.actClass = 6;
    plain.range = 0;
    plain.effectKind = 4;
    // Skill 318 is among these for a moment. The damage row set for it further down replaces this
    // one, so the order of the two calls matters.
    for (int act = 312; act <= 320; ++act) acts.set(act, plain);
    for (int act : {277, 278, 279}) acts.set(act, plain);
    romgen::ActRow heal;
    heal.actClass = 5;
    heal.range = 0;
    heal.effectKind = 2;
    heal.prmKind = 3;
    // All four value bounds are equal, which leaves the row no spread of its own to draw from.
    heal.valMin = heal.valMax = heal.valMinEnmy = heal.valMaxEnmy = 100;
    acts.set(415, heal);
    // Skills 59, 64, 67 and 71 carry statuses 1, 2, 3 and 4 in that order, each by one level. For
    // st = 3 the chain of conditions fails twice and then gives 67.
    for (int st : {1, 2, 3, 4}) {
      romgen::ActRow up = plain;
      up.status = static_cast<unsigned>(st);
      up.valMin = 1;  // one level
      acts.set(st == 1 ? 59 : st == 2 ? 64 : st == 3 ? 67 : 71, up);
    }
    // The damage row behind the drain (43), the two recoils (151 and 152) and the tension gain
    // (256). What sets the four apart is the after-effect that belongs to their number, since the
    // row is the same for each.
    romgen::ActRow hit;
    hit.actClass = 6;
    hit.range = 1;
    hit.prmKind = 3;
    hit.attr = 0x200000;
    hit.valMin = hit.valMax = hit.valMinEnmy = hit.valMaxEnmy = 30;
    for (int act : {43, 151, 152, 256}) acts.set(act, hit);
    // The 50 is a percentage of the healed monster's maximum HP: an ally at 100 of 500 gains 250
    // and ends at 350.
    romgen::ActRow sacrifice = own;
    sacrifice.valMax = 50;
    acts.set(56, sacrifice);
    acts.set(49, heal);  // the row the sacrifice heals by
    for (int act : {405, 411}) acts.set(act, own);
    for (int act : {304, 324, 403}) acts.set(act, own);  // the side sacrifices
    // Damage skills whose inner damage state ends with 14 (264) or 15 (318).
    romgen::ActRow inner = special;
    inner.prmKind = 3;
    inner.valMin = inner.valMax = inner.valMinEnmy = inner.valMaxEnmy = 30;
    inner.attr = 0x200000;
    acts.set(264, inner);
    // Skill 318 drops the attribute that 264 has and carries status 9 instead, so the inner damage
    // state leaves by another way for each of the two.
    inner.attr = 0;
    inner.status = 9;
    acts.set(318, inner);
    // The bytes have to be written before the read, and the read must succeed: otherwise the tests
    // would play whatever table was loaded earlier.
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
    Btl_SetBtlType(1);
    BtlDlvr_SetBossFlg(0);
    // Marks such as a side's used round cancel live in static variables and outlast a single
    // skill, so they are cleared before every test.
    BtlTkg_InitStaticVariable();
    turnstate::setActCnt(1);
    turnstate::clearLivingDead();
    turnstate::setFldAttr(0);
  }

  void TearDown() override {
    // The shared fixture resets the rule, the battle type and the callback but not the boss flag,
    // which this class changes and so clears itself.
    BtlDlvr_SetBossFlg(0);
    BtlTkgFixture::TearDown();
  }

  // Plays one skill of a against t and returns its frame count, or 3000 with a recorded failure
  // when it never ends. The number and the turn machine's actor and target must be in place before
  // BtlTkg_Init starts the sequence, so call lineUp, or set a and t, first.
  int play(int act, int kind = 0) {
    BtlTkg_SetTkgNo(act);
    aim();
    BtlTkg_Init(kind);
    return runSkill();
  }

  // Packs the last message into one number, group times 1000 plus number: message 62 of group 1
  // reads 1062. It gives 0 when the group and number are both 0.
  static int lastNumber() {
    int group = 0, number = 0;
    lastMsg(&group, &number);
    return group * 1000 + number;
  }

  // The first draw of the given bound since the log started; -1 when none.
  static int drawOf(const DrawLog& log, int bound, int nth = 0) {
    // The counter nth goes down only on draws of the asked bound, because the && stops before it
    // for others. With nth = 1 the first match takes it to 0 and the second one is returned.
    for (const SynRndDraw& d : log.draws()) {
      if (d.bound == bound && nth-- == 0) return d.result;
    }
    return -1;
  }
};

// Checks the rule in three places that have to agree: the query, the menus' check and the skill
// itself. A refused attempt must leave both the round cancel flag and the side's used mark unset.
TEST_F(BtlTkgSpecialTest, RoundCancelOncePerSideAndNeverAgainstABossOrAnAiKind2SideOutsidePlayerBattles) {
  struct Case {
    const char* name;
    int type;
    bool boss;
    bool aiKind2;
    bool allowed;
  };
  const Case cases[] = {
      {"plain", 1, false, false, true},
      {"boss", 1, true, false, false},
      {"ai kind 2", 1, false, true, false},
      {"against a player the boss rule is off", 2, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Forgets the marks of the case before, so each case stands for a new battle in which neither
    // side has used its round cancel.
    BtlTkg_InitStaticVariable();
    lineUp();
    Btl_SetBtlType(c.type);
    BtlDlvr_SetBossFlg(c.boss ? 1 : 0);
    // Set after lineUp, since that call rebuilds the monsters and would leave a change made
    // earlier without effect.
    t->ai_kind = c.aiKind2 ? 2 : 0;
    BtlMain_SetRoundCancel(false);
    EXPECT_EQ(BtlTkg_CanUseRoundCancel(0), c.allowed);
    EXPECT_EQ(BattleCommond::CheckActionEnable(0, 223), c.allowed);
    play(223);
    EXPECT_EQ(BtlMain_IsRoundCancel(), c.allowed);
    EXPECT_EQ(BtlTkg_UsedRoundCancel(0) != 0, c.allowed);
    EXPECT_EQ(BtlTkg_UsedRoundCancel(1), 0) << "the other side keeps its own";
    // Lowered by hand so that the second play can be judged: if it raised the flag again, the
    // once-per-side rule would be broken.
    BtlMain_SetRoundCancel(false);
    EXPECT_FALSE(BattleCommond::CheckActionEnable(0, 223)) << "the menus ask the same rule";
    play(223);
    EXPECT_FALSE(BtlMain_IsRoundCancel()) << "once per side and battle";
  }
}

TEST_F(BtlTkgSpecialTest, APartyChangeAskedWithTheFlagSetShowsMessage63AndChangesNothing) {
  lineUp();
  // The standby monster is added after lineUp has already built the monsters, so they are built
  // once more and a is fetched again.
  put(2, 0, kSmall, 500, 500);
  BtlMns_CopyDlvrToMns();
  a = BtlMns_GetBtlMns(0, 0);
  t = a;
  play(311);
  EXPECT_EQ(lastNumber(), 1062);
  EXPECT_TRUE(BtlMain_IsChangeParty());
  EXPECT_NE(BtlTkg_UsedPartyChange(0), 0);
  // Withdraws the request but leaves the side's used mark alone. That mark makes the second play
  // answer with message 63 instead of asking again.
  BtlMain_SetChangeParty(false, 0);
  play(311);
  EXPECT_EQ(lastNumber(), 1063);
  EXPECT_FALSE(BtlMain_IsChangeParty());
}

TEST_F(BtlTkgSpecialTest, RandomSkillsFollowTheirDraws) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    lineUp();
    // The multiplier spreads neighbouring small seeds over the whole 32-bit range. The product
    // wraps without harm because it is unsigned, and as the factor is odd, no two seeds meet.
    SynRnd_SetRandSeed(seed * 2654435761u);
    // Opened after the seeding and right before the play, so the first draw of bound 100 found in
    // it belongs to the skill.
    DrawLog log;
    play(216);
    const int r = drawOf(log, 100);
    ASSERT_GE(r, 0);
    // Ten outcomes, from 312 to 321: a draw of 47 leaves 7 and gives skill 319.
    EXPECT_EQ(BtlTkgView::skill(), 312 + r % 10);
    EXPECT_EQ(BtlTkgView::target(), a) << "the actor is its own target";
  }
  // Seeds run until every outcome and the draws on both sides of each bound (9|10, 29|30) came up.
  bool seen[4] = {};
  bool edges[4] = {};
  auto done = [&] {
    for (bool s : seen) {
      if (!s) return false;
    }
    for (bool e : edges) {
      if (!e) return false;
    }
    return true;
  };
  for (unsigned seed = 1; seed <= 5000 && !done(); ++seed) {
    SCOPED_TRACE(seed);
    lineUp();
    SynRnd_SetRandSeed(seed * 2654435761u);
    DrawLog log;
    play(274);
    const int trait = drawOf(log, 100);
    ASSERT_GE(trait, 0);
    int expected = 280;
    // A first draw below 40 gives 280. From 40 on, a second draw out of 60 decides: 9 gives 279,
    // 10 gives 277, 29 still gives 277 and 30 gives 278.
    if (trait >= 40) {
      const int r = drawOf(log, 60);
      expected = r <= 9 ? 279 : r <= 29 ? 277 : 278;
      const int bounds[4] = {9, 10, 29, 30};
      for (int i = 0; i < 4; ++i) edges[i] = edges[i] || r == bounds[i];
    }
    ASSERT_EQ(BtlTkgView::skill(), expected);
    // Maps skills 277 to 280 onto places 0 to 3. The loop goes on until all four places and all
    // four edge draws are marked, or the 5000 seeds run out.
    seen[expected - 277] = true;
  }
  for (bool s : seen) EXPECT_TRUE(s) << "every outcome came up";
  for (bool e : edges) EXPECT_TRUE(e) << "every bound was drawn on both sides";
}

// The lucky lottery counts the target side's monsters with trait 251 and plays the outcome of
// that count on each of them, with the count's message.
TEST_F(BtlTkgSpecialTest, TheLotteryPlaysTheOutcomeOfItsCountOfLuckyMonsters) {
  // The two arrays go together by index, and the index is the number of lucky monsters: none plays
  // skill 10 with status 12, four play skill 222 with status 20.
  const int outcome[5] = {10, 81, 148, 177, 222};
  const int status[5] = {12, 13, 14, 15, 20};
  romgen::ActTblWriter acts;
  romgen::ActRow special;
  special.actClass = 6;
  special.range = 1;
  special.effectKind = kSpecial;
  acts.set(360, special);
  for (int i = 0; i < 5; ++i) {
    romgen::ActRow row;
    row.actClass = 6;
    row.range = 1;
    row.effectKind = 4;
    // Each outcome carries a status of its own, so the status found on a monster afterwards tells
    // which outcome was played on it.
    row.status = static_cast<unsigned>(status[i]);
    row.valMin = 1;
    acts.set(outcome[i], row);
  }
  m_files.write("ActTbl.bin", acts.bytes());
  ASSERT_EQ(Action_ReadActTbl(), 1);
  for (int n = 0; n <= 4; ++n) {
    SCOPED_TRACE(n);
    put(0, 0, kSmall, 500, 500);
    for (int slot = 0; slot < 4; ++slot) {
      // The first n slots get the trait. The remaining ones are still present, which lets the test
      // see that they receive nothing.
      if (slot < n) {
        put(1, slot, kSmall, 500, 500, {251});
      } else {
        put(1, slot, kSmall, 500, 500);
      }
    }
    BtlMns_CopyDlvrToMns();
    a = BtlMns_GetBtlMns(0, 0);
    t = BtlMns_GetBtlMns(1, 0);
    play(360);
    // The message moves with the count: 1065 for no lucky monster, up to 1069 for four.
    EXPECT_EQ(lastNumber(), 1000 + 65 + n);
    for (int slot = 0; slot < 4; ++slot) {
      const BTLMNS* m = BtlMns_GetBtlMns(1, slot);
      for (int i = 0; i < 5; ++i) {
        // A level is expected just where both hold: the status belongs to the count and the slot
        // is a lucky one. With n = 0 no slot is, so nobody gets any status even though the message
        // still shows.
        EXPECT_EQ(m->sts.level[status[i]] != 0, i == n && slot < n) << "slot " << slot << " outcome " << outcome[i];
      }
    }
  }
}

TEST_F(BtlTkgSpecialTest, FieldSkillsSetTheirBitsWithTheMistStrength) {
  struct Case {
    int act;
    int targetSide;
    int feat;
    unsigned bit;
    int strength;
  };
  // Skill 252 is the one whose bit depends on the side it is aimed at: 0x08 against the enemies,
  // 0x04 on the own side. Trait 868 adds two turns to skill 219 and trait 368 adds one, while
  // skill 226 is listed with 868 and no added strength.
  const Case cases[] = {
      {219, 1, 0, 0x01, 0},   {226, 1, 0, 0x02, 0},   {231, 1, 0, 0x10, 0},   {321, 1, 0, 0x10, 0},
      {257, 1, 0, 0x20, 0},   {259, 1, 0, 0x40, 0},   {260, 1, 0, 0x80, 0},   {310, 1, 0, 0x100, 0},
      {252, 1, 0, 0x08, 0},   {252, 0, 0, 0x04, 0},   {219, 1, 868, 0x01, 2}, {219, 1, 368, 0x01, 1},
      {226, 1, 868, 0x02, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.act);
    SCOPED_TRACE(c.feat);
    put(0, 0, kSmall, 500, 500, c.feat != 0 ? std::initializer_list<int>{c.feat} : std::initializer_list<int>{});
    put(0, 1, kSmall, 500, 500);
    put(1, 0, kSmall, 500, 500);
    BtlMns_CopyDlvrToMns();
    a = BtlMns_GetBtlMns(0, 0);
    // On its own side the actor aims at the ally in slot 1, so the target is not the actor itself.
    t = BtlMns_GetBtlMns(c.targetSide, c.targetSide == 0 ? 1 : 0);
    turnstate::setFldAttr(0);
    play(c.act);
    EXPECT_EQ(BtlMain_GetFldAttr(), c.bit);
    // A direct add with both last arguments 0 gives the turn count that serves as the lower limit
    // for what the skill achieves.
    BtlMain_AddFldAttr(static_cast<unsigned short>(c.bit), 0, 0);
    const int base = BtlMain_GetFldAttrTurn(static_cast<unsigned short>(c.bit));
    turnstate::setFldAttr(0);
    play(c.act);
    EXPECT_GE(BtlMain_GetFldAttrTurn(static_cast<unsigned short>(c.bit)), base);
    if (c.strength != 0) {
      // The exact comparison starts twice from an empty field, once for the plain add and once for
      // the skill, so no turns left from before enter either count.
      turnstate::setFldAttr(0);
      BtlMain_AddFldAttr(static_cast<unsigned short>(c.bit), 0, 0);
      const int plain = BtlMain_GetFldAttrTurn(static_cast<unsigned short>(c.bit));
      turnstate::setFldAttr(0);
      play(c.act);
      EXPECT_EQ(BtlMain_GetFldAttrTurn(static_cast<unsigned short>(c.bit)), plain + c.strength);
    }
  }
}

TEST_F(BtlTkgSpecialTest, StartOfTurnSpellsAreRegistered) {
  // Each pair holds the skill that is played and the different skill number it registers for the
  // start of a turn.
  const int spells[][2] = {{210, 353}, {211, 354}, {351, 355}, {352, 356}};
  for (const auto& s : spells) {
    SCOPED_TRACE(s[0]);
    lineUp();
    // The list is kept outside the skill sequence, so it is emptied here; otherwise the count of
    // exactly 1 would include the entries of earlier pairs.
    BtlMain_ResetStartTurnSpell();
    play(s[0]);
    ASSERT_EQ(BtlMain_GetStartTurnSpellCnt(), 1);
    EXPECT_EQ(BtlMain_GetStartTurnSpellActor(0), a);
    EXPECT_EQ(BtlMainDetail::state().spell[0].act, s[1]);
  }
}

TEST_F(BtlTkgSpecialTest, AParameterSwapBetweenSizeClassesMisses) {
  struct Case {
    int kind;
    bool swaps;
    bool boss = false;
  };
  // The actor is kSmall. kOther swaps with it and so belongs to the same size class, kMedium does
  // not, and the last case shows that a boss battle refuses even an equal size.
  for (const Case& c : {Case{kSmall, true}, Case{kOther, true}, Case{kMedium, false}, Case{kSmall, false, true}}) {
    SCOPED_TRACE(c.kind);
    BtlDlvr_SetBossFlg(c.boss ? 1 : 0);  // a boss battle's enemies are not swapped with
    lineUp(1, c.kind);
    // Gives the target an attack of its own, so that equal values after the swap mean something.
    t->prm.attack = 300;
    play(261);
    BtlDlvr_SetBossFlg(0);
    EXPECT_EQ(a->sts.level[62] != 0, c.swaps);
    EXPECT_EQ(t->sts.level[62] != 0, c.swaps);
    if (c.swaps) {
      EXPECT_EQ(BtlMns_GetPrmAttack(a, true), BtlMns_GetPrmAttack(t, false));
    }
  }
}

// Tension sharing hands the actor's tension to the rest of its side; the side statuses reach
// one target only for a one-target skill of range 2; the self statuses name their own message.
TEST_F(BtlTkgSpecialTest, TensionSharingSideStatusesAndSelfStatusMessages) {
  romgen::ActTblWriter acts;
  romgen::ActRow own;
  own.actClass = 6;
  own.range = 0;
  own.effectKind = kSpecial;
  for (int act : {193, 286, 375, 380}) acts.set(act, own);
  romgen::ActRow side = own;
  side.status = 3;
  side.valMin = side.valMax = side.valMinEnmy = side.valMaxEnmy = 1;
  side.range = 2;
  acts.set(420, side);
  side.range = 0;
  acts.set(421, side);
  m_files.write("ActTbl.bin", acts.bytes());
  ASSERT_EQ(Action_ReadActTbl(), 1);

  lineUp();
  BTLMNS* mate = BtlMns_GetBtlMns(0, 1);
  // Status 8 holds the tension. The check that follows makes sure the setup took, as a failed add
  // would let the share pass for the wrong reason.
  BtlMns_AddStatusLevel(a, 8, 2, -1, true);
  ASSERT_EQ(a->sts.level[8], 2);
  t = a;
  play(193);
  EXPECT_EQ(a->sts.level[8], 0);
  EXPECT_EQ(mate->sts.level[8], 2);

  struct Case {
    int act;
    bool onMate;  // the skill is aimed at the mate, else at the actor
    bool actorGets;
    bool mateGets;
  };
  // Both skills are aimed at the ally and differ in range alone: range 2 stops at that one target,
  // while range 0 reaches the actor as well.
  for (const Case& c : {Case{420, true, false, true}, Case{421, true, true, true}}) {
    lineUp();
    mate = BtlMns_GetBtlMns(0, 1);
    t = c.onMate ? mate : a;
    play(c.act);
    EXPECT_EQ(a->sts.level[3] != 0, c.actorGets) << c.act;
    EXPECT_EQ(mate->sts.level[3] != 0, c.mateGets) << c.act;
  }

  for (const std::pair<int, int>& c : {std::pair<int, int>{286, 1065}, {375, 1076}, {380, 1077}}) {
    lineUp();
    t = a;
    // A message of group 0 and number 0 replaces the one left by the case before, which could
    // otherwise be taken for this case's own.
    D2BtlOpenWndMsgData(0, 0, 0, true, 0, 0);
    BtlTkg_SetTkgNo(c.first);
    aim();
    BtlTkg_Init(0);
    int number = -1;
    // Steps the sequence by hand, because the message has to be caught while state 13 is running;
    // a later state may put another in its place. The value stays -1 when no message of group 1
    // appears.
    for (int frame = 0; frame < 3000 && BtlTkg_Main() == 0; ++frame) {
      if (BtlTkgView::state() == 13 && lastNumber() / 1000 == 1) number = lastNumber();
      BtlMns_Update();
    }
    EXPECT_EQ(number, c.second) << c.first;
  }
}

TEST_F(BtlTkgSpecialTest, ASongWithOneToThreeTurnsLeftShowsItsReminder) {
  struct Case {
    int turns;
    int message;  // 0: no reminder
  };
  // For one to three turns left the message is 1062 less the turns: 1 gives 1061 and 3 gives 1059.
  // With four turns the neutral message opened below must still be the last.
  for (const Case& c : {Case{1, 1061}, Case{2, 1060}, Case{3, 1059}, Case{4, 0}}) {
    SCOPED_TRACE(c.turns);
    lineUp();
    a->sts.level[33] = 1;
    a->sts.turn[33] = static_cast<int8_t>(c.turns);
    D2BtlDeleteWndMsg();
    D2BtlOpenWndMsgData(0, 0, 0, true, 0, 0);
    play(297);
    EXPECT_EQ(lastNumber(), c.message);
  }
}

TEST_F(BtlTkgSpecialTest, DeathWaveChanceBySizeClassAndNeverThroughStatus63) {
  struct Case {
    int kind;
    bool status63;
    int chance;  // -1: no draw
  };
  // Whole-number arithmetic throughout: the base of 30 becomes 22 for medium, 15 for large and 7
  // for giant monsters.
  const int g = kDeathWaveCost / 75 + 10;  // 30
  const Case cases[] = {{kSmall, false, g},      {kMedium, false, g * 3 / 4}, {kLarge, false, g / 2},
                        {kGiant, false, g / 4}, {kSmall, true, -1}};
  for (const Case& c : cases) {
    // Seeds until the rolls just below and at the chance were both seen.
    bool below = c.chance < 0, at = c.chance < 0;
    // The other cases run at least six seeds, then go on until both edge rolls have been seen or
    // 2000 seeds are used up.
    for (unsigned seed = 1; seed <= (c.chance < 0 ? 6u : 2000u) && !(seed > 6 && below && at); ++seed) {
      SCOPED_TRACE(c.kind);
      SCOPED_TRACE(seed);
      lineUp(1, c.kind);
      // Both values are raised above the price of 1500, since the skill would otherwise stop for
      // lack of MP.
      a->prm.mp = a->prm.mpmax = 3000;
      if (c.status63) t->sts.level[63] = 1;
      SynRnd_SetRandSeed(seed * 2654435761u);
      DrawLog log;
      play(46);
      EXPECT_EQ(BtlTkgView::mpSpent(), kDeathWaveCost);
      // Under status 63 the target has to survive. The loop moves on here because the checks below
      // need a roll to compare with.
      if (c.chance < 0) {
        EXPECT_GT(t->prm.hp, 0);
        continue;
      }
      const int r = drawOf(log, 100);
      ASSERT_GE(r, 0);
      // The roll must be below the chance: against a medium monster 21 kills and 22 spares.
      EXPECT_EQ(t->prm.hp == 0, r < c.chance) << r;
      EXPECT_EQ(a->prm.hp, 0) << "the user dies after the wave";
      EXPECT_EQ(a->dmg_turn, 500 - 2 * 500) << "its damage record takes its HP less twice its maximum";
      below = below || r == c.chance - 1;
      at = at || r == c.chance;
    }
    EXPECT_TRUE(below && at) << c.kind;
  }
  // 4500 MP spent would give 70: the chance stops at 50.
  romgen::ActTblWriter acts;
  // A new table holding just this one row, because the price is part of the row and the limit
  // needs a dearer wave.
  romgen::ActRow wave;
  wave.actClass = 6;
  wave.range = 1;
  wave.effectKind = kSpecial;
  wave.mp = 4500;
  acts.set(46, wave);
  m_files.write("ActTbl.bin", acts.bytes());
  ASSERT_EQ(Action_ReadActTbl(), 1);
  bool under = false, over = false;
  for (unsigned seed = 1; seed <= 400 && !(under && over); ++seed) {
    SCOPED_TRACE(seed);
    lineUp(1, kSmall);
    a->prm.mp = a->prm.mpmax = 5000;
    SynRnd_SetRandSeed(seed * 2654435761u);
    DrawLog log;
    play(46);
    ASSERT_EQ(BtlTkgView::mpSpent(), 4500);
    const int r = drawOf(log, 100);
    ASSERT_GE(r, 0);
    EXPECT_EQ(t->prm.hp == 0, r < 50) << r;
    under = under || (r >= 40 && r < 50);
    // Rolls from 50 to 54 are the telling ones: they would still kill at an unlimited chance of
    // 70, so a surviving target proves the limit.
    over = over || (r >= 50 && r < 55);
  }
  EXPECT_TRUE(under && over);
}

TEST_F(BtlTkgSpecialTest, Skill301SparesAnEighthOfHpAndPlaysItsOwnSideFirst) {
  // An eighth of 500 is 62 in whole numbers, so 61 falls and 62 stands. Each side gets one monster
  // below the line and one that is not.
  put(0, 0, kSmall, 500, 500);
  put(0, 1, kSmall, 61, 500);  // below an eighth
  put(1, 0, kSmall, 61, 500);
  put(1, 1, kSmall, 62, 500);  // exactly an eighth: spared
  BtlMns_CopyDlvrToMns();
  a = BtlMns_GetBtlMns(0, 0);
  t = BtlMns_GetBtlMns(1, 0);
  RecordingCallback heard;
  play(301);
  EXPECT_EQ(a->prm.hp, 500);
  EXPECT_EQ(BtlMns_GetBtlMns(0, 1)->prm.hp, 0);
  EXPECT_EQ(BtlMns_GetBtlMns(1, 0)->prm.hp, 0);
  EXPECT_EQ(BtlMns_GetBtlMns(1, 1)->prm.hp, 62);
  // Collects the sides of the recorded events with a positive change, in the order they came. Side
  // 0 has to come first although the skill was aimed at side 1.
  std::vector<int> deaths;
  for (const RecordingCallback::Event& e : heard.events) {
    if (e.kind == 'd' && e.change > 0) deaths.push_back(e.side);
  }
  EXPECT_EQ(deaths, (std::vector<int>{0, 1}));
}

TEST_F(BtlTkgSpecialTest, LoneStandActsOnlyForTheLastMonsterAndRescuesItsHpOnce) {
  // Covers three rules in turn: nothing happens beside a standing ally, the HP rescue works once,
  // and status 11 is cleared unless its turns are fixed.
  lineUp();
  play(414);
  EXPECT_EQ(a->sts.level[2], 0) << "an ally still stands";

  lineUp();
  BTLMNS* ally = BtlMns_GetBtlMns(0, 1);
  // The ally is felled by hand. HP of 0 and the death mark are set together, as no death is played
  // that would do it.
  ally->prm.hp = 0;
  ally->prm.death = 1;
  a->prm.hp = 100;  // below three tenths
  t = a;
  play(414);
  EXPECT_EQ(a->sts.level[2], 2) << "with a fallen ally the defence rises by 2";
  EXPECT_GT(a->prm.hp, 100) << "the HP rescue";
  EXPECT_NE(a->btl_flg & 0x40, 0);
  // Lowers the HP again without a new lineUp, so the actor keeps its mark 0x40 and the second play
  // must leave it at 100.
  const int hp = a->prm.hp = 100;
  play(414);
  EXPECT_EQ(a->prm.hp, hp) << "once per monster and battle";

  // Status 11 is cleared unless it is fixed for the battle.
  struct Case {
    int turns;
    int after;
  };
  // A plain count of two turns lets the status go, while the fixed value keeps it at level 1.
  for (const Case& c : {Case{2, 0}, Case{kBtlStsTurnFixed, 1}}) {
    SCOPED_TRACE(c.turns);
    lineUp();
    BTLMNS* fallen = BtlMns_GetBtlMns(0, 1);
    fallen->prm.hp = 0;
    fallen->prm.death = 1;
    t = a;
    a->sts.level[11] = 1;
    a->sts.turn[11] = static_cast<int8_t>(c.turns);
    play(414);
    EXPECT_EQ(a->sts.level[11], c.after);
  }
}

TEST_F(BtlTkgSpecialTest, SacrificeHealingSkipsTheUserAndHealsTheStandbyRowSilently) {
  // Sets the monsters directly instead of using lineUp, since the test needs low HP and an ally in
  // the standby row, side 2.
  put(0, 0, kSmall, 100, 500);
  put(0, 1, kSmall, 100, 500);
  put(2, 1, kSmall, 100, 500);
  put(1, 0, kSmall, 500, 500);
  BtlMns_CopyDlvrToMns();
  a = BtlMns_GetBtlMns(0, 0);
  t = a;
  RecordingCallback heard;
  play(56);
  // Half of the maximum of 500 is added to 100. The standby ally gains as much as the one in the
  // field, though no event reports it.
  EXPECT_EQ(BtlMns_GetBtlMns(0, 1)->prm.hp, 350);
  EXPECT_EQ(BtlMns_GetBtlMns(2, 1)->prm.hp, 350);
  EXPECT_EQ(a->prm.hp, 0) << "the user dies";
  for (const RecordingCallback::Event& e : heard.events) EXPECT_NE(e.side, 2) << "the standby row is not shown";
}

// Skill 56 spends no MP here, so each fallen ally comes back on a roll below 50.
TEST_F(BtlTkgSpecialTest, SacrificeRevivalRollsMpSpentOverSixtyPlusFifty) {
  // The limit here is 0 / 60 + 50 = 50. Seeds are tried until a roll from 40 to 49 and a roll of
  // exactly 50 have both been seen.
  bool below = false, at = false;
  for (unsigned seed = 1; seed <= 400 && !(below && at); ++seed) {
    SCOPED_TRACE(seed);
    put(0, 0, kSmall, 100, 500);
    put(0, 1, kSmall, 0, 500);
    put(1, 0, kSmall, 500, 500);
    BtlMns_CopyDlvrToMns();
    a = BtlMns_GetBtlMns(0, 0);
    t = a;
    BTLMNS* fallen = BtlMns_GetBtlMns(0, 1);
    ASSERT_EQ(fallen->prm.hp, 0);
    fallen->prm.death = 1;
    SynRnd_SetRandSeed(seed * 2654435761u);
    DrawLog log;
    play(56);
    const int r = drawOf(log, 100);
    ASSERT_GE(r, 0) << "one roll for the fallen ally";
    EXPECT_EQ(fallen->prm.hp > 0, r < 50) << r;
    below = below || (r >= 40 && r < 50);
    at = at || r == 50;
  }
  EXPECT_TRUE(below && at);
}

// With a whole-side row each fallen ally still rolls for itself, and a cap of 0 or less is none.
TEST_F(BtlTkgSpecialTest, SacrificeRevivalRollsOncePerFallenSlotOfAWholeSideRow) {
  romgen::ActTblWriter acts;
  romgen::ActRow row;
  row.actClass = 6;
  row.range = 0;
  row.effectKind = kSpecial;
  // Scope 1 makes one pass cover the side, which is where a single roll could wrongly serve for
  // both fallen allies.
  row.scope = 1;
  row.valMax = 50;
  row.valCap = -1;
  acts.set(56, row);
  romgen::ActRow heal;
  heal.actClass = 5;
  heal.range = 0;
  heal.effectKind = 2;
  heal.prmKind = 3;
  acts.set(49, heal);
  m_files.write("ActTbl.bin", acts.bytes());
  ASSERT_EQ(Action_ReadActTbl(), 1);
  bool split = false;
  for (unsigned seed = 1; seed <= 200 && !split; ++seed) {
    SCOPED_TRACE(seed);
    put(0, 0, kSmall, 100, 500);
    put(0, 1, kSmall, 0, 500);
    put(0, 2, kSmall, 0, 500);
    // Slots 1 and 2 are the fallen ones, and slot 3 lives to show that the healing still happens
    // next to the revivals.
    put(0, 3, kSmall, 100, 500);
    put(1, 0, kSmall, 500, 500);
    BtlMns_CopyDlvrToMns();
    a = BtlMns_GetBtlMns(0, 0);
    t = a;
    BTLMNS* fallen[2] = {BtlMns_GetBtlMns(0, 1), BtlMns_GetBtlMns(0, 2)};
    for (BTLMNS* m : fallen) m->prm.death = 1;
    SynRnd_SetRandSeed(seed * 2654435761u);
    DrawLog log;
    play(56);
    EXPECT_EQ(BtlMns_GetBtlMns(0, 3)->prm.hp, 350) << "half the maximum HP, no cap of the row's own";
    // The two rolls are taken in slot order. Asking for the second one alone is enough, since it
    // cannot exist without the first.
    const int r0 = drawOf(log, 100, 0), r1 = drawOf(log, 100, 1);
    ASSERT_GE(r1, 0) << "a roll for each fallen ally";
    EXPECT_EQ(fallen[0]->prm.hp > 0, r0 < 50) << r0;
    EXPECT_EQ(fallen[1]->prm.hp > 0, r1 < 50) << r1;
    // Ends the search at the first seed where one ally rises and the other does not, which a
    // shared roll could never produce.
    split = (r0 < 50) != (r1 < 50);
  }
  EXPECT_TRUE(split) << "one revived and one not";
}

// The lone stand's gifts grow with the fallen allies: defence always (2 with any fallen), then
// the third status from two fallen, the first and fourth from three.
TEST_F(BtlTkgSpecialTest, LoneStandGiftsByTheNumberOfFallenAllies) {
  struct Case {
    int fallen;
    int levels[5];  // of statuses 1 to 4 (index 0 unused)
  };
  // The place in each list is the status number. With no fallen ally, alone from the start, the
  // actor gets one level of status 2; with three fallen it gets 1, 2, 1 and 1 for statuses 1 to 4.
  const Case cases[] = {{0, {0, 0, 1, 0, 0}}, {1, {0, 0, 2, 0, 0}}, {2, {0, 0, 2, 1, 0}}, {3, {0, 1, 2, 1, 1}}};
  for (const Case& c : cases) {
    put(0, 0, kSmall, 500, 500);
    for (int slot = 1; slot <= c.fallen; ++slot) put(0, slot, kSmall, 0, 500);
    put(1, 0, kSmall, 500, 500);
    BtlMns_CopyDlvrToMns();
    a = BtlMns_GetBtlMns(0, 0);
    // The death marks can be set only once the monsters have been built from the data, so this
    // follows the copy.
    for (int slot = 1; slot <= c.fallen; ++slot) BtlMns_GetBtlMns(0, slot)->prm.death = 1;
    t = a;
    play(414);
    for (int id = 1; id <= 4; ++id) EXPECT_EQ(a->sts.level[id], c.levels[id]) << c.fallen << " fallen, status " << id;
  }
}

// The tension break lowers status 22 and leaves the mark 69; the two-sided tension boost gives
// four levels to each side in turn (statuses 6 and 22 only have levels 0 and 1 here).
TEST_F(BtlTkgSpecialTest, TensionBreakAndTwoSidedBoostsByTheirLevels) {
  romgen::ActTblWriter acts;
  romgen::ActRow special;
  special.actClass = 6;
  special.range = 1;
  special.effectKind = kSpecial;
  for (int act : {319, 320, 325}) acts.set(act, special);
  m_files.write("ActTbl.bin", acts.bytes());
  ASSERT_EQ(Action_ReadActTbl(), 1);
  lineUp();
  t->sts.level[22] = 1;
  play(325);
  EXPECT_EQ(t->sts.level[22], 0);
  EXPECT_NE(t->sts.level[69], 0);
  // Builds the monsters again before each of the two boosts, so the levels read afterwards come
  // from that boost alone.
  lineUp();
  play(319);
  EXPECT_EQ(t->sts.level[8], 4);
  EXPECT_EQ(a->sts.level[8], 4) << "then the actor's own side";
  lineUp();
  play(320);
  EXPECT_EQ(t->sts.level[6], 1);
  EXPECT_EQ(a->sts.level[6], 1);
}

TEST_F(BtlTkgSpecialTest, ASideSacrificeRaisesTheFourStatusesOfTheOthersBySkill) {
  struct Case {
    int act;
    int levels;
  };
  // Skill 403 gives two levels where 304 and 324 give one. The gift goes to the ally but neither
  // to the user nor to the enemies.
  for (const Case& c : {Case{304, 1}, Case{324, 1}, Case{403, 2}}) {
    lineUp();
    t = a;
    play(c.act);
    const BTLMNS* ally = BtlMns_GetBtlMns(0, 1);
    for (int id = 1; id <= 4; ++id) {
      EXPECT_EQ(ally->sts.level[id], c.levels) << c.act << " status " << id;
      EXPECT_EQ(a->sts.level[id], 0) << c.act << ": not the user";
    }
    EXPECT_EQ(BtlMns_GetBtlMns(1, 0)->sts.level[1], 0) << c.act << ": not the other side";
  }
}

TEST_F(BtlTkgSpecialTest, TraitStatusBurstsGiveOnlyWhatCanStillRise) {
  lineUp();
  t = a;
  play(411);
  EXPECT_EQ(a->sts.level[1], 1) << "attack up";
  lineUp();
  t = a;
  // Statuses 1 and 4 start at level 2, where neither can rise. Skill 405 then has nothing to give
  // and must end within a few frames and without a message.
  a->sts.level[1] = 2;
  a->sts.level[4] = 2;
  D2BtlOpenWndMsgData(0, 0, 0, true, 0, 0);
  EXPECT_LT(play(405), 5) << "at the maximum nothing applies";
  EXPECT_EQ(lastNumber(), 0) << "no announcement";
}

TEST_F(BtlTkgSpecialTest, AnInnerDamageStateEndingWith14Or15ComesBackAsIfWith27) {
  lineUp();
  // The same seed before both skills makes their draws repeatable from run to run.
  SynRnd_SetRandSeed(1);
  const int hp = a->prm.hp;
  play(264);
  EXPECT_LT(t->prm.hp, 500);
  EXPECT_EQ(a->prm.hp, hp) << "an actor that can act takes no recoil";
  lineUp();
  SynRnd_SetRandSeed(1);
  EXPECT_LT(play(318), 1000);
  // Skill 318 plays the target's side first and then the actor's. Either ally may be hit there, so
  // the check below adds up both allies' HP: 1000 before, less afterwards.
  EXPECT_LT(t->prm.hp, 500);
  // The second side's target is drawn among its living monsters.
  EXPECT_LT(a->prm.hp + BtlMns_GetBtlMns(0, 1)->prm.hp, 1000) << "the second side was played";
}

TEST_F(BtlTkgSpecialTest, ADrainAtFullMpDoesNothing) {
  struct Case {
    int mp;
    bool drains;
  };
  // Whether HP is drained depends on the user's MP: 20 is its maximum and blocks the drain, 10
  // lets it through. HP of 200 out of 500 leaves room, so the gain is not cut off by the maximum.
  for (const Case& c : {Case{20, false}, Case{10, true}}) {
    SCOPED_TRACE(c.mp);
    lineUp();
    a->prm.hp = 200;
    a->prm.mp = static_cast<int16_t>(c.mp);
    const int before = t->prm.hp;
    play(43);
    const int dealt = before - t->prm.hp;
    ASSERT_GT(dealt, 0);
    EXPECT_EQ(a->prm.hp, c.drains ? 200 + dealt : 200);
  }
}

TEST_F(BtlTkgSpecialTest, RecoilLeavesOneHpOrTakesEightTenthsPlusOne) {
  struct Case {
    int act;
    int hp;
    int after;
  };
  // Skill 151 takes a user at 300 down to 1, but one that has just 1 HP falls. Skill 152 takes
  // eight tenths and one more: 240 + 1 from 300 leaves 59.
  for (const Case& c : {Case{151, 300, 1}, Case{151, 1, 0}, Case{152, 300, 300 - (240 + 1)}}) {
    SCOPED_TRACE(c.act);
    SCOPED_TRACE(c.hp);
    lineUp();
    a->prm.hp = static_cast<int16_t>(c.hp);
    play(c.act);
    EXPECT_EQ(a->prm.hp, c.after);
  }
}

TEST_F(BtlTkgSpecialTest, HitsGiveNoTensionAtLevelFour) {
  struct Case {
    int level;
    bool raised;
  };
  // Level 4 is the ceiling for the tension gained by a hit. The check inside the loop also makes
  // sure that a level already there is not lowered.
  for (const Case& c : {Case{4, false}, Case{1, true}}) {
    SCOPED_TRACE(c.level);
    lineUp();
    a->sts.level[8] = static_cast<int8_t>(c.level);
    play(256);
    EXPECT_EQ(a->sts.level[8] > c.level, c.raised);
    if (!c.raised) {
      EXPECT_EQ(a->sts.level[8], c.level);
    }
  }
}

// Runs a long list of special skills for both sides to see that each reaches the last state. What
// a skill achieves is left to the other tests.
TEST_F(BtlTkgSpecialTest, EverySpecialSkillEndsOnBothSidesWithoutAView) {
  const int skills[] = {46,  56,  163, 193, 210, 211, 216, 219, 223, 226, 231, 252, 257, 258, 259, 260, 261,
                        264, 274, 280, 286, 295, 296, 297, 298, 299, 300, 301, 304, 310, 311, 317, 318, 319,
                        320, 321, 323, 324, 325, 327, 351, 352, 360, 375, 380, 381, 392, 395, 396, 402, 403,
                        405, 406, 411, 412, 413, 414, 416, 418, 420, 421, 422, 423, 424, 425};
  romgen::ActTblWriter acts;
  romgen::ActRow special;
  special.actClass = 6;
  special.range = 1;
  special.effectKind = kSpecial;
  special.prmKind = 3;
  special.valMin = special.valMax = special.valMinEnmy = special.valMaxEnmy = 20;
  special.status = 9;
  // Every listed skill gets the same row of damage 20 and status 9, whatever its usual row is, so
  // the paths run with both a number and a status at hand.
  for (int act : skills) acts.set(act, special);
  romgen::ActRow heal;
  heal.actClass = 5;
  heal.effectKind = 2;
  heal.prmKind = 3;
  heal.valMin = heal.valMax = heal.valMinEnmy = heal.valMaxEnmy = 50;
  for (int act : {415, 417, 419, 49}) acts.set(act, heal);
  romgen::ActRow hit = special;
  hit.effectKind = 0;
  acts.set(389, hit);
  m_files.write("ActTbl.bin", acts.bytes());
  ASSERT_EQ(Action_ReadActTbl(), 1);
  for (int side : {0, 1}) {
    for (int act : skills) {
      SCOPED_TRACE(act);
      SCOPED_TRACE(side);
      // Clears the once-per-battle marks before each skill, so the run for the second side is not
      // refused because of the first.
      BtlTkg_InitStaticVariable();
      lineUp(2);
      BtlMns_GetBtlMns(0, 1)->prm.hp = 40;
      // Exchanges the roles after the line-up. The MP is raised after the exchange, so it goes to
      // the monster that acts.
      if (side == 1) std::swap(a, t);
      a->prm.mp = a->prm.mpmax = 200;
      EXPECT_LT(play(act), 3000);
      // State 28 closes the sequence; runSkill's own limit of 3000 frames would catch a skill that
      // hangs.
      EXPECT_EQ(BtlTkgView::path().back(), 28);
    }
  }
}

TEST_F(BtlTkgSpecialTest, UnknownSpecialSkillsAndAfterEffectsEndTheSkill) {
  romgen::ActTblWriter acts;
  // Skill 100 reaches the special skills and skill 101 the after-effects, and neither number is
  // listed there. Both must run out within 300 frames and leave the user's HP as it was.
  romgen::ActRow odd;
  odd.actClass = 6;
  odd.range = 1;
  odd.effectKind = kSpecial;
  acts.set(100, odd);
  romgen::ActRow after;
  after.actClass = 6;
  after.range = 1;
  after.attr = 0x200000;
  acts.set(101, after);
  m_files.write("ActTbl.bin", acts.bytes());
  ASSERT_EQ(Action_ReadActTbl(), 1);
  for (int act : {100, 101}) {
    SCOPED_TRACE(act);
    lineUp();
    const int hp = a->prm.hp;
    EXPECT_LT(play(act), 300);
    EXPECT_EQ(BtlTkgView::path().back(), 28);
    EXPECT_EQ(a->prm.hp, hp) << "nothing follows";
  }
}

}  // namespace
