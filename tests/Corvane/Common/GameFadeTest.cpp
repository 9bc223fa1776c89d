/*
 * Runs screen fades frame by frame and checks their colours, the render layers their nodes join,
 * and the states the fade manager saves. A colour is 32 bits with alpha in the lowest byte, and
 * each channel moves in a straight line from start to end, rounded down. Starting a fade attaches
 * its node to a layer of the shared scene render tree, so the fixture builds the view and that
 * tree first. The manager steps its three fades together and gives saved rectangles and states
 * back last first.
 */
#include "Corvane/Common/GameFade.h"

#include <gtest/gtest.h>

#include <vector>

#include "App/StaticInstance.h"
#include "Corvane/System/FadeManager.h"
#include "Corvane/System/SceneRenderTree.h"
#include "tovix2d/tovix2d.h"

namespace {

using Corvane::Common::GameFade;

// The cast keeps the lowest eight bits, so 0x000000BF gives 191.
uint8_t alphaOf(uint32_t c) { return static_cast<uint8_t>(c); }

class GameFadeTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The size matters: the manager test expects an untouched fade to cover exactly 750 by 1334.
    tovix2d::Director::getInstance()->setOpenGLView(
        tovix2d::GLView::createWithRect("test", tovix2d::Rect(0, 0, 750, 1334)));
    StaticInstance::mSceneRenderTree = Corvane::System::SceneRenderTree::create();
    StaticInstance::mSceneRenderTree->reInitialize(true);
  }
  void TearDown() override {
    // The tree holds nodes, so it is let go before the Director is destroyed.
    StaticInstance::mSceneRenderTree = nullptr;
    tovix2d::Director::destroyInstance();
  }
  // The alphas after each single-frame step until the fade ends (at most 50 steps).
  static std::vector<int> steps(GameFade& fade) {
    std::vector<int> out;
    // The limit keeps a fade that does not end from hanging the test; a fade already at its end
    // gives an empty list.
    for (int i = 0; i < 50 && !fade.isEnd(); ++i) {
      fade.update(1);
      out.push_back(alphaOf(fade.getColor()));
    }
    return out;
  }
};

TEST_F(GameFadeTest, FourFrameFadeInStepsByQuarters) {
  auto fade = GameFade::create(GameFade::eScreen_Main);
  EXPECT_TRUE(fade->isEnd());
  EXPECT_TRUE(fade->isClear());
  fade->start(0x00000000u, 0x000000FFu, 4, false);
  EXPECT_FALSE(fade->isEnd());
  // 255 x 1/4 is 63.75 and is cut to 63; the next steps are 127.5, 191.25 and 255.
  EXPECT_EQ(steps(*fade), (std::vector<int>{63, 127, 191, 255}));
  EXPECT_TRUE(fade->isEnd());
  EXPECT_FALSE(fade->isClear());
  // An update after the end must not run past the end colour.
  fade->update(1);
  EXPECT_EQ(alphaOf(fade->getColor()), 255);
}

TEST_F(GameFadeTest, ReturnFlagRunsBackToTheStartColour) {
  auto fade = GameFade::create(GameFade::eScreen_Sub);
  // The two frames count for each direction, so the whole run takes four steps: up to 255, then
  // back to 0.
  fade->startWithReturn(0x00000000u, 0x000000FFu, 2);
  EXPECT_EQ(steps(*fade), (std::vector<int>{127, 255, 127, 0}));
  EXPECT_TRUE(fade->isClear());
}

TEST_F(GameFadeTest, ZeroFramesCountAsOne) {
  auto fade = GameFade::create(GameFade::eScreen_Main);
  fade->start(0xFF0000FFu, 0x00FF0000u, 0, false);
  // One entry in the list means the fade reached its end colour in a single step, with no division
  // by zero frames.
  EXPECT_EQ(steps(*fade), (std::vector<int>{0}));
  EXPECT_EQ(fade->getColor(), 0x00FF0000u);
}

TEST_F(GameFadeTest, ColourChannelsMixIndependently) {
  auto fade = GameFade::create(GameFade::eScreen_Main);
  fade->start(0x10203040u, 0x90A0B0C0u, 4, true);
  fade->update(1);
  // (3 x start + 1 x end) / 4 per channel, truncated.
  EXPECT_EQ(fade->getColor(), 0x30405060u);
  // Starts from 0x30405060, the colour just reached. Half way through two frames alpha falls from
  // 0x60 to 0x30, while the other channels have equal ends and stay put.
  fade->startFromCurrent(0x30405000u, 2);
  fade->update(1);
  EXPECT_EQ(fade->getColor(), 0x30405030u);
}

