/*
 * Steps the loitering main AIs frame by frame on a fixture monster and checks which state their
 * mSeq moves to. For the loiterers state 5 is the straight walk, 4 the stand or the fade that
 * replaces it, and 6 the turn; the circler uses the same numbers for other phases. Tests write
 * mSeq, the timers and the heading by hand and then call Loiter, Wait, Curve or Update, so a case
 * can begin in the middle of the cycle. The random generator is shared state: a test that predicts
 * a draw seeds it, draws once itself, and seeds it again before the AI draws.
 */
#include "Tarno/Field/FieldMonsterMainAILoiter.h"

#include <gtest/gtest.h>

#include <set>

#include "FieldMonsterFixture.h"
#include "Math/Angle.h"
#include "Math/Random.h"
#include "Tarno/Field/FieldMonsterMainAICircle.h"

using namespace monster_test;

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kSpMotion = 11;

class FieldMonsterMainAILoiterTest : public MonsterFixture {
protected:
  void SetUp() override {
    for (int i = 0; i < 25; ++i) {
      FieldEncountData::SINGLE_MONSTER_DATA r = record(kKindRank0);
      r.spMotion = kSpMotion;
      // Record 0 turns into record 1; record 1 into nothing.
      r.linkSingleIdx = static_cast<int16_t>(i == 0 ? 1 : 0);
      generator.mSingle.push_back(r);
    }
    MonsterFixture::SetUp();
    group = addGroup(1, 1);
    monster = member(group, 0);
    // The number ending each clip name is the motion id the tests compare with: 10 is the walk, 11
    // the special motion and 12 the stand.
    monster->names = {"m000_st00", "m000_wk10", "m000_sp11", "m000_st12"};
    monster->mIsInCamView = true;
    // Home: the route's second point (0, 0, 100), radius 50; the monster there looking along +z.
    group->mMoveRadius = 50.0f;
    monster->setPos(Vector3(0, 0, 100));
  }
  // The speeds are set after the switch, so the monster covers one unit a frame and distances
  // equal frame counts. An AI's Init may set them again, as id 30 does. The cast is unchecked, so
  // pass only ids that make a loiterer.
  FieldMonsterMainAILoiter* loiter(int id) {
    monster->SetMainAI(id);
    monster->setMoveSpeed(1.0f);
    monster->setSpeedRate(1.0f);
    return static_cast<FieldMonsterMainAILoiter*>(monster->GetMainAI());
  }
  TestGroup* group = nullptr;
  TestMonster* monster = nullptr;
};

TEST_F(FieldMonsterMainAILoiterTest, TheFactoryMakesEachLoiterClassWithItsId) {
  const int ids[] = {2, 17, 30, 33, 36, 37, 38};
  for (int id : ids) {
    monster->SetMainAI(id);
    ASSERT_NE(dynamic_cast<FieldMonsterMainAILoiter*>(monster->GetMainAI()), nullptr) << id;
    EXPECT_EQ(monster->GetMainAI()->mAIType, id);
  }
  // 37 takes its walk motion from the row's spMotion, which SetUp filled with 11.
  EXPECT_EQ(loiter(37)->mWalkMotion, kSpMotion) << "walks with the special motion";
  EXPECT_EQ(loiter(30)->mLoiterRandRange, 0);
  monster->SetMainAI(4);
  ASSERT_NE(dynamic_cast<FieldMonsterMainAICircle*>(monster->GetMainAI()), nullptr);
  EXPECT_EQ(monster->GetMainAI()->mAIType, 4);
}

