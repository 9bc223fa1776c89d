// What shows on a monster's model each frame: its pause, motions, death and leaving fades,
// the large-over hiding and the effects of its statuses.
#include <gtest/gtest.h>

#include <algorithm>

#include "BattleFixture.h"
#include "RecordingView2D.h"
#include "Battle/BattleCallback.h"
#include "Battle/Btl.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlFin.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlMns.h"
#include "BattleView/BattleCharacter.h"
#include "BattleView/BattleMain.h"

namespace {

// Steps BtlMns_Update frame by frame under a live BattleMain whose effects go to a recording port,
// then reads the port's handles, the BattleCharacter and the BTLMNS fields to see what changed.
// Between updates the tests write levels, marks, HP or motions straight onto the monster, so an
// expectation belongs to an exact count of updates. Rule, combo, quick level and field attribute
// are engine-wide: a test that changes one sets it back at its end. A test that copies the parties
// in again also attaches the models again.
constexpr int kUp = 206;    // the rising effect of status 2 (slot 0)
constexpr int kDown = 207;  // its falling effect (slot 1)
constexpr int kShield = 205;  // status 3 and status 4 share slot 3

// Holds one small monster on each side, both with 99 HP. Only the one at side 0, slot 0 gets a
// model; the enemy has none unless a test attaches one.
class BtlMnsDisplayTest : public BattleTest {
protected:
  // The order matters: InitScene has to run before m_port is used, because the factory that fills
  // it is called from the scene, and the copy-in has to come before m is fetched and given its
  // model.
  void SetUp() override {
    BattleTest::SetUp();
    put(0, 0, kSmall, 99, 99);
    put(1, 0, kSmall, 99, 99);
    m_view = std::make_unique<BattleMain>();
    BattleMain::Services s;
    s.makeEffects = [this] {
      // Ownership goes to the caller with the return; m_port stays behind as a plain observer,
      // valid only while the view keeps the port.
      auto port = std::make_unique<view2d::RecordingPort>();
      m_port = port.get();
      return port;
    };
    m_view->SetServices(s);
    ASSERT_EQ(m_view->InitScene(), 1);
    ASSERT_NE(m_port, nullptr);
    for (int e : {kUp, kDown, kShield}) m_port->attr[e] = 0x1;  // looping
    BtlMns_CopyDlvrToMns();
    m = BtlMns_GetBtlMns(0, 0);
    m->chr = &m_chr;
  }
  // The monster lives in the engine's table and would outlast m_chr, so its pointer is cleared
  // first. The view closes its scene and goes before the base fixture takes down the battle
  // beneath it.
  void TearDown() override {
    m->chr = nullptr;
    m_view->ExitScene();
    m_view.reset();
    BattleTest::TearDown();
  }
  // The base class writes its tables first, then BtlStsTbl.bin is written again with rows 0 to 90
  // made for these tests. Status 1 gets a level range but no effect, which the write-back test
  // relies on.
  void writeStatusTables() override {
    BattleTest::writeStatusTables();
    romgen::BtlStsTblWriter rows;
    for (int id = 0; id <= 90; ++id) {
      romgen::StatusRow r;
      r.turnBase = 2;
      if (id >= 1 && id <= 5) {
        r.lvMin = -2;
        r.lvMax = 2;
      }
      // Only this row names a separate effect for negative levels; rows 3 and 4 leave efcMinus
      // unset and so cover the fallback to the one effect they have.
      if (id == 2) {
        r.efcPlus = kUp;
        r.efcMinus = kDown;
      }
      if (id == 3 || id == 4) r.efcPlus = kShield;
      if (id == 9) r.flags = 0x100;
      if (id == 37 || id == 70) r.flags = 0x40;  // they outlast a fall
      rows.set(id, r);
    }
    m_files.write("BtlStsTbl.bin", rows.bytes());
  }
  // The effect numbers the port holds now.
  std::vector<int> shownEffects() const {
    // One entry is made per handle, not per number: an effect started twice would be listed twice,
    // so comparing with a single-element list also proves that no second copy runs.
    std::vector<int> out;
    for (const auto& [handle, number] : m_port->ids) out.push_back(number);
    return out;
  }

