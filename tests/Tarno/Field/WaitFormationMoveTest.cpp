/*
 * Drives the waiting-formation moves frame by frame through UpdateFormationPoint and checks the
 * points, slots and states they expose. The tests build a small group through the shared fixture,
 * and most construct a move directly over that group's wait formation. The last two instead let
 * the group choose the move with SetWaitFormationMove and check how its members are steered. Loops
 * that wait for an event carry a frame cap, so a move that never gets there fails an expectation
 * instead of hanging the run. Angles are radians measured from +z towards +x, hence sin for x and
 * cos for z.
 */
#include "Tarno/Field/WaitFormationMove.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FieldMonsterGeneratorFixture.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterAIBase.h"
#include "Tarno/Field/GroupFormation.h"

namespace {

using generator_test::GeneratorTest;
using Vop::Mobile::Vector3;

class WaitMoveTest : public GeneratorTest {
protected:
  // A built group of n members (row wait formation) with three path points on its route.
  FieldMonsterGroup* group(int n) {
    for (int i = 0; i < 3; ++i) {
      FieldObjectPosData::OBJECT_POS_DATA p;
      p.kind = 1;
      p.pointId = 4;
      p.posId = 1;
      // The points form a right triangle: (0, 0), (300, 0) and (0, 300) in x and z.
      p.pos = Vector3(i == 1 ? 300.0f : 0.0f, 0, i == 2 ? 300.0f : 0.0f);
      pos.pathNulls.push_back(p);
    }
    addTables(n);
    FieldMonsterGroup* g = build(record(0));
    // A failed build is passed on as null, so each test asserts on the result before using it.
    if (g != nullptr) g->SetGroupPathPosList({0, 1, 2});
    return g;
  }
};

TEST_F(WaitMoveTest, PathSlotsCycleThroughThePathPoints) {
  FieldMonsterGroup* g = group(2);
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->GetPathCount(), 3);
  WaitFormationMovePathMove move(Vector3(-200, 0, -150), g->GetWaitFormation(), g);
  ASSERT_EQ(move.GetSlots().size(), 2u);
  // Seeded with the expected first index and extended only when slot 0 changes target. The run
  // ends at five entries, enough to show the wrap from 2 back to 0 and on to 1.
  std::vector<int> visited{0};
  for (int frame = 0; frame < 20000 && visited.size() < 5; ++frame) {
    move.UpdateFormationPoint();
    if (move.GetSlots()[0].pathIdx != visited.back()) visited.push_back(move.GetSlots()[0].pathIdx);
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0, 1}));
}

TEST_F(WaitMoveTest, TheVanishingWalkStopsWhenTheFirstSlotArrives) {
  FieldMonsterGroup* g = group(2);
  ASSERT_NE(g, nullptr);
  WaitFormationMovePathMoveDisappear move(Vector3(-200, 0, -150), g->GetWaitFormation(), g);
  int frame = 0;
  // State 2 marks a slot that is vanishing.
  auto anyVanishing = [&move] {
    for (const auto& s : move.GetSlots())
      if (s.state == 2) return true;
    return false;
  };
  while (!anyVanishing() && frame < 20000) {
    move.UpdateFormationPoint();
    ++frame;
  }
  ASSERT_TRUE(anyVanishing());
  // A copy, because the slots are compared with their own earlier positions after ten more
  // updates. One slot vanishing must halt them all, not just itself.
  const std::vector<WaitFormationMovePathMove::FORMATION_DATA> before = move.GetSlots();
  for (int i = 0; i < 10; ++i) move.UpdateFormationPoint();
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(move.GetSlots()[i].pos.x, before[i].pos.x);
    EXPECT_EQ(move.GetSlots()[i].pos.z, before[i].pos.z);
  }
  // A member whose slot vanishes sinks toward 15 below the ground, fades out and goes.
  std::size_t vanishing = 0;
  while (move.GetSlots()[vanishing].state != 2) ++vanishing;
  // The search above ends because a vanishing slot was asserted earlier; its index is also the
  // member's index in the group.
  FieldMonster* m = g->GetMember(vanishing);
  ASSERT_NE(m, nullptr);
  // The member starts active and fully opaque, so the first UpdateMonster has to begin the fade
  // and lock the AI while leaving the member active.
  m->setActive(true);
  m->setAlpha(1.0f, true, false);
  move.UpdateMonster(m);
  EXPECT_FLOAT_EQ(m->mOfsHeightBase, -15.0f);
  EXPECT_NE(m->mFlags & FieldMonster::FLAG_FORCE_FADE_OUT, 0u);
  EXPECT_EQ(m->mFadeFrameReq, FieldMonster::DEFAULT_FADE_FRAME);
  ASSERT_NE(m->GetMainAI(), nullptr);
  EXPECT_TRUE(m->GetMainAI()->mIsLock);
  EXPECT_TRUE(m->isActive());
  // Setting alpha to zero by hand stands in for a finished fade. The next UpdateMonster then
  // deactivates the member and releases the AI lock.
  m->setAlpha(0.0f, true, false);
  move.UpdateMonster(m);
  EXPECT_FALSE(m->isActive());
  EXPECT_FALSE(m->GetMainAI()->mIsLock);
}

