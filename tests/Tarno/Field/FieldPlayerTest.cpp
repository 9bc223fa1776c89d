/*
 * Exercises the field player at two levels: single rules called on a bare player, and frames
 * driven by update() or the area-change calls with hooks around it. Tests set public fields such
 * as mState and read the outcome from fields, return values or what the hooks recorded. The state
 * numbers tie them together: 5 is a ladder, 9 a talk, 14 a jump, 15 a jump that touched a place,
 * 18 swimming. Save data and the current map id are global, so the fixtures reset them around each
 * test.
 */
#include "Tarno/Field/FieldPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "GameData/RecordAccess.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "Script/ScriptFieldStandIns.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldPlace.h"

namespace {

constexpr float kPi = 3.1415927f;

// The player is a member, so it is constructed before SetUp clears the save data. Tests count on
// starting from clear event flags and clothes 0, and clearing again in TearDown keeps a flag set
// here from reaching a later test.
class FieldPlayerTest : public ::testing::Test {
protected:
  void SetUp() override { std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA)); }
  void TearDown() override { std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA)); }
  FieldPlayer player;
};

// The stick vector is rotated by the camera angle plus half a turn. With camera 0, (0, 1) turns by
// pi into (0, -1); with camera pi/2, (1, 0) turns by 3pi/2 and also ends at (0, -1). A zero stick
// counts as no input.
TEST_F(FieldPlayerTest, StickTurnsByCameraPlusPiAndIsOffOnALadderWithAutoRun) {
  float out[2];
  ASSERT_TRUE(player.IsStickInput(0.0f, 1.0f, 0.0f, false, out));
  EXPECT_NEAR(out[0], 0.0f, 1e-5f);
  EXPECT_NEAR(out[1], -1.0f, 1e-5f);
  ASSERT_TRUE(player.IsStickInput(1.0f, 0.0f, kPi / 2.0f, true, out));
  EXPECT_NEAR(out[0], 0.0f, 1e-5f);
  EXPECT_NEAR(out[1], -1.0f, 1e-5f);
  EXPECT_FALSE(player.IsStickInput(0.0f, 0.0f, 0.0f, false, out));
  // State 5 alone does not block the stick. It takes the ladder and auto-run together, which is
  // why the same input passes on the last line with auto-run off.
  player.mState = 5;
  EXPECT_FALSE(player.IsStickInput(1.0f, 0.0f, 0.0f, true, out));
  EXPECT_TRUE(player.IsStickInput(1.0f, 0.0f, 0.0f, false, out));
}

// The place move is reached only from the jump: a touch in state 0 changes nothing, and state 14
// without a touch stays 14. Only 14 with a touch becomes 15, and that is where the mines stop
// being offered while the items go on.
TEST_F(FieldPlayerTest, JumpTurnsIntoAPlaceMoveThatStillOffersItemsButNoMines) {
  player.CheckJumpPlaceMove(true);
  EXPECT_EQ(player.mState, 0);
  player.mState = 14;
  player.CheckJumpPlaceMove(false);
  EXPECT_EQ(player.mState, 14);
  EXPECT_TRUE(player.EventMinesOffered());
  player.CheckJumpPlaceMove(true);
  EXPECT_EQ(player.mState, 15);
  EXPECT_TRUE(player.ItemsOffered());
  EXPECT_FALSE(player.EventMinesOffered());
}

// Alpha is counted in steps of 31, so 31 is fully visible and the stealth cap of 12 gives 12/31,
// about 0.39. Hiding needs both talk kind 0 and state 9.
TEST_F(FieldPlayerTest, AlphaHidesInTalkKindZeroAndStealthCaps) {
  EXPECT_EQ(player.calculateAlphaStep(), 31);
  EXPECT_FLOAT_EQ(player.calculateAlpha(), 1.0f);
  player.mStealth = 1;
  EXPECT_EQ(player.calculateAlphaStep(), 12);
  EXPECT_FLOAT_EQ(player.calculateAlpha(), 12.0f / 31.0f);
  player.mTalkKind = 0;
  EXPECT_EQ(player.calculateAlphaStep(), 12) << "only while talking";
  // Now the talk state joins talk kind 0, and the result drops to 0 even though stealth is still
  // on: hiding wins over the stealth cap, which would otherwise leave 12.
  player.mState = 9;
  EXPECT_EQ(player.calculateAlphaStep(), 0);
  EXPECT_FLOAT_EQ(player.calculateAlpha(), 0.0f);
  player.mTalkKind = 1;
  EXPECT_EQ(player.calculateAlphaStep(), 12);
  EXPECT_FLOAT_EQ(player.calculateAlpha(), 12.0f / 31.0f) << "another talk kind stays seen";
}

// A point is picked when its entry is set in both lists, and the lowest such index wins: index 0
// fails the first list, so 1 is taken although 2 would do as well. With no match the answer is -1.
TEST_F(FieldPlayerTest, FirstEnabledTouchedChangePointIsTaken) {
  EXPECT_EQ(FieldPlayer::PickChangePoint({false, true, true}, {true, true, true}), 1);
  EXPECT_EQ(FieldPlayer::PickChangePoint({true, true}, {false, false}), -1);
  // The lists may differ in length. An entry that the second list does not cover counts as not
  // set, so nothing is picked.
  EXPECT_EQ(FieldPlayer::PickChangePoint({true}, {}), -1);
  // Of the kinds 0 to 4, only 2 and 3 hold their sound back; the others play it as soon as the
  // change is set.
  for (int kind = 0; kind < 5; ++kind) EXPECT_EQ(FieldPlayer::ChangeSoundAtOnce(kind), kind != 2 && kind != 3) << kind;
}