TEST_F(FieldMonsterMainAILoiterTest, WithThreeSecondsTheStraightWalkEndsWhenTheCountExceedsNinety) {
  // Ninety steps would cross the usual radius of 50, and the home check would end the walk before
  // the timer does.
  group->mMoveRadius = 1000.0f;
  FieldMonsterMainAILoiter* ai = loiter(2);
  ai->mSeq = 5;
  ai->mLoiterSecond = 3;
  int frames = 0;
  while (ai->mSeq == 5 && frames < 200) {
    ai->Loiter();
    ++frames;
  }
  // Three seconds are 90 frames. The 91st call finds the count above 90 and changes state without
  // stepping, so z ends at 100 + 90 = 190.
  EXPECT_EQ(frames, 91);
  EXPECT_EQ(ai->mSeq, 4);
  EXPECT_NEAR(monster->getPos().z, 190.0f, 0.01f) << "ninety steps, none on the last frame";

  // The stand lasts 31 frames before the turn.
  frames = 0;
  // The cap turns a stand that never ends into a wrong count instead of a test that hangs.
  while (ai->mSeq == 4 && frames < 100) {
    ai->Wait();
    ++frames;
  }
  EXPECT_EQ(frames, 31);
  EXPECT_EQ(ai->mSeq, 6);
  EXPECT_EQ(monster->GetMotionId(), 12);
}

TEST_F(FieldMonsterMainAILoiterTest, TheTurnBendsAFiftiethOfARadianAFrameThenDrawsOneToThreeSeconds) {
  group->mMoveRadius = 1000.0f;
  FieldMonsterMainAILoiter* ai = loiter(2);
  monster->setDir(0.0f);
  ai->mSeq = 6;
  ai->mTargetDir = 1.0f;
  ai->Curve();
  // One call turns by 0.05 radian, so the target at 1 radian is some twenty calls away and the
  // state stays 6.
  EXPECT_NEAR(monster->getRot().y, 0.05f, 1e-5f);
  EXPECT_EQ(ai->mSeq, 6);
  std::set<int> seconds;
  for (unsigned k = 1; k <= 60; ++k) {
    // The multiplier spreads the seeds out, since small neighbouring seeds give much the same
    // first draw.
    const unsigned seed = k * 35791393u;
    ai->mSeq = 6;
    // With the target equal to the present heading, the turn is finished in this call and the draw
    // happens in it too.
    ai->mTargetDir = monster->getRot().y;
    Vop::Random::SetSeed(seed);
    // The test makes the same draw as Curve and then restores the seed. This holds as long as the
    // walk length is the first number Curve draws.
    const int expected = Vop::Random::RandInt(3) + 1;
    Vop::Random::SetSeed(seed);
    ai->Curve();
    ASSERT_EQ(ai->mSeq, 5);
    EXPECT_EQ(ai->mLoiterSecond, expected) << seed;
    seconds.insert(ai->mLoiterSecond);
  }
  // Comparing the whole set proves that both ends of the range come up, which the check on single
  // draws can't show.
  EXPECT_EQ(seconds, (std::set<int>{1, 2, 3}));
}

TEST_F(FieldMonsterMainAILoiterTest, LeavingTheHomeAreaTurnsBackAtOnce) {
  FieldMonsterMainAILoiter* ai = loiter(2);
  ai->mSeq = 5;
  ai->mLoiterSecond = 3;
  int frames = 0;
  // The walk starts on the home point and gains one unit a frame, so the distance reaches 50 at
  // step 50, well before the 90 frames that three seconds allow.
  while (ai->mSeq == 5 && frames < 200) {
    ai->Loiter();
    ++frames;
  }
  EXPECT_EQ(frames, 50) << "the step that reaches the radius";
  EXPECT_EQ(ai->mSeq, 6);
  EXPECT_EQ(ai->mTimer, 0);
  // Straight back is either pi or -pi, the same heading, so the sign is dropped before comparing.
  EXPECT_NEAR(std::fabs(ai->mTargetDir), kPi, 1e-4f) << "toward the target point behind it";
}

TEST_F(FieldMonsterMainAILoiterTest, ABlockedStepTurnsItAroundByPi) {
  const struct {
    int failureFlags;
  } cases[] = {{0}, {1}};
  // The scene reports the blocked step with and without a failure flag, and the reaction must be
  // the same for both.
  for (const auto& c : cases) {
    FieldMonsterMainAILoiter* ai = loiter(2);
    scene.blockAll = true;
    scene.failureFlags = c.failureFlags;
    monster->setDir(0.5f);
    ai->mSeq = 5;
    ai->Loiter();
    EXPECT_EQ(ai->mSeq, 6) << c.failureFlags;
    // 0.5 + pi is about 3.64 and lies beyond pi, so the expected value has to be wrapped as well.
    EXPECT_NEAR(ai->mTargetDir, Vop::AdjustAngle(0.5f + kPi), 1e-5f) << c.failureFlags;
    scene.blockAll = false;
  }
}

