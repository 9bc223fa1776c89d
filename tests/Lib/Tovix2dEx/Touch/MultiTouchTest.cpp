/*
 * Checks the shared touch recorder, which keeps lists of the fingers that began, moved, are held
 * or ended. SetUp creates the single instance and TearDown destroys it, so each test starts with a
 * new one. Fingers go in through the view, and a test reads the began and ended lists before it
 * runs the next frame, because that frame empties them.
 */
#include "Tovix2dEx/Touch/MultiTouch.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TouchFixture.h"

namespace Tovix2dEx::test {
namespace {

class MultiTouchTest : public TouchTest {
protected:
  void SetUp() override {
    TouchTest::SetUp();
    multi = &MultiTouch::create();
  }
  void TearDown() override {
    // The recorder goes first, while the director still exists; the base class destroys the
    // director.
    MultiTouch::destroy();
    TouchTest::TearDown();
  }

  MultiTouch* multi = nullptr;
};

TEST_F(MultiTouchTest, FlickNeedsSixtyFourPointsAlongTheLongerAxisWithinAQuarterSecond) {
  struct Case {
    const char* name;
    float dx;
    float dy;
    int frames;
    std::optional<FlickDirection> flick;
  };
  // The axis with the larger distance decides, and it must reach 64. (70, 10) is judged by x and
  // gives Right; (60, -60) is a tie, so y decides, and 60 is too short. At 1/30 s a frame, 6
  // frames make 0.2 s and 9 make 0.3 s.
  const Case cases[] = {
      {"70 right 10 up in 0.2 s", 70, 10, 6, FlickDirection::Right},
      {"the same after 0.3 s", 70, 10, 9, std::nullopt},
      {"64 up", 0, 64, 6, FlickDirection::Up},
      {"63 up", 0, 63, 6, std::nullopt},
      {"64 down", 10, -64, 6, FlickDirection::Down},
      {"80 left", -80, 30, 6, FlickDirection::Left},
      {"64 right", 64, 5, 6, FlickDirection::Right},
      {"64 left", -64, 0, 6, FlickDirection::Left},
      {"equal axes judged vertically", 70, 70, 6, FlickDirection::Up},
      {"equal axes, vertical too short", 60, -60, 6, std::nullopt},
      {"no move", 0, 0, 1, std::nullopt},
  };
  std::intptr_t id = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    down(id, 300, 600);
    // The finger rests first and then jumps in one move, so the time that counts runs from the
    // moment it went down.
    frames(c.frames);
    move(id, 300 + c.dx, 600 + c.dy);
    up(id, 300 + c.dx, 600 + c.dy);
    // ASSERT leaves the test here if the list is empty, before front() is called on it.
    ASSERT_EQ(multi->endedTouches().size(), 1u);
    const Touch& t = *multi->endedTouches().front();
    EXPECT_TRUE(t.isReleased());
    EXPECT_EQ(t.flickDir(), c.flick);
    // Empties the ended list, so the next case finds only its own touch there.
    frame();
    ++id;
  }
}

TEST_F(MultiTouchTest, TouchThatBeginsAndEndsBetweenUpdatesIsBeganAndEndedButNotHeld) {
  std::vector<std::size_t> heldAtBegan;
  multi->setCallbackBegan([&](const MultiTouch::TouchList& held) { heldAtBegan.push_back(held.size()); });
  down(1, 10, 10);
  up(1, 10, 10);
  // The callback ran during down(), when the finger was still held; by the time up() returns, the
  // held list is empty.
  EXPECT_EQ(heldAtBegan, std::vector<std::size_t>{1});
  ASSERT_EQ(multi->beganTouches().size(), 1u);
  const std::int32_t id = multi->beganTouches().front()->id();
  EXPECT_TRUE(multi->beganTouches().front()->isBegan());
  EXPECT_TRUE(multi->heldTouches().empty());
  // Both lists hold the same record, so a touch can be began and ended at once.
  EXPECT_EQ(multi->findEnded(id), multi->beganTouches().front());
  EXPECT_EQ(multi->findTouch(id), multi->findEnded(id));
  frame();
  EXPECT_TRUE(multi->beganTouches().empty());
  EXPECT_TRUE(multi->endedTouches().empty());
  EXPECT_EQ(multi->findTouch(id), nullptr);
}

TEST_F(MultiTouchTest, FingerReportedTwiceInOneMoveIsListedOnce) {
  down(1, 10, 10);
  frame();
  // The fixture's move() reports one finger per call, so the view is called directly here, with y
  // flipped by hand.
  const std::intptr_t ids[] = {1, 1};
  const float xs[] = {20, 30};
  const float ys[] = {kViewHeight - 10, kViewHeight - 10};
  view->handleTouchesMove(2, ids, xs, ys);
  ASSERT_EQ(multi->movedTouches().size(), 1u);
  const Touch& t = *multi->movedTouches().front();
  EXPECT_TRUE(t.isMoving());
  // The finger began at x = 10 and the second report puts it at 30. The move covers both reports,
  // 20 in all, not just the last 10.
  EXPECT_EQ(t.moveVec2(), tovix2d::Vec2(20, 0));
  EXPECT_EQ(t.swipeVec2(), tovix2d::Vec2(20, 0));
  frame();
  // The reference stays usable because finger 1 is still held. Moving lasts for one frame, while
  // the swipe is kept from where the finger went down.
  EXPECT_FALSE(t.isMoving());
  EXPECT_TRUE(t.isSwiping());
}

TEST_F(MultiTouchTest, ThirtyFirstFingerGetsNoRecordAndTheOthersKeepTheirs) {
  for (std::intptr_t id = 1; id <= 31; ++id) down(id, static_cast<float>(id * 10), 100);
  ASSERT_EQ(multi->heldTouches().size(), 30u);
  EXPECT_EQ(multi->beganTouches().size(), 30u);
  const std::int32_t first = multi->heldTouches().front()->id();
  frame();
  ASSERT_EQ(multi->heldTouches().size(), 30u);
  for (std::int32_t i = 0; i < 30; ++i) {
    // Record ids are handed out one after another, so the 30 fingers have the ids first to first +
    // 29.
    const Touch* t = multi->findHeld(first + i);
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->elapsedSec(), kFrame);
  }
  EXPECT_EQ(multi->findTouch(first + 30), nullptr);
  // Lifting the finger without a record must not end the record of another finger.
  up(31, 310, 100);
  EXPECT_TRUE(multi->endedTouches().empty());
  up(1, 10, 100);
  EXPECT_EQ(multi->endedTouches().size(), 1u);
  EXPECT_EQ(multi->heldTouches().size(), 29u);
}

