/*
 * Checks the on-screen stick and the camera drag by calling their touch methods directly and
 * reading back vectors, flags and counts. A touch runs as touchBegan, any number of touchMoved
 * calls with the start and the present point, then touchEnded; update stands for a passing frame
 * and settles what outlives the touch. The stick cases share a fixture that sizes the stick first,
 * since its radius comes from those sizes, while each camera case builds its own object. The last
 * test reaches both controls through a display made without its scene, to see what suspending
 * touches does to them.
 */
#include "Corvane/Field/Menu/Top/Controls.h"

#include "Corvane/Field/Menu/Top/Main.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Corvane::Field::Menu::Top::ControllerCamera;
using Corvane::Field::Menu::Top::ControllerStick;
using tovix2d::Vec2;

// Area 300 wide, pad 100: the pad may leave its place by (300 - 120) / 2 = 90.
struct StickFixture : ::testing::Test {
  ControllerStick stick;
  void SetUp() override { stick.setup(300.0f, 100.0f); }
};

TEST_F(StickFixture, RadiusFollowsAreaAndPad) { EXPECT_FLOAT_EQ(stick.getRadius(), 90.0f); }

TEST_F(StickFixture, DeadZoneNeverMovesAndLiftIsATap) {
  stick.touchBegan(true);
  // The offsets have lengths 10, 25 and about 24.04 (the root of 17² + 17²), so a length of
  // exactly 25 still counts as inside the dead zone.
  for (const Vec2 to : {Vec2(10.0f, 0.0f), Vec2(0.0f, -25.0f), Vec2(17.0f, 17.0f)}) {
    stick.touchMoved(Vec2(0.0f, 0.0f), to);
    EXPECT_FALSE(stick.isMoveInput());
    EXPECT_FALSE(stick.isStickEnabled());
    EXPECT_FALSE(stick.isInput());
  }
  // The tap is reported at the lift, not while the finger rests.
  EXPECT_FALSE(stick.isTapped());
  stick.touchEnded();
  EXPECT_TRUE(stick.isTapped());
  EXPECT_EQ(stick.getStickVector(), Vec2(0.0f, 0.0f));
  stick.update(true);  // a tap is one frame's
  EXPECT_FALSE(stick.isTapped());
}

TEST_F(StickFixture, DragOutOfTheDeadZoneSteersAndIsNoTap) {
  struct Case {
    Vec2 to;
    Vec2 want;
  };
  // The wanted vector is the drag divided by the radius of 90 and cut to length 1: 45 / 90 gives
  // 0.5, while (-300, 400) has length 500 and keeps just its direction, (-0.6, 0.8).
  const Case cases[] = {
      {Vec2(45.0f, 0.0f), Vec2(0.5f, 0.0f)},
      {Vec2(0.0f, -90.0f), Vec2(0.0f, -1.0f)},
      {Vec2(900.0f, 0.0f), Vec2(1.0f, 0.0f)},      // far out: on the circle
      {Vec2(-300.0f, 400.0f), Vec2(-0.6f, 0.8f)},  // far out, any direction: length 1
  };
  for (const Case& c : cases) {
    ControllerStick s;
    s.setup(300.0f, 100.0f);
    s.touchBegan(true);
    // Starting at (100, 100) instead of the origin shows that the difference between the two
    // points counts, not the absolute position.
    s.touchMoved(Vec2(100.0f, 100.0f), Vec2(100.0f, 100.0f) + c.to);
    EXPECT_TRUE(s.isStickEnabled());
    EXPECT_TRUE(s.isInput());
    EXPECT_TRUE(s.getStickVector().equals(c.want)) << c.to.x << "," << c.to.y;
    // The small margins here and below absorb float rounding when a far drag is scaled back onto
    // the circle.
    EXPECT_LE(s.getPadOffset().length(), 90.0f + 1e-3f);
    EXPECT_LE(s.getStickVector().length(), 1.0f + 1e-5f);
    s.touchEnded();
    EXPECT_FALSE(s.isTapped());
    EXPECT_FALSE(s.isStickEnabled());
    EXPECT_EQ(s.getPadOffset(), Vec2(0.0f, 0.0f));
  }
}