TEST_F(WaitMoveTest, CirclingSlotsRunOnTheirOwnCircles) {
  FieldMonsterGroup* g = group(3);
  ASSERT_NE(g, nullptr);
  const Vector3 centre(500, 0, 500);
  WaitFormationMoveCircle move(centre, g->GetWaitFormation(), g);
  for (int i = 0; i < 50; ++i) move.UpdateFormationPoint();
  for (int i = 0; i < 3; ++i) {
    const Vector3 p = move.GetMonsterPos(i);
    const float r = std::hypot(p.x - centre.x, p.z - centre.z);
    // The sideways offset x widens or narrows a member's circle around the shared centre, so
    // members with different x keep different radii.
    EXPECT_NEAR(r, g->GetMoveRadius() + g->GetWaitFormation()->GetFormation(i).x, 1e-2f) << "member " << i;
  }
}

TEST_F(WaitMoveTest, ALoiteringPointLeavingItsRangeTurnsBackAndWaits) {
  FieldMonsterGroup* g = group(2);
  ASSERT_NE(g, nullptr);
  WaitFormationMoveLoiter move(Vector3(), g->GetWaitFormation(), g);
  EXPECT_EQ(move.GetState(), 0);
  int frame = 0;
  // Waits 30, then walks at speed 2 towards the edge of the 100 range.
  while (move.GetState() != 1 && frame < 100) {
    move.UpdateFormationPoint();
    ++frame;
  }
  // A wait limit of 30 takes 31 updates to leave.
  EXPECT_EQ(frame, 31);
  // Stops as soon as the point is out of range; the turn itself comes with the following update.
  while (move.CheckMoveArea() && frame < 1000) {
    move.UpdateFormationPoint();
    ++frame;
  }
  move.UpdateFormationPoint();
  EXPECT_EQ(move.GetState(), 0);
  EXPECT_EQ(move.GetWaitLimit(), WaitFormationMoveLoiter::RETURN_WAIT_LIMIT);
  EXPECT_EQ(move.GetNextState(), 2) << "a 45 degree turn does not face the centre from straight out";
}