TEST_F(FieldMonsterMainAILoiterTest, ThePanicLoitererIgnoresEverythingAndWalksOneSecond) {
  // Init replaces the speed of 1 that loiter() set: with a group speed of 2 the monster moves 6
  // units a frame.
  group->mSpeed = 2.0f;
  FieldMonsterMainAILoiter* ai = loiter(30);
  ai->Init();
  EXPECT_FLOAT_EQ(monster->getMoveSpeed(), 6.0f);
  EXPECT_FLOAT_EQ(monster->getAnimStepFrame(), 3.5f);

  // Several possible triggers are present at once: a player 50 away in action 11, a tera hit and a
  // large AI type. The interrupt AI must still be null after Update.
  player.present = true;
  player.pos = Vector3(0, 0, 150);
  player.action = 11;
  monster->mPlayerDist = 50.0f;
  teraHit = true;
  monster->mLargeAIType = 402;
  ai->mSeq = 4;
  ai->Update();
  EXPECT_EQ(monster->GetInterruptAI(), nullptr);
  EXPECT_EQ(ai->mSeq, 6) << "no stand: straight to the turn";

  // The turn ends with a walk of RandInt(0) + 1 seconds, drawing nothing.
  monster->setDir(ai->mTargetDir);
  Vop::Random::SetSeed(777u);
  // The old value differs from the expected 1, so a Curve that left it alone would fail.
  ai->mLoiterSecond = 3;
  ai->Curve();
  EXPECT_EQ(ai->mSeq, 5);
  EXPECT_EQ(ai->mLoiterSecond, 1);
  // An unchanged seed proves that no number was drawn, so this loiterer doesn't shift the sequence
  // for later draws.
  EXPECT_EQ(Vop::Random::Seed(), 777u);
}

TEST_F(FieldMonsterMainAILoiterTest, TheTransformingLoitererChangesOnceSixToTenSecondsIn) {
  int effectHandle = 0;
  bool ended = false;
  float frame = 0.0f;
  FieldMonster::Services s = services();
  // The test plays the effect by hand: these lambdas read frame and ended, which are changed
  // between updates. They capture locals by reference and are valid only while this test body
  // runs.
  s.worldEffect = [&](int id, const Vector3&) {
    effects.push_back(id);
    return effectHandle = 40;
  };
  s.effectEnded = [&](int) { return ended; };
  s.effectFrame = [&](int, float* f, float* end) {
    *f = frame;
    *end = 100.0f;
    return true;
  };
  FieldMonster::SetServices(s);

  auto* ai = static_cast<FieldMonsterMainAILoiterTrans*>(loiter(33));
  ASSERT_EQ(ai->mTransState, FieldMonsterMainAILoiterTrans::TRANS_WAIT);
  ASSERT_GE(ai->mTransDelay, 6);
  ASSERT_LE(ai->mTransDelay, 10);
  ai->mSeq = 4;
  int frames = 0;
  while (ai->mTransState == FieldMonsterMainAILoiterTrans::TRANS_WAIT && frames < 400) {
    ai->Update();
    ++frames;
  }
  // The change begins on the first frame past the delay. A delay of 6 gives 181 frames and one of
  // 10 gives 301, both below the cap of 400.
  EXPECT_EQ(frames, ai->mTransDelay * 30 + 1);
  EXPECT_TRUE(ai->mIsLock);
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0], 517);
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.back().se, 16778019u);

  // Frames 29 and 31 of the effect lie on either side of the change. The stand motion is already
  // set before it, and the row index moves only after it.
  frame = 29.0f;
  ai->Update();
  EXPECT_FALSE(ai->mIsTrans);
  EXPECT_EQ(monster->GetMotionId(), 12);
  frame = 31.0f;
  ai->Update();
  EXPECT_TRUE(ai->mIsTrans);
  EXPECT_EQ(monster->mSingleDataIdx, 1);
  // The lock outlasts the change of row and is released once the effect reports its end.
  ended = true;
  ai->Update();
  EXPECT_FALSE(ai->mIsLock);
  EXPECT_EQ(ai->mTransState, FieldMonsterMainAILoiterTrans::TRANS_OFF);
  EXPECT_EQ(monster->mSingleDataIdx, 1) << "changed once";

  // A row without a kind to turn into never counts.
  auto* plain = static_cast<FieldMonsterMainAILoiterTrans*>(loiter(33));
  // The monster now uses row 1, whose link is 0, so the new AI starts switched off.
  EXPECT_EQ(plain->mTransState, FieldMonsterMainAILoiterTrans::TRANS_OFF);
  (void)effectHandle;
}

