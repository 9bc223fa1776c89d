/*
 * Checks off-screen frame buffers and the cameras that draw into them. A creation parameter
 * describes the buffer's size, optional colour format, depth target and clear colour; a camera
 * parameter adds the projection and carries a buffer parameter inside it. The factories throw when
 * init() fails, and texture() throws when there is no colour target. A camera keeps its parameter,
 * so a later init() or a new buffer works from the stored values.
 */
#include "Tovix2dEx/FrameBuffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "EngineFixture.h"
#include "Tovix2dEx/CameraWithFrameBuffer.h"
#include "Tovix2dEx/Utility.h"

namespace {

using Tovix2dEx::CameraWithFrameBuffer;
using Tovix2dEx::FrameBuffer;
using Tovix2dEx::Projection;
using tovix2d::Color4F;
using tovix2d::Texture2D;
using tovix2d::Vec3;

class FrameBufferTest : public Tovix2dEx::test::EngineTest {};

// Returns an empty string when fn does not throw, which makes the searches for message text fail.
// Exceptions other than runtime_error pass through to the test runner.
std::string messageOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return {};
}

TEST_F(FrameBufferTest, ColourTargetDepthAndClearColourFollowTheParameters) {
  const FrameBuffer::CreationParameter param(0, 256, 128, Texture2D::PixelFormat::RGB888, true,
                                             Color4F(0.25f, 0.5f, 0.75f, 1.0f));
  FrameBuffer& fb = Tovix2dEx::createNodeRef<FrameBuffer>(param);
  EXPECT_EQ(fb.getWidth(), 256);
  EXPECT_EQ(fb.getHeight(), 128);
  ASSERT_NE(fb.getRenderTarget(), nullptr);
  ASSERT_NE(fb.getDepthStencilTarget(), nullptr);
  EXPECT_EQ(fb.texture().getPixelFormat(), Texture2D::PixelFormat::RGB888);
  const Texture2D::TexParams linearClamp{0x2601, 0x2601, 0x812F, 0x812F};
  EXPECT_TRUE(fb.texture().getTexParameters() == linearClamp);
  EXPECT_FLOAT_EQ(fb.getClearColor().r, 0.25f);
  EXPECT_FLOAT_EQ(fb.getClearColor().b, 0.75f);
  tovix2d::Sprite* sprite = fb.createSprite();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->getTexture(), &fb.texture());
}

TEST_F(FrameBufferTest, WithoutColourTargetTextureRaisesNamingTheSource) {
  // nullopt as the format asks for a buffer with depth only.
  const FrameBuffer::CreationParameter param(0, 64, 64, std::nullopt, true, Color4F(0, 0, 0, 1));
  FrameBuffer& fb = Tovix2dEx::createNodeRef<FrameBuffer>(param);
  EXPECT_EQ(fb.getRenderTarget(), nullptr);
  EXPECT_NE(fb.getDepthStencilTarget(), nullptr);
  const std::string message = messageOf([&] { fb.texture(); });
  EXPECT_NE(message.find("Classes/Lib/Tovix2dEx/FrameBuffer"), std::string::npos) << message;
  EXPECT_NE(message.find("texture"), std::string::npos) << message;
  // A sprite needs the colour texture, so it fails in the same way instead of returning null.
  EXPECT_THROW(fb.createSprite(), std::runtime_error);
}

// One zero side is enough: the height here is a valid 64. The message quotes the failed condition.
TEST_F(FrameBufferTest, ZeroSizeFailsTheFactory) {
  const FrameBuffer::CreationParameter param(0, 0, 64, Texture2D::PixelFormat::RGBA8888, false, Color4F(0, 0, 0, 1));
  const std::string message = messageOf([&] { Tovix2dEx::createNode<FrameBuffer>(param); });
  EXPECT_NE(message.find("!p->init()"), std::string::npos) << message;
}

TEST_F(FrameBufferTest, RewriteForDepthTextureKeepsIdAndSize) {
  FrameBuffer::CreationParameter param(0, 1024, 512, Texture2D::PixelFormat::RGB888, false, Color4F(0, 0, 0, 1));
  // The parameter is changed in place and returned by reference, so the call can be chained. The
  // starting values, RGB888 without depth and a black clear colour, all differ from the expected
  // ones, so each change is visible.
  FrameBuffer::CreationParameter& same = param.rewriteForDepthTexture();
  EXPECT_EQ(&same, &param);
  EXPECT_EQ(param.fid, 0);
  EXPECT_EQ(param.width, 1024);
  EXPECT_EQ(param.height, 512);
  ASSERT_TRUE(param.pixel_format.has_value());
  EXPECT_EQ(*param.pixel_format, Texture2D::PixelFormat::RGBA8888);
  EXPECT_TRUE(param.depth_stencil);
  EXPECT_FLOAT_EQ(param.clear_color.r, 1.0f);
  EXPECT_FLOAT_EQ(param.clear_color.g, 1.0f);
  EXPECT_FLOAT_EQ(param.clear_color.b, 1.0f);
  EXPECT_FLOAT_EQ(param.clear_color.a, 1.0f);
}

