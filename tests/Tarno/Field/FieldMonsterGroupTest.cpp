/*
 * Follows a group of field monsters through its states one update at a time: its members are
 * placed, it waits, it comes out when the player's distance fits its type, and it is deleted when
 * the clock or the weather moves on. Each group is built from a generator record after the tables
 * have been filled. Clock, weather, generator and object list are shared through the fixture, so a
 * test that builds more than once has to put back what the earlier group changed.
 */
#include "Tarno/Field/FieldMonsterGroup.h"

#include <gtest/gtest.h>

#include <cmath>

#include "FieldMonsterGeneratorFixture.h"
#include "Tarno/Field/FieldMonsterAIBase.h"
#include "Tarno/Field/GroupFormation.h"

namespace {

using generator_test::Gen;
using generator_test::GeneratorTest;
using Vop::Mobile::Vector3;

class GroupTest : public GeneratorTest {
protected:
  // A group built on point 0 at schedule point 1 in fine weather.
  FieldMonsterGroup* group(int members, int appear = 1) {
    addTables(members, appear);
    return build(record(0));
  }
  static void frames(FieldMonsterGroup* g, int n) {
    for (int i = 0; i < n; ++i) g->update();
  }
};

TEST_F(GroupTest, FourMembersArePlacedOnFramesOneThreeFiveAndSeven) {
  FieldMonsterGroup* g = group(4);
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->GetMonsterCount(), 4u);
  // One member is placed on every odd frame, so n members need 2n-1 updates: 7 for four, 5 for
  // three, 3 for two. The state turns to waiting in the same update that places the last one, and
  // the frame counts in the other tests rest on this.
  const int expectPlaced[] = {1, 1, 2, 2, 3, 3, 4};
  for (int frame = 1; frame <= 7; ++frame) {
    g->update();
    EXPECT_EQ(g->mPlaceIdx, expectPlaced[frame - 1]) << "frame " << frame;
    EXPECT_EQ(g->mState, frame < 7 ? FieldMonsterGroup::STATE_PLACE : FieldMonsterGroup::STATE_WAIT) << "frame " << frame;
  }
  // The row formation of the record, turned by the schedule's 90 degrees, around point 0.
  const float s = GroupFormationBase::Spacing(*g->GetMember(1));
  // Unturned, this offset would lie along x; the quarter turn moves the whole spacing into z and
  // leaves x at 0.
  EXPECT_NEAR(g->GetMember(1)->getPos().x, 0.0f, 1e-3f);
  EXPECT_NEAR(g->GetMember(1)->getPos().z, s, 1e-3f);
  EXPECT_NEAR(g->GetMember(1)->getRot().y, 3.14159265f / 2.0f, 1e-5f);
}

TEST_F(GroupTest, TheAppearRangeFollowsTheAppearType) {
  struct Case {
    int appear;
    std::vector<float> dist;
    bool comesOut;
    int appearAI;  // the members' first behaviour: -1 the schedule's own
  };
  // The distances are those of the members in order, and a single one out of range holds back the
  // whole group. For type 1, 199 is too near and 500 too far, while 250, 300 and 450 pass
  // together.
  const Case cases[] = {
      {1, {199.0f, 300.0f, 450.0f}, false, -1}, {1, {250.0f, 300.0f, 450.0f}, true, -1},
      {1, {250.0f, 300.0f, 500.0f}, false, -1}, {8, {600.0f, 600.0f, 600.0f}, true, -1},
      {8, {400.0f, 600.0f, 600.0f}, false, -1}, {9, {0.0f, 10.0f, 499.0f}, true, -1},
      {3, {250.0f, 300.0f, 330.0f}, false, 48}, {3, {250.0f, 300.0f, 324.0f}, true, 48},
      {2, {250.0f, 300.0f, 324.0f}, true, 47},  {7, {250.0f, 300.0f, 324.0f}, true, 52},
      {11, {0.0f, 10.0f, 499.0f}, true, 53},
  };
  for (const Case& c : cases) {
    // Groups, generator records and encounter data are all cleared, so that each case builds on
    // point 0 as if it were the first.
    objects.DeleteMonsterGroupAll();
    for (Gen::GENERATE_DATA& r : generator.GenerateDataList()) r = Gen::GENERATE_DATA();
    generator.GetEncountData()->Exit();
    FieldMonsterGroup* g = group(3, c.appear);
    ASSERT_NE(g, nullptr);
    for (std::size_t i = 0; i < 3; ++i) {
      const FieldMonsterAIBase* ai = g->GetMember(i)->GetMainAI();
      ASSERT_NE(ai, nullptr) << "type " << c.appear;
      EXPECT_EQ(ai->mAIType, c.appearAI == -1 ? g->mScheduleMainAI : c.appearAI) << "type " << c.appear;
    }
    frames(g, 5);
    ASSERT_EQ(g->mState, FieldMonsterGroup::STATE_WAIT);
    for (std::size_t i = 0; i < 3; ++i) {
      // Far apart, so no member stands in another's way.
      g->GetMember(i)->setPos(Vector3(1000.0f * static_cast<float>(i), 0, 0));
      g->GetMember(i)->mPlayerDist = c.dist[i];
    }
    // The query is asked before the update so that both can be held against the same distances:
    // the state may only change when the query says yes.
    EXPECT_EQ(g->IsPlayerInvasion(), c.comesOut) << "type " << c.appear << " first " << c.dist[0];
    g->update();
    EXPECT_EQ(g->mState == FieldMonsterGroup::STATE_APPEAR, c.comesOut) << "type " << c.appear << " first " << c.dist[0];
  }
}