TEST_F(GameFadeTest, NodesGoToTheirLayers) {
  using Corvane::System::SceneRenderTree;
  auto main = GameFade::create(GameFade::eScreen_Main);
  auto fade3d = GameFade::create(GameFade::eScreen_Main3D);
  main->start(0, 0xFF, 10, false);
  fade3d->start(0, 0xFF, 10, false);
  tovix2d::Node* front = StaticInstance::mSceneRenderTree->getLayer(SceneRenderTree::eLAYER_FRONT_2D);
  tovix2d::Node* layer2d = StaticInstance::mSceneRenderTree->getLayer(SceneRenderTree::eLAYER_2D);
  EXPECT_EQ(front->getChildrenCount(), 1u);
  ASSERT_EQ(layer2d->getChildrenCount(), 2u);  // the HUD layer and the 3D fade
  bool found = false;
  // Looks through both children, as the test does not depend on their order; -998 is the draw
  // order of the 3D fade's node.
  for (tovix2d::Node* c : layer2d->getChildren()) found |= c->getLocalZOrder() == -998;
  EXPECT_TRUE(found);
  // A second start reuses the node already in the layer, so the count stays at one.
  main->start(0, 0xFF, 10, false);
  EXPECT_EQ(front->getChildrenCount(), 1u);
  // Destroying the fade also takes its node out of the layer.
  main.reset();
  EXPECT_EQ(front->getChildrenCount(), 0u);
}

TEST_F(GameFadeTest, ColourKindTurnsTheFadeBlackOrWhite) {
  auto fade = GameFade::create(GameFade::eScreen_Main);
  fade->setColor(0x12345678u);
  fade->setColorKind(1);
  // The colour kind replaces the three colour channels and leaves the alpha, 0x78, as it was.
  EXPECT_EQ(fade->getColor(), 0xFFFFFF78u);
  fade->setColorKind(2);
  EXPECT_EQ(fade->getColor(), 0x00000078u);
}

TEST_F(GameFadeTest, ManagerStepsAllThreeAndRestoresSavedRectangles) {
  auto manager = Corvane::System::FadeManager::create();
  ASSERT_NE(manager, nullptr);
  manager->getFadeMain()->start(0, 0xFF, 4, false);
  manager->getFadeSub()->start(0, 0xFF, 4, false);
  manager->getFadeMain3D()->start(0, 0xFF, 4, false);
  manager->update(1);
  EXPECT_EQ(alphaOf(manager->getFadeMain()->getColor()), 63);
  EXPECT_EQ(alphaOf(manager->getFadeSub()->getColor()), 63);
  EXPECT_EQ(alphaOf(manager->getFadeMain3D()->getColor()), 63);

  const GameFade::DrawInfo full = manager->getFadeMain()->getRect();
  EXPECT_FLOAT_EQ(full.width, 750);
  EXPECT_FLOAT_EQ(full.height, 1334);
  manager->pushRect();
  manager->getFadeMain()->setRect(10, 20, 30, 40);
  manager->popRect();
  EXPECT_FLOAT_EQ(manager->getFadeMain()->getRect().x, 0);
  EXPECT_FLOAT_EQ(manager->getFadeMain()->getRect().width, 750);
  manager->getFadeMain()->setRect(10, 20, 30, 40);
  // The single saved rectangle was used by the first pop, so this one finds nothing and the width
  // stays 30.
  manager->popRect();
  EXPECT_FLOAT_EQ(manager->getFadeMain()->getRect().width, 30);
  // Saved rectangles come back last first.
  manager->pushRect();
  manager->getFadeMain()->setRect(1, 2, 3, 4);
  manager->pushRect();
  manager->getFadeMain()->setRect(5, 6, 7, 8);
  manager->popRect();
  EXPECT_FLOAT_EQ(manager->getFadeMain()->getRect().width, 3);
  manager->popRect();
  EXPECT_FLOAT_EQ(manager->getFadeMain()->getRect().width, 30);
}

TEST_F(GameFadeTest, ManagerRestoresSavedDrawStatesLastFirst) {
  auto manager = Corvane::System::FadeManager::create();
  ASSERT_NE(manager, nullptr);
  GameFade* main = manager->getFadeMain();
  main->start(0x000000FFu, 0x00000000u, 4, false);
  main->setRect(1, 2, 3, 4);
  manager->update(1);
  // Saved after one of four frames, when alpha is 255 x 3/4, cut to 191 or 0xBF. That is the
  // colour the second restore must bring back.
  manager->saveFadeStates();
  main->start(0xFFFFFF00u, 0xFFFFFFFFu, 10, false);
  main->setRect(5, 6, 7, 8);
  manager->saveFadeStates();
  // Changes the current colour after the second save, so the restore has something to undo.
  main->setColor(0x11111111u);
  manager->restoreFadeStates();
  EXPECT_EQ(main->getColor(), 0xFFFFFF00u);
  EXPECT_FLOAT_EQ(main->getRect().x, 5);
  manager->restoreFadeStates();
  EXPECT_EQ(main->getColor(), 0x000000BFu);
  EXPECT_FLOAT_EQ(main->getRect().width, 3);
  // The counters come back too: three frames more end the first fade.
  EXPECT_FALSE(main->isEnd());
  // One frame had run before the save, so three more complete the four.
  manager->update(3);
  EXPECT_TRUE(main->isEnd());
  EXPECT_EQ(main->getColor(), 0x00000000u);
  // Nothing saved: the fades stay as they are.
  main->setColor(0x22222222u);
  manager->restoreFadeStates();
  EXPECT_EQ(main->getColor(), 0x22222222u);
}

}  // namespace