TEST_F(StickFixture, RefusedTouchIsIgnoredAndResetResumesWhenEnabled) {
  // A touch begun with false stays inactive: the drag of 80 lies well outside the dead zone, yet
  // neither steers nor leaves a tap behind.
  stick.touchBegan(false);
  stick.touchMoved(Vec2(0.0f, 0.0f), Vec2(80.0f, 0.0f));
  EXPECT_FALSE(stick.isStickEnabled());
  stick.touchEnded();
  EXPECT_FALSE(stick.isTapped());

  stick.touchBegan(true);
  stick.touchMoved(Vec2(0.0f, 0.0f), Vec2(80.0f, 0.0f));
  ASSERT_TRUE(stick.isStickEnabled());
  stick.resetTouch();  // the app went to the background with the finger down
  EXPECT_FALSE(stick.isStickEnabled());
  EXPECT_EQ(stick.getStickVector(), Vec2(0.0f, 0.0f));
  // After a reset the finger is still down, but its moves count again only once update(true) has
  // run; update(false) keeps them ignored.
  stick.touchMoved(Vec2(0.0f, 0.0f), Vec2(80.0f, 0.0f));
  EXPECT_FALSE(stick.isStickEnabled());
  stick.update(false);
  stick.touchMoved(Vec2(0.0f, 0.0f), Vec2(80.0f, 0.0f));
  EXPECT_FALSE(stick.isStickEnabled());
  stick.update(true);
  // No new touchBegan is needed here, because the held touch itself resumes; 45 / 90 gives the
  // 0.5.
  stick.touchMoved(Vec2(0.0f, 0.0f), Vec2(0.0f, 45.0f));
  EXPECT_TRUE(stick.getStickVector().equals(Vec2(0.0f, 0.5f)));

  // A finger that steers again after a reset is no tap when it lifts, even inside the dead zone.
  stick.touchEnded();
  // Starts the next touch a frame after the last one ended, so the final check concerns the touch
  // that was reset and resumed.
  stick.update(true);
  stick.touchBegan(true);
  stick.resetTouch();
  stick.update(true);
  stick.touchEnded();
  EXPECT_FALSE(stick.isTapped());
}

TEST_F(StickFixture, DirectionAndAutoRunTap) {
  // Without any input the direction falls back to (0, 1), so a caller gets a unit vector and not
  // zero.
  EXPECT_EQ(stick.getInputDirection(), Vec2(0.0f, 1.0f));
  stick.touchBegan(true);
  stick.touchMoved(Vec2(0.0f, 0.0f), Vec2(30.0f, 40.0f));
  // The drag (30, 40) has length 50, so the direction is (0.6, 0.8) at full length, although the
  // stick vector for it is only 50 / 90 long.
  EXPECT_TRUE(stick.getInputDirection().equals(Vec2(0.6f, 0.8f)));
  stick.touchEnded();

  stick.touchBegan(true);
  stick.touchEnded();
  // The tap is left standing when auto-run is off and taken over once the call says it is on.
  stick.updateTapForAutoRun(false);
  EXPECT_FALSE(stick.isTapDuringAutoRun());
  stick.updateTapForAutoRun(true);
  EXPECT_TRUE(stick.isTapDuringAutoRun());
  stick.touchBegan(true);
  // A move of length 1 lies far inside the dead zone, so the old auto-run tap is gone without any
  // steering.
  stick.touchMoved(Vec2(0.0f, 0.0f), Vec2(1.0f, 0.0f));
  EXPECT_FALSE(stick.isTapDuringAutoRun());
}

TEST_F(StickFixture, ActionIconsShowOnlyWhileThePadIsFree) {
  stick.setActionIcon(0, true);
  EXPECT_TRUE(stick.isActionIconVisible(0));
  stick.setActionIcon(0, false);
  EXPECT_FALSE(stick.isActionIconVisible(0));
  stick.touchBegan(true);
  stick.setActionIcon(1, true);
  EXPECT_FALSE(stick.isActionIconVisible(1));
  // The icon is remembered even while the held pad keeps it hidden.
  EXPECT_EQ(stick.getCurrentActionIcon(), 1);
  stick.setActionIcon(3, true);  // no such slot
  EXPECT_EQ(stick.getCurrentActionIcon(), 1);
  stick.touchEnded();
  stick.setActionIcon(1, true);  // the lifting finger is still over it
  EXPECT_FALSE(stick.isActionIconVisible(1));
  // The lift alone does not free the pad for icons; the next update does.
  stick.update(true);
  stick.setActionIcon(1, true);
  EXPECT_TRUE(stick.isActionIconVisible(1));
}

TEST(ControllerCameraTest, DragSaturatesQuicklyAcrossAndSlowlyUp) {
  struct Case {
    Vec2 d;
    Vec2 want;
  };
  // The numbers fit the drag's direction times a factor for each axis, its length over 16 across
  // and over 200 up, both capped at 1. For (60, 80) the length is 100, the direction (0.6, 0.8)
  // and the factors 1 and 0.5, which gives (0.6, 0.4).
  const Case cases[] = {
      {Vec2(8.0f, 0.0f), Vec2(0.5f, 0.0f)},
      {Vec2(64.0f, 0.0f), Vec2(1.0f, 0.0f)},
      {Vec2(0.0f, 100.0f), Vec2(0.0f, 0.5f)},
      {Vec2(0.0f, -400.0f), Vec2(0.0f, -1.0f)},
      {Vec2(60.0f, 80.0f), Vec2(0.6f, 0.8f * 0.5f)},
  };
  for (const Case& c : cases) {
    ControllerCamera cam;
    cam.touchBegan(true);
    cam.touchMoved(Vec2(5.0f, 5.0f), Vec2(5.0f, 5.0f) + c.d);
    EXPECT_TRUE(cam.getDragVector().equals(c.want)) << c.d.x << "," << c.d.y;
    EXPECT_TRUE(cam.isInput());
  }
}

