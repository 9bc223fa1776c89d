/*
 * Splits a scene's depth range between this camera and a child camera that renders to a texture
 * shown by a sprite. The constructor only stores the parameters; init and the setters push them
 * out through applyProjection, and applyFarViewport sizes the part of the frame buffer in use.
 * createFarCamera must run before farSprite can be used, and the caller has to add that sprite to
 * a node. The frame buffer is sized once per createFarCamera call, so a changed viewport needs
 * another call.
 */
#include "Tovix2dEx/CameraForDepthOfField.h"

#include <cmath>

#include "Base/Digit.h"
#include "Base/Exception.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/base/RefPtr.h"

namespace Tovix2dEx {
namespace {

constexpr const char* kSource = "Classes/Lib/Tovix2dEx/CameraForDepthOfField";
// The far range starts this much before the split, so the two ranges overlap.
constexpr float kSplitOverlap = 5.0f;
// After ordinary updates, so the far camera follows where this camera ended the frame.
constexpr int kUpdatePriority = 10000;

class CameraForDepthOfFieldImpl final : public CameraForDepthOfField {
public:
  CameraForDepthOfFieldImpl(unsigned short nearFlag, unsigned short farFlag, float fieldOfView, float aspectRatio,
                            float nearPlane, float farPlane, float splitDistance, const tovix2d::Vec2& farScale)
      : m_near_flag(nearFlag), m_far_flag(farFlag), m_field_of_view(fieldOfView), m_aspect_ratio(aspectRatio),
        m_near_plane(nearPlane), m_far_plane(farPlane), m_split_distance(splitDistance), m_far_scale(farScale) {}

  ~CameraForDepthOfFieldImpl() override { dropFarCamera(); }

  bool init() override {
    // The engine camera's own set-up would replace the projection applied below.
    if (!tovix2d::Node::init()) return false;
    setName("CameraForDepthOfField Near Camera");
    setCameraFlagBits(m_near_flag);
    applyProjection();
    scheduleUpdateWithPriority(kUpdatePriority);
    return true;
  }

  void update(float delta) override {
    tovix2d::Camera::update(delta);
    if (!m_far_camera || !m_far_enabled) return;
    m_far_camera->setPosition3D(getPosition3D());
    m_far_camera->setRotationQuat(getRotationQuat());
  }

  void createFarCamera(bool enable) override {
    dropFarCamera();
    const tovix2d::Vec4 vp = getViewportInPixels();
    // Adding 0.9999 before floor rounds a fractional size up and leaves a whole one alone: 960.5
    // gives 961 and 960 stays 960. The buffer may end up larger than the viewport after
    // roundupPow2, which applyFarViewport allows for.
    const int width = static_cast<int>(roundupPow2(static_cast<long long>(std::floor((vp.z - vp.x) + 0.9999f))));
    const int height = static_cast<int>(roundupPow2(static_cast<long long>(std::floor((vp.w - vp.y) + 0.9999f))));
    const FrameBuffer::CreationParameter buffer(0, width, height, tovix2d::Texture2D::PixelFormat::RGB888, true,
                                                tovix2d::Color4F(0.0f, 0.0f, 0.0f, 1.0f));
    // The near plane given here is the bare split distance; applyProjection replaces it with the
    // overlapped one as soon as the far range is enabled.
    tovix2d::RefPtr<CameraWithFrameBuffer> far =
        createNode<CameraWithFrameBuffer>(Projection::Perspective, m_far_flag, m_field_of_view, m_aspect_ratio,
                                          m_split_distance, m_far_plane, getDepth(), buffer);
    far->setDepth(getDepth());
    far->setName("CameraForDepthOfField Far Camera");
    tovix2d::Sprite& sprite =
        ::refOfThrow(tovix2d::Sprite::createWithTexture(&far->texture()),
                     "tovix2d::Sprite::createWithTexture(&m_far_camera->texture())", kSource, __LINE__,
                     "createFarCamera");
    // A frame buffer's texture has its first row at the bottom, so the image would show upside
    // down without the flip.
    sprite.setFlippedY(true);
    // Both members must be set before the two apply calls: applyProjection skips a missing far
    // camera, and applyFarViewport needs camera and sprite.
    m_far_camera = far;
    m_far_sprite = &sprite;
    m_far_enabled = enable;
    applyProjection();
    applyFarViewport();
    addChild(m_far_camera.get());
  }

  void setFarCameraEnabled(bool enable) override {
    if (enable == m_far_enabled) return;
    // Switching keeps the far camera and sprite; only the projection and the following in update
    // change.
    m_far_enabled = enable;
    applyProjection();
  }
  bool isFarCameraEnabled() const override { return m_far_enabled; }

  tovix2d::Sprite& farSprite() const override {
    return ::refOfThrow(m_far_sprite.get(), "m_far_sprite.get()", kSource, __LINE__, "farSprite");
  }

