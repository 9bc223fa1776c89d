/*
 * Checks a layer that swallows touches over the whole view while it is active, even at opacity 0,
 * and the colour and opacity that its create functions set.
 */
#include "Tovix2dEx/Touch/InvalidateTouchLayer.h"

#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "TouchFixture.h"

namespace Tovix2dEx::test {
namespace {

using InvalidateTouchLayerTest = TouchTest;

TEST_F(InvalidateTouchLayerTest, InvisibleBlackBoardSwallowsEveryTouchUntilSwitchedOff) {
  tovix2d::Node* button = box(0, 0, 100, 100);
  int taps = 0;
  EventListenerTouchOneByOne::create(*button, 0)->setCallbackBegan([&](tovix2d::Touch*, tovix2d::Node*) { ++taps; });
  tovix2d::RefPtr<InvalidateTouchLayer> board = InvalidateTouchLayer::createBlackBoard(0);
  // Order 10 puts the board above the button, so the board is offered the touch first.
  scene->addChild(board, 10);
  EXPECT_EQ(board->getOpacity(), 0);
  EXPECT_EQ(board->getColor(), tovix2d::Color3B(0, 0, 0));

  down(1, 50, 50);
  up(1, 50, 50);
  // Lets the first touch clear before the second tap.
  frame();
  EXPECT_EQ(taps, 0);

  board->setActive(false);
  down(2, 50, 50);
  up(2, 50, 50);
  EXPECT_EQ(taps, 1);
}

TEST_F(InvalidateTouchLayerTest, LayersTakeTheirColour) {
  EXPECT_EQ(InvalidateTouchLayer::create()->getOpacity(), 0);
  tovix2d::RefPtr<InvalidateTouchLayer> tinted = InvalidateTouchLayer::create(tovix2d::Color4B(10, 20, 30, 40));
  EXPECT_EQ(tinted->getColor(), tovix2d::Color3B(10, 20, 30));
  // The fourth component, 40, becomes the opacity, while the first three make up the colour.
  EXPECT_EQ(tinted->getOpacity(), 40);
  EXPECT_EQ(InvalidateTouchLayer::createBlackBoard(178)->getOpacity(), 178);
  EXPECT_EQ(tinted->getContentSize(), tovix2d::Size(750, 1334));
}

}  // namespace
}  // namespace Tovix2dEx::test
