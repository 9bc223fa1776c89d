/*
 * Checks the free helpers that make a plain node tappable: a press shrinks it, a release inside
 * grows it back and calls the handler, and leaving it drops the touch. The fixture attaches such a
 * listener to one node and counts the taps. One test uses separate nodes for the hit area and the
 * shrinking visual.
 */
#include "Corvane/Menu/Button/Utility.h"

#include <gtest/gtest.h>

#include "Lib/Tovix2dEx/Touch/TouchFixture.h"

namespace {

namespace Utility = Corvane::Menu::Button::Utility;

class ButtonUtilityTest : public Tovix2dEx::test::TouchTest {
protected:
  void SetUp() override {
    TouchTest::SetUp();
    button = box(100, 100, 100, 100);
    Utility::createAndAddEventListener(*button, [this](tovix2d::Node& n) {
      ++taps;
      tapped = &n;
    });
  }

  tovix2d::Node* button = nullptr;
  tovix2d::Node* tapped = nullptr;
  int taps = 0;
};

TEST_F(ButtonUtilityTest, TapShrinksThenGrowsBackAndTapsAfterRelease) {
  button->setScale(1.4f);
  down(1, 150, 150);
  frames(3);
  EXPECT_FLOAT_EQ(button->getScale(), 0.9f) << "absolute, not relative to the scene's scale";
  up(1, 150, 150);
  frame();
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(tapped, button);
  frames(3);
  EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
}

TEST_F(ButtonUtilityTest, LeavingTheNodeCancelsThePressForGood) {
  struct Case {
    const char* name;
    bool comeBack;
  };
  for (const Case c : {Case{"out", false}, Case{"out and back in", true}}) {
    SCOPED_TRACE(c.name);
    down(1, 150, 150);
    frames(3);
    move(1, 400, 400);
    frames(3);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    if (c.comeBack) {
      move(1, 150, 150);
      frames(3);
    }
    // Lifted inside in both cases: a press that once left the node stays dropped, whatever the
    // release point.
    up(1, 150, 150);
    frames(3);
    EXPECT_EQ(taps, 0);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
  }
}

TEST_F(ButtonUtilityTest, ABigHitAreaDrivesASmallerVisual) {
  tovix2d::Node* area = box(300, 300, 200, 200);
  tovix2d::Node* visual = box(350, 350, 20, 20);
  Utility::createAndAddEventListener(*visual, *area, [this](tovix2d::Node& n) { tapped = &n; });
  // (310, 310) is in the area, which spans 300 to 500, but off the visual at 350 to 370.
  down(2, 310, 310);
  frames(3);
  EXPECT_FLOAT_EQ(visual->getScale(), 0.9f);
  EXPECT_FLOAT_EQ(area->getScale(), 1.0f);
  up(2, 310, 310);
  frame();
  EXPECT_EQ(tapped, visual);
  // Moving within the area but off the visual keeps the press: the inside test is the area's.
  tapped = nullptr;
  down(3, 360, 360);
  frames(2);
  move(3, 480, 480);
  frames(2);
  up(3, 480, 480);
  frame();
  EXPECT_EQ(tapped, visual);
}

TEST_F(ButtonUtilityTest, FeedbackActionsTakeTheirTime) {
  Utility::runBeganTouchAction(*button);
  frame();
  // Still on its way after one frame and there by the third, so the action lasts more than one
  // frame and at most three.
  EXPECT_GT(button->getScale(), 0.9f);
  frames(2);
  EXPECT_FLOAT_EQ(button->getScale(), 0.9f);
}

}  // namespace