  void setFieldOfView(float v) override { setParameters(v, {}, {}, {}, {}, {}); }
  void setAspectRatio(float v) override { setParameters({}, v, {}, {}, {}, {}); }
  void setNearPlane(float v) override { setParameters({}, {}, v, {}, {}, {}); }
  void setFarPlane(float v) override { setParameters({}, {}, {}, v, {}, {}); }
  void setSplitDistance(float v) override { setParameters({}, {}, {}, {}, v, {}); }
  void setFarScale(const tovix2d::Vec2& v) override { setParameters({}, {}, {}, {}, {}, v); }

  void setParameters(std::optional<float> fieldOfView, std::optional<float> aspectRatio,
                     std::optional<float> nearPlane, std::optional<float> farPlane,
                     std::optional<float> splitDistance, std::optional<tovix2d::Vec2> farScale) override {
    // An empty optional leaves its value alone, so several values can change with a single
    // projection update.
    if (fieldOfView) m_field_of_view = *fieldOfView;
    if (aspectRatio) m_aspect_ratio = *aspectRatio;
    if (nearPlane) m_near_plane = *nearPlane;
    if (farPlane) m_far_plane = *farPlane;
    if (splitDistance) m_split_distance = *splitDistance;
    applyProjection();
    if (farScale) {
      m_far_scale = *farScale;
      // Without a far camera there is no viewport to size; createFarCamera uses the scale.
      if (m_far_camera) applyFarViewport();
    }
  }

  float nearPlane() const override { return m_near_plane; }
  float farPlane() const override { return m_far_plane; }
  float splitDistance() const override { return m_split_distance; }
  const tovix2d::Vec2& farScale() const override { return m_far_scale; }

protected:
  CameraWithFrameBuffer* farCameraPointer() const override { return m_far_camera.get(); }

private:
  void applyProjection() {
    if (m_far_enabled) {
      // With near 1, split 100 and far 1000, this camera covers 1 to 100 and the far camera 95 to
      // 1000. A perspective near plane must be above zero, so the split distance has to stay above
      // kSplitOverlap.
      initPerspective(m_field_of_view, m_aspect_ratio, m_near_plane, m_split_distance);
      if (m_far_camera) {
        m_far_camera->perspective(m_field_of_view, m_aspect_ratio, m_split_distance - kSplitOverlap, m_far_plane);
      }
    } else {
      initPerspective(m_field_of_view, m_aspect_ratio, m_near_plane, m_far_plane);
    }
  }

  void applyFarViewport() {
    const tovix2d::FrameBuffer& fb = m_far_camera->frameBuffer();
    const float fw = static_cast<float>(fb.getWidth());
    const float fh = static_cast<float>(fb.getHeight());
    const tovix2d::Vec4 vp = getViewportInPixels();
    // The viewport is a fraction of the buffer. For a viewport 960 pixels wide, a buffer of 1024
    // and a far scale of 0.5, fx is 0.46875, the sprite shows 480 texels and its scale of 2 brings
    // them back to 960. Neither component of the scale may be zero, as both are divided by.
    const float fx = m_far_scale.x * (vp.z - vp.x) / fw;
    const float fy = m_far_scale.y * (vp.w - vp.y) / fh;
    m_far_camera->setViewport(tovix2d::Vec4(0.0f, 0.0f, fx, fy));
    m_far_sprite->setTextureRect(tovix2d::Rect(0.0f, 0.0f, fx * fw, fy * fh));
    m_far_sprite->setScale(1.0f / m_far_scale.x, 1.0f / m_far_scale.y);
  }

  void dropFarCamera() {
    // The sprite may sit under a node of the caller's, so each is taken from its own parent; after
    // a rebuild the caller has to place the new farSprite.
    if (m_far_camera) m_far_camera->removeFromParentAndCleanup(true);
    if (m_far_sprite) m_far_sprite->removeFromParentAndCleanup(true);
    m_far_camera = nullptr;
    m_far_sprite = nullptr;
  }

  unsigned short m_near_flag;
  unsigned short m_far_flag;
  bool m_far_enabled = false;
  float m_field_of_view;
  float m_aspect_ratio;
  float m_near_plane;
  float m_far_plane;
  float m_split_distance;
  tovix2d::Vec2 m_far_scale;
  tovix2d::RefPtr<tovix2d::Sprite> m_far_sprite;
  tovix2d::RefPtr<CameraWithFrameBuffer> m_far_camera;
};

}  // namespace

CameraForDepthOfField* CameraForDepthOfField::create(unsigned short nearFlag, unsigned short farFlag,
                                                     float fieldOfView, float aspectRatio, float nearPlane,
                                                     float farPlane, float splitDistance,
                                                     const tovix2d::Vec2& farScale) {
  return &createNodeRef<CameraForDepthOfFieldImpl>(nearFlag, farFlag, fieldOfView, aspectRatio, nearPlane, farPlane,
                                                  splitDistance, farScale);
}

}  // namespace Tovix2dEx