TEST_F(GroupTest, AnItemCarrierComesOutAnywhereAndAGroupWithoutAPointNever) {
  FieldMonsterGroup* g = group(2);
  ASSERT_NE(g, nullptr);
  g->GetMember(0)->mPlayerDist = g->GetMember(1)->mPlayerDist = 5000.0f;
  EXPECT_FALSE(g->IsPlayerInvasion());
  // The flag overrides the distance, but not a missing point: it is still set when the point is
  // taken away below.
  g->mIsItemCarrier = true;
  EXPECT_TRUE(g->IsPlayerInvasion());
  g->mPosNull = nullptr;
  EXPECT_FALSE(g->IsPlayerInvasion());
}

TEST_F(GroupTest, AScheduleOrWeatherChangeWhileWaitingDeletesTheGroup) {
  FieldMonsterGroup* g = group(2);
  ASSERT_NE(g, nullptr);
  frames(g, 3);
  ASSERT_EQ(g->mState, FieldMonsterGroup::STATE_WAIT);
  // Keeps the player out of range, so that only the clock can end the waiting. The update before
  // the clock changes shows that distance alone does not.
  for (std::size_t i = 0; i < 2; ++i) g->GetMember(i)->mPlayerDist = 5000.0f;
  g->update();
  EXPECT_EQ(g->mState, FieldMonsterGroup::STATE_WAIT);
  clock = 2;
  g->update();
  EXPECT_EQ(g->mState, FieldMonsterGroup::STATE_DELETE);
  EXPECT_EQ(g->mWaitCount, 300);
  EXPECT_FALSE(g->GetMember(0)->isActive());

  // The clock goes back first, so that the weather is the only thing that changes for the second
  // group.
  clock = 1;
  FieldMonsterGroup* h = build(record(2));
  ASSERT_NE(h, nullptr);
  frames(h, 3);
  weather = 1;
  h->update();
  EXPECT_EQ(h->mState, FieldMonsterGroup::STATE_DELETE);
}

TEST_F(GroupTest, ALeaderOfBehaviour41ShrinksTheWaitOffsets) {
  FieldMonsterGroup* g = group(3);
  ASSERT_NE(g, nullptr);
  const Vector3 full = g->GetWaitFormationPos(2, 1);
  const Vector3 near = g->GetWaitFormationPos(2, 41);
  // Zero scaled by 0.4 is still zero, so the comparison of x would prove nothing without this.
  ASSERT_NE(full.x, 0.0f);
  EXPECT_FLOAT_EQ(near.x, full.x * 0.4f);
  EXPECT_FLOAT_EQ(near.z, full.z * 0.4f);
}

TEST_F(GroupTest, RouteStretchesAndFullGroups) {
  FieldMonsterGroup* g = group(2);
  ASSERT_NE(g, nullptr);
  // The first stretch at point 1 is the route's point tagged 1 alone, held twice.
  ASSERT_EQ(g->GetRouteLength(), 2);
  EXPECT_FLOAT_EQ(g->GetRoutePoint(1).pos.x, 0.0f);
  EXPECT_FLOAT_EQ(g->GetTargetDir(1), 0.0f) << "two equal points";
  // The scheduler has to move on to the new point before SetNextRoute, which takes its stretch
  // from there.
  g->GetScheduler()->Init();
  clock = 2;
  g->GetScheduler()->SetAdvance(true);
  ASSERT_TRUE(g->GetScheduler()->Update());
  g->SetNextRoute();
  ASSERT_EQ(g->GetRouteLength(), 3) << "from the point tagged 1 to the one tagged 2";
  EXPECT_FLOAT_EQ(g->GetRoutePoint(2).pos.x, 200.0f);
  EXPECT_FALSE(g->IsWaiting()) << "the group walks off";
  // Directions are measured from +z towards +x, so a walk along +x is a quarter turn.
  EXPECT_NEAR(g->GetGroupDir(), 3.14159265f / 2.0f, 1e-5f);

  while (g->GetMonsterCount() < 10) ASSERT_NE(generator.AddMonsterToGroup(g, 1), nullptr);
  // Ten members are the limit, and both the generator and the group itself answer an eleventh with
  // null.
  EXPECT_EQ(generator.AddMonsterToGroup(g, 1), nullptr);
  EXPECT_EQ(g->GetMonsterCount(), 10u);
  EXPECT_EQ(g->AddMonster(1, 1.0f, 1.0f), nullptr);
}

}  // namespace