TEST_F(MultiTouchTest, NodeTestsUseTheNodeRectangleAtItsWorldOrigin) {
  tovix2d::Node* parent = box(100, 100, 400, 400);
  tovix2d::Node* n = tovix2d::Node::create();
  n->setContentSize(tovix2d::Size(100, 100));
  n->setPosition(50, 50);
  n->setScale(3.0f);  // not applied to the rectangle (150..250 in the world)
  parent->addChild(n);

  down(1, 160, 160);
  frame();
  const Touch& inside = *multi->heldTouches().front();
  EXPECT_TRUE(inside.isWithin(*n));
  EXPECT_EQ(multi->touchesWithin(*n).size(), 1u);
  EXPECT_FALSE(inside.isReleased(*n));
  move(1, 260, 160);
  // For a node, released means that the finger slid off it: the last location (160, 160) is inside
  // and the current one (260, 160) is outside. The finger itself is still down.
  EXPECT_TRUE(inside.isReleased(*n));
  EXPECT_TRUE(multi->touchesWithin(*n).empty());
  frame();  // last location now outside
  EXPECT_FALSE(inside.isReleased(*n));

  down(2, 250, 250);  // the far corner belongs to the rectangle
  EXPECT_EQ(multi->touchesWithin(*n).size(), 1u);
}

TEST_F(MultiTouchTest, InstanceWithoutListenerRaisesAndDestroyUnregisters) {
  // This reference keeps the old object alive after destroy(), so it can still be asked whether it
  // is registered. It also means that the new instance cannot get the same address.
  tovix2d::RefPtr<MultiTouch> held = &MultiTouch::instance();
  EXPECT_EQ(&MultiTouch::create(), held.get());
  MultiTouch::destroy();
  EXPECT_FALSE(held->isRegistered());
  try {
    MultiTouch::instance();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    // Only the condition is looked for, so the rest of the message may change without failing the
    // test.
    EXPECT_NE(std::string(e.what()).find("cond: m_instance == nullptr\n"), std::string::npos);
  }
  multi = &MultiTouch::create();
  EXPECT_NE(multi, held.get());
}

}  // namespace
}  // namespace Tovix2dEx::test
