/*
 * Checks a ring of render textures that keeps the last few frames of a camera. Each update moves
 * the ring on by one, points the camera at the buffer now current and gives the sprites the
 * textures of their age, where 0 is the current frame and 1 the one before. The optional blur
 * draws the previous frame's sprite into the current buffer through a second camera, which has to
 * follow the ring too.
 */
#include "Tovix2dEx/RenderTextureHistory.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "EngineFixture.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/renderer/FrameBuffer.h"

namespace {

using Tovix2dEx::RenderTextureHistory;
using tovix2d::Color4F;
using tovix2d::Texture2D;

class RenderTextureHistoryTest : public Tovix2dEx::test::EngineTest {
protected:
  // Each call replaces m_camera, so it belongs to the history made last. Checks on the camera must
  // come before the next make().
  RenderTextureHistory* make(int count, float aspect = 16.0f / 9.0f) {
    m_camera = tovix2d::Camera::createPerspective(60.0f, aspect, 1.0f, 1000.0f);
    return RenderTextureHistory::create(1280, 720, *m_camera, count, Texture2D::PixelFormat::RGB888,
                                        Color4F(0, 0, 0, 1));
  }
  tovix2d::Camera* m_camera = nullptr;
};

TEST_F(RenderTextureHistoryTest, BuffersAreRoundedUpAndViewportsCoverTheView) {
  RenderTextureHistory* h = make(2);
  EXPECT_EQ(h->width(), 1280);
  EXPECT_EQ(h->height(), 720);
  const tovix2d::FrameBuffer* fb = m_camera->getFrameBufferObject();
  ASSERT_NE(fb, nullptr);
  EXPECT_EQ(fb->getWidth(), 2048);
  EXPECT_EQ(fb->getHeight(), 1024);
  // The buffer sides are the next powers of two, 1280 to 2048 and 720 to 1024, so the viewport is
  // a fraction of them. At 16:9 the width grows by 5 to 1285 and the height by 5 * 16 / 9, about
  // 8.9.
  EXPECT_FLOAT_EQ(m_camera->getViewport().z, 1285.0f / 2048.0f);
  EXPECT_FLOAT_EQ(m_camera->getViewport().w, (720.0f + 5.0f * 16.0f / 9.0f) / 1024.0f);
  EXPECT_FALSE(fb->isNeverClear()) << "only the current buffer is cleared";
  EXPECT_EQ(h->sprite(0)->getTexture(), h->texture(0));
  // Sprites are not looked up round the ring as textures are: two frames give indices 0 and 1
  // only.
  EXPECT_THROW(h->sprite(2), std::out_of_range);

  // A camera taller than wide widens by five over its aspect and heightens by five.
  make(1, 0.5f);
  EXPECT_FLOAT_EQ(m_camera->getViewport().z, 1290.0f / 2048.0f);
  EXPECT_FLOAT_EQ(m_camera->getViewport().w, 725.0f / 1024.0f);
}

TEST_F(RenderTextureHistoryTest, TheRingAdvancesOncePerUpdate) {
  RenderTextureHistory* one = make(1);
  EXPECT_EQ(one->texture(0), one->texture(5));
  EXPECT_EQ(one->texture(0), one->texture(-3));

  RenderTextureHistory* three = make(3);
  EXPECT_NE(three->texture(1), three->texture(0));
  // Ages are taken modulo the count: 1 and -2 differ by 3, so they name the same texture.
  EXPECT_EQ(three->texture(1), three->texture(-2)) << "ages count back round the ring";
  three->update(0.0f);
  for (int p = 0; p < 3; ++p) EXPECT_EQ(three->sprite(p)->getTexture(), three->texture(p)) << "sprite " << p;

  RenderTextureHistory* two = make(2);
  Texture2D* first = two->texture(0);
  const tovix2d::FrameBuffer* firstBuffer = m_camera->getFrameBufferObject();
  float seen = 0.0f;
  two->setUpdateCallback([&](float dt) { seen += dt; });
  for (int i = 0; i < 3; ++i) two->update(0.5f);
  // Starting from 0, three updates of a ring of two visit 1, 0 and 1, so the first buffer is again
  // the previous frame.
  EXPECT_EQ(two->currentPosition(), 1);
  EXPECT_EQ(two->texture(1), first);
  EXPECT_EQ(two->sprite(1)->getTexture(), first);
  EXPECT_FLOAT_EQ(seen, 1.5f);
  EXPECT_FALSE(m_camera->getFrameBufferObject()->isNeverClear());
  // The clear setting has to move with the ring. If the previous buffer were still cleared, its
  // picture would be lost before it could be blended.
  EXPECT_TRUE(firstBuffer->isNeverClear()) << "the frame before keeps its picture";
}

// The ring advances before ordinary updates, so they see this frame's position.
TEST_F(RenderTextureHistoryTest, TheRingAdvancesBeforeOrdinaryUpdates) {
  struct Observer : tovix2d::Node {
    RenderTextureHistory* history = nullptr;
    int seen = -1;
    void update(float /*dt*/) override { seen = history->currentPosition(); }
  };
  auto* observer = tovix2d::createAutoreleased<Observer>();
  scene->addChild(observer);
  // Scheduled before the history exists, so the order of adding cannot be why the ring moves
  // first.
  observer->scheduleUpdate();
  RenderTextureHistory* h = make(2);
  observer->history = h;
  scene->addChild(h);
  frame();
  EXPECT_EQ(observer->seen, 1);
}

TEST_F(RenderTextureHistoryTest, BlurAlphaBecomesAClampedOpacity) {
  RenderTextureHistory* h = make(2);
  // Values other than zero, so that the checks below show setBlur moving the sprite to the corner.
  h->sprite(1)->setAnchorPoint(tovix2d::Vec2(0.5f, 0.5f));
  h->sprite(1)->setPosition(tovix2d::Vec2(50, 40));
  struct Case {
    float alpha;
    int opacity;
  };
  // Half of 255 is 127.5 and gives 128; 2.0 and -1.0 stop at the ends, 255 and 0.
  for (const Case c : {Case{0.5f, 128}, Case{2.0f, 255}, Case{-1.0f, 0}}) {
    h->setBlur(true, 4, 3, c.alpha);
    EXPECT_EQ(h->sprite(1)->getOpacity(), c.opacity) << c.alpha;
    EXPECT_TRUE(h->isBlurEnabled());
    EXPECT_EQ(h->sprite(1)->getParent(), h);
    // Without bit 1 in its mask the sprite is skipped by cameras that carry only that flag.
    EXPECT_EQ(h->sprite(1)->getCameraMask() & 1, 0);
    auto* blur = Tovix2dEx::findChild<tovix2d::Camera>(*h, "RenderTextureHistory Blur");
    ASSERT_NE(blur, nullptr);
    EXPECT_EQ(blur->getDepth(), 3);
    EXPECT_EQ(blur->getCameraFlagBits(), 4);
    // The previous frame covers the view from its corner, drawn into the frame now rendered.
    EXPECT_EQ(h->sprite(1)->getPosition(), tovix2d::Vec2(0, 0));
    EXPECT_EQ(h->sprite(1)->getAnchorPoint(), tovix2d::Vec2(0, 0));
    EXPECT_EQ(blur->getFrameBufferObject(), m_camera->getFrameBufferObject());
  }
  // The update gives the main camera another buffer, and the blur camera must switch with it or it
  // would draw into the previous frame.
  h->update(0.0f);
  EXPECT_EQ(Tovix2dEx::findChild<tovix2d::Camera>(*h, "RenderTextureHistory Blur")->getFrameBufferObject(),
            m_camera->getFrameBufferObject());
  h->setBlur(false, 4, 3, 1.0f);
  EXPECT_FALSE(h->isBlurEnabled());
  EXPECT_FALSE(h->sprite(1)->isVisible());
  EXPECT_EQ(h->sprite(1)->getParent(), h) << "the hidden sprite stays where it is";

  RenderTextureHistory* one = make(1);
  // The blur needs sprite 1, and a ring of one has only sprite 0.
  EXPECT_THROW(one->setBlur(true, 4, 3, 1.0f), std::out_of_range);
}

TEST_F(RenderTextureHistoryTest, ACountBelowOneFailsCreation) {
  for (int count : {0, -2}) {
    try {
      make(count);
      // Reached only when creation did not throw.
      ADD_FAILURE() << count;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("!p->init()"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