TEST_F(WaitMoveTest, TheCirclingPointStartsAnEighthTurnOnAndStepsAtThreeQuartersOfTheSpeed) {
  FieldMonsterGroup* g = group(3);
  ASSERT_NE(g, nullptr);
  const Vector3 centre(500, 0, 500);
  WaitFormationMoveCircle move(centre, g->GetWaitFormation(), g);
  const float a = g->GetScheduleDir() + 3.14159265f / 4.0f;
  const float r = g->GetMoveRadius();
  EXPECT_NEAR(move.GetPoint().x, centre.x + r * std::sin(a), 1e-3f);
  EXPECT_NEAR(move.GetPoint().z, centre.z + r * std::cos(a), 1e-3f);
  const Vector3 before = move.GetPoint();
  move.UpdateFormationPoint();
  const Vector3 after = move.GetPoint();
  // This measures the chord, which for a step that is small against the radius matches the arc
  // within the tolerance.
  EXPECT_NEAR(std::hypot(after.x - before.x, after.z - before.z), g->GetSpeed() * 0.75f, 1e-3f);
  // A member's forward offset turns into an arc ahead on its circle.
  const Vector3 f = g->GetWaitFormation()->GetFormation(1);
  const Vector3 p = move.GetMonsterPos(1);
  const Vector3 lead = move.GetMonsterPos(0);
  const float ahead = std::atan2(p.x - centre.x, p.z - centre.z) - std::atan2(lead.x - centre.x, lead.z - centre.z);
  const Vector3 f0 = g->GetWaitFormation()->GetFormation(0);
  // The remainder wraps the difference into -pi to pi, so the seam of atan2 does no harm: angles
  // of -3.1 and 3.1 differ by -6.2, which wraps to about 0.083. The offset is divided by the
  // group's radius, not the member's own.
  EXPECT_NEAR(std::remainder(ahead, 2.0f * 3.14159265f), (f.z - f0.z) / r, 1e-3f);
}

// The loitering point's turns at the range edge: each jumps the formation's length + 20 along the
// new heading, the waits last their limit + 1 frames, and a curve lasts 91 frames.
TEST_F(WaitMoveTest, ALoiteringPointTurnsBackByAtMostFortyFiveDegreesAndJumpsAhead) {
  FieldMonsterGroup* g = group(2);
  ASSERT_NE(g, nullptr);
  WaitFormationMoveLoiter move(Vector3(), g->GetWaitFormation(), g);
  const float jump = g->GetWaitFormation()->GetLength() + 20.0f;
  // One finished stretch in a single state: the state left and the updates spent in it, with the
  // next state and wait limit as read just after the change.
  struct Leg {
    int state, frames, nextState, waitLimit;
  };
  std::vector<Leg> legs;
  int frames = 0;
  for (int frame = 0; frame < 5000 && legs.size() < 12; ++frame) {
    const int state = move.GetState();
    const Vector3 before = move.GetPoint();
    const float dir = move.GetDir();
    move.UpdateFormationPoint();
    ++frames;
    if (move.GetState() != state) {
      legs.push_back({state, frames, move.GetNextState(), move.GetWaitLimit()});
      frames = 0;
      // Entering a wait from the outward walk or a curve involves a jump and a turn; the end of
      // the walk back (state 3) is left out of this check.
      if (move.GetState() == 0 && state != 3) {
        const Vector3 p = move.GetPoint();
        EXPECT_NEAR(std::hypot(p.x - before.x, p.z - before.z), jump, 1e-3f) << "leg " << legs.size();
        float turned = std::fabs(std::remainder(move.GetDir() - dir, 2.0f * 3.14159265f));
        EXPECT_LE(turned, 3.14159265f / 4.0f + 1e-4f) << "leg " << legs.size();
      }
    }
  }
  // Guards the fixed indices below.
  ASSERT_GE(legs.size(), 5u);
  EXPECT_EQ(legs[0].state, 0);
  EXPECT_EQ(legs[0].frames, 31);
  EXPECT_EQ(legs[1].state, 1);
  EXPECT_EQ(legs[1].nextState, 2) << "straight out, 45 degrees do not face the centre";
  EXPECT_EQ(legs[1].waitLimit, WaitFormationMoveLoiter::RETURN_WAIT_LIMIT);
  EXPECT_EQ(legs[2].state, 0);
  EXPECT_EQ(legs[2].frames, 91);
  EXPECT_EQ(legs[3].state, 2);
  EXPECT_EQ(legs[3].frames, 91);
  // Out of a curve: a wait of 150 before walking back once it faces the centre, else 90 and another curve.
  for (std::size_t i = 3; i < legs.size(); ++i) {
    if (legs[i].state == 2) {
      EXPECT_EQ(legs[i].waitLimit, legs[i].nextState == 3 ? 150 : 90) << i;
      if (i + 1 < legs.size()) {
        // The leg after a curve is its wait, so limits of 150 and 90 give 151 and 91 frames.
        EXPECT_EQ(legs[i + 1].frames, legs[i].waitLimit + 1) << i;
      }
    }
  }
}

