/*
 * Renders successive frames of a camera into a ring of frame buffers and keeps one sprite per age.
 * Each update moves m_current on by one slot, points both cameras at that buffer and gives the
 * sprites their textures again, so that sprite 0 follows the current slot and sprite 1 the one
 * before. With blur on, sprite 1 is drawn by a second, orthographic camera into the same current
 * buffer. init() has to succeed before the other methods are used, as it creates the buffers, the
 * sprites and m_blur_camera.
 */
#include "Tovix2dEx/RenderTextureHistory.h"

#include <algorithm>
#include <vector>

#include "Base/Digit.h"
#include "Base/Exception.h"
#include "Tovix2dEx/FrameBuffer.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Scene.h"

namespace Tovix2dEx {
namespace {

constexpr const char* kSource = "Classes/Lib/Tovix2dEx/RenderTextureHistory";
constexpr float s_near_far_distance = 1024.0f;

class RenderTextureHistoryImpl final : public RenderTextureHistory {
public:
  // The buffers take the size rounded up to powers of two, for example 1000 by 500 in 1024 by 512;
  // m_width and m_height keep the size of the picture inside them.
  RenderTextureHistoryImpl(int width, int height, tovix2d::Camera& camera, int count,
                           tovix2d::Texture2D::PixelFormat format, const tovix2d::Color4F& clearColor)
      : m_width(width), m_height(height),
        m_frame_buffer_width(static_cast<int>(roundupPow2(width))),
        m_frame_buffer_height(static_cast<int>(roundupPow2(height))), m_camera(&camera), m_count(count),
        m_format(format), m_clear(clearColor) {}

  ~RenderTextureHistoryImpl() override {
    // The camera is null when init() stopped early. It and the sprites may still hang under a
    // parent that would otherwise keep them after the ring is gone.
    if (m_blur_camera) m_blur_camera->removeFromParentAndCleanup(true);
    for (auto& s : m_sprites) s->removeFromParentAndCleanup(true);
  }

  bool init() override {
    // A ring needs a position; the modulo below divides by the count.
    if (m_count < 1 || !tovix2d::Node::init()) return false;
    for (int i = 0; i < m_count; ++i) {
      const FrameBuffer::CreationParameter param(0, m_frame_buffer_width, m_frame_buffer_height, m_format, true,
                                                 m_clear);
      FrameBuffer& fb = createNodeRef<FrameBuffer>(param);
      m_frame_buffers.emplace_back(&fb);
      tovix2d::Sprite& s = ::refOfThrow(tovix2d::Sprite::createWithTexture(&fb.texture()),
                                        "tovix2d::Sprite::createWithTexture(&fb.texture())", kSource, __LINE__, "init");
      // The rectangle leaves out the padding of the rounded-up buffer, and the flip is needed
      // because a rendered texture has its first row at the bottom.
      s.setTextureRect(tovix2d::Rect(0, 0, static_cast<float>(m_width), static_cast<float>(m_height)));
      s.setFlippedY(true);
      m_sprites.emplace_back(&s);
    }
    m_blur_camera = &::refOfThrow(
        tovix2d::Camera::createOrthographic(static_cast<float>(m_width), static_cast<float>(m_height),
                                            -s_near_far_distance, s_near_far_distance),
        "tovix2d::Camera::createOrthographic(width, height, -s_near_far_distance, s_near_far_distance)", kSource,
        __LINE__, "init");
    m_blur_camera->setName("RenderTextureHistory Blur");

    const float a = m_camera->getAspectRatio();
    const float w = static_cast<float>(m_width);
    const float h = static_cast<float>(m_height);
    const float drawnW = a > 1.0f ? w + 5.0f : w + 5.0f / a;
    const float drawnH = a > 1.0f ? h + 5.0f * a : h + 5.0f;
    const float fbw = static_cast<float>(m_frame_buffer_width);
    const float fbh = static_cast<float>(m_frame_buffer_height);
    m_camera->setViewport(tovix2d::Vec4(0.0f, 0.0f, drawnW / fbw, drawnH / fbh));
    // Viewports are fractions of the buffer, not pixels: a width of 1000 in 1024 gives about
    // 0.977.
    m_blur_camera->setViewport(tovix2d::Vec4(0.0f, 0.0f, w / fbw, h / fbh));
    // Lower priorities run first, so the ring has moved on before nodes updated at the default
    // priority look at it.
    scheduleUpdateWithPriority(-10000);
    // Gives the cameras slot 0 as their target for the time before the first update.
    assignFrameBuffers();
    return true;
  }

