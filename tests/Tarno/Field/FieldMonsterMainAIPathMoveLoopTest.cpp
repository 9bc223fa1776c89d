/*
 * Walks monsters along a list of points and checks when a point counts as reached, how corners are
 * taken and what each walker does at the path's end. State 5 is the walk, 4 the corner and 6 the
 * end of the path. A test lays the path with setPath, creates the AI with path() and then, in most
 * cases, calls ResetTargetPath, which picks the target from the points already in the group; after
 * that it sets mSeq and steps Update. The AIs share the group's path list and schedule direction,
 * so changes to either affect an AI that is made later.
 */
#include "Tarno/Field/FieldMonsterMainAIPathMoveLoop.h"

#include <gtest/gtest.h>

#include <cmath>

#include "FieldMonsterFixture.h"

using namespace monster_test;

namespace {

class FieldMonsterMainAIPathMoveLoopTest : public MonsterFixture {
protected:
  void SetUp() override {
    MonsterFixture::SetUp();
    group = addGroup(1, 2);
    for (int i = 0; i < 2; ++i) {
      member(group, i)->names = {"m000_st00", "m000_wk10", "m000_st12"};
      member(group, i)->mIsInCamView = true;
    }
    monster = member(group, 0);
  }
  // Without a monster the leader is used. The speed is set after the switch, so a frame covers two
  // units and the expected frame counts are about half the distances.
  FieldMonsterMainAIPathMoveLoop* path(int id, FieldMonster* m = nullptr) {
    if (m == nullptr) m = monster;
    m->SetMainAI(id);
    m->setMoveSpeed(2.0f);
    m->setSpeedRate(1.0f);
    return static_cast<FieldMonsterMainAIPathMoveLoop*>(m->GetMainAI());
  }
  // Returns 0 if the AI is already in the state and the limit if it never gets there, so a stuck
  // walker shows up as a wrong result and not as a hang.
  int runUntilSeq(FieldMonsterAIBase* ai, int seq, int limit = 500) {
    int frames = 0;
    while (ai->mSeq != seq && frames < limit) {
      ai->Update();
      ++frames;
    }
    return frames;
  }
  TestGroup* group = nullptr;
  TestMonster* monster = nullptr;
  std::vector<Vector3> points;
  // The group stores addresses of the elements of points. Replacing the vector makes the old
  // addresses useless, so the list is rebuilt right after it, and points must not be resized in
  // any other way.
  void setPath(std::vector<Vector3> p) {
    points = std::move(p);
    group->mPathList.clear();
    for (const Vector3& v : points) group->mPathList.push_back(&v);
  }
};

TEST_F(FieldMonsterMainAIPathMoveLoopTest, TheFactoryMakesEachPathClassWithItsId) {
  const int ids[] = {21, 25, 26, 27, 31, 35, 40};
  for (int id : ids) {
    monster->SetMainAI(id);
    ASSERT_NE(dynamic_cast<FieldMonsterMainAIPathMoveLoop*>(monster->GetMainAI()), nullptr) << id;
    EXPECT_EQ(monster->GetMainAI()->mAIType, id);
  }
  monster->SetMainAI(40);
  // 40 is a kind of right-angle walker, so it also turns on the spot at corners.
  EXPECT_NE(dynamic_cast<FieldMonsterMainAIPathMoveRightAngle*>(monster->GetMainAI()), nullptr);
}

TEST_F(FieldMonsterMainAIPathMoveLoopTest, AOnePointPathEndsAtOnceAndTurnsBackToTheSamePoint) {
  setPath({Vector3(0, 0, 20)});
  FieldMonsterMainAIPathMoveLoop* ai = path(21);
  ai->ResetTargetPath();
  ai->mSeq = 5;
  const int frames = runUntilSeq(ai, 6);
  EXPECT_EQ(frames, 9) << "twenty at two a frame, arrived within one step after the step";
  // After nine steps two units are left, exactly one step, and that counts as arrived. The monster
  // stops there and isn't moved onto the point.
  EXPECT_NEAR(monster->getPos().z, 18.0f, 1e-4f);
  ai->Update();
  EXPECT_EQ(ai->mPathIdx, 0);
  EXPECT_EQ(ai->mSeq, 5) << "the loop turns to point 0 in the same frame, already there";
}

TEST_F(FieldMonsterMainAIPathMoveLoopTest, AMemberWalksThePathShiftedByItsOffset) {
  setPath({Vector3(0, 0, 20), Vector3(0, 0, 40)});
  FieldMonster* m = member(group, 1);
  m->mPathOfs = Vector3(10, 0, 0);
  m->setPos(Vector3(10, 0, 0));
  FieldMonsterMainAIPathMoveLoop* ai = path(26, m);
  ai->ResetTargetPath();
  // The target is the path point plus the member's own offset: (0, 0, 20) and (10, 0, 0) give (10,
  // 0, 20).
  EXPECT_EQ(ai->mPathPos, Vector3(10, 0, 20));
  ai->mSeq = 5;
  // The first point only leads to a corner, state 4. State 6 comes at the second, two units short
  // of z = 40.
  runUntilSeq(ai, 6);
  EXPECT_NEAR(m->getPos().x, 10.0f, 1e-4f);
  EXPECT_NEAR(m->getPos().z, 38.0f, 1e-4f);
  EXPECT_EQ(ai->mPathIdx, 1);
  // The stopping variant stands at the last point.
  for (int i = 0; i < 5; ++i) ai->Update();
  EXPECT_EQ(ai->mSeq, 6);
  EXPECT_EQ(m->GetMotionId(), 12);
  EXPECT_NEAR(m->getPos().z, 38.0f, 1e-4f);
}

TEST_F(FieldMonsterMainAIPathMoveLoopTest, ArrivalCountsWithinOneStepAfterTheStep) {
  const struct {
    // At two units a frame, a target at 5 leaves 3 after the first step and 1 after the second, so
    // it takes 2 frames. At 4, the first step leaves exactly 2, which is enough. At 6.5 the rests
    // are 4.5, 2.5 and 0.5, so it takes 3.
    float targetZ;
    int frames;
  } cases[] = {{5.0f, 2}, {4.0f, 1}, {6.5f, 3}};
  for (const auto& c : cases) {
    // The second point keeps the first from being the path's end, so arriving leads to the corner
    // state and not to 6.
    setPath({Vector3(0, 0, c.targetZ), Vector3(0, 0, 100)});
    monster->setPos(Vector3());
    FieldMonsterMainAIPathMoveLoop* ai = path(21);
    ai->ResetTargetPath();
    ai->mSeq = 5;
    EXPECT_EQ(runUntilSeq(ai, 4), c.frames) << c.targetZ;
    EXPECT_EQ(ai->mPathIdx, 1) << c.targetZ;
  }
}

TEST_F(FieldMonsterMainAIPathMoveLoopTest, WalkersWithoutPathPointsStand) {
  group->mPathList.clear();
  const int ids[] = {21, 31, 35};
  for (int id : ids) {
    monster->setPos(Vector3(3, 0, 3));
    FieldMonsterMainAIPathMoveLoop* ai = path(id);
    ai->ResetTargetPath();
    // Each state has to cope with an empty list by itself: the state number and position stay as
    // they are and the stand motion plays.
    for (int seq = 4; seq <= 6; ++seq) {
      ai->mSeq = seq;
      ai->Update();
      EXPECT_EQ(ai->mSeq, seq) << id;
    }
    EXPECT_EQ(monster->getPos(), Vector3(3, 0, 3)) << id;
    EXPECT_EQ(monster->GetMotionId(), 12) << id;
  }
}

// The frame bends toward a corner (taking the point's heading once walking on would not bring it
// nearer); the right-angle walkers turn on the spot, a twentieth of a radian a frame.
TEST_F(FieldMonsterMainAIPathMoveLoopTest, CornersBendOrTurnOnTheSpot) {
  const struct {
    int id;
    int seq;
    float dir;
  } cases[] = {{21, 5, 1.5707964f}, {35, 4, 0.05f}};
  for (const auto& c : cases) {
    // The point lies along +x, a quarter turn from heading 0. 21 has the new heading after one
    // frame, while 35 has turned by 0.05 and needs about 32 frames. Neither moves forward during
    // the frame.
    setPath({Vector3(20, 0, 0)});
    monster->setPos(Vector3());
    monster->setDir(0.0f);
    FieldMonsterMainAIPathMoveLoop* ai = path(c.id);
    ai->ResetTargetPath();
    ai->mSeq = 4;
    ai->Update();
    EXPECT_EQ(ai->mSeq, c.seq) << c.id;
    EXPECT_NEAR(monster->getRot().y, c.dir, 1e-5f) << c.id;
    EXPECT_EQ(monster->getPos(), Vector3()) << c.id;
  }
}

// At every corner the special walker plays its motion first, then turns on the spot.
TEST_F(FieldMonsterMainAIPathMoveLoopTest, TheSpecialWalkerPlaysItsMotionBeforeEachCorner) {
  setPath({Vector3(20, 0, 0), Vector3(20, 0, 20)});
  monster->setPos(Vector3());
  monster->setDir(0.0f);
  auto* ai = static_cast<FieldMonsterMainAIPathMoveSpMotionWait*>(path(40));
  // If the special motion were the walk's 10, the motion checks below couldn't tell the two apart.
  ASSERT_NE(ai->mSpMotion, 10);
  ai->ResetTargetPath();
  ai->mSeq = 4;
  ai->Update();
  EXPECT_EQ(monster->GetMotionId(), ai->mSpMotion);
  // The corner step is 0 before the corner, 1 while the motion plays and 2 while turning. It must
  // return to 0, or the next corner would skip the motion.
  EXPECT_EQ(ai->mCornerStep, 1);
  // Without a model the clip counts as ended: the walk resumes, still unturned.
  ai->Update();
  EXPECT_EQ(monster->GetMotionId(), 10);
  EXPECT_EQ(ai->mCornerStep, 2);
  EXPECT_EQ(monster->getRot().y, 0.0f);
  EXPECT_LT(runUntilSeq(ai, 5), 100);
  EXPECT_EQ(ai->mCornerStep, 0);
  EXPECT_EQ(monster->getPos(), Vector3()) << "turned on the spot";
  // The next corner plays it again.
  runUntilSeq(ai, 4);
  EXPECT_EQ(ai->mPathIdx, 1);
  ai->Update();
  EXPECT_EQ(monster->GetMotionId(), ai->mSpMotion);
  // Switching away in the middle of the motion must also reset the step, so that no half-finished
  // corner is left behind.
  ai->SetParamWhenMainSwitches();
  EXPECT_EQ(ai->mCornerStep, 0);
}

// At the path's end the walker sinks, fades in the default length, and leaves the field.
TEST_F(FieldMonsterMainAIPathMoveLoopTest, TheDisappearingWalkerFadesAwayAtThePathsEnd) {
  setPath({Vector3(0, 0, 20)});
  monster->setPos(Vector3());
  FieldMonsterMainAIPathMoveLoop* ai = path(27);
  ai->InitHeightOffset();
  EXPECT_EQ(monster->mOfsHeight, -15.0f);
  ai->ResetTargetPath();
  ai->mSeq = 5;
  runUntilSeq(ai, 6);
  // The lock is held from the start of the fade until the monster is deactivated.
  EXPECT_TRUE(ai->mIsLock);
  EXPECT_NE(monster->mFlags & FieldMonster::FLAG_FORCE_FADE_OUT, 0u);
  EXPECT_EQ(monster->mFadeFrameReq, 20);
  EXPECT_EQ(monster->mOfsHeightBase, -15.0f);
  const float z = monster->getPos().z;
  ai->Update();
  EXPECT_GT(monster->getPos().z, z) << "walks on while fading";
  EXPECT_TRUE(monster->isActive());
  // The test sets alpha by hand in place of the 20 frames of fading. The next Update sees 0,
  // releases the lock and takes the monster off the field.
  monster->setAlpha(0.0f, true, false);
  ai->Update();
  EXPECT_FALSE(ai->mIsLock);
  EXPECT_FALSE(monster->isActive());
}

TEST_F(FieldMonsterMainAIPathMoveLoopTest, OnlyTheLeaderCarriesTheShoulderItem) {
  for (int i = 0; i < 2; ++i) {
    FieldMonster* m = member(group, i);
    path(25, m);
    EXPECT_TRUE(m->GetMainAI()->PreAppearance());
  }
  // A negative index means no item. PreAppearance returns true for the follower too, so having
  // none isn't a failure.
  EXPECT_GE(member(group, 0)->mShoulderItemIdx, 0);
  EXPECT_LT(member(group, 1)->mShoulderItemIdx, 0);
}

TEST_F(FieldMonsterMainAIPathMoveLoopTest, TheWallCrawlerNeverReactsAndMovesInXAndYOnly) {
  // A wall in the plane z = 0, facing -z: the schedule direction 0 puts the wall yaw at pi.
  setPath({Vector3(0, 40, 0), Vector3(200, 40, 0)});
  group->mScheduleDir = 0.0f;
  FieldMonsterMainAIPathMoveLoop* ai = path(31);
  ai->InitPos(Vector3(0, 0, 0));
  ASSERT_TRUE(ai->PreAppearance());
  ai->Init();
  EXPECT_EQ(ai->mSeq, 4);
  // The player stands 30 away in action 12, with a tera hit and a large AI type as well. The crawl
  // to the last point must finish without an interrupt AI.
  player.present = true;
  player.pos = Vector3(0, 0, -30);
  player.action = 12;
  player.animFrame = 25.0f;
  monster->mPlayerDist = 30.0f;
  teraHit = true;
  monster->mLargeAIType = 402;
  // The crawler's pace comes from its animation, so this value and not the 2 set by path() limits
  // each frame's move. The small margin is for rounding.
  const float step = monster->GetMainAnimMoveSpeed();
  Vector3 last = monster->getPos();
  int frames = 0;
  while (ai->mSeq != 6 && frames < 2000) {
    ai->Update();
    ++frames;
    EXPECT_FLOAT_EQ(monster->getPos().z, 0.0f);
    const Vector3 d = monster->getPos() - last;
    EXPECT_LE(d.length(), step + 1e-3f);
    last = monster->getPos();
  }
  EXPECT_EQ(monster->GetInterruptAI(), nullptr);
  EXPECT_EQ(ai->mPathIdx, 1);
  const Vector3 left = monster->getPos() - Vector3(200, 40, 0);
  EXPECT_LE(left.length(), 2.0f) << "within one step length of the last point";
  EXPECT_FLOAT_EQ(monster->getRot().x, -3.14159265f * 0.5f);
  EXPECT_NEAR(std::fabs(monster->getRot().y), 3.14159265f, 1e-5f) << "its back to the schedule direction";

  // The wall yaw is the schedule direction turned round, wrapped.
  group->mScheduleDir = 0.5f;
  ai = path(31);
  ASSERT_TRUE(ai->PreAppearance());
  // 0.5 + pi is about 3.64, more than pi, so a full turn is taken off and the wall yaw is about
  // -2.64.
  EXPECT_NEAR(monster->mWallDir, 0.5f + 3.14159265f - 2.0f * 3.14159265f, 1e-5f);
  EXPECT_NEAR(monster->getRot().y, monster->mWallDir, 1e-6f);
  EXPECT_EQ(monster->getRot().z, 0.0f);
}

}  // namespace