  bool shows(int effect) const {
    const std::vector<int> e = shownEffects();
    return std::find(e.begin(), e.end(), effect) != e.end();
  }
  // Frames until the death sequence leaves its fade (state 2), at most 200.
  int fadeOut() {
    int n = 0;
    // The body runs before the test because a fall that was just accepted still needs its first
    // update. The count includes the update that left the fade, and 200 means that the limit
    // stopped the loop.
    do {
      BtlMns_Update();
      ++n;
    } while ((m->death_state == 1 || m->death_state == 2) && n < 200);
    return n;
  }

  view2d::RecordingPort* m_port = nullptr;
  std::unique_ptr<BattleMain> m_view;
  // Declared after m_view, so it would be destroyed first; TearDown detaches it and releases the
  // view before that matters.
  BattleCharacter m_chr{0, 0, 0};
  BTLMNS* m = nullptr;
};

// sts_efc remembers the level last shown for a status and sts_efc_hdl the running handle of each
// slot, -1 when empty. An update compares the level with the remembered one: 2 to 1 keeps the
// handle in slot 0, 1 to -1 frees slot 0 and fills slot 1, and 0 frees both.
TEST_F(BtlMnsDisplayTest, ALevelThatChangesSignSwapsTheEffect) {
  m->sts.level[2] = 2;
  BtlMns_Update();
  EXPECT_EQ(shownEffects(), (std::vector<int>{kUp}));
  EXPECT_EQ(m->sts_efc[2], 2);
  EXPECT_GE(m->sts_efc_hdl[0], 0) << "a looping effect is held in its slot";
  m->sts.level[2] = 1;
  BtlMns_Update();
  EXPECT_EQ(shownEffects(), (std::vector<int>{kUp})) << "the same sign keeps its effect";
  m->sts.level[2] = -1;
  BtlMns_Update();
  EXPECT_EQ(shownEffects(), (std::vector<int>{kDown})) << "the rising effect stops, the falling one starts";
  EXPECT_EQ(m->sts_efc_hdl[0], -1);
  EXPECT_GE(m->sts_efc_hdl[1], 0);
  m->sts.level[2] = 0;
  BtlMns_Update();
  EXPECT_TRUE(shownEffects().empty());
  EXPECT_EQ(m->sts_efc[2], 0);
  // A row without a falling effect shows its own effect at a negative level too.
  m->sts.level[3] = -1;
  BtlMns_Update();
  EXPECT_EQ(shownEffects(), (std::vector<int>{kShield}));
  // Ends the shield effect before the next part, so that the empty list checked at the end can
  // only be due to the link effect going away.
  m->sts.level[3] = 0;
  BtlMns_Update();
  // The end of status 52 lets the four soul-link effects go.
  const int link = BtlEfc_SetEffectObject(kUp, m, 0xFF);
  ASSERT_GE(link, 0);
  m->sts_efc_hdl[17] = static_cast<int8_t>(link);
  // The level of status 52 is still 0, so a remembered 1 looks to the update like a status that
  // has just ended. That releases the handle placed in slot 17 by hand.
  m->sts_efc[52] = 1;
  BtlMns_Update();
  EXPECT_EQ(m->sts_efc_hdl[17], -1);
  EXPECT_TRUE(shownEffects().empty());
}

// Both statuses record their level in sts_efc although only one handle exists. When status 3 ends,
// status 4 is still on and the slot must keep its handle; it is freed only when the last user
// ends.
TEST_F(BtlMnsDisplayTest, ASharedSlotStaysWhileAnotherStatusUsesIt) {
  m->sts.level[3] = 1;
  m->sts.level[4] = 1;
  BtlMns_Update();
  EXPECT_EQ(shownEffects(), (std::vector<int>{kShield})) << "one effect for the shared slot";
  EXPECT_EQ(m->sts_efc[4], 1);
  m->sts.level[3] = 0;
  BtlMns_Update();
  EXPECT_EQ(shownEffects(), (std::vector<int>{kShield})) << "status 4 still uses it";
  m->sts.level[4] = 0;
  BtlMns_Update();
  EXPECT_TRUE(shownEffects().empty());
}

TEST_F(BtlMnsDisplayTest, AnEffectThatCannotStartIsTriedAgainAndHeldEffectsFollowTheModel) {
  m->chr = nullptr;  // the port places bone effects only on a model
  m->sts.level[2] = 1;
  m_port->attach[kUp] = 0x80;  // no bone: cannot start
  BtlMns_Update();
  // Because the remembered level stays 0 while the real level is 1, the next update still sees a
  // difference and starts the effect. Recording 1 after a failed start would lose the effect for
  // good.
  EXPECT_EQ(m->sts_efc[2], 0) << "kept for the next try";
  m_port->attach[kUp] = 1;
  m->chr = &m_chr;
  BtlMns_Update();
  EXPECT_EQ(m->sts_efc[2], 1);
  const int h = m->sts_efc_hdl[0];
  ASSERT_GE(h, 0);
  // The handle stays in its slot while the model is hidden; only its visibility changes, so
  // showing the model again needs no restart.
  m_chr.SetDisp(false);
  BtlMns_Update();
  EXPECT_FALSE(m_port->visible[h]) << "hidden with its model";
  m_chr.SetDisp(true);
  BtlMns_Update();
  EXPECT_TRUE(m_port->visible[h]);
  // Row 9 has flag 0x100 and no effect number, so this part checks the pause flag alone, both set
  // and taken back with the level.
  m->sts.level[9] = 1;
  BtlMns_Update();
  EXPECT_NE(m->btl_flg & BTLMNS_FLG_PAUSE_IDLE, 0) << "status 9's row pauses the idle motion";
  m->sts.level[9] = 0;
  BtlMns_Update();
  EXPECT_EQ(m->btl_flg & BTLMNS_FLG_PAUSE_IDLE, 0);
}

// The model-less character's motions are over as soon as they start.
TEST_F(BtlMnsDisplayTest, OneShotMotionsGoBackToIdleAndTheReservedMotionWaitsItsFrames) {
  m_chr.SetAnimTable({{0, -1, -1}, {1, -1, -1}, {2, -1, -1}, {3, -1, -1}, {4, -1, -1}, {5, -1, -1}});
  // Motion 1 is the hit motion and 4 a one-shot; both must be back at idle, motion 0, after a
  // single update.
  for (int motion : {1, 4}) {
    ASSERT_TRUE(m_chr.SetMotAnim(motion, true));
    BtlMns_Update();
    EXPECT_EQ(m_chr.GetMotion(), 0) << motion;
  }
  m->mot_reserve = 5;
  // The wait counts down once per update: 2 leaves one frame after the first, and the second
  // update starts motion 5.
  m->mot_wait = 2;
  BtlMns_Update();
  EXPECT_EQ(m_chr.GetMotion(), 0) << "one frame still to wait";
  BtlMns_Update();
  EXPECT_EQ(m_chr.GetMotion(), 5);
  BtlMns_Update();
  EXPECT_EQ(m_chr.GetMotion(), 5) << "only the hit and one-shot motions go back";
  m->btl_flg |= BTLMNS_FLG_PAUSE;
  ASSERT_TRUE(m_chr.SetMotAnim(1, true));
  BtlMns_Update();
  EXPECT_EQ(m_chr.GetMotion(), 1) << "a paused monster keeps its motion";
  // Clears the pause; the motion that was held back then returns to idle in the very next update.
  m->btl_flg = 0;
  BtlMns_Update();
  EXPECT_EQ(m_chr.GetMotion(), 0);
}

// With a fade of 48 frames the whole fall takes 50 updates: one that starts it, 48 that bring the
// alpha to 0 with the monster still present, and one that sets it down. With 24 frames it takes
// 26.
TEST_F(BtlMnsDisplayTest, TheDeathFadeRunsItsFramesThenTheMonsterIsDown) {
  struct Case {
    bool combo;
    int quick;
    int frames;
  };
  // Combo and quick level each halve the 48 frames, but not twice: combo with quick level 2 still
  // gives 24.
  for (const Case& c : {Case{false, 0, 48}, Case{true, 0, 24}, Case{false, 1, 24}, Case{true, 2, 24}}) {
    SCOPED_TRACE(testing::Message() << "combo " << c.combo << " quick " << c.quick);
    BtlMain_SetCombo(c.combo);
    Btl_SetQuickLevel(static_cast<int8_t>(c.quick));
    // Resets the end-of-battle counts, so that dead_ally is 1 in each case instead of adding up
    // over the loop.
    BtlFin_InitStaticVariable();
    // The previous case left the monster down, hidden and at alpha 0; it is stood up by hand,
    // since a revival would bring its own effects and marks.
    m->prm.death = 0;
    m->death_state = 0;
    m_chr.SetDisp(true);
    m_chr.SetAlpha(31);
    m->sts.level[6] = 1;   // cleared by the fall
    // Status 37 would turn the end of the fade into a revival, so it has to be off for state 6 to
    // be reached.
    m->sts.level[37] = 0;
    BtlMns_SetActFeat(m, 10);
    BtlMns_SetActFeat(m, 38);  // not a mark the fall clears
    m->prm.hp = 0;
    ASSERT_TRUE(BtlMns_CheckDeathTarget(m, 0, 0));
    ASSERT_EQ(BtlMns_GetDeathFadeFrames(), c.frames);
    BtlMns_Update();
    EXPECT_EQ(m->death_state, 2);
    EXPECT_TRUE(shows(4)) << "the fall's effect";
    EXPECT_EQ(m->sts.level[6], 0);
    EXPECT_FALSE(BtlMns_IsActFeat(m, 10));
    EXPECT_TRUE(BtlMns_IsActFeat(m, 38));
    EXPECT_EQ(BtlFin_GetBtlEndInfo()->dead_ally[0], 1) << "counted once, by group and data size";
    BtlMns_Update();
    EXPECT_EQ(m_chr.GetAlpha(), 29);
    for (int f = 2; f <= c.frames; ++f) BtlMns_Update();
    EXPECT_TRUE(BtlMns_CheckExsit(m)) << "still fading";
    EXPECT_EQ(BtlMns_CheckEndDeathTarget(m, 0), 0);
    EXPECT_EQ(m_chr.GetAlpha(), 0);
    BtlMns_Update();
    EXPECT_EQ(m->death_state, 6);
    EXPECT_EQ(m->prm.death, 1);
    EXPECT_FALSE(m_chr.IsDisp());
    EXPECT_EQ(BtlMns_CheckEndDeathTarget(m, 0), 1);
    // Still 1 after the sequence is over: the fall is counted at its start and not again when the
    // monster is down.
    EXPECT_EQ(BtlFin_GetBtlEndInfo()->dead_ally[0], 1);
  }
  BtlMain_SetCombo(false);
  Btl_SetQuickLevel(static_cast<int8_t>(0));
}

// The fall's follow-ups as the menus and the judge see them: one notice, the knock-down's
// points for the opponents, and when the last monster of a camp is down the points go over.
TEST_F(BtlMnsDisplayTest, AFallTellsTheMenusAndEarnsTheOpponentsAppeal) {
  // Records only falls and revivals and ignores the other calls, so that heard can be compared as
  // a whole.
  struct Recorder : BattleCallbackFunc {
    std::vector<std::string> heard;
    void MnsActMagic(uint8_t, uint8_t) override {}
    void MnsActAtack(uint8_t, uint8_t) override {}
    void MnsActScout(uint8_t) override {}
    void MnsChgStatus(uint8_t, uint8_t) override {}
    void ClearItemIcon() override {}
    void ClearLeaderIcon() override {}
    void MnsActDamage(uint8_t, uint8_t, int32_t) override {}
    void MnsActDead(uint8_t side, uint8_t slot) override {
      heard.push_back("dead " + std::to_string(side) + " " + std::to_string(slot));
    }
    void MnsActRebirth(uint8_t, uint8_t) override { heard.emplace_back("rebirth"); }
    void PreAttack() override {}
  } r;
  // The registered object is a local one, so it must be unregistered before the test returns.
  BattleCallback::SetCallbackClass(&r);
  // The call returns the rule that was in force, which is kept to be restored at the end.
  const uint64_t rule = Btl_SetRule(1ull << 22);  // judged by appeal points
  BtlAppeal_InitStaticVariable();
  m->prm.hp = 0;
  ASSERT_TRUE(BtlMns_CheckDeathTarget(m, 0, 0));
  BtlMns_Update();
  EXPECT_EQ(r.heard, (std::vector<std::string>{"dead 0 0"}));
  EXPECT_EQ(BtlAppeal_GetPending(1), 1000) << "the knock-down, for the enemies";
  EXPECT_EQ(BtlAppeal_GetPending(0), 0);
  // This monster is the only one of its camp, so the end of its fade also empties the side and
  // triggers the hand-over of the points.
  fadeOut();
  EXPECT_EQ(m->death_state, 6);
  EXPECT_EQ(BtlAppeal_GetPending(1), 0) << "the camp is down: the points are handed over at once";
  EXPECT_EQ(r.heard.size(), 1u);
  BattleCallback::ClearCallbackClass();
  Btl_SetRule(rule);
}

// A fall clears the marks of the traits that wait on the monster's next action; a revival sets
// the marks of its revival traits; the last defeated enemy prefers one that always gets up.
TEST_F(BtlMnsDisplayTest, FallAndRevivalMarksAndTheLastDefeatedEnemy) {
  // Sets all four marks before the fall, so that their absence afterwards is the fall's work.
  for (int mark : {10, 49, 510, 549}) BtlMns_SetActFeat(m, mark);
  m->prm.hp = 0;
  ASSERT_TRUE(BtlMns_CheckDeathTarget(m, 0, 0));
  BtlMns_Update();
  for (int mark : {10, 49, 510, 549}) EXPECT_FALSE(BtlMns_IsActFeat(m, mark)) << mark;
  fadeOut();
  ASSERT_EQ(m->prm.death, 1);
  for (int feat : {367, 867}) {
    put(0, 0, kSmall, 99, 99, {feat});
    // Puts the monster directly into the finished state, without a new fall, and clears both
    // marks, so that a mark found afterwards can only come from BtlMns_Revive. The trait that is
    // not held must leave its mark unset.
    m->prm.death = 1;
    m->death_state = 6;
    BtlMns_ClearActFeat(m, 367);
    BtlMns_ClearActFeat(m, 867);
    ASSERT_EQ(BtlMns_Revive(m, true, 31), 1);
    EXPECT_TRUE(BtlMns_IsActFeat(m, feat)) << feat;
    EXPECT_FALSE(BtlMns_IsActFeat(m, feat == 367 ? 867 : 367)) << feat;
  }

  put(1, 1, kSmall, 99, 99).always_getup = 1;
  put(1, 2, kSmall, 99, 99);
  BtlMns_CopyDlvrToMns();
  // Starts without a recorded enemy. The calls then run slot 2, 0, 1, 2 and 0: an enemy that
  // always gets up replaces any other, while an ordinary one replaces only an ordinary one.
  BtlMns_SetEnemyLastDead(nullptr);
  BtlMns_RecordEnemyDead(BtlMns_GetBtlMns(1, 2));
  BtlMns_RecordEnemyDead(BtlMns_GetBtlMns(1, 0));
  EXPECT_EQ(BtlMns_GetEnemyLastDead(), BtlMns_GetBtlMns(1, 0)) << "an ordinary one replaces an ordinary one";
  BtlMns_RecordEnemyDead(BtlMns_GetBtlMns(1, 1));
  EXPECT_EQ(BtlMns_GetEnemyLastDead(), BtlMns_GetBtlMns(1, 1));
  BtlMns_RecordEnemyDead(BtlMns_GetBtlMns(1, 2));
  EXPECT_EQ(BtlMns_GetEnemyLastDead(), BtlMns_GetBtlMns(1, 1)) << "the one that always gets up stays";
  BtlMns_GetBtlMns(1, 0)->info->always_getup = 1;
  BtlMns_RecordEnemyDead(BtlMns_GetBtlMns(1, 0));
  EXPECT_EQ(BtlMns_GetEnemyLastDead(), BtlMns_GetBtlMns(1, 0)) << "a later one that always gets up replaces it";
  BtlMns_SetEnemyLastDead(nullptr);
  // The second copy-in went over the monster table, so m is fetched again and its model attached
  // again for TearDown and later use.
  m = BtlMns_GetBtlMns(0, 0);
  m->chr = &m_chr;
}

// The write-back keeps the shown levels of statuses whose effect does not loop; a looping effect's
// entry keeps the slot's old value, so that the next fight starts it again.
TEST_F(BtlMnsDisplayTest, TheWriteBackKeepsOnlyTheShownLevelsOfOneShotEffects) {
  BTLMNSINFO& info = *m->info;
  // 7 is a marker that no shown level here equals: finding it afterwards proves that the entry was
  // left alone, and finding 1 that it was written.
  info.sts_efc[2] = 7;
  info.sts_efc[1] = 7;
  m->sts_efc[2] = 2;  // status 2 shows a looping effect
  m->sts_efc[1] = 1;  // status 1 has none
  BtlMns_CopyMnsToDlvr(false);
  EXPECT_EQ(info.sts_efc[2], 7);
  EXPECT_EQ(info.sts_efc[1], 1);
}

// A random target of a side is a present monster with HP.
TEST_F(BtlMnsDisplayTest, ARandomTargetOfASideHasHp) {
  BtlMns_GetBtlMns(1, 0)->prm.hp = 0;
  put(1, 1, kSmall, 99, 99);
  BtlMns_CopyDlvrToMns();
  m->chr = &m_chr;
  // The HP is set to 0 after the copy-in, which fills the monster from its slot's 99 HP. Slot 1 is
  // then the only valid target, whatever the 19 seeds draw.
  BtlMns_GetBtlMns(1, 0)->prm.hp = 0;
  for (unsigned seed = 1; seed < 20; ++seed) {
    SynRnd_SetRandSeed(seed);
    EXPECT_EQ(BtlMns_GetExsitTarget(1), BtlMns_GetBtlMns(1, 1)) << seed;
  }
}

// The cases fix the precedence at the end of the fade: status 70 gives state 6 even with a mark, a
// mark gives 3 even with status 37 on, status 37 alone gives 4, and field attribute 0x10 turns
// that into 6.
TEST_F(BtlMnsDisplayTest, TheEndOfTheFadeChoosesDeathOrTheWayBack) {
  struct Case {
    const char* what;
    bool noRevive;     // status 70
    int mark;          // auto-revival mark 37 or 537, 0 none
    bool reviveOnDeath;  // status 37
    unsigned short attr;
    int state;         // after the fade
    bool back;         // standing again one frame later
  };
  const Case cases[] = {
      {"status 70 wins over auto-revival", true, 537, false, 0, 6, false},
      {"auto-revival", false, 37, false, 0, 3, true},
      {"special auto-revival", false, 537, true, 0, 3, true},
      {"revival on death", false, 0, true, 0, 4, true},
      {"the field forbids revival", false, 0, true, 0x10, 6, false},
      {"nothing brings it back", false, 0, false, 0, 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    turnstate::setFldAttr(c.attr);
    m->prm.death = 0;
    m->death_state = 0;
    m_chr.SetDisp(true);
    m->sts.level[70] = c.noRevive ? 1 : 0;
    m->sts.level[37] = c.reviveOnDeath ? 1 : 0;
    // Marks 991 and 992 are cleared too, because the special auto-revival leaves 991 behind and it
    // would reach the next case.
    for (int mark : {37, 537, 991, 992}) BtlMns_ClearActFeat(m, mark);
    if (c.mark != 0) BtlMns_SetActFeat(m, c.mark);
    m->prm.hp = 0;
    ASSERT_TRUE(BtlMns_CheckDeathTarget(m, 0, 0));
    fadeOut();
    EXPECT_EQ(m->death_state, c.state);
    EXPECT_FALSE(m_chr.IsDisp()) << "hidden in every case";
    // The revival on death fades the monster back in over its own frames.
    int frames = 0;
    do {
      BtlMns_Update();
      // The port's effects never end on their own: the revivals' lights end once they are placed.
      for (auto it = m_port->ids.begin(); it != m_port->ids.end();) {
        // Erasing returns the following iterator, which keeps the loop valid. If these two effects
        // stayed, a revival waiting for its light would run into the limit of 200.
        it = it->second == 140 || it->second == 141 ? m_port->ids.erase(it) : std::next(it);
      }
    } while (BtlMns_CheckDeathEffect(m) && ++frames < 200);
    EXPECT_EQ(BtlMns_CheckExsit(m), c.back);
    EXPECT_EQ(BtlMns_CheckDeathEffect(m), false) << "the sequence is over";
    if (c.back) {
      EXPECT_EQ(m->death_state, 0);
      EXPECT_GT(m->prm.hp, 0);
      EXPECT_EQ(m->sts.level[37], 0);
      EXPECT_FALSE(BtlMns_IsActFeat(m, c.mark));
      // Only the special form, mark 537, leaves mark 991 after the monster stands again.
      EXPECT_EQ(BtlMns_IsActFeat(m, 991), c.mark == 537);
    } else {
      EXPECT_EQ(m->prm.death, 1);
      // Status 37 outlasts the fall itself by its row's flag, yet it is gone once the monster is
      // finally down, also where the field kept it from working.
      EXPECT_EQ(m->sts.level[37], 0);
    }
  }
  turnstate::setFldAttr(0);
}

// Unlike a fall, leaving has no extra starting update: 48 updates reach alpha 0 with the monster
// still present, and the 49th marks it absent, sets flee_state 3 and hides the model. At quick
// level 1 these are 24 and 25.
TEST_F(BtlMnsDisplayTest, ALeavingMonsterFadesAndIsAbsentAfterItsFrames) {
  for (int quick : {0, 1}) {
    SCOPED_TRACE(quick);
    Btl_SetQuickLevel(static_cast<int8_t>(quick));
    const int frames = quick == 0 ? 48 : 24;
    m->info->absent = 0;
    m->flee_state = 0;
    m_chr.SetDisp(true);
    m_chr.SetAlpha(31);
    BtlMns_SetFlee(m, false);
    BtlMns_Update();
    EXPECT_TRUE(shows(256)) << "the leaving effect";
    for (int f = 1; f < frames; ++f) BtlMns_Update();
    EXPECT_EQ(m->info->absent, 0);
    EXPECT_EQ(m_chr.GetAlpha(), 0);
    BtlMns_Update();
    EXPECT_EQ(m->info->absent, 1);
    EXPECT_EQ(m->flee_state, 3);
    EXPECT_FALSE(m_chr.IsDisp());
    EXPECT_FALSE(BtlMns_CheckExsit(m));
  }
  Btl_SetQuickLevel(static_cast<int8_t>(0));
}

TEST_F(BtlMnsDisplayTest, ALargeOverMonsterInItsHitOrAttackMotionsHidesTheNormalSizeOnes) {
  put(0, 1, kLarge, 99, 99);
  put(0, 2, kMedium, 99, 99);
  BtlMns_CopyDlvrToMns();
  m->chr = &m_chr;
  BattleCharacter large{0, 1, 0};
  BattleCharacter middle{0, 2, 0};
  BtlMns_GetBtlMns(0, 1)->chr = &large;
  BtlMns_GetBtlMns(0, 2)->chr = &middle;
  large.SetAnimTable({{0, -1, -1}, {1, -1, -1}, {2, -1, -1}, {3, -1, -1}, {4, -1, -1}});
  for (BattleCharacter* c : {&m_chr, &large, &middle}) c->SetDisp(true);
  // A normal-size monster in the same motion hides nobody, itself included.
  m_chr.SetAnimTable({{0, -1, -1}, {1, -1, -1}, {2, -1, -1}, {3, -1, -1}, {4, -1, -1}});
  ASSERT_TRUE(m_chr.SetMotAnim(2, true));
  // A motion without a loop is over at once on a character without a model file; looping keeps it
  // running while the update decides whom to hide.
  m_chr.SetLoop(true);
  BtlMns_Update();
  EXPECT_TRUE(m_chr.IsDisp()) << "a normal-size attacker stays";
  ASSERT_TRUE(m_chr.SetMotAnim(0, true));
  ASSERT_TRUE(large.SetMotAnim(4, true));
  BtlMns_Update();
  EXPECT_TRUE(m_chr.IsDisp()) << "motion 4 hides nothing";
  // (Motion 1 of this model ends in its first frame and goes back to idle before it is looked at.)
  for (int motion : {2, 3}) {
    // The previous round hid this monster, so it is shown again to make the second motion prove
    // its own effect.
    m_chr.SetDisp(true);
    ASSERT_TRUE(large.SetMotAnim(motion, true));
    large.SetLoop(true);
    BtlMns_Update();
    EXPECT_FALSE(m_chr.IsDisp()) << "the normal-size monster is hidden, motion " << motion;
    EXPECT_TRUE(middle.IsDisp()) << "a middle-size one stays";
    EXPECT_TRUE(large.IsDisp());
  }
  // The two characters are locals, so the monsters must drop them before the test returns.
  BtlMns_GetBtlMns(0, 1)->chr = nullptr;
  BtlMns_GetBtlMns(0, 2)->chr = nullptr;
}

TEST_F(BtlMnsDisplayTest, MotionAlphaAndDisplaySettersReachPresentModelsOnly) {
  BattleCharacter enemy{1, 0, 0};
  BTLMNS* e = BtlMns_GetBtlMns(1, 0);
  e->chr = &enemy;
  for (BattleCharacter* c : {&m_chr, &enemy}) c->SetAnimTable({{0, -1, -1}, {1, -1, -1}, {2, -1, -1}, {3, -1, -1}});
  // Starts in the hit motion so that the change to motion 2 is a departure from it: the alpha goes
  // from 10 back to the full 31.
  BtlMns_SetMotAnim(m, 1, false);
  m_chr.SetAlpha(10);  // faded by the front camera
  BtlMns_SetMotAnim(m, 2, true);
  EXPECT_EQ(BtlMns_GetMotAnim(m), 2);
  EXPECT_EQ(BtlMns_GetAlpha(m), 31) << "leaving the hit motion gives the alpha back";
  EXPECT_EQ(BtlMns_IsAllWait(0), 0);
  EXPECT_EQ(BtlMns_IsAllWait(1), 1);
  BtlMns_SetMotAnim(e, 3, false);
  // Both sides are checked afterwards, since the call sets the idle motion for every present model
  // and not just for one party.
  BtlMns_SetMotAnimAll(0, true);
  EXPECT_EQ(BtlMns_GetMotAnim(m), 0);
  EXPECT_EQ(BtlMns_GetMotAnim(e), 0);
  EXPECT_EQ(BtlMns_IsAllWait(0), 1);
  BtlMns_SetAlpha(e, 99);
  EXPECT_EQ(BtlMns_GetAlpha(e), 31) << "cut to the model's range";
  e->prm.death = 1;
  enemy.SetDisp(false);
  BtlMns_SetDisp(e, true);
  EXPECT_FALSE(BtlMns_GetDisp(e)) << "a dead monster is not shown";
  // The enemy is dead by now, so its side has no present monster and counts as waiting, whatever
  // motion is asked for.
  BtlMns_SetMotAnim(e, 3, false);
  EXPECT_EQ(BtlMns_IsAllWait(1), 1) << "only present monsters count";
  // Without a model the getters answer 0 instead of reading through the pointer.
  e->chr = nullptr;
  EXPECT_EQ(BtlMns_GetMotAnim(e), 0);
  EXPECT_EQ(BtlMns_GetAlpha(e), 0);
  struct Case {
    int now, frame;
    bool reached;
  };
  // Only an exact match counts: frame 6 no longer reaches step 5, so a caller that skips the frame
  // misses it, and a negative frame is never reached.
  for (const Case& c : {Case{5, 5, true}, Case{4, 5, false}, Case{6, 5, false}, Case{0, -1, false}}) {
    EXPECT_EQ(BtlMns_IsAnimSameStepFrame(m, c.now, c.frame), c.reached) << c.now << " " << c.frame;
  }
}

}  // namespace
