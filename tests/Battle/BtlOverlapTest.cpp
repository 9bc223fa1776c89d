/*
 * Plays the joint-action sequence from line-up to last frame on a small action table written for
 * the purpose. lineUp seats both sides and hands out the actions, check asks whether the actor
 * finds a partner, and BtlOverlap_Init followed by repeated BtlOverlap_Main calls runs the joined
 * pair until a nonzero result ends it. That order matters, because the sequence works on the pair
 * that the check marked as joined. Party, AI records, overlap marks and actor are shared battle
 * state, so lineUp sets them again for each case.
 */
#include "Battle/BtlOverlap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "BtlSeqFixture.h"
#include "RecordingCallback.h"
#include "Battle/Action.h"
#include "Battle/BattleHooks.h"
#include "Battle/Btl.h"
#include "Battle/BtlAI.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlTension.h"
#include "romgen/ActTblWriter.h"
#include "RecordingSounds.h"

namespace {

constexpr int kJoint = 100;      // joint-capable
constexpr int kJointTension = 101;  // joint-capable, spends tension, the whole side pays
constexpr int kAlone = 102;      // not joint-capable
constexpr int kJointSpell = 103;  // joint-capable, class 6
constexpr int kCost = 3;

class BtlOverlapTest : public BtlSeqTest {
protected:
  void SetUp() override {
    BtlSeqTest::SetUp();
    romgen::ActTblWriter acts;
    romgen::ActRow joint;
    joint.actClass = 1;
    joint.range = 1;
    joint.mp = kCost;
    joint.attr = 1u << 30;
    acts.set(kJoint, joint);
    // Copied from the plain joint row, so class, range and cost stay equal and a different outcome
    // in the tests comes from these two flag words alone.
    romgen::ActRow spend = joint;
    spend.attr |= 1u << 26;
    spend.attr2 = 0x200;
    acts.set(kJointTension, spend);
    acts.set(kAlone, romgen::ActRow{});
    romgen::ActRow spell = joint;
    spell.actClass = 6;
    acts.set(kJointSpell, spell);
    // Blank rows are enough here: 409 and 410 are the give-back actions that the tension test
    // expects to be played after the joint action.
    romgen::ActRow giveBack;
    acts.set(409, giveBack);
    acts.set(410, giveBack);
    m_files.write("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
    Btl_SetBtlType(1);
    BtlOverlap_InitStaticVariable();
    BtlTension_InitStaticVariable();
  }

  // Four allies and four enemies; the first two of each side choose the given actions.
  void lineUp(int a0, int a1, int e0, int e1, int enemyKind = kSmall, std::initializer_list<int> allyFeats = {}) {
    put(0, 0, kSmall, 500, 500, allyFeats);
    put(0, 1, kSmall, 500, 500);
    put(1, 0, enemyKind, 500, 500);
    put(1, 1, kSmall, 500, 500);
    // Full sides: a side-wide cost needs every slot able to pay.
    for (int slot = 2; slot < 4; ++slot) {
      put(0, slot, kSmall, 500, 500);
      put(1, slot, kSmall, 500, 500);
    }
    BtlMns_CopyDlvrToMns();
    // Drops exclusions left by the case before; otherwise a joint action that found no partner
    // there would still count as excluded here.
    BtlAI_ResetExcludeActParty();
    BtlAI_SetBtlAiAllyTbl(0, a0, 1, 0);
    BtlAI_SetBtlAiAllyTbl(1, a1, 1, 0);
    BtlAI_SetBtlAiEnmyTbl(0, e0, 0, 0, 1);
    BtlAI_SetBtlAiEnmyTbl(1, e1, 0, 0, 1);
    for (int slot = 2; slot < 4; ++slot) {
      BtlAI_SetBtlAiAllyTbl(slot, kAlone, 1, 0);
      BtlAI_SetBtlAiEnmyTbl(slot, kAlone, 0, 0, 1);
    }
    // A record still marked as joined is refused as a partner, and the marks outlive a finished
    // sequence, so they are cleared before each case.
    for (int side = 0; side < 2; ++side) {
      for (int slot = 0; slot < 4; ++slot) BtlAI_GetActorAction(side, slot)->overlap = 0;
    }
    m_prioNum = BtlAI_MakePrioTbl(4, 4);
    a = BtlMns_GetBtlMns(0, 0);
    // check passes no monster, so the acting one has to be put into the shared state before it is
    // called.
    BtlMainDetail::state().actor = a;
  }

  bool check() { return BtlOverlap_CheckStart(-1, m_prioNum); }

  int m_prioNum = 0;
};

TEST_F(BtlOverlapTest, OnlyAnAllyAndAnEnemyWithTheSameJointActionJoin) {
  struct Case {
    const char* name;
    // Actions of the second ally and the first two enemies; the first ally, who is the actor, has
    // kJoint in each row.
    int a1, e0, e1;
    int enemyKind;
    std::function<void()> setup;
    bool joins;
    // Set where a joint-capable action found no partner: the check then bars that action for side
    // 1.
    bool excluded;
  };
  const Case cases[] = {
      {"an enemy with the same action", kAlone, kJoint, kAlone, kSmall, [] {}, true, false},
      {"two allies never", kJoint, kAlone, kAlone, kSmall, [] {}, false, true},
      {"size class 3 never", kAlone, kJoint, kAlone, kGiant, [] {}, false, true},
      {"a record already joined", kAlone, kJoint, kAlone, kSmall, [] { BtlAI_SetOverlap(1, 0); }, false, true},
      {"the second enemy when the first is joined", kAlone, kJoint, kJoint, kSmall, [] { BtlAI_SetOverlap(1, 0); },
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lineUp(kJoint, c.a1, c.e0, c.e1, c.enemyKind);
    // Has to follow lineUp, which zeroes the overlap marks that some of these setups put in place.
    c.setup();
    EXPECT_EQ(check(), c.joins);
    EXPECT_EQ(BtlMns_GetOverlap(a), c.joins);
    EXPECT_EQ(BtlAI_CheckExcludeActParty(kJoint, 1), c.excluded) << "the other side's AI stops choosing it";
    if (c.joins) {
      EXPECT_EQ(BtlOverlapView::second()->side, 1);
    }
  }
  lineUp(kAlone, kAlone, kAlone, kAlone);
  EXPECT_FALSE(check());
  EXPECT_FALSE(BtlAI_CheckExcludeActParty(kAlone, 1)) << "an action that cannot join is not excluded";
  // An actor of size class 3 looks for no partner at all.
  lineUp(kJoint, kAlone, kJoint, kAlone);
  // The kind is changed after the line-up, so an enemy with the same action stands ready and only
  // the actor's size can stop the join. Unlike a search that finds nobody, this one leaves the
  // action available to the other side.
  a->info->kind = static_cast<int16_t>(kGiant);
  ASSERT_EQ(BtlMns_GetMonsterDataSize(a), 3);
  EXPECT_FALSE(check());
  EXPECT_FALSE(BtlMns_GetOverlap(BtlMns_GetBtlMns(1, 0)));
  EXPECT_FALSE(BtlAI_CheckExcludeActParty(kJoint, 1));
}

TEST_F(BtlOverlapTest, ATensionSpendingJointActionClearsBothAndGivesBackTo864) {
  struct Case {
    int act;
    std::initializer_list<int> feats;
    int allyTension;  // after
    int giveBack;     // the tension action played, 0 none
    int otherAllyMp;
  };
  // Both monsters start at tension 2. A spending action takes it to 0, and trait 864 or 364 brings
  // the ally back to 2 through action 410 or 409; with both traits 864 goes first, hence 410.
  // Plain kJoint leaves the 2 untouched and plays no give-back.
  const Case cases[] = {
      {kJointTension, {864}, 2, 410, 20 - kCost},
      {kJointTension, {364, 864}, 2, 410, 20 - kCost},
      {kJointTension, {364}, 2, 409, 20 - kCost},
      {kJointTension, {}, 0, 0, 20 - kCost},
      {kJoint, {864}, 2, 0, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.giveBack);
    lineUp(c.act, kAlone, c.act, kAlone, kSmall, c.feats);
    BTLMNS* e = BtlMns_GetBtlMns(1, 0);
    a->sts.level[8] = 2;
    e->sts.level[8] = 2;
    BtlTension_SetTensionNo(0);
    ASSERT_TRUE(check());
    BtlOverlap_Init();
    RecordingCallback heard;
    int frames = 0;
    while (BtlOverlap_Main() == 0 && frames < 1000) ++frames;
    EXPECT_GT(frames, 60) << "two parts of 30 frames and the joint effect";
    EXPECT_EQ(a->sts.level[8], c.allyTension);
    EXPECT_EQ(e->sts.level[8], c.act == kJointTension ? 0 : 2);
    // Passing 0 yields the number held until now, so this line reads the tension action and clears
    // it for the next case.
    EXPECT_EQ(BtlTension_SetTensionNo(0), c.giveBack);
    EXPECT_EQ(a->prm.mp, 20 - kCost);
    EXPECT_EQ(e->prm.mp, 20 - kCost);
    // The second ally chose kAlone and still pays when the action charges the side: 20 - 3 = 17.
    // With kJoint it keeps its 20.
    EXPECT_EQ(BtlMns_GetBtlMns(0, 1)->prm.mp, c.otherAllyMp) << "the whole side pays its own cost";
    EXPECT_EQ(BtlMns_GetBtlMns(1, 1)->prm.mp, c.otherAllyMp);
    EXPECT_EQ(heard.count('a'), 2 + (c.giveBack != 0 ? 1 : 0)) << "both parts, and the give-back";
    EXPECT_EQ(BtlAI_GetActorAction(0, 0)->overlap, 1);
    EXPECT_EQ(BtlAI_GetActorAction(1, 0)->overlap, 1);
  }
}

// Each part opens with a sound: a spell's own, else that of the monster's side.
TEST_F(BtlOverlapTest, EachPartSoundsByClassAndSide) {
  const RecordingSounds recorder;
  std::vector<uint32_t>& sounds = RecordingSounds::played();
  struct Case {
    int act;
    std::vector<uint32_t> sounds;  // first part, second part
  };
  const Case cases[] = {{kJoint, {16778062u, 16778065u}}, {kJointSpell, {16777511u, 16777511u}}};
  for (const Case& c : cases) {
    lineUp(c.act, kAlone, c.act, kAlone);
    ASSERT_TRUE(check());
    BtlOverlap_Init();
    // Emptied after Init, so the comparison covers just the sounds of the running frames.
    // Comparing whole vectors also fixes their number and order: one for each part.
    sounds.clear();
    for (int frames = 0; BtlOverlap_Main() == 0 && frames < 1000; ++frames) {
    }
    EXPECT_EQ(sounds, c.sounds) << c.act;
  }
}

// A large partner gets its own slot camera by its motion and side: 81 (motion 0) or 65 (motion 3,
// a spell) for slot 0 of the enemy side.
TEST_F(BtlOverlapTest, ALargePartnerTakesItsOwnSlotCameraByMotionAndSide) {
  romgen::EnmyKindRow large = kind(1, 6);
  large.camera = {9, 9, 9, 9};  // its large-over number at every size band
  // The small kind is loaded as well because lineUp puts kLarge in one enemy slot and kSmall in
  // the other seven.
  loadKinds({{kSmall, smallKind()}, {kLarge, large}});
  BtlCam_Init();
  for (int slot = 0; slot <= 84; ++slot) BtlCam_SetMove(slot, BTLCAM_FIXED);
  struct Case {
    int act;
    int camera;
  };
  for (const Case& c : {Case{kJoint, 81}, Case{kJointSpell, 65}}) {
    lineUp(c.act, kAlone, c.act, kAlone, kLarge);
    // Makes sure the partner really has a large-over number, the condition this camera choice is
    // about.
    ASSERT_NE(BtlMns_GetLargeOverNoOriginal(BtlMns_GetBtlMns(1, 0)), 0);
    ASSERT_TRUE(check());
    BtlOverlap_Init();
    std::vector<int> seen;
    for (int frames = 0; BtlOverlap_Main() == 0 && frames < 1000; ++frames) {
      // Notes a camera only when it differs from the last one noted, so the list holds the
      // sequence of cuts and not one entry per frame.
      if (seen.empty() || seen.back() != BtlCam_GetCurCam()) seen.push_back(BtlCam_GetCurCam());
    }
    EXPECT_NE(std::find(seen.begin(), seen.end(), c.camera), seen.end()) << c.act;
  }
  BtlCam_Term();
}

}  // namespace
