/*
 * Drives FieldPlayer through the moves that depend on places: ladders, slides, holes, ledges, the
 * run jump, the dragon bridge and the quest goal. Most tests place named points, put the player
 * near one, call the matching start method and then step frames while they watch mState, mSubStep,
 * the position and the hook records. mState tells which move is under way, with 0 for standing,
 * and mSubStep its phase. The moves that run to their end must also give back what they took: hit
 * checks, input and, where it was changed, the camera.
 */
#include <algorithm>
#include <cmath>

#include "Tarno/Field/FieldPlayerFixture.h"

namespace {

constexpr float kPi = 3.1415927f;

class FieldPlayerPlaceTest : public PlayerMovesTest {
protected:
  void addLadder(const char* name, const Vector3& at, bool lower) {
    // The 3 is the z scale, which FieldPlace takes as the radius of the ladder end.
    const Vop::Mobile::Matrix44 m = locator(at, 3.0f);
    place.AddLadderInfo(name, &m, lower);
  }
  // A ladder with its lower end at height 0 and its upper end at 50, both at z = 10.
  void twoEndedLadder() {
    addLadder("u_ladder_01", Vector3(0.0f, 0.0f, 10.0f), true);
    addLadder("d_ladder_01", Vector3(0.0f, 50.0f, 10.0f), false);
    // Without the pairing neither end would know the other, and a climb needs the far end to tell
    // when it is over. The lower end is index 0, the upper one index 1.
    place.CheckLadderPair();
  }
};

TEST_F(FieldPlayerPlaceTest, ALadderFromBelowIsClimbedToTheTopAndLeft) {
  twoEndedLadder();
  player.setPos(Vector3(0.0f, 0.0f, 8.0f));
  stick = Vector3(0.0f, 0.0f, -1.0f);
  ASSERT_TRUE(player.CheckLadderMove());
  EXPECT_EQ(player.mState, 5);
  EXPECT_EQ(player.mMotion, 3) << "got on from below";
  EXPECT_TRUE(player.mLadderReversed);
  EXPECT_FALSE(player.isHitEnabled());
  ASSERT_EQ(cameraDirs.size(), 1u);
  EXPECT_NEAR(std::fabs(cameraDirs[0]), kPi, 1e-4f) << "the camera faces the angle + pi";
  EXPECT_EQ(cameraDirFrames, std::vector<int32_t>{10}) << "turned over 10 frames";
  EXPECT_EQ(inputStates, std::vector<int32_t>{-1});
  EXPECT_EQ(scene.autoRunStops, 1);

  // The fixture's player has no model, so the motion of getting on has no length and one update
  // leads straight to the climb, sub-step 2.
  player.update();
  EXPECT_EQ(player.mSubStep, 2);
  EXPECT_EQ(player.mMotion, FieldPlayer::MOT_LADDER_UP);
  EXPECT_FLOAT_EQ(player.getMoveSpeed(), FieldPlayer::LADDER_MOVE_SPEED);
  EXPECT_NEAR(player.getPos().z, 10.0f, 1e-4f) << "close enough: put on the record";
  EXPECT_NEAR(player.getPos().y, 0.0f, 1e-4f);
  EXPECT_TRUE(player.isHasigoAreaIn(FieldPlayer::MOT_LADDER_UP));

  // The input climbs; the top counts as reached within 10 of it.
  player.setPos(Vector3(0.0f, 39.0f, 10.0f));
  player.update();
  EXPECT_EQ(player.mSubStep, 2);
  player.setPos(Vector3(0.0f, 40.5f, 10.0f));
  EXPECT_FALSE(player.isHasigoAreaIn(FieldPlayer::MOT_LADDER_UP));
  player.update();
  EXPECT_EQ(player.mSubStep, 3);
  EXPECT_EQ(player.mMotion, 5) << "get off at the top";
  // The index moves from the end where the climb began to the one where the player gets off.
  EXPECT_EQ(player.mPlaceIndex, 1);
  player.update();
  EXPECT_EQ(player.mState, 0);
  EXPECT_EQ(player.mPlaceIndex, -1);
  EXPECT_TRUE(player.isHitEnabled());
  // The upper end lies at z 10, so getting off leads to 10 + 4 = 14.
  EXPECT_NEAR(player.getPos().z, 14.0f, 1e-4f) << "4 ahead of the upper end";
  EXPECT_FLOAT_EQ(player.getMoveSpeed(), FieldPlayer::MOVE_SPEED);
  // -1 takes the input away and 0 gives it back: locked while getting on, free for the climb,
  // locked while getting off, free again at the end.
  EXPECT_EQ(inputStates, (std::vector<int32_t>{-1, 0, -1, 0}));
}

TEST_F(FieldPlayerPlaceTest, TheHeldStickClimbsTheLadderUpAndDownWithItsMotion) {
  twoEndedLadder();
  player.setPos(Vector3(0.0f, 0.0f, 8.0f));
  stick = Vector3(0.0f, 0.0f, -1.0f);
  ASSERT_TRUE(player.CheckLadderMove());
  player.update();
  ASSERT_EQ(player.mSubStep, 2);
  // With an animation step of one frame a single Move covers exactly LADDER_MOVE_SPEED.
  player.setAnimStepFrame(1.0f);
  // The field input's climb: the motion first, then the move one step up.
  struct Case {
    int32_t motion;
    float dy;
    const char* what;
  };
  for (const Case& c : {Case{FieldPlayer::MOT_LADDER_UP, 1.0f, "up"}, Case{FieldPlayer::MOT_LADDER_DOWN, -1.0f, "down"}}) {
    const float before = player.getPos().y;
    player.setMotion(c.motion);
    player.Move(0.0f, c.dy, 0.0f);
    EXPECT_EQ(player.mMotion, c.motion) << c.what;
    EXPECT_EQ(player.mState, 5) << c.what;
    EXPECT_NEAR(player.getPos().y - before, c.dy * FieldPlayer::LADDER_MOVE_SPEED, 1e-4f) << c.what;
    EXPECT_NEAR(player.getPos().z, 10.0f, 1e-4f) << c.what << ": straight, not away from the ladder";
  }
  // Held up, the climb reaches the top and the player gets off there.
  for (int i = 0; i < 200 && player.mSubStep == 2; ++i) {
    // The motion is set again in every round, as held input would do. The loop is limited to 200
    // rounds so that a climb that never ends fails the check below.
    player.setMotion(FieldPlayer::MOT_LADDER_UP);
    player.Move(0.0f, 1.0f, 0.0f);
    player.update();
  }
  EXPECT_EQ(player.mSubStep, 3) << "the top is reached";
  player.update();
  EXPECT_EQ(player.mState, 0);
}

TEST_F(FieldPlayerPlaceTest, AnUpperEndStartsTenBelowTheTopAndTheBottomCountsWithinOne) {
  twoEndedLadder();
  player.setPos(Vector3(0.0f, 50.0f, 8.0f));
  stick = Vector3(0.0f, 0.0f, -1.0f);
  ASSERT_TRUE(player.CheckLadderMove());
  EXPECT_EQ(player.mMotion, 6);
  EXPECT_FALSE(player.mLadderReversed);
  player.update();
  EXPECT_EQ(player.mMotion, FieldPlayer::MOT_LADDER_DOWN);
  // Getting on from above places the player at 50 - 10 = 40, the distance at which the top also
  // counts as reached on the way up.
  EXPECT_EQ(player.getPos(), Vector3(0.0f, 40.0f, 10.0f));
  player.setPos(Vector3(0.0f, 1.5f, 10.0f));
  player.update();
  EXPECT_EQ(player.mSubStep, 2) << "1.5 above the lower end is still climbing";
  // The lower end is at 0 and counts within 1, so 1.5 is too high and 0.9 is enough. This margin
  // is much smaller than the 10 at the top.
  player.setPos(Vector3(0.0f, 0.9f, 10.0f));
  player.update();
  EXPECT_EQ(player.mSubStep, 3);
  EXPECT_EQ(player.mMotion, 8);
}

TEST_F(FieldPlayerPlaceTest, LadderStartsNeedTheStickTowardTheLadderAndAFreeField) {
  twoEndedLadder();
  // Place and ladder are the same as in the climbs that succeed. One condition at a time is
  // spoiled and then put right, so each refusal has a single cause.
  player.setPos(Vector3(0.0f, 0.0f, 8.0f));
  stick = Vector3(0.0f, 0.0f, 1.0f);
  EXPECT_FALSE(player.CheckLadderMove()) << "the stick points away";
  stick = Vector3();
  EXPECT_FALSE(player.CheckLadderMove()) << "no stick input";
  stick = Vector3(0.0f, 0.0f, -1.0f);
  held = true;
  EXPECT_FALSE(player.CheckLadderMove()) << "the field is stopped";
  held = false;
  // The ladder is 30 away here, far beyond its radius of 3.
  player.setPos(Vector3(0.0f, 0.0f, -20.0f));
  EXPECT_FALSE(player.CheckLadderMove()) << "out of reach";
  EXPECT_EQ(player.mState, 0);
}

TEST_F(FieldPlayerPlaceTest, ArrivingOnALadderTakesTheFirstOfTheNearestEnds) {
  twoEndedLadder();
  // Both ends 25 away: only a strictly nearer end replaces the first.
  player.setPos(Vector3(3.0f, 25.0f, 10.0f));
  player.SetNearLadder(false);
  EXPECT_EQ(player.mPlaceIndex, 0);
  EXPECT_EQ(player.getPos(), Vector3(0.0f, 25.0f, 10.0f)) << "on the ladder at the player's own height";
  EXPECT_NEAR(std::fabs(player.GetDir()), kPi, 1e-4f) << "a lower end faces the angle + pi";
  // Now the lower end is 30 away and the upper one 20, so index 1 wins.
  player.setPos(Vector3(0.0f, 30.0f, 10.0f));
  player.SetNearLadder(false);
  EXPECT_EQ(player.mPlaceIndex, 1);
  EXPECT_NEAR(player.GetDir(), 0.0f, 1e-4f);
}

TEST_F(FieldPlayerPlaceTest, ALadderWhosePartnerIsMissingEndsTheClimb) {
  addLadder("u_ladder_02", Vector3(0.0f, 0.0f, 10.0f), true);
  // Pairing finds nobody for this end and leaves its link at -1. The climb can begin, but the next
  // update finds no far end and has to stop it, freeing input and hit checks as a normal exit
  // would.
  place.CheckLadderPair();
  player.setPos(Vector3(0.0f, 0.0f, 8.0f));
  stick = Vector3(0.0f, 0.0f, -1.0f);
  ASSERT_TRUE(player.CheckLadderMove());
  player.update();
  ASSERT_EQ(player.mSubStep, 2);
  player.update();
  EXPECT_EQ(player.mState, 0) << "standing, not sent to record 0";
  EXPECT_EQ(player.mSubStep, 0);
  EXPECT_TRUE(player.isHitEnabled());
  EXPECT_EQ(inputStates.back(), 0) << "input free";
}

TEST_F(FieldPlayerPlaceTest, ASlideTurnsAtItsRelayEasesAndJumpsOffAtItsEnd) {
  // start (0) at z 0, a relay 64 on, the jump record, the landing.
  const auto add = [this](const char* name, const Vector3& at, int kind, float radius) {
    const Vop::Mobile::Matrix44 m = locator(at, radius);
    place.AddSliderInfo(name, &m, kind, radius);
  };
  // The records get indices 0 to 3 in the order of the slide, which is what mSlideRecord refers to
  // below.
  add("s_slider_001", Vector3(0.0f, 0.0f, 0.0f), 0, 5.0f);
  add("r_slider_001_001", Vector3(0.0f, 0.0f, 64.0f), 1, 1.0f);
  add("j_slider_001", Vector3(0.0f, 0.0f, 128.0f), 2, 1.0f);
  add("e_slider_001", Vector3(0.0f, -10.0f, 160.0f), 3, 1.0f);
  place.CheckSliderPair();
  floorSe = 77;
  // The slide camera, mode 8, is chosen because this group equals the group of the record.
  player.mSlideGroup = 1;
  // The start has radius 5. The wider action area reaches ten times as far, to 50, while starting
  // the slide needs the radius itself, so 5.5 is still outside.
  player.setPos(Vector3(0.0f, 0.0f, 49.0f));
  EXPECT_TRUE(player.SliderIsActionArea()) << "within ten times the start's radius";
  player.setPos(Vector3(0.0f, 0.0f, 51.0f));
  EXPECT_FALSE(player.SliderIsActionArea());
  player.setPos(Vector3(0.0f, 0.0f, 5.5f));
  EXPECT_FALSE(player.CheckSliderMove(player.getPos())) << "outside the start's radius";
  player.setPos(Vector3(0.0f, 0.0f, 2.0f));
  ASSERT_TRUE(player.CheckSliderMove(player.getPos()));
  EXPECT_EQ(player.mState, 7);
  EXPECT_EQ(player.mMotion, 10);
  EXPECT_EQ(cameraDirFrames, std::vector<int32_t>{10});
  EXPECT_EQ(cameraModes, std::vector<int32_t>{8}) << "the player's slide group is the record's";
  player.update();
  EXPECT_EQ(player.mSubStep, 2);
  EXPECT_EQ(player.mMotion, 11);
  EXPECT_EQ(sounds, std::vector<int32_t>{77}) << "the floor's sound as the player's";
  EXPECT_EQ(player.mSlideSe, 5);
  // T = 64 * 30 / 64 = 30 frames: the relay is reached halfway, at f = 1 (frame 15).
  frames(15);
  EXPECT_EQ(player.mSlideRecord, 0);
  EXPECT_LT(player.getPos().z, 64.0f);
  player.update();
  EXPECT_EQ(player.mSlideRecord, 1) << "the relay takes over";
  // Each section eases on its own frame count, so it must start from 0 when a relay takes over.
  EXPECT_EQ(player.mSlideFrame, 0) << "the easing starts again";
  // The limit keeps a slide that never reaches its end from hanging the test; the ASSERT after it
  // reports that case.
  for (int i = 0; i < 100 && player.mSubStep != 3; ++i) player.update();
  ASSERT_EQ(player.mSubStep, 3);
  // The jump leaves the end for the landing, 32 on: a nineteenth of that a frame.
  const float before = player.getPos().z;
  player.update();
  EXPECT_NEAR(player.getPos().z - before, 32.0f / 19.0f, 1e-3f) << "from the end toward the landing";
  const int n = untilState(0, 100);
  EXPECT_LT(n, 100);
  EXPECT_EQ(player.mPlaceIndex, -1);
  EXPECT_EQ(cameraModes.back(), 0) << "the slide group's camera ends";
  // The rest of the arc: it meets the landing's height after 19 frames and then stops.
  for (int i = 1; i <= 19; ++i) player.SliderMoveByJump();
  EXPECT_NEAR(player.getPos().y, -10.0f, 1e-3f);
  EXPECT_NEAR(player.getPos().z - before, 20.0f * 32.0f / 19.0f, 1e-3f);
  const Vector3 landed = player.getPos();
  player.SliderMoveByJump();
  EXPECT_EQ(player.getPos(), landed);
  EXPECT_TRUE(player.isHitEnabled());
  // The sound hook answered 5, which mSlideSe keeps, and the stop is called with one less, 4.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "player se stop 4"), calls.end());
  EXPECT_EQ(inputStates, (std::vector<int32_t>{-1, 0, -1, 0}));
}

TEST_F(FieldPlayerPlaceTest, AHoleIsWalkedThroughAndLeftByTheFarEndOrTheOneEntered) {
  struct Case {
    bool forward;
    int32_t exitIndex;
  };
  for (const Case c : {Case{true, 1}, Case{false, 0}}) {
    SCOPED_TRACE(c.forward);
    // Clears the points of the previous case, so the two ends are again at indices 0 and 1.
    place.InitMap();
    const Vop::Mobile::Matrix44 a = locator(Vector3(0.0f, 0.0f, 0.0f), 1.0f);
    const Vop::Mobile::Matrix44 b = locator(Vector3(0.0f, 0.0f, 40.0f), 1.0f);
    place.AddDownWalkInfo("i_hole_01", &a);
    place.AddDownWalkInfo("o_hole_01", &b);
    place.CheckDownWalkPair();
    // The whole list is compared at the end, so entries from the previous case have to go.
    inputStates.clear();
    player.setPos(Vector3(0.0f, 0.0f, 0.0f));
    ASSERT_TRUE(player.CheckDownWalkMove(player.getPos()));
    EXPECT_EQ(player.mState, 16);
    // The far end lies straight ahead in z, so the whole step length of 0.56 is in the third
    // component.
    EXPECT_FLOAT_EQ(player.mHoleStep[2], 0.56f);
    EXPECT_EQ(cameraModes.back(), 3);
    player.update();
    EXPECT_EQ(player.mSubStep, 4);
    // The way in is a walk of 20 steps, 20 * 0.56 = 11.2. The extra frame is the one that changes
    // to sub-step 2.
    frames(21);
    EXPECT_EQ(player.mSubStep, 2);
    EXPECT_NEAR(player.getPos().z, 20.0f * 0.56f, 1e-3f);
    // A talk offered inside the hole stays shown: the walk keeps the search's icons.
    player.GetLinks().hasStick = [] { return true; };
    player.GetLinks().buttonMine = [](bool* talk) {
      *talk = true;
      return true;
    };
    player.update();
    ASSERT_NE(player.GetActionIcon(0), nullptr);
    EXPECT_TRUE(player.GetActionIcon(0)->isShown());
    // The hooks are removed again so that the walk out runs without stick or button.
    player.GetLinks().hasStick = nullptr;
    player.GetLinks().buttonMine = nullptr;
    // The input walks on (or back); the exit test follows the direction.
    player.mHoleForward = c.forward ? 1 : 0;
    // Both positions are 1 short of an end. Walking on, the far end at 40 counts; walking back,
    // the entrance at 0 does.
    player.setPos(Vector3(0.0f, 0.0f, c.forward ? 39.0f : 1.0f));
    player.update();
    ASSERT_EQ(player.mSubStep, 5);
    EXPECT_EQ(player.mPlaceIndex, c.exitIndex);
    const float out = player.getPos().z;
    untilState(0, 100);
    // The walk out has a fixed length of 40 steps: 40 * 0.56 = 22.4, along +z when going on and
    // along -z when going back.
    EXPECT_NEAR(player.getPos().z - out, (c.forward ? 40.0f : -40.0f) * 0.56f, 1e-3f) << "40 steps out";
    EXPECT_EQ(player.mState, 0);
    EXPECT_TRUE(player.isHitEnabled());
    EXPECT_EQ(inputStates, (std::vector<int32_t>{-1, 0, -1, 0}));
    EXPECT_GE(cameraNormals, 1);
  }
}

TEST_F(FieldPlayerPlaceTest, AJumpOutSlowsByFrameAndFallsAtAConstantDropOnceTwentyBelow) {
  const Vop::Mobile::Matrix44 m = locator(Vector3(0.0f, 100.0f, 0.0f), 3.0f);
  place.AddJumpOutInfo("f_jump_01", &m);
  scene.groundHeight = 0.0f;
  player.setPos(Vector3(0.0f, 100.0f, -1.0f));
  stick = Vector3(0.0f, 0.0f, -1.0f);
  EXPECT_FALSE(player.CheckJumpOutMove()) << "the stick points away from the ledge";
  stick = Vector3(0.0f, 0.0f, 1.0f);
  // The hooks hold references to these flags, so changing a flag changes the answer at once.
  // Either one alone must stop the jump.
  bool message = true, menu = false;
  player.GetLinks().messageOpen = [&message] { return message; };
  player.GetLinks().inputMenuMode = [&menu] { return menu; };
  EXPECT_FALSE(player.CheckJumpOutMove()) << "the message window is open";
  message = false;
  menu = true;
  EXPECT_FALSE(player.CheckJumpOutMove()) << "the input is in its menu mode";
  menu = false;
  ASSERT_TRUE(player.CheckJumpOutMove());
  EXPECT_EQ(player.mState, 17);
  EXPECT_EQ(cameraModes.back(), 4);
  // Placing the player exactly on the ledge gives round numbers for the curve checked below.
  player.setPos(Vector3(0.0f, 100.0f, 0.0f));
  player.update();
  ASSERT_EQ(player.mSubStep, 2);
  std::vector<float> dz, dy;
  float z = player.getPos().z, y = player.getPos().y;
  // The take-off speed upward: 1/(20 sqrt 2) + 10 g - 4.
  const float vy = 1.0f / (20.0f * std::sqrt(2.0f)) + 3.4844446f - 4.0f;
  for (int i = 0; i < 40 && player.mSubStep == 2; ++i) {
    player.update();
    if (i <= 5) {
      EXPECT_NEAR(player.getPos().y, 100.0f + vy * i - 0.5f * 0.34844446f * i * i, 1e-3f) << i;
    }
    // The ledge is at 100, so the fall state must begin in the frame that goes below 80 and in no
    // earlier one.
    EXPECT_EQ(player.mFalling != 0, player.getPos().y < 80.0f) << "the fall starts 20 below the ledge, frame " << i;
    dz.push_back(player.getPos().z - z);
    dy.push_back(y - player.getPos().y);
    z = player.getPos().z;
    y = player.getPos().y;
  }
  // The checks below read up to index 20 and the entries near the end, so a shorter record must
  // stop the test here.
  ASSERT_GE(dz.size(), 25u);
  // The full forward step is 5.2 / sqrt(2), about 3.68. It holds up to entry 9, is a third of that
  // (1.23) at entry 10 and a fifth (0.74) at entry 15, and the forward motion has ended by entry
  // 20.
  const float full = 5.2f / std::sqrt(2.0f);
  EXPECT_NEAR(dz[9], full, 1e-3f);
  EXPECT_NEAR(dz[10], full / 3.0f, 1e-3f);
  EXPECT_NEAR(dz[15], full / 5.0f, 1e-3f);
  EXPECT_NEAR(dz[20], 0.0f, 1e-6f);
  EXPECT_EQ(player.mFalling, 1);
  // Skips the last entry, the frame that ended the fall, which may have been cut short by the
  // ground.
  const size_t last = dy.size() - 2;
  EXPECT_NEAR(dy[last], dy[last - 1], 1e-3f) << "the drop per frame stays constant";
  untilState(0, 10);
  EXPECT_EQ(player.mState, 0);
  EXPECT_TRUE(player.isHitEnabled());
}

TEST_F(FieldPlayerPlaceTest, AJumpOutLandsOnGroundMoreThanPointThreeBelowTheLedge) {
  const Vop::Mobile::Matrix44 m = locator(Vector3(0.0f, 100.0f, 0.0f), 3.0f);
  place.AddJumpOutInfo("f_jump_01", &m);
  // The ground is as high as the ledge, so the player counts as standing from the first frame on.
  // The distance below the ledge is then what delays the landing; otherwise the jump would end
  // where it began.
  scene.groundHeight = 100.0f;
  player.setPos(Vector3(0.0f, 100.0f, -1.0f));
  stick = Vector3(0.0f, 0.0f, 1.0f);
  ASSERT_TRUE(player.CheckJumpOutMove());
  player.setPos(Vector3(0.0f, 100.0f, 0.0f));
  player.update();
  ASSERT_EQ(player.mSubStep, 2);
  player.update();
  EXPECT_EQ(player.mSubStep, 2) << "still on the ledge's height";
  player.update();
  EXPECT_EQ(player.mSubStep, 3) << "0.65 below the ledge, on ground: the landing";
}

TEST_F(FieldPlayerPlaceTest, DuringARunJumpALedgeOnlySnapsThePlayerOn) {
  const Vop::Mobile::Matrix44 m = locator(Vector3(0.0f, 0.0f, 0.0f), 3.0f);
  place.AddJumpOutInfo("f_jump_01", &m);
  // State 14 is the run jump. The call answers false because no new jump starts, yet it moves the
  // player from (0, 2, 1) onto the ledge point.
  player.mState = 14;
  player.setPos(Vector3(0.0f, 2.0f, 1.0f));
  stick = Vector3(0.0f, 0.0f, -1.0f);
  EXPECT_FALSE(player.CheckJumpOutMove());
  EXPECT_EQ(player.mState, 14);
  EXPECT_EQ(player.getPos(), Vector3(0.0f, 0.0f, 0.0f));
}

TEST_F(FieldPlayerPlaceTest, TheRunJumpEndsOnATrapFloorWithItsHurtAndTheFloorSoundAndEffect) {
  player.GetLinks().damageParty = [this](float rate) { calls.push_back("damage " + std::to_string(rate)); };
  player.GetLinks().floorEffect = [] { return 44; };
  floorSe = 12;
  scene.trap = 1;
  player.mState = 14;
  player.mMotion = 31;
  player.SetJumpMotionEndState();
  EXPECT_EQ(player.mState, 0);
  // A trap floor hurts at the moment of landing, with rate 0.05, and the countdown to the next
  // hurt begins at its full length.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "damage 0.050000"), 1) << "the landing step hurts at once";
  EXPECT_EQ(player.GetTrapCallback().mCountdown, FieldPlayer::kTrapStep);
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), 12), sounds.end());
  ASSERT_FALSE(effects.empty());
  EXPECT_EQ(effects.back().id, 44);
  // The number of sounds is kept so that the second landing, on a floor with sound 0, can be shown
  // to add none.
  const size_t heard = sounds.size();
  floorSe = 0;
  scene.trap = 0;
  player.mState = 14;
  player.SetJumpMotionEndState();
  EXPECT_EQ(player.mState, 0);
  EXPECT_EQ(sounds.size(), heard) << "a floor without a sound plays none";
}

