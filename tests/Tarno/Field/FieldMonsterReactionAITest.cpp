// Escape, gesture and giant-monster reactions.
#include <gtest/gtest.h>

#include <cmath>

#include <map>
#include <typeinfo>

#include "FieldMonsterFixture.h"
#include "GameData/SynGameFlag.h"
#include "Tarno/Field/FieldMonsterEscapeAIDefault.h"
#include "Tarno/Field/FieldMonsterEscapeAIDisappear.h"
#include "Tarno/Field/FieldMonsterEscapeAILook.h"
#include "Tarno/Field/FieldMonsterGestureAI.h"
#include "Tarno/Field/FieldMonsterLargeAI.h"

using namespace monster_test;

namespace {

// One monster at the origin with the player 50 behind it and the giant 100 behind, so fleeing from
// either runs toward +z, while the inhale point lies 100 ahead. Tests start a behaviour, advance
// frames with step() or runOut(), then read the flags, sequence number and position it left.
class FieldMonsterReactionAITest : public MonsterFixture {
protected:
  void SetUp() override {
    MonsterFixture::SetUp();
    FieldMonster::Services s = services();
    s.keyMeetAgain = [this] { return meetAgain; };
    s.addQuestValue = [this](int v) { quest += v; };
    s.teraPos = [] { return Vector3(0, 0, -100); };
    s.inhalePos = [] { return Vector3(0, 0, 100); };
    s.inhaleRange = [this] { return inhaleRange; };
    FieldMonster::SetServices(s);
    SynGame_FldMnsEncountReset();
    // The event bit and the encounter marks are global game state that outlives a test, so they
    // are cleared here and again in TearDown().
    SynGame_SetEvtBitFlg(131, 0);
    group = addGroup(1, 1);
    monster = member(group, 0);
    monster->names = {"m000_st00", "m000_wk10", "m000_st12"};
    monster->mIsInCamView = true;
    monster->mCautSearchDist = 300.0f;
    monster->mCautSearchHeight = 100.0f;
    monster->mCautSearchAngle = 3.2f;
    player.present = true;
    player.pos = Vector3(0, 0, -50);
  }
  void TearDown() override {
    SynGame_SetEvtBitFlg(131, 0);
    SynGame_FldMnsEncountReset();
    MonsterFixture::TearDown();
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) monster->MonsterUpdate(true, true);
  }
  // 0 stands for no interrupt behaviour, so an id can be compared without a null check first.
  int runningId() const { return monster->GetInterruptAI() != nullptr ? monster->GetInterruptAI()->mAIType : 0; }
  // Frames until the interrupt behaviour is gone.
  int runOut(int limit = 1000) {
    // The limit keeps a behaviour that never ends from hanging the test. A result equal to the
    // limit therefore normally means it was still running.
    int frames = 0;
    while (monster->GetInterruptAI() != nullptr && frames < limit) {
      step();
      ++frames;
    }
    return frames;
  }
  // Makes distance count frames: 60 moving frames cover 60 units. The tests call it after starting
  // the behaviour, so it overwrites whatever speed the start left.
  void unitSpeed() {
    monster->setMoveSpeed(1.0f);
    monster->setSpeedRate(1.0f);
  }
  std::size_t itemCount() const {
    std::size_t n = 0;
    while (objects.GetItem(static_cast<int>(n)) != nullptr) ++n;
    return n;
  }

  TestGroup* group = nullptr;
  TestMonster* monster = nullptr;
  bool meetAgain = false;
  int quest = 0;
  float inhaleRange = 10.0f;
};

