/*
 * Checks actions by running real nodes through the director at a fixed 1/30 s step and looking at
 * the state after an exact number of frames. A test hangs a node in the fixture's scene, gives it
 * an action and calls frame() or frames(). Nothing moves between those calls, so expected values
 * are seconds times 30. The node must be in the running scene before time is counted, and checks
 * on the last frame compare exactly where the action has to land on its target.
 */
#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace tovix2d::test {
namespace {

class ActionTest : public EngineTest {
protected:
  // The scene holds the reference that keeps the node alive, so the raw pointer is good until the
  // node is removed or the test is torn down.
  Node* runningNode() {
    Node* n = Node::create();
    scene->addChild(n);
    return n;
  }
  // Frames until the node has no action left (bounded).
  int framesUntilIdle(Node* n, int limit = 1000) {
    // The check comes after the frame, so a node that is already idle gives 1, not 0. A node still
    // busy after the limit gives -1.
    for (int i = 1; i <= limit; ++i) {
      frame();
      if (n->getNumberOfRunningActions() == 0) return i;
    }
    return -1;
  }
};

TEST_F(ActionTest, DurationsFinishOnTheirExactFrameAtTheFixedStep) {
  struct Case {
    float seconds;
    int frames;
  };
  // Frames are seconds times 30, for example 2.2 * 30 = 66. Neither 2.2f nor 1/30 is exact in
  // binary, so a plain running sum could end a frame off; the 300-frame case gives rounding the
  // most room to build up.
  for (const Case c : {Case{1.0f, 30}, Case{0.5f, 15}, Case{1.5f, 45}, Case{2.2f, 66}, Case{10.0f, 300}}) {
    SCOPED_TRACE(c.seconds);
    Node* n = runningNode();
    n->runAction(MoveTo::create(c.seconds, Vec2(300, 0)));
    // Stops one frame short: for 1.0 s that is 29 frames, x about 290, with the action still
    // running.
    frames(c.frames - 1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    EXPECT_LT(n->getPositionX(), 300.0f);
    frame();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    // Exact on purpose: the last step has to land on the target itself, not on an interpolated
    // value close to it.
    EXPECT_EQ(n->getPosition(), Vec2(300, 0));
  }
}

TEST_F(ActionTest, FirstStepCountsItsFrameAndProgressIsLinear) {
  Node* n = runningNode();
  auto* move = MoveBy::create(1.0f, Vec2(30, 60));
  n->runAction(move);
  EXPECT_TRUE(move->isFirstTick());
  frame();
  EXPECT_FALSE(move->isFirstTick());
  EXPECT_NEAR(move->getElapsed(), kFrame, 1e-6f);
  // One frame of thirty is 1/30 of (30, 60), which is (1, 2). A first step that only set the start
  // time would leave the node at (0, 0).
  EXPECT_TRUE(n->getPosition().equals(Vec2(1, 2), 1e-4f));
  frames(14);
  EXPECT_TRUE(n->getPosition().equals(Vec2(15, 30), 1e-3f));
}

TEST_F(ActionTest, ActionRunFromAnUpdateStartsStepsInTheNextFrame) {
  Node* n = runningNode();
  std::uint64_t ranAt = 0;
  n->schedule(
      [&](float) {
        // The schedule fires in each frame, so this guard starts the action only once.
        if (ranAt == 0) {
          ranAt = director->getTotalFrames();
          n->runAction(DelayTime::create(1.0f));
        }
      },
      "start");
  const int taken = framesUntilIdle(n);
  // An action added in frame N takes its 30 steps in frames N+1 to N+30. Had it also been stepped
  // in frame N, the difference would be 29.
  EXPECT_EQ(director->getTotalFrames() - ranAt, 30u);
  // Rules out the -1 that framesUntilIdle gives when it runs into its limit.
  EXPECT_GT(taken, 0);
}

TEST_F(ActionTest, SequenceRunsInOrderWithCallbacksAtTheirTurn) {
  Node* n = runningNode();
  std::vector<std::uint64_t> calls;
  auto mark = [&] { calls.push_back(director->getTotalFrames()); };
  const std::uint64_t start = director->getTotalFrames();
  n->runAction(Sequence::create(CallFunc::create(mark), MoveBy::create(0.5f, Vec2(10, 0)), CallFunc::create(mark),
                                DelayTime::create(0.5f), CallFunc::create(mark), nullptr));
  frames(14);
  EXPECT_LT(n->getPositionX(), 10.0f);
  frame();
  EXPECT_EQ(n->getPositionX(), 10.0f);
  framesUntilIdle(n);
  ASSERT_EQ(calls.size(), 3u);
  // Callbacks take no time and cost no frame: the first shares frame 1 with the start of the move,
  // the second comes in frame 15 as the move ends, and the third in frame 30.
  EXPECT_EQ(calls[0] - start, 1u);
  EXPECT_EQ(calls[1] - start, 15u);
  EXPECT_EQ(calls[2] - start, 30u);
}

TEST_F(ActionTest, SpawnLastsAsLongAsItsLongestAction) {
  Node* n = runningNode();
  n->setOpacity(0);
  n->runAction(Spawn::create(FadeIn::create(0.5f), ScaleTo::create(1.0f, 3.0f), RotateBy::create(1.0f, 90.0f)));
  // The fade is over at 15 frames while the scale is only halfway from 1 to 3, so the shorter
  // action must not end the whole.
  frames(15);
  EXPECT_EQ(n->getOpacity(), 255);
  EXPECT_LT(n->getScale(), 3.0f);
  EXPECT_EQ(framesUntilIdle(n), 15);
  EXPECT_EQ(n->getScale(), 3.0f);
  EXPECT_EQ(n->getRotation(), 90.0f);
}

TEST_F(ActionTest, RepeatRunsItsActionThatManyTimes) {
  Node* n = runningNode();
  int calls = 0;
  n->runAction(Repeat::create(Sequence::create(MoveBy::create(0.2f, Vec2(1, 0)), CallFunc::create([&] { ++calls; })), 3));
  // One round is 0.2 s, or 6 frames, and the callback adds none, so three rounds take 18.
  EXPECT_EQ(framesUntilIdle(n), 18);
  EXPECT_EQ(calls, 3);
  EXPECT_NEAR(n->getPositionX(), 3.0f, 1e-4f);
  // An action without duration has all its rounds in a single frame, which takes the count from 3
  // to 7.
  n->runAction(Repeat::create(CallFunc::create([&] { ++calls; }), 4));
  EXPECT_EQ(framesUntilIdle(n), 1);
  EXPECT_EQ(calls, 7);
}

TEST_F(ActionTest, RepeatForeverCarriesTheOvershootIntoTheNextRun) {
  Node* n = runningNode();
  n->runAction(RepeatForever::create(RotateBy::create(0.1f, 30.0f)));
  frames(3);  // 0.1 s: one full turn of 30
  EXPECT_NEAR(n->getRotation(), 30.0f, 1e-3f);
  frames(4);  // 0.2333 s: two runs and a third of one
  EXPECT_NEAR(n->getRotation(), 70.0f, 1e-2f);
  // Another 10 s is about a hundred further runs, and the node must still hold just the one
  // action.
  frames(300);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, EasingsBendProgressButEndAtTheTarget) {
  struct Case {
    const char* name;
    ActionInterval* (*make)(ActionInterval*);
    float atHalf;
  };
  // Expected x at half time with rate 2 over 100 units: in gives 0.5^2 = 0.25, out gives 0.5^(1/2)
  // = 0.7071, and in-out is symmetric, so it passes through the middle.
  const Case cases[] = {
      {"in", [](ActionInterval* a) -> ActionInterval* { return EaseIn::create(a, 2.0f); }, 25.0f},
      {"out", [](ActionInterval* a) -> ActionInterval* { return EaseOut::create(a, 2.0f); }, 70.7107f},
      {"in-out", [](ActionInterval* a) -> ActionInterval* { return EaseInOut::create(a, 2.0f); }, 50.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Node* n = runningNode();
    n->runAction(c.make(MoveTo::create(1.0f, Vec2(100, 0))));
    frames(15);
    EXPECT_NEAR(n->getPositionX(), c.atHalf, 0.05f);
    frames(15);
    EXPECT_EQ(n->getPositionX(), 100.0f);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  }
}

TEST_F(ActionTest, RotateToTakesTheShortWayRound) {
  Node* n = runningNode();
  n->setRotation(350.0f);
  // From 350 to 10 is 20 degrees up or 340 down. The short way ends at an angle equal to 370,
  // hence the fmod below.
  n->runAction(RotateTo::create(0.5f, 10.0f));
  frame();
  EXPECT_GT(n->getRotation(), 350.0f);
  frames(14);
  EXPECT_NEAR(std::fmod(n->getRotation(), 360.0f), 10.0f, 1e-3f);
  // From 10 to -170 is exactly half a turn, so neither way is shorter. The downward one is
  // expected: a first step of 180 / 15 = 12 degrees leaves -2, where going up would read 22.
  n->runAction(RotateTo::create(0.5f, -170.0f));
  frame();
  EXPECT_LT(std::fmod(n->getRotation(), 360.0f), 10.0f);
}

TEST_F(ActionTest, FadeToAndMoveByStackWithOtherChanges) {
  Node* n = runningNode();
  n->runAction(FadeTo::create(1.0f, 55));
  // Both moves run at once on one node, so each has to add its own change. If they wrote absolute
  // positions, the later one would wipe out the other's axis.
  n->runAction(MoveBy::create(1.0f, Vec2(30, 0)));
  n->runAction(MoveBy::create(1.0f, Vec2(0, 30)));
  framesUntilIdle(n);
  EXPECT_EQ(n->getOpacity(), 55);
  EXPECT_TRUE(n->getPosition().equals(Vec2(30, 30), 1e-3f));
}

TEST_F(ActionTest, CallbackMayStopItsOwnSequenceAndRemoveItsNode) {
  Node* n = runningNode();
  // Keeps the node alive after the callback removes it, so that it can still be examined.
  RefPtr<Node> watch = n;
  int after = 0;
  n->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([n] {
                                  n->stopAllActions();
                                  n->removeFromParent();
                                }),
                                CallFunc::create([&] { ++after; })));
  // The delay of 0.1 s ends in frame 3. The second callback is due at that same moment, yet must
  // not run once the first has stopped the sequence.
  frames(5);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(watch->getParent(), nullptr);
  EXPECT_EQ(watch->getNumberOfRunningActions(), 0u);
  frames(2);
  AutoreleasePool::current().clear();
  EXPECT_EQ(watch->getReferenceCount(), 1u);  // the manager gave its reference back
}

TEST_F(ActionTest, TagsFindAndStopActions) {
  Node* n = runningNode();
  Action* a = n->runAction(DelayTime::create(1.0f));
  a->setTag(7);
  n->runAction(DelayTime::create(1.0f))->setTag(7);
  n->runAction(DelayTime::create(1.0f))->setTag(8);
  // Two actions carry tag 7, and the lookup gives the one added first. Stopping by tag then
  // removes one of them, and the stop-all call takes the other.
  EXPECT_EQ(n->getActionByTag(7), a);
  n->stopActionByTag(7);
  EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
  n->stopAllActionsByTag(7);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
  EXPECT_NE(n->getActionByTag(8), nullptr);
}

TEST_F(ActionTest, ClonesRunIndependently) {
  Node* a = runningNode();
  Node* b = runningNode();
  auto* seq = Sequence::create(MoveBy::create(0.1f, Vec2(10, 0)), ScaleTo::create(0.1f, 2.0f));
  a->runAction(seq);
  // The clone is made after the original has been started, so it must not share the original's
  // target or inner actions. Waiting on one node is enough, since each frame steps both.
  b->runAction(seq->clone());
  framesUntilIdle(a);
  EXPECT_EQ(a->getPosition(), b->getPosition());
  EXPECT_EQ(a->getScale(), 2.0f);
  EXPECT_EQ(b->getScale(), 2.0f);
}

}  // namespace
}  // namespace tovix2d::test