// The same two numbers, 60 and 1.5, are passed in each case and the projection decides their
// meaning. 0 stores them as field of view and aspect, 1 as orthographic width and height, and an
// unknown 7 stores neither. The unused fields must be zero.
TEST_F(FrameBufferTest, ProjectionChoosesWhichPairIsKept) {
  const FrameBuffer::CreationParameter fb(0, 8, 8, Texture2D::PixelFormat::RGBA8888, false, Color4F(0, 0, 0, 1));
  struct Case {
    int projection;
    float fov, aspect, width, height;
  };
  const Case cases[] = {
      {0, 60.0f, 1.5f, 0.0f, 0.0f},
      {1, 0.0f, 0.0f, 60.0f, 1.5f},
      {7, 0.0f, 0.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    const CameraWithFrameBuffer::CreationParameter p(static_cast<Projection>(c.projection), 4, 60.0f, 1.5f, 1.0f,
                                                     100.0f, 3, fb);
    EXPECT_FLOAT_EQ(p.field_of_view, c.fov) << c.projection;
    EXPECT_FLOAT_EQ(p.aspect_ratio, c.aspect) << c.projection;
    EXPECT_FLOAT_EQ(p.ortho_width, c.width) << c.projection;
    EXPECT_FLOAT_EQ(p.ortho_height, c.height) << c.projection;
  }
}

TEST_F(FrameBufferTest, OrthographicCameraIsCentredOnItsAxis) {
  const FrameBuffer::CreationParameter fb(0, 2048, 2048, Texture2D::PixelFormat::RGBA8888, true, Color4F(0, 0, 0, 1));
  CameraWithFrameBuffer& camera = Tovix2dEx::createNodeRef<CameraWithFrameBuffer>(
      Projection::Orthographic, static_cast<unsigned short>(1 << 3), 2048.0f, 2048.0f, 1.0f, 1000.0f, -5, fb);
  EXPECT_EQ(camera.getCameraFlagBits(), 1 << 3);
  EXPECT_EQ(camera.getDepth(), -5);
  EXPECT_EQ(camera.getFrameBufferObject(), &camera.frameBuffer());
  const tovix2d::Mat4 vp = camera.getViewProjectionMatrix();
  // A width of 2048 reaches 1024 to either side, so x = -1024 lands on -1 and x = 1024 on 1. A
  // volume starting at 0 instead would put -1024 at -2. The z of -10 lies between the near and far
  // planes of a camera looking down the negative z axis.
  EXPECT_NEAR(vp.transformPoint(Vec3(-1024.0f, 0.0f, -10.0f)).x, -1.0f, 1e-5f);
  EXPECT_NEAR(vp.transformPoint(Vec3(1024.0f, 0.0f, -10.0f)).x, 1.0f, 1e-5f);
  EXPECT_NEAR(vp.transformPoint(Vec3(0.0f, 1024.0f, -10.0f)).y, 1.0f, 1e-5f);
}

TEST_F(FrameBufferTest, RecreateSwapsTheBufferAndLaterCallsKeepTheStoredProjection) {
  const FrameBuffer::CreationParameter small(0, 512, 512, std::nullopt, true, Color4F(0, 0, 0, 1));
  CameraWithFrameBuffer& camera = Tovix2dEx::createNodeRef<CameraWithFrameBuffer>(
      Projection::Perspective, static_cast<unsigned short>(2), 45.0f, 2.0f, 1.0f, 500.0f, 0, small);
  EXPECT_EQ(camera.getType(), tovix2d::Camera::Type::PERSPECTIVE);
  EXPECT_THROW(camera.texture(), std::runtime_error);

  // Changes the live projection only. The stored parameter still says perspective, which the
  // checks below and the second init() rely on.
  camera.orthographic(100.0f, 100.0f, 1.0f, 10.0f);
  FrameBuffer::CreationParameter big = small;
  big.width = big.height = 1024;
  // The small buffer had no colour target; the rewrite gives the new one RGBA8888, so texture()
  // stops throwing.
  big.rewriteForDepthTexture();
  camera.recreateFrameBuffer(big);
  EXPECT_EQ(camera.frameBuffer().getWidth(), 1024);
  // The camera must be pointed at the new buffer, or it would go on rendering into the replaced
  // one.
  EXPECT_EQ(camera.getFrameBufferObject(), &camera.frameBuffer());
  EXPECT_EQ(camera.texture().getPixelFormat(), Texture2D::PixelFormat::RGBA8888);
  EXPECT_FLOAT_EQ(camera.param().field_of_view, 45.0f);
  EXPECT_FLOAT_EQ(camera.param().ortho_width, 0.0f);
  EXPECT_EQ(camera.getCameraFlagBits(), 2);

  // Running init() again returns to the stored 45 degree perspective and keeps the 1024 wide
  // buffer, so the parameter was updated by the swap.
  ASSERT_TRUE(camera.init());
  EXPECT_EQ(camera.getType(), tovix2d::Camera::Type::PERSPECTIVE);
  EXPECT_FLOAT_EQ(camera.getFOV(), 45.0f);
  EXPECT_EQ(camera.frameBuffer().getWidth(), 1024);
}

}  // namespace