TEST_F(FieldMonsterReactionAITest, TheFactoriesMakeEveryEscapeGestureAndGiantClass) {
  const std::map<int, const std::type_info*> escapes = {
      {102, &typeid(FieldMonsterEscapeAIDefault)}, {103, &typeid(FieldMonsterEscapeAILook)},
      {104, &typeid(FieldMonsterEscapeAIDisappear)}, {105, &typeid(FieldMonsterEscapeAIWait)},
      {106, &typeid(FieldMonsterEscapeAIDefaultJump)}};
  for (const auto& [id, type] : escapes) {
    monster->SetEscapeAI(id);
    ASSERT_NE(monster->GetInterruptAI(), nullptr) << id;
    // typeid on a reference to a polymorphic object gives its real class; on the pointer it would
    // give just the declared pointer type, and every id would look alike.
    const FieldMonsterAIBase& made = *monster->GetInterruptAI();
    EXPECT_EQ(typeid(made), *type) << id;
    EXPECT_EQ(monster->GetInterruptAI()->mSeq, 4) << "starts at once";
  }
  const std::map<int, const std::type_info*> gestures = {
      {301, &typeid(FieldMonsterGestureAIDance)},          {302, &typeid(FieldMonsterGestureAIShock)},
      {303, &typeid(FieldMonsterGestureAIDash)},           {304, &typeid(FieldMonsterGestureAIDive)},
      {305, &typeid(FieldMonsterGestureAIShock)},          {306, &typeid(FieldMonsterGestureAIShockJump)},
      {307, &typeid(FieldMonsterGestureAIDashJump)},       {308, &typeid(FieldMonsterGestureAIDanceQuest)},
      {309, &typeid(FieldMonsterGestureAISkyDragonDash)},  {310, &typeid(FieldMonsterGestureAIHangDash)},
      {311, &typeid(FieldMonsterGestureAIDashDescending)}};
  for (const auto& [id, type] : gestures) {
    monster->SetGestureAI(id);
    ASSERT_NE(monster->GetInterruptAI(), nullptr) << id;
    const FieldMonsterAIBase& made = *monster->GetInterruptAI();
    EXPECT_EQ(typeid(made), *type) << id;
    // 302 and 305 share one class, so the type check alone cannot tell them apart; the stored id
    // must match as well.
    EXPECT_EQ(monster->GetInterruptAI()->mAIType, id);
  }
  const std::map<int, const std::type_info*> large = {{402, &typeid(FieldMonsterLargeAIEscape)},
                                                       {403, &typeid(FieldMonsterLargeAIEscapeJump)},
                                                       {404, &typeid(FieldMonsterLargeAIInhaled)}};
  for (const auto& [id, type] : large) {
    monster->SetLargeAI(id);
    ASSERT_NE(monster->GetInterruptAI(), nullptr) << id;
    const FieldMonsterAIBase& made = *monster->GetInterruptAI();
    EXPECT_EQ(typeid(made), *type) << id;
    EXPECT_TRUE(monster->GetInterruptAI()->mIsLock);
  }
  // Behaviour 404 from the last pass is still in place here, so the null result also shows that an
  // id without a class removes what was running.
  monster->SetEscapeAI(101);
  EXPECT_EQ(monster->GetInterruptAI(), nullptr);
}

TEST_F(FieldMonsterReactionAITest, AnEscapeOutsideTheHomeAreaRunsSixtyOneFramesAndEndsOnTheSixtySecond) {
  group->mMoveRadius = 10.0f;
  monster->SetEscape(true, 102, false);
  unitSpeed();
  step();
  EXPECT_EQ(monster->GetMotionId(), 9) << "running";
  // The step above and these 61 make 62 frames. Each moves one unit, the ending frame included,
  // which is why z comes to 62 and not 61.
  EXPECT_EQ(runOut(), 61);
  EXPECT_NEAR(monster->getPos().z, 62.0f, 0.01f) << "away from the player";
  EXPECT_EQ(monster->mFlags & FieldMonster::FLAG_ESCAPE, 0u);
}

TEST_F(FieldMonsterReactionAITest, ABlockedRunnerEndsAfterSixtyOneBlockedFramesInARow) {
  // The home area is made wide so that leaving it does not end the run; being blocked has to.
  group->mMoveRadius = 5000.0f;
  monster->SetEscape(true, 102, false);
  step(61);
  ASSERT_EQ(monster->GetInterruptAI()->mSeq, 5);
  scene.blockAll = true;
  step(30);
  scene.blockAll = false;
  step();  // one free step resets the count
  scene.blockAll = true;
  // Had the free step not reset the count, the 30 blocked frames before it would still stand and
  // the run would end after 31 more.
  EXPECT_EQ(runOut(), 61);
}