TEST_F(FieldPlayerPlaceTest, TheDragonBridgeEndsWithoutItsGimmickAndCrossesWithIt) {
  Vop::Mobile::Matrix44 m = locator(Vector3(0.0f, 0.0f, 20.0f), 1.0f);
  // The terminal is placed before the bridge points. It lies at z 20 and bridge point 2 at 19, so
  // the final check at 20 shows that the player ends up on the terminal.
  place.AddBridgeTerminal(&m);
  m = locator(Vector3(0.0f, 0.0f, 10.0f), 1.0f);
  place.AddDragonBridge("dr_bridge_1", &m);
  m = locator(Vector3(0.0f, 0.0f, 19.0f), 1.0f);
  place.AddDragonBridge("dr_bridge_2", &m);
  struct Case {
    bool gimmick;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.gimmick);
    // Stands for the bridge's own frame counter. The hook reads it by reference, so the loop below
    // sets the bridge's time simply by counting.
    int32_t frame = 0;
    player.GetLinks().bridgeFind = [&c] { return c.gimmick; };
    player.GetLinks().bridgeFrame = [&frame] { return frame; };
    player.GetLinks().bridgeRide = [](Vector3* pos, float* dir) {
      *pos = Vector3(0.0f, 30.0f, 15.0f);
      *dir = 0.0f;
      return true;
    };
    std::vector<int32_t> rideEffects;
    player.GetLinks().bridgeEffect = [&rideEffects](int32_t effect) {
      rideEffects.push_back(effect);
      return 77;
    };
    stops.clear();
    // Both cases use the same player and fixture, so the fade has to be unfinished again for the
    // second.
    fadeEnded = false;
    player.setPos(Vector3(0.0f, 0.0f, 0.0f));
    player.SetPlayerBridge();
    ASSERT_EQ(player.mState, 19);
    EXPECT_EQ(stops, std::vector<int32_t>{1});
    EXPECT_FALSE(player.isHitEnabled());
    frames(3);
    EXPECT_EQ(player.mSubStep, 1) << "the jump on waits for the fade";
    fadeEnded = true;
    frames(1);
    EXPECT_EQ(player.mSubStep, 2);
    frames(4);
    // The wait counts from the frame in which the fade was seen to end: four more frames are too
    // few, the fifth goes on.
    EXPECT_EQ(player.mSubStep, 2) << "5 frames' wait after the fade";
    frames(1);
    if (!c.gimmick) {
      EXPECT_EQ(player.mState, 0) << "nothing carries the player: the crossing ends";
      EXPECT_EQ(stops, (std::vector<int32_t>{1, -1}));
      EXPECT_TRUE(player.isHitEnabled());
      EXPECT_EQ(inputStates.back(), 0);
      continue;
    }
    ASSERT_EQ(player.mSubStep, 3);
    // Emptied so that a fade-in found below must come from the ride and not from the steps before
    // it.
    calls.clear();
    int32_t jumpOff = -1;
    // The loop ends by itself when the player leaves the ride. The bound of 246 is the frame at
    // which that is expected, so a later jump-off leaves jumpOff at -1.
    for (frame = 1; frame <= 246 && player.mSubStep == 3; ++frame) {
      player.update();
      const bool faded = std::find(calls.begin(), calls.end(), "fade in") != calls.end();
      EXPECT_EQ(faded, frame >= 5) << "the fade-in starts at the bridge's frame 5, " << frame;
      if (frame == 129) {
        EXPECT_EQ(player.mMotion, FieldPlayer::MOT_RUN);
      }
      if (frame == 131) {
        // Without a model the start motion has no length: the ride follows it at once.
        EXPECT_EQ(player.mMotion, 11) << "the ride from frame 130 on";
      }
      if (player.mSubStep == 4) jumpOff = frame;
    }
    EXPECT_EQ(jumpOff, 246);
    EXPECT_EQ(player.mSubStep, 4);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), 16777596), sounds.end());
    EXPECT_EQ(rideEffects, std::vector<int32_t>{535}) << "the ride's effect sits on the bridge, once";
    // The 77 is the handle that the bridgeEffect hook returned, so the player has to keep it for
    // the whole ride.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "effect delete 77"), calls.end()) << "and goes at the jump-off";
    player.update();
    ASSERT_EQ(player.mSubStep, 5);
    calls.clear();
    // Nine frames must not start the fade, the tenth must, and it must do so once.
    frames(9);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "fade out"), 0);
    frames(1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "fade out"), 1) << "10 frames after the landing";
    untilState(0, 50);
    EXPECT_EQ(player.mState, 0);
    EXPECT_NEAR(player.getPos().z, 20.0f, 1e-4f) << "put at the bridge end";
    EXPECT_EQ(stops.back(), -1);
  }
}

