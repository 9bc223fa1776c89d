#pragma once

#include <optional>

#include "Tovix2dEx/CameraWithFrameBuffer.h"
#include "tovix2d/2d/Camera.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/math/Vec2.h"

namespace Tovix2dEx {

// A camera pair for a cheap depth of field. This camera draws from the near plane to the
// split distance; with the far range on, a child camera draws from just before the split to
// the far plane into a smaller frame buffer, and the far sprite shows that image magnified,
// so the far range looks blurred wherever the caller places the sprite.
class CameraForDepthOfField : public tovix2d::Camera {
public:
  static CameraForDepthOfField* create(unsigned short nearFlag, unsigned short farFlag, float fieldOfView,
                                       float aspectRatio, float nearPlane, float farPlane, float splitDistance,
                                       const tovix2d::Vec2& farScale);

  // Builds (or rebuilds) the far camera and the far sprite for this camera's viewport.
  virtual void createFarCamera(bool enable) = 0;
  virtual void setFarCameraEnabled(bool enable) = 0;
  virtual bool isFarCameraEnabled() const = 0;
  // Raises before createFarCamera.
  virtual tovix2d::Sprite& farSprite() const = 0;
  // None before createFarCamera.
  CameraWithFrameBuffer* farCamera() const { return farCameraPointer(); }

  virtual void setFieldOfView(float fieldOfView) = 0;
  virtual void setAspectRatio(float aspectRatio) = 0;
  virtual void setNearPlane(float nearPlane) = 0;
  virtual void setFarPlane(float farPlane) = 0;
  virtual void setSplitDistance(float splitDistance) = 0;
  virtual void setFarScale(const tovix2d::Vec2& farScale) = 0;
  // Stores what is given and applies the projection; a far scale also resizes the far
  // camera's viewport, once there is a far camera.
  virtual void setParameters(std::optional<float> fieldOfView, std::optional<float> aspectRatio,
                             std::optional<float> nearPlane, std::optional<float> farPlane,
                             std::optional<float> splitDistance, std::optional<tovix2d::Vec2> farScale) = 0;

  virtual float nearPlane() const = 0;
  virtual float farPlane() const = 0;
  virtual float splitDistance() const = 0;
  virtual const tovix2d::Vec2& farScale() const = 0;

protected:
  virtual CameraWithFrameBuffer* farCameraPointer() const = 0;
};

}  // namespace Tovix2dEx