// The two ends differ in facing and height. The last argument is the partner's record index, and a
// negative one makes the start fail.
TEST_F(FieldPlayerTest, LadderEndsAndALinkWithoutRecordEndsTheMove) {
  ASSERT_TRUE(player.StartLadder(FieldPlayer::LadderEnd::Lower, 0.5f, 100.0f, 3));
  // The lower end turns the player half a turn from the given 0.5. That makes 3.64, which is past
  // pi, so a full turn is taken off and the stored direction is about -2.64.
  EXPECT_NEAR(player.GetDir(), 0.5f + kPi - 2.0f * kPi, 1e-5f);
  EXPECT_TRUE(player.mLadderReversed);
  EXPECT_EQ(player.mState, 5);

  FieldPlayer upper;
  ASSERT_TRUE(upper.StartLadder(FieldPlayer::LadderEnd::Upper, 0.5f, 100.0f, 0));
  // From the upper end the player is set 10 units below the given height, 100 - 10 = 90, and the
  // reversed flag stays off.
  EXPECT_FLOAT_EQ(upper.getPos().y, 90.0f);
  EXPECT_FALSE(upper.mLadderReversed);

  // A partner of -1 names no record: the player stands with its input free.
  FieldPlayer lost;
  // The busy mark is set beforehand so that the test can see the failed start clear it. A player
  // left busy without a ladder would have no move to end that state.
  lost.mBusy = 1;
  EXPECT_FALSE(lost.StartLadder(FieldPlayer::LadderEnd::Lower, 0.5f, 100.0f, -1));
  EXPECT_EQ(lost.mState, 0);
  EXPECT_FALSE(lost.IsBusy());
}

