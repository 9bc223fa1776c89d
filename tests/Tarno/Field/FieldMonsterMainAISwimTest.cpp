/*
 * Tests the swimming monsters and FieldMonsterSwim, the helper they hold in mSwim, which times the
 * jumps, moves the monster through them and makes the splashes. SetUp replaces the effect services
 * with lambdas that write to the fixture's vectors, so a test calls one method and looks at what
 * was recorded. The helper looks up its jump clip in the monster's names when it is constructed,
 * so the names must be in place before the AI or the helper is created.
 */
#include "Tarno/Field/FieldMonsterMainAISwim.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "FieldMonsterFixture.h"
#include "Math/Random.h"
#include "Mobile/MathAngle.h"

using namespace monster_test;

namespace {

class FieldMonsterMainAISwimTest : public MonsterFixture {
protected:
  void SetUp() override {
    MonsterFixture::SetUp();
    group = addGroup(1, 1);
    monster = member(group, 0);
    monster->names = {"m000_st00", "m000_wk10", "m000_st12", "m000_jp15"};
    monster->mIsInCamView = true;
    FieldMonster::Services s = services();
    // These lambdas capture the fixture, so a test can change swimEffect between calls and the
    // next lookup returns the new value.
    s.swimEffectId = [this](const FieldMapHitDefs::HIT_PRIM_ID&) { return swimEffect; };
    s.worldEffect = [this](int id, const Vector3& at) {
      splashes.push_back({id, at});
      return 50;
    };
    s.effectScale = [this](int, float scale) { scales.push_back(scale); };
    FieldMonster::SetServices(s);
  }
  struct Splash {
    int id;
    Vector3 at;
  };
  TestGroup* group = nullptr;
  TestMonster* monster = nullptr;
  int swimEffect = 593;
  std::vector<Splash> splashes;
  std::vector<float> scales;
};

TEST_F(FieldMonsterMainAISwimTest, TheSwimmersAreTheMidClasses) {
  monster->SetMainAI(3);
  auto* loiter = dynamic_cast<FieldMonsterMainAILoiterSwimMid*>(monster->GetMainAI());
  ASSERT_NE(loiter, nullptr);
  EXPECT_EQ(loiter->mAIType, 3);
  EXPECT_FLOAT_EQ(loiter->mSwim->mSpeed, 4.0f);
  EXPECT_FLOAT_EQ(loiter->mSwim->mEffectFrameA, 14.0f);
  EXPECT_FLOAT_EQ(loiter->mSwim->mEffectFrameB, 43.0f);
  // 3 is the position of m000_jp15 in the list of names, not the motion id 15.
  EXPECT_EQ(loiter->mSwim->mClipIdx, 3);
  monster->SetMainAI(22);
  auto* path = dynamic_cast<FieldMonsterMainAIPathMoveSwimMid*>(monster->GetMainAI());
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->mAIType, 22);
}

TEST_F(FieldMonsterMainAISwimTest, ALoiteringSwimmerJumpsOnlyWhenItsLandingStaysInsideTheHomeArea) {
  monster->SetMainAI(3);
  auto* ai = dynamic_cast<FieldMonsterMainAILoiterSwim*>(monster->GetMainAI());
  ASSERT_NE(ai, nullptr);
  ai->mSwim->mClipLength = 10.0f;  // the fixture's clips have no length
  // A length of 10 frames at a speed of 4 gives 40 units.
  const float jump = ai->mSwim->GetJumpDistance();
  ASSERT_FLOAT_EQ(jump, 40.0f);
  monster->setPos(monster->GetTargetPos());
  const struct {
    float radius;
    // From the centre the jump lands 40 units out. A radius of 60 allows it and 20 doesn't; at
    // exactly 40 the landing is on the edge and is refused.
    bool jumps;
  } cases[] = {{jump * 1.5f, true}, {jump * 0.5f, false}, {jump, false}};  // strictly inside
  for (const auto& c : cases) {
    group->mMoveRadius = c.radius;
    EXPECT_EQ(ai->CheckJumpMoveArea(), c.jumps) << c.radius;
  }
}