TEST_F(FieldMonsterMainAILoiterTest, TheSpecialLoitererSometimesPlaysItsMotionOnceWhereItWouldStand) {
  group->mMoveRadius = 1000.0f;
  auto* ai = static_cast<FieldMonsterMainAILoiterSpMotionWait*>(loiter(38));
  bool sawPlay = false, sawStand = false;
  // Each pass walks for one second and ends in one of two branches. The loop stops when both have
  // been seen, and the check after it fails if 40 seeds don't reach both.
  for (unsigned k = 1; k <= 40 && !(sawPlay && sawStand); ++k) {
    ai->mSeq = 5;
    ai->mTimer = 0;
    ai->mLoiterSecond = 1;
    monster->setPos(Vector3(0, 0, 100));
    monster->ChangeMotion(10, false);
    Vop::Random::SetSeed(k * 7919u);
    unsigned before = Vop::Random::Seed();
    while (ai->mSeq == 5) {
      // Saved before each call, this is the generator's state just before the frame that ended the
      // walk. Drawing from it again tells which branch the AI must have taken.
      before = Vop::Random::Seed();
      ai->Loiter();
    }
    ASSERT_EQ(ai->mSeq, 4);
    // The walk's end draws once: 1 plays the special motion.
    Vop::Random::SetSeed(before);
    const bool one = Vop::Random::RandInt(2) == 1;
    EXPECT_EQ(ai->mIsSpMotion, one) << k;
    if (one) {
      sawPlay = true;
      EXPECT_EQ(monster->GetMotionId(), kSpMotion);
      EXPECT_NE(monster->mFlags & FieldMonster::FLAG_LOOP_ENABLE, 0u);
      // Without a model the clip counts as ended: straight to the turn, no stand.
      ai->Wait();
      EXPECT_EQ(ai->mSeq, 6);
      EXPECT_FALSE(ai->mIsSpMotion);
    } else {
      sawStand = true;
      ai->Wait();
      EXPECT_EQ(ai->mSeq, 4) << "stands its 31 frames";
      EXPECT_EQ(monster->GetMotionId(), 12);
    }
  }
  EXPECT_TRUE(sawPlay && sawStand);
  // Set by hand to stand for an AI replaced in the middle of its motion. The switch has to clear
  // this flag and the monster's loop flag, or the next AI would inherit the loop.
  ai->mIsSpMotion = true;
  ai->SetParamWhenMainSwitches();
  EXPECT_FALSE(ai->mIsSpMotion);
  EXPECT_EQ(monster->mFlags & FieldMonster::FLAG_LOOP_ENABLE, 0u);
}

