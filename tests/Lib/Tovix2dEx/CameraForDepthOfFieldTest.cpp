/*
 * Checks a camera that covers the whole depth range alone until it is asked for a second, far
 * camera, which draws into its own frame buffer. make() puts the near camera under the scene;
 * createFarCamera() then adds the far camera as its child, together with a sprite for the far
 * image that is left without a parent. From then on both cameras depend on one split distance and
 * one scale, and the enabled state decides whether a new split or a movement reaches the far
 * camera.
 */
#include "Tovix2dEx/CameraForDepthOfField.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "EngineFixture.h"
#include "tovix2d/renderer/FrameBuffer.h"

namespace {

using Tovix2dEx::CameraForDepthOfField;

class CameraForDepthOfFieldTest : public Tovix2dEx::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Expected sizes start from this frame unless a test sets its own: at the default scale of one
    // half, 1280 by 720 gives a far image of 640 by 360.
    view->setFrameSize(1280, 720);
  }
  CameraForDepthOfField* make(float split = 100.0f, tovix2d::Vec2 scale = tovix2d::Vec2(0.5f, 0.5f)) {
    CameraForDepthOfField* c = CameraForDepthOfField::create(2, 4, 60.0f, 16.0f / 9.0f, 1.0f, 1000.0f, split, scale);
    scene->addChild(c);
    return c;
  }
};

TEST_F(CameraForDepthOfFieldTest, TheNearCameraIsMadeWithoutAFarOne) {
  CameraForDepthOfField* c = make();
  EXPECT_EQ(c->getName(), "CameraForDepthOfField Near Camera");
  EXPECT_EQ(c->getCameraFlagBits(), 2);
  EXPECT_EQ(c->farCamera(), nullptr);
  try {
    // Before creation farCamera() can answer null, but farSprite() returns a reference and so has
    // to throw.
    c->farSprite();
    FAIL() << "no far sprite yet";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("m_far_sprite.get()"), std::string::npos) << e.what();
  }
  EXPECT_FLOAT_EQ(c->getFarPlane(), 1000.0f) << "the far range is off: one camera covers all";
}

TEST_F(CameraForDepthOfFieldTest, TheRangesSplitWithAnOverlapOfFive) {
  CameraForDepthOfField* c = make(100.0f);
  c->createFarCamera(true);
  Tovix2dEx::CameraWithFrameBuffer* far = c->farCamera();
  ASSERT_NE(far, nullptr);
  EXPECT_EQ(far->getParent(), c);
  EXPECT_EQ(far->getName(), "CameraForDepthOfField Far Camera");
  EXPECT_EQ(far->getCameraFlagBits(), 4);
  EXPECT_FLOAT_EQ(c->getNearPlane(), 1.0f);
  EXPECT_FLOAT_EQ(c->getFarPlane(), 100.0f);
  EXPECT_FLOAT_EQ(far->getNearPlane(), 95.0f);
  EXPECT_FLOAT_EQ(far->getFarPlane(), 1000.0f);

  c->setFarCameraEnabled(false);
  EXPECT_FLOAT_EQ(c->getFarPlane(), 1000.0f);
  // With the far camera off, the new split does not reach its projection. Enabling applies it to
  // both: 200 ends the near range and 200 - 5 = 195 starts the far one.
  c->setSplitDistance(200.0f);
  EXPECT_FLOAT_EQ(far->getNearPlane(), 95.0f) << "a disabled far camera keeps its last projection";
  c->setFarCameraEnabled(true);
  EXPECT_FLOAT_EQ(c->getFarPlane(), 200.0f);
  EXPECT_FLOAT_EQ(far->getNearPlane(), 195.0f);
}

