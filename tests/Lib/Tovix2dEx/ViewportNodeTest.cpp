/*
 * Checks a node that sets its own GL viewport for its subtree and then puts the view's viewport
 * back. Visiting the node only queues two custom commands, one ordered before the subtree and one
 * after it; the viewport changes when the renderer executes them. The tests inspect the queued
 * commands and compare the recorded GL calls.
 */
#include "Tovix2dEx/ViewportNode.h"

#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "tovix2d/renderer/CustomCommand.h"
#include "tovix2d/renderer/GLState.h"
#include "tovix2d/renderer/Renderer.h"

namespace {

using tovix2d::GL::ViewportCall;

class ViewportNodeTest : public Tovix2dEx::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The record is shared, so it is cleared after the engine's set-up to leave only the calls
    // made by the test.
    tovix2d::GL::clearRecordedCalls();
  }
  void TearDown() override {
    tovix2d::GL::clearRecordedCalls();
    EngineTest::TearDown();
  }
};

// The node's own queue entries, visited under a renderer of the test's own.
std::vector<tovix2d::CustomCommand*> visitAlone(Tovix2dEx::ViewportNode& node, tovix2d::Renderer& renderer) {
  renderer.beginFrame();
  node.visit(&renderer, tovix2d::Mat4::IDENTITY, 0);
  return renderer.customCommands();
}

TEST_F(ViewportNodeTest, SetsItsTruncatedRectangleBeforeTheSubtreeAndRestoresAfter) {
  Tovix2dEx::ViewportNode* node = Tovix2dEx::ViewportNode::create();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->getViewport().size.width, 0.0f);
  // The fractions tell truncation from rounding: 640.99 must become 640, not 641. The getter still
  // returns the values as they were set.
  node->setViewport(tovix2d::Rect(10.9f, 20.5f, 640.99f, 360.2f));
  EXPECT_FLOAT_EQ(node->getViewport().origin.x, 10.9f);

  tovix2d::Renderer renderer;
  const auto commands = visitAlone(*node, renderer);
  ASSERT_EQ(commands.size(), 2u);
  // The value -1 sorts ahead of the subtree's commands and 0xFFFFFF behind them.
  EXPECT_EQ(commands[0]->getOrderingValue(), -1);
  EXPECT_EQ(commands[1]->getOrderingValue(), 0xFFFFFF);
  EXPECT_FALSE(commands[0]->is3D());
  // Up to this call the commands are only queued and no viewport call has been made.
  renderer.executeCustomCommands();
  const tovix2d::Rect saved = view->getViewPortRect();
  const std::vector<ViewportCall> expected{
      {10, 20, 640, 360},
      {static_cast<int>(saved.origin.x), static_cast<int>(saved.origin.y), static_cast<int>(saved.size.width),
       static_cast<int>(saved.size.height)}};
  EXPECT_EQ(tovix2d::GL::viewportCalls(), expected);
}

TEST_F(ViewportNodeTest, ThreeDModeBracketsOpaqueToTransparentAndTwoDModeComesBack) {
  Tovix2dEx::ViewportNode* node = Tovix2dEx::ViewportNode::create();
  node->setGlobalZOrder(5.0f);
  tovix2d::Renderer renderer;

  node->set3D(true);
  auto commands = visitAlone(*node, renderer);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_TRUE(commands[0]->is3D());
  // Opaque 3D commands are drawn before transparent ones, so an opaque opening and a transparent
  // closing command enclose both groups.
  EXPECT_FALSE(commands[0]->isTransparent());
  EXPECT_TRUE(commands[1]->is3D());
  EXPECT_TRUE(commands[1]->isTransparent());

  // The same node is switched back, so flags left over from 3D mode would show up here.
  node->set3D(false);
  commands = visitAlone(*node, renderer);
  for (const tovix2d::CustomCommand* c : commands) {
    EXPECT_FALSE(c->is3D());
    EXPECT_TRUE(c->isTransparent());
    EXPECT_FLOAT_EQ(c->getGlobalOrder(), 5.0f);
  }
  EXPECT_EQ(commands[0]->getOrderingValue(), -1);
  EXPECT_EQ(commands[1]->getOrderingValue(), 0xFFFFFF);
}

}  // namespace
