#pragma once

#include <cstdint>

#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Geometry.h"
#include "tovix2d/math/Quaternion.h"
#include "tovix2d/math/Transform3D.h"
#include "tovix2d/math/Vec4.h"

namespace tovix2d {

class FrameBuffer;

// The engine's 16-bit camera flags; a camera sees the nodes whose camera mask shares a bit.
enum class CameraFlag : unsigned short {
  DEFAULT = 1,
  USER1 = 1 << 1,
  USER2 = 1 << 2,
  USER3 = 1 << 3,
  USER4 = 1 << 4,
  USER5 = 1 << 5,
  USER6 = 1 << 6,
  USER7 = 1 << 7,
  USER8 = 1 << 8,
};

// A camera node. Its scene visits the tree once per camera, in depth order (lower first,
// equal depths in the order they entered), with that camera as the visiting camera.
class Camera : public Node {
public:
  enum class Type { PERSPECTIVE = 1, ORTHOGRAPHIC = 2 };

  // A perspective camera of 60 degrees over the window, as the engine's default camera.
  static Camera* create();
  static Camera* createPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane);
  static Camera* createOrthographic(float zoomX, float zoomY, float nearPlane, float farPlane);
  // The camera of the visit in progress; none outside a visit.
  static const Camera* getVisitingCamera() { return s_visitingCamera; }
  static void setVisitingCamera(const Camera* camera) { s_visitingCamera = camera; }
  // Counts the scenes' render passes (all cameras of one frame); 0 before the first.
  static std::uint64_t getRenderPassId() { return s_renderPass; }
  static void beginRenderPass() { ++s_renderPass; }

  bool init() override;
  bool initPerspective(float fieldOfView, float aspectRatio, float nearPlane, float farPlane);
  // The volume spans 0 to zoomX and 0 to zoomY, as the engine's does.
  bool initOrthographic(float zoomX, float zoomY, float nearPlane, float farPlane);

  Type getType() const { return m_type; }
  float getFOV() const { return m_fieldOfView; }
  float getAspectRatio() const { return m_aspectRatio; }
  float getNearPlane() const { return m_nearPlane; }
  float getFarPlane() const { return m_farPlane; }
  float getZoomX() const { return m_zoomX; }
  float getZoomY() const { return m_zoomY; }

  CameraFlag getCameraFlag() const { return static_cast<CameraFlag>(m_flag); }
  unsigned short getCameraFlagBits() const { return m_flag; }
  void setCameraFlag(CameraFlag flag) { m_flag = static_cast<unsigned short>(flag); }
  void setCameraFlagBits(unsigned short flag) { m_flag = flag; }
  bool sees(unsigned short cameraMask) const { return (cameraMask & m_flag) != 0; }
  // Kept as a signed byte, as the engine keeps it.
  void setDepth(std::int8_t depth) { m_depth = depth; }
  std::int8_t getDepth() const { return m_depth; }

  // Aims the camera from its position at the target.
  void lookAt(const Vec3& target, const Vec3& up = Vec3(0.0f, 1.0f, 0.0f));
  void setRotationQuat(const Quaternion& q);
  const Quaternion& getRotationQuat() const { return m_rotationQuat; }
  const Mat4& getNodeToParentTransform() const override;
  void setRotation3D(const Vec3& degrees) override;

  const Mat4& getProjectionMatrix() const { return m_projection; }
  // Lets a caller replace the projection (a centred orthographic volume, say).
  void setAdditionalProjection(const Mat4& projection) { m_projection = projection; }
  Mat4 getViewMatrix() const;
  Mat4 getViewProjectionMatrix() const { return m_projection * getViewMatrix(); }
  // World point to window pixels (origin lower left); z is the depth from 0 to 1.
  Vec3 project(const Vec3& world) const;
  // A point of a viewport of `size` pixels (origin lower left; z from -1 near to 1 far) back to
  // the world; false when the view volume is degenerate.
  bool unproject(const Size& size, const Vec3& src, Vec3* dst) const;
  // The box, placed by `world`, reaches into the view volume: not all eight corners lie beyond
  // one clip plane. An empty box is never inside.
  bool isVisibleInFrustum(const AABB& box, const Mat4& world) const;

  // Fractions of the target (frame buffer or window): x, y, width, height.
  void setViewport(const Vec4& fractions) { m_viewport = fractions; }
  const Vec4& getViewport() const { return m_viewport; }
  // The makers' accessor: the viewport in pixels (left, bottom, width, height).
  Vec4 getViewportInPixels() const;

  void setFrameBufferObject(FrameBuffer* frameBuffer);
  FrameBuffer* getFrameBufferObject() const { return m_frameBuffer.get(); }

  void onEnter() override;
  void onExit() override;

  // How many visits this camera led; tests and benchmarks read it.
  std::uint64_t getVisitCount() const { return m_visits; }
  void noteVisitPass() { ++m_visits; }

private:
  Type m_type = Type::PERSPECTIVE;
  float m_fieldOfView = 60.0f;
  float m_aspectRatio = 1.0f;
  float m_nearPlane = 1.0f;
  float m_farPlane = 1000.0f;
  float m_zoomX = 0.0f;
  float m_zoomY = 0.0f;
  Mat4 m_projection;
  unsigned short m_flag = 1;
  std::int8_t m_depth = 0;
  Quaternion m_rotationQuat;
  bool m_useQuat = false;
  Vec4 m_viewport{0.0f, 0.0f, 1.0f, 1.0f};
  RefPtr<FrameBuffer> m_frameBuffer;
  std::uint64_t m_visits = 0;
  // The last view worked out and the world transform it inverts: each 3D draw asks for the
  // view, and the camera seldom moves within a frame.
  mutable bool m_viewKept = false;
  mutable Mat4 m_viewOfWorld;
  mutable Mat4 m_view;

  static const Camera* s_visitingCamera;
  static std::uint64_t s_renderPass;
};

}  // namespace tovix2d