TEST_F(FieldMonsterMainAILoiterTest, TheWarpLoitererWaitsForAlphaExactlyZeroAndOne) {
  auto* ai = static_cast<FieldMonsterMainAIWarpLoiter*>(loiter(17));
  ai->mSeq = 4;
  // Nearly transparent isn't enough: at 0.001 the state holds and a fade out of 30 frames is
  // requested.
  monster->setAlpha(0.001f, true, false);
  ai->Wait();
  EXPECT_EQ(ai->mSeq, 4);
  EXPECT_EQ(monster->mFadeDir, 2);
  EXPECT_EQ(monster->mFadeFrameReq, 30);
  monster->setAlpha(0.0f, true, false);
  ai->mTargetDir = 1.25f;
  ai->Wait();
  // Once invisible it skips the turn: it takes the target heading in one go and walks for one to
  // three seconds.
  EXPECT_EQ(ai->mSeq, 5);
  EXPECT_FALSE(ai->mIsVisible);
  EXPECT_FLOAT_EQ(monster->getRot().y, 1.25f);
  EXPECT_GE(ai->mLoiterSecond, 1);
  EXPECT_LE(ai->mLoiterSecond, 3);

  // The same state now fades the other way, because the monster is invisible. At exactly 1 it
  // becomes visible and goes on to the turn.
  ai->mSeq = 4;
  monster->setAlpha(0.999f, true, false);
  ai->Wait();
  EXPECT_EQ(ai->mSeq, 4);
  EXPECT_EQ(monster->mFadeDir, 1);
  monster->setAlpha(1.0f, true, false);
  ai->Wait();
  EXPECT_EQ(ai->mSeq, 6);
  EXPECT_TRUE(ai->mIsVisible);

  // A fade the monster was asked for keeps its own length.
  ai->mSeq = 4;
  monster->mFadeFrameReq = 12;
  monster->mFlags |= FieldMonster::FLAG_FORCE_FADE_OUT;
  ai->Wait();
  EXPECT_EQ(monster->mFadeFrameReq, 12);
}

TEST_F(FieldMonsterMainAILoiterTest, TheCirclerWalksAHalfCircleOutThenCirclesItsTarget) {
  group->mMoveRadius = 80.0f;
  monster->SetMainAI(4);
  auto* ai = static_cast<FieldMonsterMainAICircle*>(monster->GetMainAI());
  monster->setMoveSpeed(1.0f);
  monster->setDir(0.0f);
  ai->mSeq = 4;
  ai->Update();
  // Facing +z, the half circle lies to the side at +x: centre 20, exit 40 away.
  EXPECT_NEAR(ai->mCircleCentre.x, 20.0f, 1e-4f);
  EXPECT_NEAR(ai->mCircleExit.x, 40.0f, 1e-4f);
  EXPECT_NEAR(ai->mCircleExit.z, 100.0f, 1e-4f);
  // The Update above already walked one frame. The half circle has radius 20 and is about 63 units
  // long, so at one unit a frame it ends well below the cap.
  int frames = 1;
  while (ai->mSeq == 6 && frames < 200) {
    ai->Update();
    ++frames;
  }
  EXPECT_EQ(ai->mSeq, 5);
  EXPECT_NEAR(monster->getPos().x, 40.0f, 1.5f);
  EXPECT_NEAR(monster->getPos().z, 100.0f, 1.5f);
  // Round the target at half the move radius, which the exit point lies on.
  for (int i = 0; i < 300; ++i) {
    ai->Update();
    const float dx = monster->getPos().x, dz = monster->getPos().z - 100.0f;
    ASSERT_NEAR(std::sqrt(dx * dx + dz * dz), 40.0f, 1.5f) << i;
  }
  EXPECT_EQ(ai->mSeq, 5);

  // Touching another monster on its round, it leaves the circle and walks back to its target.
  TestGroup* other = addGroup(2, 1);
  TestMonster* obstacle = member(other, 0);
  const Vector3 at = monster->getPos();
  Vector3 dir;
  // CircleMotion gives the direction of the next step, which puts the obstacle two units ahead on
  // the circle, in the monster's way.
  FieldMonsterMainAICircle::CircleMotion(at, 1.0f, Vector3(0, 0, 100), 40.0f, dir);
  obstacle->setPos(at + dir * 2.0f);
  obstacle->updateMoveHit();
  scene.monsters = {obstacle};
  ai->Update();
  EXPECT_TRUE(monster->mIsObjHit);
  EXPECT_EQ(ai->mSeq, 3);
  scene.monsters.clear();
}

}  // namespace