TEST_F(FieldMonsterReactionAITest, AVanishedMonsterMarksItsGroupMetOnlyWithAPositiveNumber) {
  for (int flag : {5, 0}) {
    SynGame_FldMnsEncountReset();
    // With 0 the group has no number to mark. The last check in the loop makes sure that number 0
    // itself is not marked in that case.
    group->mEncountFlag = flag;
    monster->setPos(Vector3());
    monster->setDisp(true);
    // The first pass leaves the monster faded out, so fade count and alpha go back to full before
    // the second.
    monster->mFadeCount = monster->mFadeFrame;
    monster->setAlpha(1.0f, true, false);
    monster->SetEscape(true, 104, false);
    scene.blockAll = true;
    scene.failureFlags = 1;  // the edge of the walkable mesh
    const int frames = runOut();
    // The next test shows 46 frames passing before the fade begins. The other 20 are a lower bound
    // for the fade itself, so a longer one passes too.
    EXPECT_GE(frames, 46 + 20) << flag;
    EXPECT_FALSE(monster->isActive()) << flag;
    EXPECT_EQ(SynGame_GetFldMnsEncountFlg(5), flag > 0 ? 1 : 0) << flag;
    EXPECT_EQ(SynGame_GetFldMnsEncountFlg(0), 0) << flag;
  }
}

TEST_F(FieldMonsterReactionAITest, AMonsterAtTheEdgeRunsFortyFiveFramesMoreBeforeItFades) {
  monster->setAlpha(1.0f, true, false);
  monster->SetEscape(true, 104, false);
  scene.blockAll = true;
  scene.failureFlags = 1;  // the edge of the walkable mesh
  step();
  ASSERT_EQ(monster->GetInterruptAI()->mSeq, 5);
  EXPECT_EQ(monster->mNotHitFrame, 10) << "no contact while it runs off";
  // Frame 1 met the edge and went to sequence 5. Frames 2 to 46 run on without the fade flag, and
  // frame 47 raises it.
  step(45);
  EXPECT_EQ(monster->mFlags & FieldMonster::FLAG_FORCE_FADE_OUT, 0u);
  step();
  EXPECT_NE(monster->mFlags & FieldMonster::FLAG_FORCE_FADE_OUT, 0u);
  EXPECT_TRUE(monster->GetInterruptAI()->mIsLock);
}

TEST_F(FieldMonsterReactionAITest, AnEscapeFromUnderTheGroundJumpsTwentyOneFramesFirst) {
  group->mMoveRadius = 10.0f;
  monster->SetEscape(true, 106, false);
  unitSpeed();
  step(20);
  EXPECT_TRUE(monster->GetInterruptAI()->mIsLock) << "still in the air";
  step();
  EXPECT_FALSE(monster->GetInterruptAI()->mIsLock);
  // In the plain escape one step was taken before counting, giving 1 + 61. Here the count starts
  // right after the jump, so the same 62 frames follow its 21, 83 in all.
  EXPECT_EQ(runOut(), 62) << "then as the plain escape";
}

TEST_F(FieldMonsterReactionAITest, TheLookerWatchesAFoundPlayerHundredFiftyFramesAndLetsALostOneGo) {
  const struct {
    bool present;
    int frames;
  } cases[] = {{true, 151}, {false, 1}};
  for (const auto& c : cases) {
    player.present = c.present;
    // Within the search distance of 300 from SetUp(), so the player's presence is what decides
    // between 151 frames, 150 of watching plus the ending one, and a single frame.
    player.pos = Vector3(0, 0, 50);
    monster->SetEscape(true, 103, false);
    EXPECT_EQ(runOut(), c.frames) << c.present;
  }
}

// A player in stealth, or seated (motion 49), cannot be noticed.
TEST_F(FieldMonsterReactionAITest, TheLookerLosesAStealthyPlayerOnItsFirstFrame) {
  const struct {
    bool stealth;
    int motion;
    bool lost;
  } cases[] = {{true, 0, true}, {false, 49, true}, {false, 12, false}};
  for (const auto& c : cases) {
    player.pos = Vector3(0, 0, 50);
    player.stealth = c.stealth;
    player.motion = c.motion;
    // A lost player leaves the caution flag up. Without this reset the third case, which expects
    // no caution, would see the flag of the second.
    monster->SetCaution(false, 0, false);
    monster->SetEscape(true, 103, false);
    step();
    // On losing the player, one step replaces the look (103) with behaviour 27, raises the caution
    // flag and drops the escape flag, so the monster does not stay in both states.
    EXPECT_EQ(runningId() == 27, c.lost) << c.motion;
    EXPECT_EQ((monster->mFlags & FieldMonster::FLAG_CAUTION) != 0, c.lost) << c.motion;
    if (c.lost) {
      EXPECT_EQ(monster->mFlags & FieldMonster::FLAG_ESCAPE, 0u);
    }
  }
}

TEST_F(FieldMonsterReactionAITest, AStandingWaiterEndsOnItsHundredFiftyFirstFrame) {
  monster->SetEscape(true, 105, false);
  EXPECT_EQ(runOut(), 151);
}