// The share of speed is a step function of the frame: full through 9, a third from 10, a fifth
// from 15 and nothing from 20 on. The table holds both sides of each border, so a limit shifted by
// one frame shows up.
TEST_F(FieldPlayerTest, JumpOutSpeedFallsByFrame) {
  struct Case { int frame; float share; };
  const Case cases[] = {{0, 1.0f}, {9, 1.0f}, {10, 1.0f / 3.0f}, {14, 1.0f / 3.0f}, {15, 0.2f}, {19, 0.2f}, {20, 0.0f}, {90, 0.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(FieldPlayer::JumpOutSpeed(c.frame), c.share) << c.frame;
  // The drop has a switch as well: at frame 19 the result is the third argument, at frame 25 it is
  // the first.
  EXPECT_FLOAT_EQ(FieldPlayer::JumpOutDrop(5.0f, 19.0f, 2.0f), 2.0f);
  EXPECT_FLOAT_EQ(FieldPlayer::JumpOutDrop(5.0f, 25.0f, 2.0f), 5.0f);
}

TEST_F(FieldPlayerTest, SwimmingNeedsEventFlagTwo) {
  EXPECT_FALSE(FieldPlayer::CanSwim());
  SynGame_SetEvtBitFlg(2, 1);
  EXPECT_TRUE(FieldPlayer::CanSwim());
}

// The damage is a twentieth of the maximum, so 200 gives 10. The step that hurts does not count
// towards the next 60 units: after the first unit, 59 more do nothing and the 60th hurts again.
TEST_F(FieldPlayerTest, TrapHurtsOnFirstStepThenEverySixtyUnitsNeverBelowOne) {
  int hp = 100;
  EXPECT_EQ(player.TrapWalk(1.0f, 0.0f, 200, &hp), 10);
  EXPECT_EQ(hp, 90);
  EXPECT_EQ(player.TrapWalk(59.0f, 0.0f, 200, &hp), 0);
  EXPECT_EQ(player.TrapWalk(1.0f, 0.0f, 200, &hp), 10);
  EXPECT_EQ(hp, 80);
  // A jump resets the count: the next step hurts at once.
  player.ResetTrap();
  EXPECT_EQ(player.TrapWalk(1.0f, 0.0f, 200, &hp), 10);
  // The Toramana keeps the walk from counting.
  player.ResetTrap();
  // With a Toramana distance of 5 left, even a walk of 100 does no damage and the count stays as
  // the reset left it. This is why the single unit walked below hurts at once.
  EXPECT_EQ(player.TrapWalk(100.0f, 5.0f, 200, &hp), 0);
  EXPECT_EQ(hp, 70);
  // The full damage would be 10, but a trap leaves at least 1 HP. The return value is what was
  // really lost, 2 here, not the computed damage.
  hp = 3;
  EXPECT_EQ(player.TrapWalk(1.0f, 0.0f, 200, &hp), 2);
  EXPECT_EQ(hp, 1);
  struct Case { int maxHp; int damage; };
  // The division drops the remainder, with a floor of 1: 39 / 20 gives 1, 40 / 20 gives 2 and 999
  // / 20 gives 49. A maximum of 0 still gives 1.
  for (const Case c : {Case{0, 1}, Case{19, 1}, Case{20, 1}, Case{39, 1}, Case{40, 2}, Case{999, 49}})
    EXPECT_EQ(FieldPlayer::TrapDamage(c.maxHp), c.damage) << c.maxHp;
  // Recovery needs both the floor attribute 998 and the second argument to be true; the
  // neighbouring attribute 997 does not count.
  EXPECT_TRUE(FieldPlayer::CanRecover(998, true));
  EXPECT_FALSE(FieldPlayer::CanRecover(998, false));
  EXPECT_FALSE(FieldPlayer::CanRecover(997, true));
}

// Event flag 131 switches the dance pair from 44 and 45 to 61 and 62, and the sub action picks
// within the pair. The flag is read on each query, so setting it changes the answer without a new
// SetSubAction.
TEST_F(FieldPlayerTest, DanceMotionByFlagAndGestureRules) {
  player.SetSubAction(1);
  EXPECT_EQ(player.GetDanceMotionNum(), 44);
  player.SetSubAction(2);
  EXPECT_EQ(player.GetDanceMotionNum(), 45);
  SynGame_SetEvtBitFlg(131, 1);
  EXPECT_EQ(player.GetDanceMotionNum(), 62);
  player.SetSubAction(1);
  EXPECT_EQ(player.GetDanceMotionNum(), 61);
  // Sub action 0 is no dance, so it gives motion 0 even with the flag set.
  player.SetSubAction(0);
  EXPECT_EQ(player.GetDanceMotionNum(), 0);

  EXPECT_EQ(FieldPlayer::GestureEffectPoint(11), 2);
  EXPECT_EQ(FieldPlayer::GestureEffectPoint(10), 0);
  EXPECT_EQ(FieldPlayer::GestureEffectPoint(12), 0);
  EXPECT_TRUE(FieldPlayer::GestureLoops(10));
  EXPECT_FALSE(FieldPlayer::GestureLoops(11));
  EXPECT_FALSE(FieldPlayer::GestureLoops(13));

  // Three things refuse a gesture independently: the argument, state 14 and a running area change.
  // Each is tested with the other two out of the way.
  EXPECT_TRUE(player.MayStartGesture(false));
  EXPECT_FALSE(player.MayStartGesture(true));
  player.mState = 14;
  EXPECT_FALSE(player.MayStartGesture(false));
  player.mState = 0;
  player.mAreaChangeMove = 1;
  EXPECT_FALSE(player.MayStartGesture(false));

  // What field input asks before it starts a gesture or a run jump.
  struct Case {
    int32_t state;
    uint8_t areaChange;
    bool may;
  };
  // States 14, 15 and 18 refuse, while 13, 16, 17 and 19 next to them allow, so the rule is a set
  // of states and not a range. The last row shows that an area change refuses even in state 0.
  const Case cases[] = {{0, 0, true},  {4, 0, true},   {13, 0, true}, {14, 0, false}, {15, 0, false}, {16, 0, true},
                        {17, 0, true}, {18, 0, false}, {19, 0, true}, {23, 0, true},  {0, 1, false}};
  for (const Case& c : cases) {
    player.mState = c.state;
    player.mAreaChangeMove = c.areaChange;
    EXPECT_EQ(player.CheckDoGesture(), c.may) << "state " << c.state << " area change " << int(c.areaChange);
  }
  player.mState = 0;
  player.mAreaChangeMove = 0;
}

// The first call only clears the way: it puts the player back into state 0 and leaves the old
// clothes on. The second call puts on the requested outfit and returns true. The argument says
// whether the field is ready; with false the new model starts paused.
TEST_F(FieldPlayerTest, ClothesChangeTakesTwoFramesAndPausesWhileFieldNotReady) {
  SynGame_SetPlayerClothes(3);
  EXPECT_TRUE(player.IsChangeClothes());
  player.mState = 2;
  EXPECT_FALSE(player.UpdateChangeClothes(false));
  EXPECT_EQ(player.mState, 0);
  EXPECT_EQ(player.mClothes, 0);
  EXPECT_TRUE(player.UpdateChangeClothes(false));
  EXPECT_EQ(player.mClothes, 3);
  EXPECT_TRUE(player.mModelPaused);
  EXPECT_FALSE(player.IsChangeClothes());
  // Worn and requested clothes now match, so another call has nothing to do and returns false.
  EXPECT_FALSE(player.UpdateChangeClothes(true));
}

// Outfits 0 to 20 are accepted. The player starts with 7, which none of the cases asks for, so a
// refused value that was written anyway would be noticed.
TEST_F(FieldPlayerTest, SavedClothesOutsideTheOutfitsAreRefused) {
  struct Case { int clothes; bool taken; };
  for (const Case c : {Case{-1, false}, Case{0, true}, Case{20, true}, Case{21, false}, Case{1000, false}}) {
    FieldPlayer p;
    p.mClothes = 7;
    EXPECT_EQ(p.SetClothesFromSave(c.clothes), c.taken) << c.clothes;
    EXPECT_EQ(p.mClothes, c.taken ? c.clothes : 7) << c.clothes;
  }
}

TEST_F(FieldPlayerTest, SearchTargetsTieByKindAndAutoRunHidesSome) {
  using K = FieldPlayer::TargetKind;
  // All four are at distance 5, so the kind has to decide. The Npc stands last in the list and
  // still wins, which rules out list order as the tie breaker.
  const std::vector<FieldPlayer::Target> tie = {
      {K::Item, 5.0f, 0, false, false, false}, {K::Gimmick, 5.0f, 0, false, false, false},
      {K::Master, 5.0f, 0, false, false, false}, {K::Npc, 5.0f, 0, false, false, false}};
  EXPECT_EQ(FieldPlayer::PickSearchTarget(tie, false), 3);
  // Distance comes before kind: the Item at 4 beats the Npc at 6. With auto-run the Item, which
  // carries an 8 in its third field, is passed over and the farther Npc is taken.
  const std::vector<FieldPlayer::Target> nearer = {{K::Npc, 6.0f, 0, false, false, false},
                                                   {K::Item, 4.0f, 8, false, false, false}};
  EXPECT_EQ(FieldPlayer::PickSearchTarget(nearer, false), 1);
  EXPECT_EQ(FieldPlayer::PickSearchTarget(nearer, true), 0);
  // Each gimmick has exactly one of the three flags set, so every flag must hide its target by
  // itself under auto-run. If one failed to, its index would come back instead of -1.
  const std::vector<FieldPlayer::Target> hidden = {{K::Gimmick, 1.0f, 0, true, false, false},
                                                   {K::Gimmick, 1.0f, 0, false, true, false},
                                                   {K::Gimmick, 1.0f, 0, false, false, true}};
  EXPECT_EQ(FieldPlayer::PickSearchTarget(hidden, true), -1);
  EXPECT_EQ(FieldPlayer::PickSearchTarget({}, false), -1);
}

// The first call is the only combination that offers the button. The next four each flip one
// argument of it, so each argument is shown to refuse by itself, before state 15 and the area
// change do the same.
TEST_F(FieldPlayerTest, JumpButtonOfferedOnlyWithAutoRunOnOpenGround) {
  EXPECT_TRUE(player.IsJumpButtonOffered(false, false, true, false));
  EXPECT_FALSE(player.IsJumpButtonOffered(true, false, true, false));
  EXPECT_FALSE(player.IsJumpButtonOffered(false, true, true, false));
  EXPECT_FALSE(player.IsJumpButtonOffered(false, false, false, false));
  EXPECT_FALSE(player.IsJumpButtonOffered(false, false, true, true));
  player.mState = 15;
  EXPECT_FALSE(player.IsJumpButtonOffered(false, false, true, false));
  player.mState = 0;
  player.mAreaChangeMove = 1;
  EXPECT_FALSE(player.IsJumpButtonOffered(false, false, true, false));
}

// A door's sound is due from frame 8, or earlier when the second argument is true, as at frame 2.
TEST_F(FieldPlayerTest, DoorSoundEffectExitAndStoredDirection) {
  EXPECT_FALSE(FieldPlayer::DoorSoundDue(7, false));
  EXPECT_TRUE(FieldPlayer::DoorSoundDue(8, false));
  EXPECT_TRUE(FieldPlayer::DoorSoundDue(2, true));
  // Frame 0 starts the count. The player is still displayed after 49 updates and disappears on the
  // 50th.
  player.mEffectExitFrame = 0;
  for (int i = 0; i < 49; ++i) player.UpdateEffectExit();
  EXPECT_TRUE(player.IsDisp());
  player.UpdateEffectExit();
  EXPECT_FALSE(player.IsDisp());
  EXPECT_NEAR(FieldPlayer::StoredDir(7.0f), 7.0f - 2.0f * kPi, 1e-5f);
  EXPECT_FLOAT_EQ(FieldPlayer::StoredDir(1.0f), 1.0f);
  // Several turns may have to be added: -20 needs three, ending near -1.15. The wider tolerance
  // leaves room for float rounding at the larger size.
  EXPECT_NEAR(FieldPlayer::StoredDir(-20.0f), -20.0f + 6.0f * kPi, 1e-4f);
  // Values a script's point data may hold: each ends within a half turn, none hangs.
  for (float dir : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::max(), -1e30f, 2e8f, 5000.0f}) {
    // Taking off one turn at a time would not end for such values. Floats near 2e8 lie 16 apart,
    // so subtracting 6.28 rounds back to the same number. Infinity has no direction at all and is
    // stored as 0.
    const float stored = FieldPlayer::StoredDir(dir);
    EXPECT_LE(std::fabs(stored), kPi + 1e-6f) << dir;
  }
  EXPECT_EQ(FieldPlayer::StoredDir(std::numeric_limits<float>::infinity()), 0.0f);
}

// A crossing that cannot start must hand control back, as a failed ladder start does: state 0 and
// no busy mark. With the gimmick present the start succeeds.
TEST_F(FieldPlayerTest, BridgeCrossingWithoutItsGimmickEnds) {
  player.mState = 7;
  player.mBusy = 1;
  EXPECT_FALSE(player.StartBridgeCrossing(false));
  EXPECT_EQ(player.mState, 0);
  EXPECT_FALSE(player.IsBusy());
  EXPECT_TRUE(player.StartBridgeCrossing(true));
}

// A player on open ground with every hook recording what it was asked.
class FieldPlayerFrameTest : public FieldPlayerTest {
protected:
  using Vector3 = Vop::Mobile::Vector3;
  void SetUp() override {
    FieldPlayerTest::SetUp();
    // InitMap takes no map argument, so the current map id is set first. It is static state, which
    // is why TearDown puts it back to -1.
    FieldMap::SetCurrentMapId(FieldMap::GetMapId("MAA08"));
    place.InitMap();
    player.setScene(&scene);
    FieldPlayer::Links& l = player.GetLinks();
    l.exitPending = [this] { return exitPending; };
    l.scriptRuns = [this] { return scriptRuns; };
    l.mapMoveAllowed = [] { return true; };
    l.place = [this]() -> const FieldPlace* { return &place; };
    l.changeMap = [this](int map, int route, int option, int point) { changes.push_back({map, route, option, point}); };
    l.playSe = [this](int id) { sounds.push_back(id); };
    // Returning 0 means that no gimmick acted, so the player's step goes on to what comes next.
    // The item hook does the same, which lets the mines have their turn.
    l.offerGimmicks = [this] {
      ++gimmickOffers;
      return 0;
    };
    l.offerItems = [this] {
      ++itemOffers;
      return 0;
    };
    l.eventMineNonStop = [this](const FieldPlayer&) { ++mineUpdates; };
    l.jumpTouchesPlace = [this] { return touchesPlace; };
    l.standAreaId = [this](const Vector3&) { return standArea; };
    l.startKind = [this] { return startKind; };
    l.startWritten = [](Vector3* pos, float* dir) {
      *pos = Vector3(7.0f, 0.0f, 8.0f);
      *dir = 1.5f;
      return true;
    };
  }
  void TearDown() override {
    FieldMap::SetCurrentMapId(-1);
    FieldPlayerTest::TearDown();
  }
  // Builds the locator matrix of a change point: entries 0 and 10 scale it along x and z by the
  // radius, and 12 to 14 hold its position.
  void addPoint(const char* name, const Vector3& at, float radius) {
    Vop::Mobile::Matrix44 m;
    m.m[0] = radius;
    m.m[10] = radius;
    m.m[12] = at.x;
    m.m[13] = at.y;
    m.m[14] = at.z;
    place.AddMapChangeInfo(name, &m);
  }
  struct Change {
    int map, route, option, point;
  };

  FreeFieldScene scene;
  FieldPlace place;
  bool exitPending = false;
  bool scriptRuns = false;
  bool touchesPlace = false;
  int standArea = 0;
  int startKind = 0;
  int gimmickOffers = 0;
  int itemOffers = 0;
  int mineUpdates = 0;
  std::vector<Change> changes;
  std::vector<int> sounds;
};

// touchesPlace is set on purpose: had the jump's collision check run, state 14 would have become
// 15. The unchanged state and the zero counters together show that the step was skipped.
TEST_F(FieldPlayerFrameTest, WithAnExitPendingOnlyTheBaseUpdateRuns) {
  exitPending = true;
  player.mState = 14;
  touchesPlace = true;
  player.update();
  EXPECT_EQ(player.mState, 14);
  EXPECT_EQ(gimmickOffers + itemOffers + mineUpdates, 0);
  exitPending = false;
  player.mState = 0;
  player.update();
  EXPECT_EQ(gimmickOffers, 1) << "the default step offers the gimmicks first";
}

TEST_F(FieldPlayerFrameTest, AJumpThatTouchesAPlaceStillOffersItemsButNoMines) {
  // In state 14 the items are offered and, none acting, the mines run without stopping.
  player.mState = 14;
  player.update();
  EXPECT_EQ(itemOffers, 1);
  EXPECT_EQ(mineUpdates, 1);
  player.mState = 14;
  touchesPlace = true;
  // The check is called directly here, so the state change is seen by itself before update() runs
  // the new state 15.
  player.CheckEventCollision_RunJump();
  ASSERT_EQ(player.mState, 15);
  player.update();
  EXPECT_EQ(itemOffers, 2);
  EXPECT_EQ(mineUpdates, 1) << "no mines once the jump touched a place";
}

// Both points lie on the same spot and the first is disabled, so the change has to come from the
// second, record 1.
TEST_F(FieldPlayerFrameTest, WalkingIntoTheFirstEnabledChangePointChangesTheMapOnce) {
  addPoint("w_MAA09ASdr_043", Vector3(0.0f, 0.0f, 10.0f), 4.0f);
  addPoint("w_MAA09BSru_053", Vector3(0.0f, 0.0f, 10.0f), 4.0f);
  place.SetMapChangeNullEnable("w_MAA09ASdr_043", false);
  const FieldPlace::ChangeInfo* run = place.GetMapChangeInfo(1);
  ASSERT_NE(run, nullptr);
  int closes = 0;
  player.GetLinks().closeMessage = [&closes] { ++closes; };
  // Each call moves 1 along z. The circle around z 10 with radius 4 begins at 6, so the touch
  // comes before the twelve calls are over, and the rest must not add a second change.
  for (int i = 0; i < 12; ++i) player.Move(0.0f, 0.0f, 1.0f);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(closes, 1) << "the message window is closed for the change";
  EXPECT_EQ(changes[0].map, FieldMap::GetMapId("MAA09"));
  EXPECT_EQ(changes[0].route, run->entry);
  EXPECT_EQ(player.mAreaChangeMove, 1);
  EXPECT_EQ(player.mAreaChangeKind, FieldPlayer::AREA_RUN);
  // A run plays its sound at once.
  EXPECT_EQ(sounds, std::vector<int>{run->soundId});
  // The pending sound is 0 once it has been played, so the end of the move has nothing left to
  // play.
  EXPECT_EQ(player.mAreaChangeSe, 0);
  EXPECT_GT(player.getPos().z, 5.0f);
}

TEST_F(FieldPlayerFrameTest, TheStickPointsAtATargetWithinNinetyDegreesTurnedByTheCameraWithoutAutoRun) {
  // The target straight ahead along z from the origin.
  const Vector3 target(0.0f, 0.0f, 10.0f);
  struct Case {
    bool autoRun;
    int32_t state;
    Vector3 stick;
    bool expected;
    const char* what;
  };
  // The limit is 90 degrees either side of the direction to the target. A stick of (1, 0.2) is
  // atan(5), about 79 degrees off, and passes; with z at -0.2 it is 101 and fails. With auto-run
  // the stick is taken as it is, otherwise it is turned by the camera plus half a turn.
  const Case cases[] = {
      {true, 0, Vector3(0.0f, 0.0f, 1.0f), true, "straight at it"},
      {true, 0, Vector3(1.0f, 0.0f, 0.2f), true, "79 degrees off"},
      {true, 0, Vector3(1.0f, 0.0f, -0.2f), false, "101 degrees off"},
      {true, 0, Vector3(), false, "no input"},
      {false, 0, Vector3(0.0f, 0.0f, 1.0f), false, "the camera's half turn points it away"},
      {false, 0, Vector3(0.0f, 0.0f, -1.0f), true, "the camera's half turn points it at the target"},
      {true, 5, Vector3(0.0f, 0.0f, 1.0f), false, "on a ladder with auto-run"},
      {false, 5, Vector3(0.0f, 0.0f, -1.0f), true, "on a ladder without auto-run"},
  };
  bool autoRun = true;
  player.GetLinks().autoRun = [&autoRun] { return autoRun; };
  player.GetLinks().cameraDir = [] { return 0.0f; };
  Vector3 stick;
  player.GetLinks().stick = [&stick] { return stick; };
  player.setPos(Vector3());
  for (const Case& c : cases) {
    autoRun = c.autoRun;
    stick = c.stick;
    player.mState = c.state;
    EXPECT_EQ(player.IsMoveDirTarget(target), c.expected) << c.what;
  }
}

TEST_F(FieldPlayerFrameTest, ADoorSoundWaitsForTheTurnOrTheEndOfTheFadeOut) {
  player.SetChangeMapInfo(1, FieldPlayer::AREA_RUN, 1.0f, 0);
  EXPECT_TRUE(sounds.empty()) << "a run without a sound plays none";
  // Unlike a run, a door stores its sound 77 and waits. ChangeAreaMoveOut first turns the player:
  // 1 radian is about 57 degrees, so at 18 a frame the fourth call arrives and the fifth must not
  // overshoot.
  player.SetChangeMapInfo(9, FieldPlayer::AREA_DOOR, 1.0f, 77);
  EXPECT_TRUE(sounds.empty());
  player.ChangeAreaMoveOut();
  EXPECT_NEAR(player.GetDir(), 18.0f * 3.14159265f / 180.0f, 1e-5f) << "the turn takes 18 degrees a frame";
  for (int i = 0; i < 4; ++i) player.ChangeAreaMoveOut();
  EXPECT_TRUE(sounds.empty()) << "no model: frame 8 of the turn never comes";
  EXPECT_NEAR(player.GetDir(), 1.0f, 1e-5f) << "18 degrees a frame reach the door's direction";
  // The end of the move plays a sound that is still waiting, so a door is heard even if its turn
  // never reached the frame for it.
  player.ChangeAreaMoveOutEnd();
  EXPECT_EQ(sounds, std::vector<int>{77});
  EXPECT_EQ(player.mAreaChangeMove, 0);
  player.SetChangeMapInfo(1, FieldPlayer::AREA_RUN, 0.0f, 78);
  EXPECT_EQ(sounds, (std::vector<int>{77, 78}));
}

TEST_F(FieldPlayerFrameTest, TheEffectExitHidesThePlayerAfterFiftyFramesAndHoldsTheFade) {
  player.setActive(true);
  player.SetChangeMapInfo(0, FieldPlayer::AREA_EF, 0.0f, 0);
  // This call sets the exit up and is not part of the fifty frames. The next 50 leave the player
  // active, and the one after them hides it and lets the fade go on.
  player.ChangeAreaMoveOut();
  EXPECT_TRUE(player.IsAreaMoveHeld());
  for (int i = 0; i < 50; ++i) player.ChangeAreaMoveOut();
  EXPECT_TRUE(player.isActive());
  player.ChangeAreaMoveOut();
  EXPECT_FALSE(player.isActive());
  EXPECT_FALSE(player.IsAreaMoveHeld());
}

// One swim step is 0.6. Two steps a frame give 1.2, still seen in the eleventh measured frame, and
// the fourteenth is down to a single 0.6. The position is first read after the camera call, so
// that call does not enter the measurements.
TEST_F(FieldPlayerFrameTest, TheBaExitSwimsTwiceAFrameFirstThenOnce) {
  player.SetChangeMapInfo(60, FieldPlayer::AREA_BA, 0.0f, 0);
  player.ChangeAreaMoveOut();  // the fixed camera
  float last = player.getPos().z;
  std::vector<float> steps;
  for (int i = 0; i < 14; ++i) {
    player.ChangeAreaMoveOut();
    steps.push_back(player.getPos().z - last);
    last = player.getPos().z;
  }
  EXPECT_NEAR(steps.front(), 1.2f, 1e-4f);
  EXPECT_NEAR(steps[10], 1.2f, 1e-4f);
  EXPECT_NEAR(steps.back(), 0.6f, 1e-4f);
  EXPECT_EQ(player.mState, 18);
}

// The script has priority: while it runs, the arriving player keeps position and motion. The same
// call moves it once the script is done, and ending the move clears both the flag and the kind.
TEST_F(FieldPlayerFrameTest, WithAScriptRunningTheMoveInOnlyStands) {
  player.SetChangeMapInfo(1, FieldPlayer::AREA_RUN, 0.0f, 0);
  scriptRuns = true;
  player.ChangeAreaMoveIn();
  EXPECT_EQ(player.getPos(), Vector3());
  EXPECT_EQ(player.mMotion, 0);
  scriptRuns = false;
  player.ChangeAreaMoveIn();
  EXPECT_GT(player.getPos().z, 0.0f);
  EXPECT_EQ(player.mState, 4);
  player.ChangeAreaMoveInEnd();
  EXPECT_EQ(player.mAreaChangeMove, 0);
  EXPECT_EQ(player.mAreaChangeKind, 0);
}

TEST_F(FieldPlayerFrameTest, ALadderArrivalClimbsUntilTheEndThenHoldsTheMotion) {
  // A ladder from y 0 (lower end, record 0) to y 40 (upper end, record 1).
  Vop::Mobile::Matrix44 m;
  m.m[10] = 2.0f;
  place.AddLadderInfo("d_ladder_05", &m, true);
  m.m[13] = 40.0f;
  place.AddLadderInfo("u_ladder_05", &m, false);
  // Pairing comes after both ends are added, since each needs its partner to know how far the
  // climb goes.
  place.CheckLadderPair();
  struct Case {
    int kind;
    float startY;
    int place;
    float expectY;
    float step;
  };
  const Case cases[] = {
      {FieldPlayer::AREA_HU, 0.0f, 0, 1.0f, 1.0f},    // short of the upper end: climbs up
      {FieldPlayer::AREA_HU, 35.0f, 0, 35.0f, 0.0f},  // within 10 of the upper end: holds
      {FieldPlayer::AREA_HD, 40.0f, 1, 39.0f, 1.0f},  // short of the lower end: climbs down
      {FieldPlayer::AREA_HD, 0.5f, 1, 0.5f, 0.0f},    // within 1 of the lower end: holds
  };
  for (const Case& c : cases) {
    FieldPlayer p;
    p.setScene(&scene);
    p.GetLinks() = player.GetLinks();
    p.setPos(Vector3(0.0f, c.startY, 0.0f));
    // The index names the end the player arrives at: record 0 below when climbing up, record 1
    // above when climbing down. The target height comes from the partner.
    p.mPlaceIndex = c.place;
    p.SetChangeMapInfo(0, c.kind, 0.0f, 0);
    startKind = 1;
    p.ChangeAreaMoveIn();
    EXPECT_EQ(p.mState, 5) << c.kind << " from " << c.startY;
    // The climbing motion is set even when the player holds; an animation step of 0 then freezes
    // it instead of switching to another motion.
    EXPECT_EQ(p.mMotion, c.kind == FieldPlayer::AREA_HU ? 4 : 7);
    EXPECT_FLOAT_EQ(p.getPos().y, c.expectY) << c.kind << " from " << c.startY;
    EXPECT_FLOAT_EQ(p.getAnimStepFrame(), c.step) << c.kind << " from " << c.startY;
  }
}

TEST_F(FieldPlayerFrameTest, EnteringAnAreaPlacesThePlayerByTheStartKind) {
  struct Case {
    int kind;
    Vector3 pos;
    float dir;
    uint8_t active;
  };
  // Kind 0 puts the player at height 50 over the origin and leaves the area-change move active.
  // Kind 2 takes the position and direction from the startWritten hook and leaves the move off.
  const Case cases[] = {{0, Vector3(0.0f, 50.0f, 0.0f), 0.0f, 1}, {2, Vector3(7.0f, 0.0f, 8.0f), 1.5f, 0}};
  for (const Case& c : cases) {
    FieldPlayer p;
    p.GetLinks() = player.GetLinks();
    startKind = c.kind;
    p.mState = 9;
    EXPECT_EQ(p.InitArea(), 1);
    EXPECT_EQ(p.getPos(), c.pos) << c.kind;
    EXPECT_FLOAT_EQ(p.GetDir(), c.dir) << c.kind;
    EXPECT_EQ(p.mAreaChangeMove, c.active) << c.kind;
    EXPECT_EQ(p.mState, 0) << "a talk ends";
    EXPECT_EQ(p.GetPrevStandAreaId(), -1);
    // Both outputs may be null: the call has no expectation beyond returning.
    p.GetStartPosInfo(nullptr, nullptr);
  }
}

TEST_F(FieldPlayerFrameTest, ArrivingOnALadderTakesTheNearestEndWithTheReversedFlagOfItsKind) {
  Vop::Mobile::Matrix44 m;
  m.m[10] = 2.0f;
  m.m[12] = 6.0f;
  place.AddLadderInfo("d_ladder_05", &m, true);
  m.m[13] = 40.0f;
  place.AddLadderInfo("u_ladder_05", &m, false);
  place.CheckLadderPair();
  struct Case {
    int kind;
    bool reversed;
  };
  for (const Case c : {Case{FieldPlayer::AREA_HU, true}, Case{FieldPlayer::AREA_HD, false}}) {
    FieldPlayer p;
    p.GetLinks() = player.GetLinks();
    startKind = 2;
    p.mState = 5;
    p.mAreaChangeKind = c.kind;
    // The flag starts out as the opposite of the expected value, so InitArea has to write it for
    // both kinds. The written start (7, 0, 8) is closer to the end at y 0 than to the one at y 40,
    // hence record 0.
    p.mLadderReversed = !c.reversed;
    EXPECT_EQ(p.InitArea(), 1);
    EXPECT_EQ(p.mLadderReversed, c.reversed) << c.kind;
    EXPECT_EQ(p.mPlaceIndex, 0) << "the nearer end to the written start";
    EXPECT_FLOAT_EQ(p.getPos().x, 6.0f) << "on the ladder";
  }
}

// The previous id is the last different area, not last frame's value. Going 3, 3, 5, 5 gives
// previous ids -1, -1, 3, 3: it moves only when the current id changes.
TEST_F(FieldPlayerFrameTest, AStandAreaThatStaysKeepsThePreviousId) {
  standArea = 3;
  player.InitStandAreaId();
  player.UpdateStandAreaId();
  EXPECT_EQ(player.GetStandAreaId(), 3);
  EXPECT_EQ(player.GetPrevStandAreaId(), -1);
  standArea = 5;
  player.UpdateStandAreaId();
  EXPECT_EQ(player.GetStandAreaId(), 5);
  EXPECT_EQ(player.GetPrevStandAreaId(), 3);
  player.UpdateStandAreaId();
  EXPECT_EQ(player.GetPrevStandAreaId(), 3);
}

TEST_F(FieldPlayerFrameTest, GesturesEndByTheirMotionAndQueriesFollowTheState) {
  player.mState = 11;
  player.update();
  EXPECT_EQ(player.mState, 0) << "no model: the shock motion has ended";
  player.mState = 13;
  player.SetSubAction(1);
  player.update();
  EXPECT_EQ(player.mMotion, 49);
  struct Case {
    int state;
    bool menu, rotate, toramana;
  };
  // The three queries are separate sets of states: 1 turns with the camera but opens no menu, 3 is
  // the reverse. Among the listed states, only 0, 2 and 4 let Toramana run out.
  const Case cases[] = {{0, true, false, true},   {1, false, true, false},   {2, true, true, true},
                        {3, true, false, false},  {4, true, true, true},     {5, false, true, false},
                        {9, false, true, false},  {10, true, false, false},  {13, true, false, false},
                        {14, false, false, false}, {16, false, true, false}, {17, false, true, false},
                        {18, true, false, false}, {19, false, true, false},  {20, false, false, false},
                        {21, false, false, false}, {22, false, true, false}, {23, false, true, false}};
  for (const Case& c : cases) {
    player.mState = c.state;
    EXPECT_EQ(player.IsOpenMenuAble(), c.menu) << c.state;
    EXPECT_EQ(player.IsRotateWithCamera(), c.rotate) << c.state;
    EXPECT_EQ(player.IsToramanaOverAble(), c.toramana) << c.state;
  }
  // The reset does not take a swimmer out of the water: state 18 stays and the motion goes to 60.
  player.mState = 18;
  player.ResetPlayerActionExt();
  EXPECT_EQ(player.mState, 18);
  EXPECT_EQ(player.mMotion, 60);
  // From 3.0 to -3.0 the way across pi is only 0.28, so the step of 0.1 goes up to 3.1. Going by
  // the plain difference would give 2.9.
  EXPECT_NEAR(FieldPlayer::GetRotatedDir(3.0f, -3.0f, 0.1f), 3.1f, 1e-4f) << "the short way, across pi";
}

// A failed creation keeps the request open: the old clothes stay on however often it fails.
// Afterwards the change takes its usual two calls again, and the maker is called only once, in the
// second of them.
TEST_F(FieldPlayerFrameTest, AnOutfitThatCannotBeMadeLeavesTheOldOneOn) {
  SynGame_SetPlayerClothes(4);
  const auto fails = [](int32_t) { return false; };
  EXPECT_FALSE(player.UpdateChangeClothes(true, fails));
  EXPECT_FALSE(player.UpdateChangeClothes(true, fails));
  EXPECT_EQ(player.mClothes, 0);
  std::vector<int32_t> made;
  const auto makes = [&made](int32_t c) {
    made.push_back(c);
    return true;
  };
  EXPECT_FALSE(player.UpdateChangeClothes(false, makes));
  EXPECT_TRUE(player.UpdateChangeClothes(false, makes));
  EXPECT_EQ(made, std::vector<int32_t>{4});
  EXPECT_EQ(player.mClothes, 4);
  EXPECT_TRUE(player.mModelPaused) << "the field is not ready";
}

// Without the hook the query answers false. Once set, the hook is asked on every call and its
// answer is passed on, with nothing remembered from the call before.
TEST_F(FieldPlayerFrameTest, TheEventMineQueryAsksTheScriptManager) {
  EXPECT_FALSE(player.IsEventMineCollision());
  bool hit = true;
  player.GetLinks().eventMineHit = [&hit](const FieldPlayer&) { return hit; };
  EXPECT_TRUE(player.IsEventMineCollision());
  hit = false;
  EXPECT_FALSE(player.IsEventMineCollision());
}

// Walking onto a mine or off a wall is only seen through the free player's frame: each such
// frame reports the wall touched, -1 too (which ends the last touch), and then the mines.
TEST_F(FieldPlayerFrameTest, TheFreePlayerReportsItsWallAndThenTheMinesEveryFrame) {
  std::vector<std::string> calls;
  FieldPlayer::Links& l = player.GetLinks();
  l.noEntry = [&calls](int id) { calls.push_back("wall " + std::to_string(id)); };
  l.eventMineUpdate = [&calls](const FieldPlayer&) { calls.push_back("mines"); };
  // Both kinds of report go into one list, so their order is checked too. A running script
  // silences the two together, even with wall 3 touched, and the jump state 14 reports neither.
  const struct {
    int state;
    bool script;
    int wall;
    std::vector<std::string> want;
  } cases[] = {
      {0, false, -1, {"wall -1", "mines"}},
      {4, false, 3, {"wall 3", "mines"}},
      {18, false, -1, {"wall -1", "mines"}},
      {0, true, 3, {}},
      {18, true, -1, {}},
      {14, false, -1, {}},
  };
  for (const auto& c : cases) {
    calls.clear();
    player.mState = c.state;
    player.mNoEntryId = c.wall;
    scriptRuns = c.script;
    player.update();
    EXPECT_EQ(calls, c.want) << "state " << c.state << (c.script ? " with a script" : "");
  }
}

TEST_F(FieldPlayerFrameTest, ActionIconsFollowThePlayerFrameAndHideOnExit) {
  // Valid icon indexes are 0 to 2; on either side of them the result is null.
  EXPECT_EQ(player.GetActionIcon(3), nullptr);
  EXPECT_EQ(player.GetActionIcon(-1), nullptr);
  Corvane::Field::ActionIcon* talk = player.GetActionIcon(0);
  ASSERT_NE(talk, nullptr);
  EXPECT_EQ(player.GetActionIcon(2)->getType(), Corvane::Field::eACTION_ICON_JUMP);
  EXPECT_FLOAT_EQ(talk->getScale(), 2.0f);
  EXPECT_FALSE(player.IsAnyActionIconShown());
  talk->show();
  EXPECT_TRUE(player.IsAnyActionIconShown());
  player.update();
  talk->press();
  // The icon animates only as the player is updated: four frames after the press its scale has
  // gone from 2.0 to 1.6.
  for (int i = 0; i < 4; ++i) player.update();
  EXPECT_FLOAT_EQ(talk->getScale(), 1.6f);
  // The icon was shown and never hidden by the test, so exit() is what takes it off the screen.
  player.exit();
  EXPECT_FALSE(talk->isVisible());
  EXPECT_FALSE(player.IsAnyActionIconShown());
}

}  // namespace
