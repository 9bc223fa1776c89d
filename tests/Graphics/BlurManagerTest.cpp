/*
 * Checks when BlurManager keeps its RenderTextureHistory and when it builds a new one, and how the
 * history's sprites are scaled and placed. The fixture starts a running screen, then hands the
 * tests an engine camera and a manager of their own. The tests drive the manager with explicit
 * rectangles through initializeImpl, or with the screen's own through Initialize and
 * resetRenderTextureForTitle, and read the result back through GetRenderTextureHistory, which
 * gives null after Finalize.
 */
#include "Graphics/BlurManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "Corvane/System/RunningScreenFixture.h"
#include "Corvane/System/Viewport.h"
#include "Mobile/Animation/Camera.h"
#include "tovix2d/renderer/FrameBuffer.h"

namespace {

using Corvane::System::SceneRenderTree;
using tovix2d::Rect;

class BlurManagerTest : public RunningScreenTest {
protected:
  void SetUp() override {
    RunningScreenTest::SetUp();
    camera = std::make_unique<Vop::Mobile::CameraStereo>();
  }
  void TearDown() override {
    // The history refers to the engine camera, so the manager goes before the camera, and both go
    // before the screen that holds the nodes.
    blur.reset();
    camera.reset();
    RunningScreenTest::TearDown();
  }
  Vop::Mobile::Base::CameraBase& base() { return *camera->GetCamera(); }
  tovix2d::Node* layer2D() const { return StaticInstance::mSceneRenderTree->getLayer(SceneRenderTree::eLAYER_2D); }

  std::unique_ptr<Vop::Mobile::CameraStereo> camera;
  std::unique_ptr<BlurManager> blur = std::make_unique<BlurManager>();
};

TEST_F(BlurManagerTest, TheSameCameraAndViewportKeepTheHistory) {
  blur->initializeImpl(base(), Rect(0, 0, 1280, 720), Rect(0, 0, 1280, 720));
  Tovix2dEx::RenderTextureHistory* first = blur->GetRenderTextureHistory();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getParent(), scene);
  EXPECT_EQ(first->width(), 1280);
  EXPECT_EQ(&first->camera(), base().GetEngineCamera());
  // Only the visible rectangle differs from the first call, so the history stays and its sprite is
  // fitted anew: 640 / 1280 = 0.5, at the rectangle's origin (10, 20).
  blur->initializeImpl(base(), Rect(0, 0, 1280, 720), Rect(10, 20, 640, 360));
  EXPECT_EQ(blur->GetRenderTextureHistory(), first);
  EXPECT_FLOAT_EQ(first->sprite(0)->getScaleX(), 0.5f);
  EXPECT_FLOAT_EQ(first->sprite(0)->getPositionX(), 10.0f);
  EXPECT_FLOAT_EQ(first->sprite(0)->getPositionY(), 20.0f);

  Vop::Mobile::CameraStereo other;
  blur->initializeImpl(*other.GetCamera(), Rect(0, 0, 1280, 720), Rect(0, 0, 1280, 720));
  EXPECT_NE(blur->GetRenderTextureHistory(), first) << "another engine camera builds a new history";
  blur->Finalize();
}

TEST_F(BlurManagerTest, AFractionalWidthIsTruncatedAndRebuildsEveryTime) {
  // The texture is 1280 wide while the rectangle says 1280.6, so a second call with the same
  // rectangle finds no match and builds again.
  blur->initializeImpl(base(), Rect(0, 0, 1280.6f, 720), Rect(0, 0, 1280.6f, 720));
  Tovix2dEx::RenderTextureHistory* first = blur->GetRenderTextureHistory();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width(), 1280);
  blur->initializeImpl(base(), Rect(0, 0, 1280.6f, 720), Rect(0, 0, 1280.6f, 720));
  ASSERT_NE(blur->GetRenderTextureHistory(), nullptr);
  EXPECT_NE(blur->GetRenderTextureHistory(), first);
  // The height likewise.
  blur->initializeImpl(base(), Rect(0, 0, 1280, 720.5f), Rect(0, 0, 1280, 720.5f));
  // The reference keeps the old history alive, so the new one cannot be given the same address and
  // the comparison below means something.
  const tovix2d::RefPtr<Tovix2dEx::RenderTextureHistory> tall(blur->GetRenderTextureHistory());
  EXPECT_EQ(tall->height(), 720);
  blur->initializeImpl(base(), Rect(0, 0, 1280, 720.5f), Rect(0, 0, 1280, 720.5f));
  EXPECT_NE(blur->GetRenderTextureHistory(), tall.get());
}

TEST_F(BlurManagerTest, TheSpriteSitsInThe2DLayerScaledToTheVisibleRect) {
  // The sprite stretches the texture over the visible rectangle: 1280 / 640 = 2 across, 360 / 360
  // = 1 down. With the anchor at (0, 0) it grows from its corner.
  blur->initializeImpl(base(), Rect(0, 0, 640, 360), Rect(0, 0, 1280, 360));
  tovix2d::Sprite* sprite = blur->GetRenderTextureHistory()->sprite(0);
  EXPECT_EQ(sprite->getParent(), layer2D());
  EXPECT_EQ(sprite->getLocalZOrder(), -1000);
  EXPECT_FLOAT_EQ(sprite->getAnchorPoint().x, 0.0f);
  EXPECT_FLOAT_EQ(sprite->getAnchorPoint().y, 0.0f);
  EXPECT_FLOAT_EQ(sprite->getScaleX(), 2.0f);
  EXPECT_FLOAT_EQ(sprite->getScaleY(), 1.0f);
}

TEST_F(BlurManagerTest, EnableLaysThePreviousFrameOverUntilFinalize) {
  EXPECT_FALSE(blur->IsEnable()) << "no history yet";
  blur->SetEnable(true);
  blur->Initialize(base());
  Tovix2dEx::RenderTextureHistory* history = blur->GetRenderTextureHistory();
  ASSERT_NE(history, nullptr);
  const Rect viewport = Corvane::System::Viewport::get3DViewport();
  EXPECT_EQ(history->width(), static_cast<int>(viewport.size.width));
  blur->SetEnable(true);
  EXPECT_TRUE(blur->IsEnable());
  // 90 % of 255 is 229.5, which comes out as 230.
  EXPECT_EQ(history->sprite(1)->getOpacity(), 230) << "90 %";
  EXPECT_TRUE(history->sprite(1)->getCameraMask() & 8);
  blur->Finalize();
  EXPECT_EQ(blur->GetRenderTextureHistory(), nullptr);
  EXPECT_FALSE(blur->IsEnable());
}

TEST_F(BlurManagerTest, TheTitleUsesTheWholeScreen) {
  blur->resetRenderTextureForTitle(base());
  const Rect viewport = Corvane::System::Viewport::getScreenViewport();
  const Rect visible = Corvane::System::Viewport::getVisibleScreenRect();
  ASSERT_NE(blur->GetRenderTextureHistory(), nullptr);
  EXPECT_EQ(blur->GetRenderTextureHistory()->height(), static_cast<int>(viewport.size.height));
  EXPECT_FLOAT_EQ(blur->GetRenderTextureHistory()->sprite(0)->getScaleX(), visible.size.width / viewport.size.width);
}

}  // namespace