TEST_F(FieldMonsterReactionAITest, ADanceLastsThreeHundredOneFramesWithFlagOneThirtyOneElseOneFiftyOne) {
  for (int flag : {1, 0}) {
    SynGame_SetEvtBitFlg(131, flag);
    monster->SetGesture(true, 301);
    // Starting the dance clears the ready mark at once, before any frame has run.
    EXPECT_FALSE(monster->mIsDanceReady);
    EXPECT_EQ(runOut(), flag != 0 ? 301 : 151) << flag;
  }
}

TEST_F(FieldMonsterReactionAITest, AQuestDanceVanishesAfterOneFiftyFramesAddingOne) {
  group->mEncountFlag = 1;  // the lowest flag number that marks
  // With this flag set a plain dance (301) would go on for 301 frames. The quest dance must start
  // its fade on frame 151 all the same.
  SynGame_SetEvtBitFlg(131, 1);
  monster->SetGesture(true, 308);
  step(150);
  EXPECT_FALSE(monster->IsAILock()) << "still dancing on frame 150";
  step();
  EXPECT_TRUE(monster->IsAILock()) << "fading whatever flag 131 says";
  // The lock is already on but nothing has been added yet: the quest value rises by the time the
  // fade has run out, and by one however many frames that takes.
  EXPECT_EQ(quest, 0);
  runOut();
  EXPECT_EQ(quest, 1);
  EXPECT_EQ(SynGame_GetFldMnsEncountFlg(1), 1);
  EXPECT_FALSE(monster->isActive());
  EXPECT_EQ(monster->mFlags & FieldMonster::FLAG_GESTURE, 0u);
}

TEST_F(FieldMonsterReactionAITest, AShockDropsOnItsSixthFrameUnlessMeetAgainOrDroppedAlready) {
  const struct {
    bool meetAgain, droppedBefore;
    std::size_t items;
  } cases[] = {{false, false, 1}, {true, false, 0}, {false, true, 0}};
  for (const auto& c : cases) {
    objects.DeleteItemAll();
    meetAgain = c.meetAgain;
    // Cleared for each case and set again for the third, so the flag comes from the table and not
    // from an earlier drop. The cast inverts at 64 bits; a 32-bit unsigned inversion, once
    // widened, would clear the flags above bit 31 as well.
    monster->mFlags &= ~static_cast<uint64_t>(FieldMonster::FLAG_DROPPED);
    if (c.droppedBefore) monster->mFlags |= FieldMonster::FLAG_DROPPED;
    monster->SetGesture(true, 305);
    // Five frames without an item and one with it pin the drop to frame 6 exactly, not merely to
    // some frame of the shock.
    step(5);
    EXPECT_EQ(itemCount(), 0u);
    step();
    EXPECT_EQ(itemCount(), c.items) << c.meetAgain << c.droppedBefore;
    // Ends the shock after six frames, so the next one is started anew and counts from its own
    // first frame.
    monster->SetGesture(false, 0);
  }
  // The shock's drop takes no chance: a record whose chance is 0 still drops.
  objects.DeleteItemAll();
  meetAgain = false;
  monster->mFlags &= ~static_cast<uint64_t>(FieldMonster::FLAG_DROPPED);
  generator.mSingle[0].dropChance = 0;
  monster->SetGesture(true, 305);
  step(6);
  EXPECT_EQ(itemCount(), 1u);
  monster->SetGesture(false, 0);
}

TEST_F(FieldMonsterReactionAITest, ADiveCarryingACapturedMonsterEndsInEcologyTwoHundredFour) {
  TestGroup* other = addGroup(2, 1);
  monster->SetCapturedMonster(member(other, 0));
  monster->SetGesture(true, 304);
  // Reaching the limit means the interrupt behaviour was not null after any of the 60 steps: the
  // dive hands over to 204 instead of ending. A dive without a captive is gone after 50, as
  // checked below.
  EXPECT_EQ(runOut(60) , 60) << "never ends on its own";
  EXPECT_EQ(runningId(), 204);
  EXPECT_NE(monster->mFlags & FieldMonster::FLAG_ECOLOGY, 0u);
  EXPECT_EQ(monster->mFlags & FieldMonster::FLAG_GESTURE, 0u);
  monster->ResetCapturedMonster();
  // Behaviour 204 does not leave by itself within this test, so it is removed before the second
  // dive starts.
  monster->InterruptAIOff();
  monster->SetGesture(true, 304);
  EXPECT_EQ(runOut(), 50);
  EXPECT_EQ(monster->mFlags & (FieldMonster::FLAG_GESTURE | FieldMonster::FLAG_ECOLOGY), 0u);
}