// A swimmer that could not jump turns back toward its target once it has waited.
TEST_F(FieldMonsterMainAISwimTest, ASwimmerToldToTurnBackHeadsForItsTarget) {
  monster->SetMainAI(3);
  auto* ai = dynamic_cast<FieldMonsterMainAILoiterSwim*>(monster->GetMainAI());
  ASSERT_NE(ai, nullptr);
  monster->setPos(monster->GetTargetPos() + Vector3(30, 0, 0));
  ai->mTurnBack = 1;
  ai->mSeq = FieldMonsterMainAILoiter::SEQ_WAIT;
  // With the timer at its limit, a single Wait call ends the stand.
  ai->mTimer = FieldMonsterMainAILoiter::WAIT_LIMIT;
  ai->Wait();
  ASSERT_EQ(ai->mSeq, FieldMonsterMainAILoiter::SEQ_CURVE);
  // The monster is 30 units off along +x and headings count from +z, so x is the first argument
  // and the result is -pi/2.
  EXPECT_NEAR(ai->mTargetDir, Vop::Mobile::Math::Atan2Rad(-30.0f, 0.0f), 1e-5f);

  // The fixed seed makes the random heading repeatable, so it can't match the way back by chance.
  Vop::Random::SetSeed(12345u);
  ai->mTurnBack = 0;
  ai->mSeq = FieldMonsterMainAILoiter::SEQ_WAIT;
  ai->mTimer = FieldMonsterMainAILoiter::WAIT_LIMIT;
  ai->Wait();
  EXPECT_GT(std::fabs(ai->mTargetDir - Vop::Mobile::Math::Atan2Rad(-30.0f, 0.0f)), 0.01f) << "otherwise a random heading";
}

TEST_F(FieldMonsterMainAISwimTest, ASplashIsMadeAtTheSurfaceScaledForSmallMonsters) {
  const struct {
    int kind, effect;
    float frame;
    std::size_t splashes, scales, sounds;
    uint32_t se;
  } cases[] = {{kKindRank0, 593, 14.0f, 1, 1, 1, 16778004u}, {kKindRank3, 593, 43.0f, 1, 0, 1, 16778003u},
               {kKindRank0, 600, 14.0f, 1, 1, 0, 0u}, {kKindRank0, 0, 14.0f, 0, 0, 0, 0u}};
  for (const auto& c : cases) {
    splashes.clear();
    scales.clear();
    sounds.clear();
    monster->mKind = c.kind;
    swimEffect = c.effect;
    monster->setPos(Vector3(1, 20, 2));
    monster->mOfsHeight = 5.0f;
    FieldMonsterSwim swim(monster, 4.0f, 14.0f, 43.0f);
    swim.ExecuteEffect(c.frame);
    ASSERT_EQ(splashes.size(), c.splashes) << c.kind << " " << c.effect;
    if (c.splashes > 0) {
      // The height offset is taken off the monster's y to find the surface: 20 - 5 = 15.
      EXPECT_EQ(splashes[0].at, Vector3(1, 15, 2));
    }
    ASSERT_EQ(scales.size(), c.scales);
    if (c.scales > 0) {
      EXPECT_FLOAT_EQ(scales[0], 0.3f);
    }
    ASSERT_EQ(sounds.size(), c.sounds);
    if (c.sounds > 0) {
      EXPECT_EQ(sounds[0].se, c.se) << "the leap's splash is the cue after the dive's";
    }
  }
}

TEST_F(FieldMonsterMainAISwimTest, JumpsAreDueEveryFewSecondsAndAMissingClipEndsAJumpAtOnce) {
  FieldMonsterSwim swim(monster, 4.0f, 14.0f, 43.0f);
  Vop::Random::SetSeed(99u);
  swim.Init();
  const int seconds = swim.mSecond;
  ASSERT_GE(seconds, 1);
  ASSERT_LE(seconds, 5);
  // Counting starts at 1 because the call that returns true doesn't run the increment. Five
  // seconds give 151 calls, well below the cap.
  int frames = 1;
  while (!swim.JumpGenerator() && frames < 1000) ++frames;
  EXPECT_EQ(frames, seconds * 30 + 1);
  swim.mIsJump = true;
  EXPECT_FALSE(swim.JumpGenerator()) << "never while jumping";
  // The starting values lie outside the range, so each is replaced by the first draw. Together the
  // seeds must reach both 1 and 5.
  int fewest = 99, most = 0;
  for (uint32_t i = 1; i < 200; ++i) {
    Vop::Random::SetSeed(i * 10007777u);  // small seeds all draw near 0 first
    swim.Init();
    fewest = std::min(fewest, swim.mSecond);
    most = std::max(most, swim.mSecond);
  }
  EXPECT_EQ(fewest, 1);
  EXPECT_EQ(most, 5);

  // No jump clip is among these names, so the helper made next stores -1 and has a jump distance
  // of 0.
  monster->names = {"m000_wk10", "m000_st12"};
  FieldMonsterSwim none(monster, 4.0f, 14.0f, 43.0f);
  EXPECT_EQ(none.mClipIdx, -1);
  EXPECT_FLOAT_EQ(none.GetJumpDistance(), 0.0f);
  none.mIsJump = true;
  const Vector3 at = monster->getPos();
  // True means the jump is over. Without a clip it ends on the first call and the monster stays
  // where it is, so a swimmer can't get stuck in a jump.
  EXPECT_TRUE(none.JumpMove());
  EXPECT_FALSE(none.mIsJump);
  EXPECT_EQ(monster->getPos(), at);
}

}  // namespace