TEST(ControllerCameraTest, SecondFingerNeitherRestartsNorEndsTheDrag) {
  ControllerCamera cam;
  cam.touchBegan(true);
  cam.touchMoved(Vec2(0.0f, 0.0f), Vec2(64.0f, 0.0f));
  cam.update(0.1f);
  // The second finger raises the count but restarts neither the drag nor the held time, which is
  // why 0.1 and 0.2 add up to 0.3 at the end.
  cam.touchBegan(true);
  EXPECT_EQ(cam.getTouchCount(), 2);
  EXPECT_TRUE(cam.getDragVector().equals(Vec2(1.0f, 0.0f)));
  cam.touchEnded();
  EXPECT_TRUE(cam.isInput());
  cam.update(0.2f);
  cam.touchEnded();
  EXPECT_FALSE(cam.isInput());
  EXPECT_EQ(cam.getDragVector(), Vec2(0.0f, 0.0f));
  EXPECT_FALSE(cam.isTapped());  // held 0.3 s
}

TEST(ControllerCameraTest, TapIsShorterThanAFifthOfASecond) {
  struct Case {
    float held;
    bool moved;
    bool tapped;
  };
  // The limit is exclusive, as 0.2 is no tap. Unlike on the stick, moving does not spoil a tap:
  // 0.19 with a drag of 100 still counts.
  const Case cases[] = {{0.0f, false, true}, {0.19f, true, true}, {0.2f, false, false}, {1.0f, false, false}};
  for (const Case& c : cases) {
    ControllerCamera cam;
    cam.touchBegan(true);
    if (c.moved) cam.touchMoved(Vec2(0.0f, 0.0f), Vec2(100.0f, 0.0f));
    cam.update(c.held);
    cam.touchEnded();
    EXPECT_EQ(cam.isTapped(), c.tapped) << c.held;
    cam.clearTapped();
    EXPECT_FALSE(cam.isTapped());
  }
}

TEST(ControllerCameraTest, RefusedTouchAndDropAndReset) {
  ControllerCamera cam;
  cam.touchBegan(false);
  EXPECT_EQ(cam.getTouchCount(), 0);
  cam.touchMoved(Vec2(0.0f, 0.0f), Vec2(50.0f, 0.0f));
  EXPECT_EQ(cam.getDragVector(), Vec2(0.0f, 0.0f));
  cam.touchBegan(true);
  cam.touchBegan(true);
  cam.touchMoved(Vec2(0.0f, 0.0f), Vec2(50.0f, 0.0f));
  // One drop releases both fingers at once and brings the count from 2 to 0.
  cam.touchDropped();
  EXPECT_FALSE(cam.isInput());
  EXPECT_EQ(cam.getTouchCount(), 0);
  cam.touchEnded();  // a late end after the drop changes nothing
  EXPECT_EQ(cam.getTouchCount(), 0);
  cam.touchBegan(true);
  cam.touchMoved(Vec2(0.0f, 0.0f), Vec2(50.0f, 0.0f));
  // Clears the flag first, so that a tap seen after the reset can come only from the reset.
  cam.clearTapped();
  cam.resetTouch();
  EXPECT_FALSE(cam.isInput());
  EXPECT_TRUE(cam.isTapped());  // a short held touch
  cam.clearTapped();
  cam.resetTouch();  // idle: no tap
  EXPECT_FALSE(cam.isTapped());
}

TEST(FieldTopMainTest, SuspendReleasesAHeldStickAndKeepsTheHostStick) {
  // The reference keeps the display alive while the raw stick pointer taken from it is in use.
  tovix2d::RefPtr<Corvane::Field::Menu::Top::Main> display = Corvane::Field::Menu::Top::Main::createWithoutScene();
  Corvane::Field::Menu::Top::Main& top = *display;
  ControllerStick* stick = top.getControllerStick();
  stick->setup(300.0f, 100.0f);
  stick->touchBegan(true);
  stick->touchMoved(Vec2(0.0f, 0.0f), Vec2(0.0f, 90.0f));
  ASSERT_TRUE(stick->isStickEnabled());
  top.suspendTouch();
  EXPECT_FALSE(stick->isStickEnabled());
  // The camera was idle when touches were suspended, so its reset must not invent a tap.
  EXPECT_FALSE(top.getControllerCamera()->isTapped());

  stick->touchEnded();
  // This input comes from setStick and not from a finger, so suspending touches has to leave it
  // alone.
  stick->setStick(true, Vec2(0.0f, -1.0f));
  top.suspendTouch();
  EXPECT_TRUE(stick->isStickEnabled());
}

}  // namespace