TEST_F(FieldPlayerPlaceTest, TheBridgeCommandDoesNothingWithoutABridgeStartOrDuringAMove) {
  player.SetPlayerBridge();
  EXPECT_EQ(player.mState, 0);
  EXPECT_TRUE(stops.empty());
  Vop::Mobile::Matrix44 m = locator(Vector3(0.0f, 0.0f, 10.0f), 1.0f);
  place.AddDragonBridge("dr_bridge_1", &m);
  // There is a bridge start now, but a sub-step other than 0 counts as a move under way, even
  // though mState is 0.
  player.mSubStep = 2;
  player.SetPlayerBridge();
  EXPECT_EQ(player.mState, 0);
}

TEST_F(FieldPlayerPlaceTest, LeavingTheFieldDeletesALiveRecoveryEffect) {
  struct Case {
    bool live;
    size_t deletes;
  };
  for (const Case c : {Case{true, 1u}, Case{false, 0u}}) {
    calls.clear();
    player.GetLinks().effectLive = [&c](int32_t) { return c.live; };
    // The handle is forgotten in both cases, but the delete call is made only while the effect is
    // still live, so an effect that has ended by itself is not deleted again.
    player.mRecoveryEffect = 9;
    player.exit();
    EXPECT_EQ(static_cast<size_t>(std::count(calls.begin(), calls.end(), "effect delete 9")), c.deletes) << c.live;
    EXPECT_EQ(player.mRecoveryEffect, -1);
  }
}