TEST_F(FieldMonsterReactionAITest, AWhistleChargeRunsSixtyFrames) {
  // Far enough ahead that the charge of 60 units ends well before it reaches the player.
  player.pos = Vector3(0, 0, 500);
  monster->SetGesture(true, 303);
  unitSpeed();
  // Sixty frames move and the 61st just ends the charge, so z stays at 60. The escape differs
  // here: its ending frame still moves.
  EXPECT_EQ(runOut(), 61);
  EXPECT_NEAR(monster->getPos().z, 60.0f, 0.01f);
}

// The sky dragon turns to the player a tenth of a radian a frame while it takes off, then charges
// along the facing it reached.
TEST_F(FieldMonsterReactionAITest, TheSkyDragonChargesAlongTheFacingReachedInItsTakeOff) {
  // Straight to the side, a quarter turn (about 1.57) from facing 0. Three frames at 0.1 each
  // cannot complete the turn, so the facing reached tells how many frames were spent turning.
  player.pos = Vector3(300, 0, 0);
  monster->setDir(0.0f);
  // With fakeClip the test decides through clipEnded when the motion has played out, and can hold
  // the take-off for as many frames as it wants.
  monster->fakeClip = true;
  monster->clipEnded = false;
  monster->SetGesture(true, 309);
  unitSpeed();
  ASSERT_EQ(runningId(), 309);
  step(2);
  EXPECT_NEAR(monster->getRot().y, 0.2f, 1e-5f);
  EXPECT_EQ(monster->getPos(), Vector3()) << "no step while taking off";
  // The take-off's last turn and the first charging step come in one frame.
  monster->clipEnded = true;
  step();
  EXPECT_NEAR(monster->getRot().y, 0.3f, 1e-5f);
  // Moved to the opposite side after the charge has begun: a monster that kept turning toward the
  // player would leave the 0.3 heading.
  player.pos = Vector3(-300, 0, 0);
  step(9);
  EXPECT_FALSE(monster->GetInterruptAI()->mIsLock);
  const Vector3 p = monster->getPos();
  EXPECT_NEAR(std::atan2(p.x, p.z), 0.3f, 1e-3f) << "along the take-off facing, not after the player";
  // One charging step came in the frame of the last turn and nine came after it, so the distance
  // is 10.
  EXPECT_NEAR(p.length(), 10.0f, 0.01f);
}

// A hanging monster charges only once its release from hanging has played out.
TEST_F(FieldMonsterReactionAITest, TheHangingChargeWaitsForItsRelease) {
  player.pos = Vector3(0, 0, 500);
  monster->fakeClip = true;
  monster->clipEnded = false;
  monster->SetGesture(true, 310);
  unitSpeed();
  ASSERT_EQ(runningId(), 310);
  step(5);
  EXPECT_EQ(monster->getPos(), Vector3()) << "still letting go";
  monster->clipEnded = true;
  // The same 61 as the whistle charge, which has no release to wait for: the frame that finds the
  // release over is already a charging frame.
  EXPECT_EQ(runOut(), 61) << "then the sixty charging frames";
  EXPECT_NEAR(monster->getPos().z, 60.0f, 0.01f);
}

// The descending charge brings the monster down to the ground, three quarters a frame.
TEST_F(FieldMonsterReactionAITest, TheDescendingChargeSinksThreeQuartersAFrame) {
  player.pos = Vector3(0, 0, 500);
  monster->mOfsHeight = monster->mOfsHeightPrev = monster->mOfsHeightBase = 30.0f;
  monster->SetGesture(true, 311);
  unitSpeed();
  EXPECT_EQ(monster->mOfsHeightBase, 0.0f);
  // Starting the charge sets the base height to 0 at once, while the height in use follows by 0.75
  // a frame: 30 - 4 x 0.75 = 27.
  step(4);
  EXPECT_NEAR(monster->mOfsHeight, 27.0f, 1e-4f);
}