  void update(float dt) override {
    // With a count of 3 the slots run 0, 1, 2, 0. The targets and sprite textures must follow this
    // change before the callback runs, since it may read either.
    m_current = (m_current + 1) % m_count;
    assignFrameBuffers();
    for (int p = 0; p < m_count; ++p) m_sprites[static_cast<std::size_t>(p)]->setTexture(texture(p));
    if (m_callback) m_callback(dt);
  }

  tovix2d::Texture2D* texture(int age) const override {
    int index = (m_current - age) % m_count;
    // The remainder keeps the sign of the left side: with a count of 3, slot 0 and age 1 give -1,
    // which becomes slot 2.
    if (index < 0) index += m_count;
    return &m_frame_buffers[static_cast<std::size_t>(index)]->texture();
  }
  tovix2d::Sprite* sprite(int position) const override {
    // A negative position becomes a huge index in the cast, so at() throws for it too.
    return m_sprites.at(static_cast<std::size_t>(position)).get();
  }
  tovix2d::Camera& camera() const override { return *m_camera; }
  void setUpdateCallback(std::function<void(float)> callback) override { m_callback = std::move(callback); }
  int width() const override { return m_width; }
  int height() const override { return m_height; }
  int currentPosition() const override { return m_current; }

  void setBlur(bool enable, unsigned short cameraFlag, std::int8_t depth, float alpha) override {
    // Rounds to the nearest step and clamps: 0.5 gives 128, and 1.5 gives 255.
    const int opacity = std::clamp(static_cast<int>(alpha * 255.0f + 0.5f), 0, 255);
    tovix2d::Sprite* previous = sprite(1);
    previous->setVisible(enable);
    previous->setOpacity(static_cast<std::uint8_t>(opacity));
    // Detached in both cases, because addChild() below needs a node without a parent; no cleanup,
    // as the camera is used again.
    m_blur_camera->removeFromParentAndCleanup(false);
    m_blur_camera->setVisible(enable);
    if (!enable) return;
    previous->setAnchorPoint(tovix2d::Vec2(0.0f, 0.0f));
    previous->setPosition(tovix2d::Vec2(0.0f, 0.0f));
    // Adds the blur camera's flag and drops bit 1, so a mask of 1 with flag 4 becomes 4 and
    // cameras flagged 1 no longer draw this sprite.
    previous->setCameraMask(
        static_cast<unsigned short>((previous->getCameraMask() | cameraFlag) & ~static_cast<unsigned short>(1)), true);
    m_blur_camera->setCameraFlagBits(cameraFlag);
    if (tovix2d::Scene* scene = sprite(0)->getScene()) scene->setCameraOrderDirty();
    tovix2d::RefPtr<tovix2d::Sprite> keep(previous);
    previous->removeFromParentAndCleanup(false);
    addChild(previous);
    addChild(m_blur_camera.get());
    m_blur_camera->setDepth(depth);
  }
  bool isBlurEnabled() const override { return m_blur_camera->isVisible(); }

private:
  void assignFrameBuffers() {
    // Only the current buffer may be cleared; the others must keep their pixels, as they are the
    // history.
    for (int i = 0; i < m_count; ++i) m_frame_buffers[static_cast<std::size_t>(i)]->setNeverClear(i != m_current);
    FrameBuffer* current = m_frame_buffers[static_cast<std::size_t>(m_current)].get();
    m_camera->setFrameBufferObject(current);
    // Sharing the target is what lays the previous frame over the one being drawn.
    m_blur_camera->setFrameBufferObject(current);
  }

  std::vector<tovix2d::RefPtr<FrameBuffer>> m_frame_buffers;
  std::vector<tovix2d::RefPtr<tovix2d::Sprite>> m_sprites;
  int m_current = 0;
  std::function<void(float)> m_callback;
  int m_width;
  int m_height;
  int m_frame_buffer_width;
  int m_frame_buffer_height;
  tovix2d::RefPtr<tovix2d::Camera> m_camera;
  int m_count;
  tovix2d::RefPtr<tovix2d::Camera> m_blur_camera;
  tovix2d::Texture2D::PixelFormat m_format;
  tovix2d::Color4F m_clear;
};

}  // namespace

RenderTextureHistory* RenderTextureHistory::create(int width, int height, tovix2d::Camera& camera, int count,
                                                   tovix2d::Texture2D::PixelFormat format,
                                                   const tovix2d::Color4F& clearColor) {
  return &createNodeRef<RenderTextureHistoryImpl>(width, height, camera, count, format, clearColor);
}

}  // namespace Tovix2dEx