TEST_F(FieldPlayerPlaceTest, TheKeyQuestGoalIsReachedWithinItsRadiusAcrossTheFloorOnly) {
  bool hasGoal = true;
  place.GetLinks().keyQuestGoal = [&hasGoal](Vector3* pos, float* radius) {
    // False tells the player that the map has no goal; the outputs are then left unset.
    if (!hasGoal) return false;
    *pos = Vector3(100.0f, 0.0f, -40.0f);
    *radius = 30.0f;
    return true;
  };
  struct Case {
    Vector3 at;
    bool goal;
    const char* what;
  };
  // The distance is measured in x and z and must be less than the radius of 30. The second case is
  // 20 and 21 off, sqrt(400 + 441) = 29, and counts; 30 exactly does not, and 500 of height makes
  // no difference.
  for (const Case& c : {Case{Vector3(100.0f, 0.0f, -40.0f), true, "on the goal"},
                        Case{Vector3(120.0f, 0.0f, -61.0f), true, "29 across the floor"},
                        Case{Vector3(100.0f, 500.0f, -40.0f), true, "far above: height does not count"},
                        Case{Vector3(130.0f, 0.0f, -40.0f), false, "exactly the radius away"},
                        Case{Vector3(-100.0f, 0.0f, 40.0f), false, "far off"}}) {
    player.setPos(c.at);
    EXPECT_EQ(player.IsKeyQuestGoal(), c.goal) << c.what;
  }
  hasGoal = false;
  // The player stands on the former goal, so the answer can change only because the hook now says
  // that there is none.
  player.setPos(Vector3(100.0f, 0.0f, -40.0f));
  EXPECT_FALSE(player.IsKeyQuestGoal()) << "a map without a goal";
}

}  // namespace