TEST_F(FieldMonsterReactionAITest, AMonsterFleeingTheGiantRunsStraightAndFadesWhileRunning) {
  group->mMoveRadius = 1.0f;  // the home area does not matter
  monster->SetLarge(true, 402);
  unitSpeed();
  step(150);
  EXPECT_EQ(monster->GetInterruptAI()->mSeq, 4) << "150 frames of running first";
  // Frame 151 still takes its own step, so z is 151, and changes the sequence from 4 to 5 as well.
  step();
  EXPECT_NEAR(monster->getPos().z, 151.0f, 0.01f);
  EXPECT_EQ(monster->GetInterruptAI()->mSeq, 5);
  const float z = monster->getPos().z;
  step();
  EXPECT_GT(monster->getPos().z, z) << "still running while it fades";
  runOut();
  EXPECT_FALSE(monster->isActive());
}

TEST_F(FieldMonsterReactionAITest, AnInhaledMonsterWhoseFlagIsClearedEndsAtOnce) {
  // No behaviour is set by hand here: the update sees the flag and starts 404 itself.
  monster->mFlags |= FieldMonster::FLAG_INHALE;
  step();
  ASSERT_EQ(runningId(), 404);
  step(3);
  EXPECT_GT(monster->getPos().z, 0.0f) << "dragged toward the inhale point";
  // Pi and -pi are the same heading and either may come out of the turn, hence the absolute value.
  EXPECT_NEAR(std::fabs(monster->getRot().y), 3.14159265f, 1e-4f) << "facing away from the giant";
  monster->mFlags &= ~static_cast<uint64_t>(FieldMonster::FLAG_INHALE);
  step();
  EXPECT_EQ(monster->GetInterruptAI(), nullptr);
  // Losing the flag drops the behaviour without swallowing the monster, so it stays in play.
  EXPECT_TRUE(monster->isActive());
}

TEST_F(FieldMonsterReactionAITest, WithoutANoseBoneTheMonsterFliesToTheInhalePointThroughScenery) {
  // The point is 100 away, so this range covers it and the monster goes over to flying (sequence
  // 5). The default of 10 leaves it dragged along the ground.
  inhaleRange = 200.0f;
  scene.blockAll = true;
  monster->mFlags |= FieldMonster::FLAG_INHALE;
  step(2);
  ASSERT_EQ(runningId(), 404);
  EXPECT_EQ(monster->GetInterruptAI()->mSeq, 5);
  int frames = 0;
  while (monster->isActive() && frames < 20) {
    step();
    ++frames;
  }
  // 20 a frame, nothing in the way; swallowed once within one step of the point.
  EXPECT_EQ(frames, 3);
  // The flight stops at 80, where the point at 100 is exactly one step of 20 away. Three steps
  // make 60, so part of the way was already covered in the two frames before the count.
  EXPECT_NEAR(monster->getPos().z, 80.0f, 0.01f);
}

// The nose draws the flight only when its bone lies past the model's root: a nose at index 0
// counts as none, and the monster flies to the inhale point.
TEST_F(FieldMonsterReactionAITest, TheFlightEndsInTheNoseOnlyForANoseBonePastTheRoot) {
  const struct {
    int bone;
  } cases[] = {{-1}, {0}, {3}};
  for (const auto& c : cases) {
    // Built on the services now installed, not on the fixture's own, so the inhale point and range
    // set in SetUp() stay in force and just the nose is added.
    FieldMonster::Services s = FieldMonster::services();
    s.teraNoseBone = [&c](Vector3* out) {
      // Index 0 gets a position too. If the code went by the position instead of the index, that
      // case would drift toward x = 60 and fail below.
      if (c.bone >= 0) *out = Vector3(60, 0, 100);
      return c.bone;
    };
    FieldMonster::SetServices(s);
    inhaleRange = 200.0f;
    // Each case ends with the monster swallowed and inactive, so it is brought back and returned
    // to the origin.
    monster->setActive(true);
    monster->setPos(Vector3());
    monster->mFlags |= FieldMonster::FLAG_INHALE;
    step(2);
    ASSERT_EQ(runningId(), 404) << c.bone;
    ASSERT_EQ(monster->GetInterruptAI()->mSeq, 5) << c.bone;
    EXPECT_LT(runOut(40), 40) << c.bone;
    EXPECT_FALSE(monster->isActive()) << c.bone << ": swallowed";
    // The inhale point has x = 0 and the nose x = 60, so any clear sideways movement shows which
    // one drew the flight.
    EXPECT_EQ(monster->getPos().x > 1.0f, c.bone >= 1) << c.bone << ": toward the nose";
    monster->mFlags &= ~static_cast<uint64_t>(FieldMonster::FLAG_INHALE);
  }
}

}  // namespace
