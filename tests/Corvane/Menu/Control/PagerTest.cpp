/*
 * Checks a two-sided pager and a sideways swipe on plain nodes that serve as touch areas. Touches
 * are sent step by step with frames between them, and callbacks record what arrived. Pausing goes
 * by bits: the pager takes taps again only when the last bit held is cleared.
 */
#include "Corvane/Menu/Control/Pager.h"
#include "Corvane/Menu/Control/Swipe.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../MenuWidgetFixture.h"

namespace {

using Corvane::Menu::Control::Pager;
using Corvane::Menu::Control::Swipe;

class PagerSwipeTest : public MenuWidgetTest {
protected:
  tovix2d::Node* box(float x, float y, float w, float h) {
    tovix2d::Node* n = tovix2d::Node::create();
    n->setContentSize(tovix2d::Size(w, h));
    n->setPosition(x, y);
    scene->addChild(n);
    return n;
  }
  // Finger 1 goes down, moves once and lifts at the end point, with a frame after each so that the
  // three events are handled apart.
  void stroke(const tovix2d::Vec2& from, const tovix2d::Vec2& to) {
    down(1, from);
    frame();
    move(1, to);
    frame();
    up(1, to);
    frame();
  }
};

TEST_F(PagerSwipeTest, PagerTapsCallTheirSidesAndEveryPauseBitHolds) {
  tovix2d::Node* left = box(0, 0, 100, 100);
  tovix2d::Node* right = box(200, 0, 100, 100);
  std::unique_ptr<Pager> pager = Pager::create();
  pager->setup(left, right);
  std::vector<char> calls;
  // No callback is set yet, so this tap must pass without effect.
  tapNode(*left);
  pager->setCallbackLeft([&] { calls.push_back('L'); });
  pager->setCallbackRight([&] { calls.push_back('R'); });
  tapNode(*left);
  frames(3);
  tapNode(*right);
  frames(3);
  EXPECT_EQ(calls, (std::vector<char>{'L', 'R'}));

  pager->setPause(true, 0x1);
  pager->setPause(true, 0x2);
  // Bits 0x1 and 0x2 were held; clearing 0x1 leaves 0x2, so the next two taps count for nothing.
  pager->setPause(false, 0x1);
  tapNode(*right);
  frames(3);
  tapNode(*left);
  frames(3);
  EXPECT_EQ(calls.size(), 2u);
  pager->setPause(false, 0x2);
  tapNode(*right);
  frames(3);
  EXPECT_EQ(calls, (std::vector<char>{'L', 'R', 'R'}));
}

TEST_F(PagerSwipeTest, SwipeNeedsMoreThanFiftyMostlySideways) {
  struct Case {
    tovix2d::Vec2 to;
    std::vector<int> expected;  // 1 right, 0 left
  };
  const tovix2d::Vec2 from(300, 300);
  // 51 across is enough and 50 is not. 60 across with 70 down is refused as mostly vertical, while
  // 120 across with 30 down counts.
  const Case cases[] = {
      {{351, 300}, {1}},  {{249, 300}, {0}},   {{350, 300}, {}},
      {{360, 370}, {}},   {{300, 400}, {}},    {{420, 330}, {1}},
  };
  tovix2d::Node* area = box(0, 0, 750, 1334);
  std::unique_ptr<Swipe> swipe = Swipe::create();
  swipe->setup(area);
  for (const Case& c : cases) {
    std::vector<int> got;
    // The callback refers to this round's vector, so each round has to set its own.
    swipe->setCallback([&](bool right) { got.push_back(right ? 1 : 0); });
    stroke(from, c.to);
    EXPECT_EQ(got, c.expected) << c.to.x << "," << c.to.y;
    EXPECT_FALSE(swipe->isSwiping());
  }
}

TEST_F(PagerSwipeTest, SwipingStartsPastFortyNineAndSharesTheTouch) {
  tovix2d::Node* area = box(0, 0, 750, 1334);
  tovix2d::Node* button = box(250, 250, 100, 100);
  std::unique_ptr<Swipe> swipe = Swipe::create();
  swipe->setup(area);
  std::vector<int> taps;
  auto listener = Tovix2dEx::EventListenerTouchOneByOne::create(*button, 0);
  listener->setCallbackBegan([&](tovix2d::Touch*, tovix2d::Node*) { taps.push_back(1); });
  int swipes = 0;
  swipe->setCallback([&](bool) { ++swipes; });

  down(1, tovix2d::Vec2(300, 300));
  frame();
  EXPECT_EQ(taps.size(), 1u);
  move(1, tovix2d::Vec2(349, 300));
  frame();
  EXPECT_FALSE(swipe->isSwiping());
  // 49 was not yet swiping, 49.5 is. It is still short of the distance the callback needs, so
  // lifting here ends the swipe without a call.
  move(1, tovix2d::Vec2(349.5f, 300));
  frame();
  EXPECT_TRUE(swipe->isSwiping());
  up(1, tovix2d::Vec2(349.5f, 300));
  frame();
  EXPECT_FALSE(swipe->isSwiping());
  EXPECT_EQ(swipes, 0);

  swipe->setPause(true, 0x4);
  stroke(tovix2d::Vec2(300, 300), tovix2d::Vec2(500, 300));
  EXPECT_EQ(swipes, 0);
  swipe->setPause(false, 0x4);
  stroke(tovix2d::Vec2(300, 300), tovix2d::Vec2(500, 300));
  EXPECT_EQ(swipes, 1);
  // Taken off before the vector its callback refers to goes away.
  listener->removeFromEventDispatcher();
}

}  // namespace