TEST_F(WaitMoveTest, TheGroupChoosesTheMoveOfItsLeadersBehaviour) {
  FieldMonsterGroup* g = group(2);
  ASSERT_NE(g, nullptr);
  struct Case {
    int ai;
    bool any;
  };
  // Behaviour 1 comes last on purpose of order: the move left by 27 must be gone after it.
  for (const Case& c : {Case{2, true}, Case{4, true}, Case{21, true}, Case{27, true}, Case{1, false}}) {
    g->SetWaitFormationMove(c.ai);
    EXPECT_EQ(g->GetWaitMove() != nullptr, c.any) << c.ai;
  }
  // The loop ended without a move, so one is chosen again before the group's point is compared
  // with the move's.
  g->SetWaitFormationMove(21);
  EXPECT_TRUE(g->HasWaitFormationData());
  EXPECT_FLOAT_EQ(g->GetWaitFormationPoint(1).x, g->GetWaitMove()->GetMonsterPos(1).x);
}

TEST_F(WaitMoveTest, TheFormationStepOfTheBehavioursHandsTheMemberToTheGroupsMove) {
  FieldMonsterGroup* g = group(2);
  ASSERT_NE(g, nullptr);
  for (int ai : {2, 4, 21}) {
    g->SetWaitFormationMove(ai);
    ASSERT_NE(g->GetWaitMove(), nullptr) << ai;
    FieldMonster* m = g->GetMember(1);
    ASSERT_NE(m, nullptr);
    m->SetMainAI(ai);
    m->mIsAppearance = true;
    // A group that does not wait steers nobody: the member stands.
    g->mWaiting = false;
    // Step 7 is the formation step; the not-hit mark is cleared next so that a later true can only
    // come from Update.
    m->GetMainAI()->mSeq = 7;
    m->EndMonsterNotHit();
    const Vector3 before = m->getPos();
    m->GetMainAI()->Update();
    EXPECT_EQ(m->getPos(), before) << ai;
    EXPECT_FALSE(m->IsMonsterNotHit()) << ai;
    EXPECT_EQ(m->GetMainAI()->mSeq, 7) << ai;
    // Waiting, the group's move takes the member: it follows its slot (passing through the
    // others) or, far from it, walks back first.
    g->mWaiting = true;
    for (int i = 0; i < 3; ++i) g->UpdateWaitFormationMove();
    m->setPos(g->GetWaitMove()->GetMonsterPos(1) + Vector3(500, 0, 0));
    m->GetMainAI()->Update();
    EXPECT_TRUE(m->IsMonsterNotHit() || m->GetMainAI()->mSeq == 3) << ai;
    if (ai == 4) {
      // The far-away update may have switched to step 3, so the step is restored. The member is
      // put on its slot and the move advanced once, leaving a gap of a single step.
      m->GetMainAI()->mSeq = 7;
      m->setPos(g->GetWaitMove()->GetMonsterPos(1));
      g->UpdateWaitFormationMove();
      m->GetMainAI()->Update();
      EXPECT_TRUE(m->IsMonsterNotHit()) << "within a step it follows its slot";
      EXPECT_EQ(m->GetMainAI()->mSeq, 7);
    }
  }
}

}  // namespace
