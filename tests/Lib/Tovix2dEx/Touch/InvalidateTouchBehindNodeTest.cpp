/*
 * Checks a wrapper that takes a target's place in the tree and stops touches on the target's
 * rectangle from reaching the nodes behind it. SetUp stacks a full-screen listening node, a
 * full-screen parent and a small target inside that parent. Tests wrap the target, tap at world
 * points and read log, where an empty log means that the touch was stopped on the way.
 */
#include "Tovix2dEx/Touch/InvalidateTouchBehindNode.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "TouchFixture.h"

namespace Tovix2dEx::test {
namespace {

class InvalidateTouchBehindNodeTest : public TouchTest {
protected:
  void SetUp() override {
    TouchTest::SetUp();
    // Added to the scene before parent with the same order, so it lies beneath everything in
    // parent.
    behind = box(0, 0, 750, 1334);
    EventListenerTouchOneByOne::create(*behind, 0)->setCallbackBegan(
        [this](tovix2d::Touch*, tovix2d::Node*) { log.push_back("behind"); });
    parent = box(0, 0, 750, 1334);
    // A window with its centre at (300, 400), 200 x 100.
    target = tovix2d::Node::create();
    target->setContentSize(tovix2d::Size(200, 100));
    target->setAnchorPoint(tovix2d::Vec2(0.5f, 0.5f));
    target->setPosition(300, 400);
    // The plain siblings on either side give the target a place in the list that the wrapper has
    // to take over.
    parent->addChild(tovix2d::Node::create());
    parent->addChild(target, 3);
    parent->addChild(tovix2d::Node::create());
  }

  void tap(std::intptr_t id, float x, float y) {
    down(id, x, y);
    // The frame after the lift lets the listeners update, so the unique touch of one tap is not
    // still held at the next.
    up(id, x, y);
    frame();
  }

  tovix2d::Node* behind = nullptr;
  tovix2d::Node* parent = nullptr;
  tovix2d::Node* target = nullptr;
  std::vector<std::string> log;
};

TEST_F(InvalidateTouchBehindNodeTest, TakesTheTargetsPlaceAndKeepsItWhereItIsOnScreen) {
  const tovix2d::Vec2 before = target->convertToWorldSpace(tovix2d::Vec2(0, 0));
  // The target has order 3 and its siblings 0, so sorting moves it from the middle to the end. The
  // list must be copied after that to be comparable.
  parent->sortAllChildren();
  std::vector<tovix2d::Node*> order = parent->getChildren();
  tovix2d::RefPtr<InvalidateTouchBehindNode> wrapper = InvalidateTouchBehindNode::create(*target);
  // The cast gives both values the same type, which std::replace requires.
  std::replace(order.begin(), order.end(), target, static_cast<tovix2d::Node*>(wrapper.get()));
  parent->sortAllChildren();
  EXPECT_EQ(parent->getChildren(), order);
  EXPECT_EQ(wrapper->getLocalZOrder(), 3);
  EXPECT_EQ(target->getParent(), wrapper.get());
  EXPECT_EQ(wrapper->getName(), "InvalidateTouchBehindNode");
  EXPECT_EQ(wrapper->getContentSize(), target->getContentSize());
  EXPECT_EQ(target->convertToWorldSpace(tovix2d::Vec2(0, 0)), before);
  EXPECT_EQ(wrapper->convertToWorldSpace(tovix2d::Vec2(0, 0)), before);
}

TEST_F(InvalidateTouchBehindNodeTest, TapOnTheTargetsEmptyAreaDoesNotReachWhatLiesBehind) {
  // A full-screen catcher behind takes every touch it is offered, unique touch or not.
  tovix2d::Node* catcher = box(0, 0, 750, 1334);
  catcher->setLocalZOrder(-1);
  int caught = 0;
  // Without setUnique(false) the catcher could miss a touch that the node in front holds as
  // unique. Tap 3 shows both of them getting the same touch.
  EventListenerTouchOneByOne::create(*catcher, 0)->setUnique(false).setCallbackBegan(
      [&caught](tovix2d::Touch*, tovix2d::Node*) { ++caught; });
  InvalidateTouchBehindNode::create(*target);
  tap(1, 300, 400);
  // The target covers 200 to 400 by 350 to 450, so this is one point inside its lower left corner.
  tap(2, 201, 351);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(caught, 0) << "the wrapper swallows the touch";
  tap(3, 300, 460);  // above the window
  EXPECT_EQ(log, std::vector<std::string>{"behind"});
  EXPECT_EQ(caught, 1);
}

TEST_F(InvalidateTouchBehindNodeTest, ButtonOnTheTargetStillGetsItsTouch) {
  tovix2d::Node* button = tovix2d::Node::create();
  button->setContentSize(tovix2d::Size(50, 50));
  target->addChild(button);
  EventListenerTouchOneByOne::create(*button, 0)->setCallbackBegan(
      [this](tovix2d::Touch*, tovix2d::Node*) { log.push_back("button"); });
  InvalidateTouchBehindNode::create(*target);
  // The button sits at the target's lower left corner and covers 200 to 250 by 350 to 400 in the
  // world.
  tap(1, 210, 360);
  EXPECT_EQ(log, std::vector<std::string>{"button"});
}

TEST_F(InvalidateTouchBehindNodeTest, HiddenTargetLetsTouchesThrough) {
  InvalidateTouchBehindNode::create(*target);
  target->setVisible(false);
  frame();
  tap(1, 300, 400);
  EXPECT_EQ(log, std::vector<std::string>{"behind"});
  target->setVisible(true);
  frame();
  tap(2, 300, 400);
  // The size is still 1 because the second tap, with the target visible again, added nothing.
  EXPECT_EQ(log.size(), 1u);
}

}  // namespace
}  // namespace Tovix2dEx::test
