/*
 * Calls the decision methods of FieldMonsterAIBase directly on one monster whose main behaviour is
 * 1. The predicates (IsPlayerFind, IsAffectedShock and the like) only answer, while the Check
 * methods also install an interrupt behaviour on the monster when they succeed. A test that wants
 * a second reaction must therefore end the running behaviour and set mInterruptInterval back to 0.
 * The player, the map key and the party's strength are fixture fields that the behaviours read
 * through services. Later tests cover the search for hostile monsters, avoiding obstacles and
 * walking the route.
 */
#include "Tarno/Field/FieldMonsterAIBase.h"

#include <gtest/gtest.h>

#include "FieldMonsterFixture.h"
#include "Mobile/MathAngle.h"

using namespace monster_test;

namespace {

constexpr float kPi = 3.14159265f;

class FieldMonsterAIBaseTest : public MonsterFixture {
protected:
  void SetUp() override {
    MonsterFixture::SetUp();
    group = addGroup(1, 1);
    monster = member(group, 0);
    monster->SetMainAI(1);
    ai = monster->GetMainAI();
    ai->mSeq = 3;
    monster->mIsInCamView = true;
    // The player stands 50 in front of the monster, which looks along +z.
    player.present = true;
    player.pos = Vector3(0, 0, 50);
    // The distance is stored by hand because these tests call the behaviour without updating the
    // monster. Moving player.pos later leaves this value at 50.
    monster->mPlayerDist = 50.0f;
  }
  TestGroup* group = nullptr;
  TestMonster* monster = nullptr;
  FieldMonsterAIBase* ai = nullptr;
};

TEST_F(FieldMonsterAIBaseTest, ThePlayerInSightStartsTheCautionUnlessTheCountdownRuns) {
  monster->mInterruptInterval = 1;
  EXPECT_FALSE(ai->IsPlayerFind());
  int id = 0;
  EXPECT_EQ(ai->SearchHostileMonster(id), nullptr);
  monster->mInterruptInterval = 0;
  EXPECT_TRUE(ai->IsPlayerFind());
  player.stealth = true;
  EXPECT_FALSE(ai->IsPlayerFind()) << "stealth";
  player.stealth = false;
  // Motion 49 is the seated pose; a seated player goes unnoticed even in plain sight.
  player.motion = 49;
  EXPECT_FALSE(ai->IsPlayerFind()) << "seated";
  player.motion = 0;
  player.pos = Vector3(0, 0, -50);
  EXPECT_FALSE(ai->IsPlayerFind()) << "behind, outside the 45 degrees";
  // The player has to be back in front, since CheckExternalFactor repeats the sight test before it
  // starts the caution.
  player.pos = Vector3(0, 0, 50);

  EXPECT_TRUE(ai->CheckExternalFactor());
  ASSERT_NE(monster->GetInterruptAI(), nullptr);
  EXPECT_EQ(monster->GetInterruptAI()->mAIType, 1) << "the record's caution behaviour";
}

TEST_F(FieldMonsterAIBaseTest, NoOutsideFactorOnTheSpecialMapsOrOutOfView) {
  // In the first two rows the monster is in view and the map alone forbids a reaction; in the
  // third the map is ordinary and the view is what fails.
  const struct {
    const char* map;
    bool inView;
  } cases[] = {{"MAA09", true}, {"AMAA10", true}, {"AWA01", false}};
  for (const auto& c : cases) {
    mapKey = c.map;
    monster->mIsInCamView = c.inView;
    EXPECT_FALSE(ai->ReactionFromOutside()) << c.map;
    EXPECT_EQ(monster->GetInterruptAI(), nullptr) << c.map;
  }
  // The circle of radius 5 lies around the origin, where the monster stands. Map and view are set
  // to pass, so only the circle can stop the reaction.
  generator.AddProhibitedArea(Vector3(), 5);
  mapKey = "AWA01";
  monster->mIsInCamView = true;
  EXPECT_FALSE(ai->ReactionFromOutside()) << "in a no-placement circle";
}

TEST_F(FieldMonsterAIBaseTest, ABuriedMonsterAlwaysGetsCautionSixOrEscape106) {
  monster->mIsBury = true;
  // The configured type 12 is ignored while the monster is buried, and caution 6 starts in its
  // place.
  monster->mCautionAIType = 12;
  EXPECT_TRUE(ai->CheckPlayerFind());
  EXPECT_EQ(monster->GetInterruptAI()->mAIType, 6);

  // Ends the caution of the first half; with it still running the next check could not show the
  // escape.
  monster->SetCaution(false, 0, false);
  monster->mInterruptInterval = 0;
  monster->mEscapeAIType = 102;
  // A party this strong makes the monster flee. Its escape type 102 is replaced by 106 because it
  // is buried.
  partyStrength = 100000;
  EXPECT_TRUE(ai->CheckPlayerFind());
  EXPECT_EQ(monster->GetInterruptAI()->mAIType, 106);

  // Caution 7 ignores the player when the monster does not flee.
  monster->SetEscape(false, 0, false);
  monster->mInterruptInterval = 0;
  monster->mIsBury = false;
  // The party is as strong as before, but with type 101 the monster does not flee, so the caution
  // type decides.
  monster->mEscapeAIType = 101;
  monster->mCautionAIType = 7;
  EXPECT_FALSE(ai->CheckPlayerFind());
  EXPECT_EQ(monster->GetInterruptAI(), nullptr);

  // A buried monster's gestures at a shock and a whistle are their buried forms.
  player.pos = Vector3(0, 0, -50);
  // Actions 11 and 12 are the shock and the whistle, each at a frame where it counts. The buried
  // form is the plain gesture plus 4: 302 becomes 306 and 303 becomes 307.
  const struct {
    bool bury;
    int action;
    float frame;
    int gesture;
  } gestures[] = {{false, 11, 12.0f, 302}, {true, 11, 12.0f, 306}, {false, 12, 25.0f, 303}, {true, 12, 25.0f, 307}};
  for (const auto& g : gestures) {
    monster->SetGesture(false, 0);
    // The previous row's gesture has started the countdown, and a running countdown would block
    // this row.
    monster->mInterruptInterval = 0;
    monster->mIsBury = g.bury;
    player.action = g.action;
    player.animFrame = g.frame;
    EXPECT_TRUE(g.action == 11 ? ai->CheckShock() : ai->CheckWhistle()) << g.gesture;
    ASSERT_NE(monster->GetInterruptAI(), nullptr) << g.gesture;
    EXPECT_EQ(monster->GetInterruptAI()->mAIType, g.gesture);
  }
  // And under a giant monster its large behaviour is the buried one.
  player.action = 0;
  teraHit = true;
  monster->mLargeAIType = 402;
  for (bool bury : {false, true}) {
    monster->SetGesture(false, 0);
    monster->SetLarge(false, 0);
    monster->mIsBury = bury;
    EXPECT_TRUE(ai->CheckLarge()) << bury;
    ASSERT_NE(monster->GetInterruptAI(), nullptr) << bury;
    EXPECT_EQ(monster->GetInterruptAI()->mAIType, bury ? 403 : 402);
  }
}

TEST_F(FieldMonsterAIBaseTest, HostileMonstersAreSearchedEverySixthFrame) {
  // Monsters of this kind are hostile to the group, and 205 is the behaviour that meeting one
  // starts.
  group->mHostile[0] = {kKindRank0, 205};
  TestGroup* other = addGroup(2, 1);
  member(other, 0)->setPos(Vector3(0, 0, 30));
  // With no player around, only the hostile monster can start anything.
  player.present = false;
  int frames = 0;
  while (!ai->CheckEcology() && frames < 20) ++frames;
  // The counter rises on each call that finds nothing, so 5 means that the sixth call was the
  // first to search.
  EXPECT_EQ(frames, 5) << "five frames pass before the first search";
  EXPECT_EQ(monster->GetEcologyType(), 205);
  EXPECT_EQ(monster->GetEnemyMonster(), member(other, 0));
}

TEST_F(FieldMonsterAIBaseTest, TheNearestHostileWinsAndTheFirstFoundOnATie) {
  group->mHostile[0] = {kKindRank0, 201};
  TestGroup* g2 = addGroup(2, 2);
  TestGroup* g3 = addGroup(3, 1);
  member(g2, 0)->setPos(Vector3(0, 0, 40));
  // This member and the one of group 3 are both 20 away. The group added first keeps the tie, and
  // the member at 40 loses to both.
  member(g2, 1)->setPos(Vector3(0, 0, 20));
  member(g3, 0)->setPos(Vector3(0, 0, 20));
  int id = 0;
  EXPECT_EQ(ai->SearchHostileMonster(id), member(g2, 1));
  EXPECT_EQ(id, 201);
  // A wait count above zero takes the whole group out of the search, which leaves the other
  // monster at distance 20.
  g2->mWaitCount = 3;
  EXPECT_EQ(ai->SearchHostileMonster(id), member(g3, 0)) << "a waiting group is passed over";
}

// Contact with a hostile monster is within both first hit spheres and 7 more; catching up with the
// group runs at one and a half times the group's speed.
TEST_F(FieldMonsterAIBaseTest, ContactReachesBothHitSpheresAndSevenAndCatchingUpRunsOneAndAHalfTimes) {
  TestGroup* other = addGroup(2, 1);
  TestMonster* prey = member(other, 0);
  const float reach = monster->getHitSphereRadius(0) + prey->getHitSphereRadius(0) + 7.0f;
  // The bound itself counts as contact; a hundredth further does not.
  const struct {
    float at;
    bool contact;
  } cases[] = {{reach - 0.01f, true}, {reach, true}, {reach + 0.01f, false}};
  for (const auto& c : cases) {
    prey->setPos(monster->getPos() + Vector3(0, 0, c.at));
    EXPECT_EQ(ai->IsApproachHostileMonster(*prey), c.contact) << c.at;
  }
  // The factor goes into the move speed and the speed rate stays 1. Heading for the target again
  // must put back the plain animation speed.
  ai->SetGoToGroup();
  EXPECT_FLOAT_EQ(monster->getMoveSpeed(), monster->GetMainAnimMoveSpeed() * 1.5f);
  EXPECT_FLOAT_EQ(monster->getSpeedRate(), 1.0f);
  ai->SetGoToTarget();
  EXPECT_FLOAT_EQ(monster->getMoveSpeed(), monster->GetMainAnimMoveSpeed());
}

TEST_F(FieldMonsterAIBaseTest, TheWhistleCountsOnlyOnItsStartFrame) {
  player.action = 12;
  const struct {
    float frame;
    bool heard;
  } cases[] = {{24.0f, false}, {25.0f, true}, {26.0f, false}};
  for (const auto& c : cases) {
    player.animFrame = c.frame;
    EXPECT_EQ(ai->IsAffectedWhistle(), c.heard) << c.frame;
  }
  // Only the stored distance changes while the player stays 50 away, so the limit of 200 is
  // checked against mPlayerDist.
  monster->mPlayerDist = 201.0f;
  player.animFrame = 25.0f;
  EXPECT_FALSE(ai->IsAffectedWhistle()) << "beyond 200";
}

TEST_F(FieldMonsterAIBaseTest, AMonsterBehindTheShockingPlayerIsNotShocked) {
  player.action = 11;
  player.animFrame = 12.0f;
  player.pos = Vector3(0, 0, -50);
  player.dir = 0.0f;  // facing +z, toward the monster
  EXPECT_TRUE(ai->IsAffectedShock());
  player.animFrame = 11.0f;
  EXPECT_FALSE(ai->IsAffectedShock()) << "from frame 11 on only";
  player.animFrame = 12.0f;
  // The player now looks away from the monster, which lies behind at the origin.
  player.pos = Vector3(0, 0, 50);  // the monster is behind the player
  EXPECT_FALSE(ai->IsAffectedShock());
  player.pos = Vector3(0, 0, -50);
  // The facings are 180 degrees apart here. The table below narrows the limit down to between 95
  // and 105 degrees.
  monster->setDir(kPi);  // facing the player: more than 100 degrees apart
  EXPECT_FALSE(ai->IsAffectedShock());
  player.stealth = true;
  monster->setDir(0.0f);
  EXPECT_TRUE(ai->IsAffectedShock()) << "stealth does not shield from a shock";
  player.stealth = false;

  // The facings' bound of 100 degrees, and a monster level with the player still counts.
  const struct {
    Vector3 playerPos;
    float monsterDeg;
    bool shocked;
  } bounds[] = {
      {Vector3(0, 0, -50), 95.0f, true}, {Vector3(0, 0, -50), 105.0f, false}, {Vector3(-50, 0, 0), 0.0f, true}};
  // In the last row the monster is exactly side on to the player, the edge between in front and
  // behind, and is still shocked.
  for (const auto& b : bounds) {
    player.pos = b.playerPos;
    monster->setDir(b.monsterDeg * kPi / 180.0f);
    EXPECT_EQ(ai->IsAffectedShock(), b.shocked) << b.playerPos.x << " " << b.monsterDeg;
  }
}

TEST_F(FieldMonsterAIBaseTest, TheSightReachesItsDistanceHeightAndAngleInclusive) {
  // The limit of 45 degrees comes from the same Atan2Rad on the same numbers as the target (50, 0,
  // 50), so rounding cannot push that case over the edge.
  const float edge = Vop::Mobile::Math::Atan2Rad(50.0f, 50.0f);
  const struct {
    Vector3 target;
    bool seen;
  } cases[] = {
      {Vector3(0, 0, 100), true},    {Vector3(0, 0, 100.5f), false}, {Vector3(0, 50, 50), true},
      {Vector3(0, 50.5f, 50), false}, {Vector3(50, 0, 50), true},    {Vector3(51, 0, 50), false},
  };
  // Each refused row breaks one limit: distance 100.5, height 50.5, or an angle of about 45.6
  // degrees for (51, 0, 50).
  for (const auto& c : cases)
    EXPECT_EQ(ai->IsTargetFind(c.target, 100.0f, 50.0f, edge), c.seen) << c.target.x << " " << c.target.y << " " << c.target.z;
}

TEST_F(FieldMonsterAIBaseTest, TheSixthObstacleHitStartsTheStuckFade) {
  ai->mTargetMoveSeq = 2;
  // The flag stays set, so each call below counts as a further hit.
  monster->mIsObjHit = true;
  for (int hit = 1; hit <= 5; ++hit) {
    ai->CheckObstacleHit();
    EXPECT_FALSE(ai->mIsDeadlock) << hit;
    EXPECT_TRUE(ai->mIsAvoid);
  }
  ai->CheckObstacleHit();
  EXPECT_TRUE(ai->mIsDeadlock);
  // At the deadlock the way round is a quarter turn to the negative side.
  EXPECT_NEAR(ai->mAvoidDir, -kPi / 2.0f, 1e-5f);

  // The first call locks the monster and asks for a fade out. Once the opacity is 0, a second call
  // unlocks and switches it off.
  ai->DeadlockFade(9);
  EXPECT_TRUE(ai->mIsLock);
  EXPECT_NE(monster->mFlags & FieldMonster::FLAG_FORCE_FADE_OUT, 0u);
  // No update runs the fade here, so its end is set by hand.
  monster->setAlpha(0.0f, true, false);
  ai->DeadlockFade(9);
  EXPECT_FALSE(ai->mIsLock);
  EXPECT_FALSE(monster->isActive());
}

TEST_F(FieldMonsterAIBaseTest, TheRouteWalkReachesTheEndOfTheRoute) {
  monster->mIsRouteFinish = true;  // no group to catch up with
  group->mScheduleDir = 0.0f;
  monster->setMoveSpeed(5.0f);
  ai->ChangeTargetMoveSeq();
  bool done = false;
  // The limit ends the loop if the walk never arrives; at 5 units a frame it allows 2000 units.
  for (int frame = 0; frame < 400 && !done; ++frame) done = ai->TargetMove(9, 7);
  EXPECT_TRUE(done);
  // The second argument of TargetMove is the sequence the behaviour enters on arrival.
  EXPECT_EQ(ai->mSeq, 7);
  EXPECT_EQ(monster->mTargetIdx, 2);
  // The tolerance is one step of 5, since the walk may stop short of the point or just past it.
  EXPECT_NEAR(monster->getPos().x, 100.0f, 5.0f);
  EXPECT_NEAR(monster->getPos().z, 100.0f, 5.0f);
}

}  // namespace
