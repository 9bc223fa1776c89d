/*
 * Checks how a node is shown and hidden by each expression type: at once, by fading, or by
 * blinking until hidden. The cases bind an expression to the fixture's node with setup(), call
 * express() and, where time matters, run an exact number of 1/30 s frames before reading
 * visibility, opacity and running actions. The expression remembers the action it started on the
 * node, so the later cases cover replacing that action, letting it finish and destroying the
 * expression while it runs.
 */
#include "Corvane/Ui/Express/Visible.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"

namespace {

using Corvane::Ui::Express::Visible;
using tovix2d::Node;
using tovix2d::RefPtr;

class VisibleTest : public tovix2d::test::EngineTest {
protected:
  // The base runs first because scene is used right after it. The node joins the scene so that
  // frames() can advance its actions.
  void SetUp() override {
    EngineTest::SetUp();
    node = Node::create();
    scene->addChild(node);
  }

  RefPtr<Node> node;
};

TEST_F(VisibleTest, ImmediateShowsAndHidesAtOnce) {
  auto v = Visible::create();
  v->setup(node, Visible::Type_Immediate);
  v->express(false);
  EXPECT_FALSE(node->isVisible());
  v->express(true);
  EXPECT_TRUE(node->isVisible());
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// 0.3 s is 9 frames: after 8 the opacity is still below 255, and the ninth completes it.
TEST_F(VisibleTest, FadeShowsOverPoint3Seconds) {
  auto v = Visible::create();
  v->setup(node, Visible::Type_Fade, false);
  EXPECT_FALSE(node->isVisible());
  node->setOpacity(0);
  v->express(true);
  EXPECT_TRUE(node->isVisible());
  EXPECT_TRUE(node->isCascadeOpacityEnabled());
  frames(8);
  EXPECT_LT(node->getOpacity(), 255);
  frame();
  EXPECT_EQ(node->getOpacity(), 255);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Opacity drops to 0 at once, but the visible flag is cleared only after 0.15 s, or 4.5 frames:
// still set after 4, cleared in the fifth.
TEST_F(VisibleTest, FadeHidesAVisibleNodePoint15SecondsLater) {
  auto v = Visible::create();
  v->setup(node, Visible::Type_Fade, true);
  v->express(false);
  EXPECT_EQ(node->getOpacity(), 0);
  frames(4);
  EXPECT_TRUE(node->isVisible());
  frame();
  EXPECT_FALSE(node->isVisible());
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(VisibleTest, FadeHideOfAnInvisibleNodeOnlyClearsItsOpacity) {
  auto v = Visible::create();
  v->setup(node, Visible::Type_Fade, false);
  v->express(false);
  EXPECT_EQ(node->getOpacity(), 0);
  EXPECT_FALSE(node->isVisible());
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(VisibleTest, BlinkRunsUntilHiddenThenFadesOut) {
  auto v = Visible::create();
  v->setup(node, Visible::Type_Blink, false);
  node->runAction(tovix2d::MoveBy::create(10.0f, tovix2d::Vec2(10, 0)));
  node->setOpacity(0);
  v->express(true);
  EXPECT_TRUE(node->isVisible());
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);  // the move was stopped
  for (int cycle = 0; cycle < 2; ++cycle) {
    // Frames of 1/30 s add up to the phase lengths only within float rounding.
    frames(12);  // 0.4 s up
    EXPECT_NEAR(node->getOpacity(), 255, 2) << cycle;
    // The fall takes 18 frames, so 6 frames into it a third is gone: 255 * 12 / 18 = 170.
    frames(6);
    EXPECT_NEAR(node->getOpacity(), 170, 2) << cycle;
    frames(12);  // 0.6 s down in all
    EXPECT_NEAR(node->getOpacity(), 0, 2) << cycle;
  }
  frames(6);
  v->express(false);
  // The count stays at 1 because hiding replaces the endless blink instead of running beside it.
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  frames(4);
  EXPECT_TRUE(node->isVisible());
  frame();
  EXPECT_FALSE(node->isVisible());
  EXPECT_EQ(node->getOpacity(), 0);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(VisibleTest, GivenTypeWinsOverTheDefaultAndUnknownTypesDoNothing) {
  auto v = Visible::create();
  v->setup(node, Visible::Type_Blink, false);
  v->express(true, Visible::Type_Immediate);
  EXPECT_TRUE(node->isVisible());
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  // No type has the value 3, so the hide request is dropped and the node stays visible.
  v->express(false, static_cast<Visible::Type>(3));
  EXPECT_TRUE(node->isVisible());
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(VisibleTest, SetupHoldsTheNodeOnceAndLetsGoOfTheOldOne) {
  const unsigned base = node->getReferenceCount();
  auto v = Visible::create();
  v->setup(node, Visible::Type_Fade);
  v->setup(node, Visible::Type_Blink);
  EXPECT_EQ(node->getReferenceCount(), base + 1);
  RefPtr<Node> other(Node::create());
  v->setup(other, Visible::Type_Fade);
  EXPECT_EQ(node->getReferenceCount(), base);
  // The count stays at base: the expression now holds only the other node and must not release
  // this one twice.
  v.reset();
  EXPECT_EQ(node->getReferenceCount(), base);
}

TEST_F(VisibleTest, DestroyingTheExpressionStopsItsActionAndNothingCallsBack) {
  auto v = Visible::create();
  v->setup(node, Visible::Type_Fade, true);
  v->express(false);
  frames(2);
  // Two frames in, the hide is still pending; without the stop it would clear the visible flag in
  // the fifth frame.
  v.reset();
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  frames(10);
  EXPECT_TRUE(node->isVisible());
}

TEST_F(VisibleTest, AnActionThatHasFinishedIsSafeToStopLater) {
  auto v = Visible::create();
  v->setup(node, Visible::Type_Fade, false);
  v->express(true);
  frames(20);  // the fade-in is over and gone from the node
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  v->express(false, Visible::Type_Blink);  // stops the remembered action first
  frames(5);
  EXPECT_FALSE(node->isVisible());
  v->express(true);
  frames(3);
  v.reset();
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