TEST_F(CameraForDepthOfFieldTest, TheFarBufferIsAPowerOfTwoSeenThroughTheScale) {
  CameraForDepthOfField* c = make();
  c->setDepth(3);
  c->createFarCamera(true);
  Tovix2dEx::CameraWithFrameBuffer* far = c->farCamera();
  ASSERT_NE(far, nullptr);
  EXPECT_EQ(far->getDepth(), 3);
  // The buffer is sized from the unscaled 1280 by 720, each side raised to a power of two. The
  // viewport is the share in use: 640 / 2048 = 0.3125 and 360 / 1024 = 0.3515625.
  EXPECT_EQ(far->frameBuffer().getWidth(), 2048);
  EXPECT_EQ(far->frameBuffer().getHeight(), 1024);
  EXPECT_FLOAT_EQ(far->getViewport().x, 0.0f);
  EXPECT_FLOAT_EQ(far->getViewport().y, 0.0f);
  EXPECT_FLOAT_EQ(far->getViewport().z, 0.3125f);
  EXPECT_FLOAT_EQ(far->getViewport().w, 0.3515625f);
  tovix2d::Sprite& sprite = c->farSprite();
  EXPECT_FLOAT_EQ(sprite.getTextureRect().size.width, 640.0f);
  EXPECT_FLOAT_EQ(sprite.getTextureRect().size.height, 360.0f);
  // The sprite undoes the reduction: 1 / 0.5 = 2 stretches 640 by 360 back over the full frame.
  EXPECT_FLOAT_EQ(sprite.getScaleX(), 2.0f);
  EXPECT_FLOAT_EQ(sprite.getScaleY(), 2.0f);
  EXPECT_TRUE(sprite.isFlippedY());
  EXPECT_EQ(sprite.getParent(), nullptr) << "the caller places the sprite";

  c->setFarScale(tovix2d::Vec2(0.25f, 0.25f));
  EXPECT_FLOAT_EQ(far->getViewport().z, 0.15625f);
  EXPECT_FLOAT_EQ(sprite.getScaleX(), 4.0f);

  // Holding the old camera keeps its address from being reused, so the comparison below is
  // meaningful, and lets its parent be read after it was replaced.
  const tovix2d::RefPtr<Tovix2dEx::CameraWithFrameBuffer> old(far);
  c->createFarCamera(true);
  EXPECT_NE(c->farCamera(), far) << "a second call replaces the pair";
  EXPECT_EQ(old->getParent(), nullptr);
  EXPECT_EQ(c->getChildrenCount(), 1u);
}

TEST_F(CameraForDepthOfFieldTest, AFarScaleWithoutAFarCameraIsKeptForLater) {
  CameraForDepthOfField* c = make();
  c->setFarScale(tovix2d::Vec2(0.25f, 0.5f));
  EXPECT_FLOAT_EQ(c->farScale().x, 0.25f);
  EXPECT_FLOAT_EQ(c->getFarPlane(), 1000.0f);
  c->createFarCamera(false);
  EXPECT_FLOAT_EQ(c->farCamera()->getViewport().z, 0.25f * 1280.0f / 2048.0f);
  EXPECT_FLOAT_EQ(c->farCamera()->getViewport().w, 0.5f * 720.0f / 1024.0f);
  // Each axis is magnified by its own scale.
  EXPECT_FLOAT_EQ(c->farSprite().getScaleX(), 4.0f);
  EXPECT_FLOAT_EQ(c->farSprite().getScaleY(), 2.0f);
}

TEST_F(CameraForDepthOfFieldTest, AFractionalViewportRoundsUpBeforeThePowerOfTwo) {
  // 1024.5 becomes 1025 and then 2048; 512.25 becomes 513 and then 1024. Cutting the fraction
  // first would stop at 1024 by 512, too small for the viewport.
  view->setFrameSize(1024.5f, 512.25f);
  CameraForDepthOfField* c = make();
  c->createFarCamera(true);
  EXPECT_EQ(c->farCamera()->frameBuffer().getWidth(), 2048);
  EXPECT_EQ(c->farCamera()->frameBuffer().getHeight(), 1024);
}

TEST_F(CameraForDepthOfFieldTest, TheFarCameraFollowsOnlyWhileEnabled) {
  CameraForDepthOfField* c = make();
  c->createFarCamera(false);
  c->setPosition3D(tovix2d::Vec3(1, 2, 3));
  frame();
  EXPECT_FLOAT_EQ(c->farCamera()->getPosition3D().x, 0.0f);
  c->setFarCameraEnabled(true);
  frame();
  EXPECT_FLOAT_EQ(c->farCamera()->getPosition3D().x, 1.0f);
  EXPECT_FLOAT_EQ(c->farCamera()->getPosition3D().z, 3.0f);

  // The far camera follows where the near one ended the frame, after ordinary updates moved it.
  struct Mover : tovix2d::Node {
    tovix2d::Node* camera = nullptr;
    void update(float /*dt*/) override { camera->setPosition3D(tovix2d::Vec3(5, 0, 0)); }
  };
  auto* mover = tovix2d::createAutoreleased<Mover>();
  mover->camera = c;
  scene->addChild(mover);
  mover->scheduleUpdate();
  // Had the position been copied before the updates ran, the far camera would still be at x = 1
  // after this frame.
  frame();
  EXPECT_FLOAT_EQ(c->farCamera()->getPosition3D().x, 5.0f);
}

}  // namespace
