// The finger input of the 3D viewers: turning by drag and the short touch.
#include "Corvane/Common/Menu/ViewPlayer/TouchController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Corvane/Menu/MenuWidgetFixture.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"

namespace {

using Corvane::Common::Menu::ViewPlayer::TouchController;

class TouchControllerTest : public MenuWidgetTest {
protected:
  void SetUp() override {
    MenuWidgetTest::SetUp();
    area = tovix2d::Node::create();
    area->setContentSize(tovix2d::Size(400, 300));
    area->setPosition(tovix2d::Vec2(100, 200));
    scene->addChild(area.get());
    touch = TouchController::create(*area, TouchController::getDefaultShortTouchLimit());
    start = area->convertToWorldSpace(tovix2d::Vec2(200, 150));
  }
  void TearDown() override {
    touch.reset();
    area->removeFromParent();
    area = nullptr;
    MenuWidgetTest::TearDown();
  }
  // A frame of the screen, then the controller's own step.
  void step(float dt = 1.0f / 30.0f) {
    frame();
    touch->update(dt);
  }

  tovix2d::RefPtr<tovix2d::Node> area;
  std::unique_ptr<TouchController> touch;
  tovix2d::Vec2 start;
};

TEST_F(TouchControllerTest, ShortTouchEndsWithTheHoldTheTravelOrTheRelease) {
  struct Case {
    const char* what;
    int heldFrames;    // frames of holding before the check
    float travel;      // points moved right from the start
    bool released;     // the finger lifted before the check
    bool shortTouch;
  };
  const Case cases[] = {
      {"a fresh touch", 1, 0.0f, false, true},
      {"held a little under a second", 28, 0.0f, false, true},
      {"held past a second", 31, 0.0f, false, false},
      {"moved 49 points", 1, 49.0f, false, true},
      {"moved 49.5 points", 1, 49.5f, false, false},
      {"moved 50 points", 1, 50.0f, false, false},
      {"lifted", 1, 0.0f, true, false},
  };
  for (const Case& c : cases) {
    touch = TouchController::create(*area, TouchController::getDefaultShortTouchLimit());
    EXPECT_FALSE(touch->isShortTouch()) << c.what << ": no touch yet";
    down(1, start);
    if (c.travel != 0.0f) move(1, start + tovix2d::Vec2(c.travel, 0));
    for (int i = 0; i < c.heldFrames; ++i) step();
    if (c.released) {
      up(1, start);
      step();
    }
    EXPECT_EQ(touch->isShortTouch(), c.shortTouch) << c.what;
    if (!c.released) up(1, start);
    step();
  }
}

TEST_F(TouchControllerTest, FiftyPointsOfDragTurnOneRadianForOneFrame) {
  down(2, start);
  step();
  EXPECT_FALSE(touch->isDragging());
  move(2, start + tovix2d::Vec2(50, 10));
  EXPECT_NEAR(touch->getTurnDelta().x, 1.0f, 1e-5f);
  EXPECT_NEAR(touch->getTurnDelta().y, 10.0f, 1e-4f);
  frame();
  EXPECT_TRUE(touch->isDragging());
  // The drag points from the start, scaled by the share of the screen's width crossed.
  const tovix2d::Vec2 drag = touch->getDragVector();
  const float across = 50.0f / 750.0f;
  EXPECT_NEAR(drag.x, across * 50.0f / std::sqrt(2600.0f), 1e-5f);
  EXPECT_NEAR(drag.y, across * 10.0f / std::sqrt(2600.0f), 1e-5f);
  touch->update(1.0f / 30.0f);
  EXPECT_EQ(touch->getTurnDelta().x, 0.0f) << "a delta acts for one frame";
  move(2, start + tovix2d::Vec2(25, 10));
  EXPECT_NEAR(touch->getTurnDelta().x, -0.5f, 1e-5f) << "from the last place, not the start";
  up(2, start + tovix2d::Vec2(25, 10));
  step();
  EXPECT_FALSE(touch->isDragging());
  EXPECT_EQ(touch->getDragVector().x, 0.0f);
  EXPECT_EQ(touch->getTurnDelta().x, 0.0f);
}

// A touch the system took away leaves nothing behind: the next one turns from its own start
// and counts as short again.
TEST_F(TouchControllerTest, ATouchAfterACancelledOneStartsAfresh) {
  down(6, start);
  for (int i = 0; i < 35; ++i) step();
  move(6, start + tovix2d::Vec2(20, 0));
  float x = start.x + 20.0f, y = 1334.0f - start.y;
  std::intptr_t id = 6;
  view->handleTouchesCancel(1, &id, &x, &y);
  step();
  EXPECT_FALSE(touch->isDragging());
  EXPECT_EQ(touch->getTurnDelta().x, 0.0f);
  const tovix2d::Vec2 again = start + tovix2d::Vec2(-100, 30);
  down(7, again);
  step();
  EXPECT_TRUE(touch->isShortTouch()) << "a fresh touch";
  move(7, again + tovix2d::Vec2(25, 0));
  EXPECT_NEAR(touch->getTurnDelta().x, 0.5f, 1e-5f) << "from where the new touch began";
  up(7, again + tovix2d::Vec2(25, 0));
  step();
}

TEST_F(TouchControllerTest, ATouchOutsideTheNodeIsNoneOfIts) {
  const tovix2d::Vec2 outside = area->convertToWorldSpace(tovix2d::Vec2(-50, -50));
  down(3, outside);
  step();
  EXPECT_FALSE(touch->isShortTouch());
  move(3, outside + tovix2d::Vec2(100, 0));
  EXPECT_EQ(touch->getTurnDelta().x, 0.0f);
  up(3, outside);
  step();
  touch->setVisible(false);
  EXPECT_FALSE(area->isVisible());
}

// Turning holds the game's one unique touch, as a button's press does: a second finger on a
// button waits until the turning finger lifts.
TEST_F(TouchControllerTest, TurningHoldsTheUniqueTouch) {
  tovix2d::RefPtr<tovix2d::Node> button(tovix2d::Node::create());
  button->setContentSize(tovix2d::Size(50, 50));
  button->setPosition(tovix2d::Vec2(600, 1000));
  scene->addChild(button.get());
  tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne> press = Tovix2dEx::EventListenerTouchOneByOne::create(*button, 0);
  const tovix2d::Vec2 onButton = button->convertToWorldSpace(tovix2d::Vec2(25, 25));
  down(4, start);
  step();
  down(5, onButton);
  frame();
  EXPECT_FALSE(press->isTouching()) << "the turning finger holds the unique touch";
  up(5, onButton);
  up(4, start);
  step();
  down(5, onButton);
  frame();
  EXPECT_TRUE(press->isTouching());
  up(5, onButton);
  frame();
  press->removeFromEventDispatcher();
  button->removeFromParent();
}

}  // namespace
