#pragma once

#include <memory>

#include "Mobile/MathType.h"
#include "tovix2d/2d/Camera.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Mat4.h"

namespace Vop {
namespace Mobile {
namespace Base {

// The engine camera flags the off-screen cameras use.
enum eFlag : int {
  eFlag_2 = 2,
  eFlag_4 = 4,
  eFlag_8 = 8,
  eFlag_16 = 16,
  eFlag_32 = 32,
  eFlag_64 = 64,
};

// The engine camera depth of each camera flag; -1 for any other.
int depth(eFlag flag);

// One engine camera aimed at a target, from an explicit position or from a rotation and
// distance around the target. Angles in radians; the engine camera takes degrees.
class CameraBase {
public:
  // Moves its camera: the explicit position.
  class CameraTransform {
  public:
    explicit CameraTransform(CameraBase* camera) : m_camera(camera) {}
    void SetTranslate(const Vector3& p);
    Vector3 GetTranslate() const;

  private:
    CameraBase* m_camera;
  };

  CameraBase();
  virtual ~CameraBase();
  CameraBase(const CameraBase&) = delete;
  CameraBase& operator=(const CameraBase&) = delete;

  // fov in degrees; a far not beyond near becomes near + 1. Flag 2, depth depth(2).
  static CameraBase* Create(float fov, float aspect, float nearPlane, float farPlane);

  void SetRotate(const Vector3& r);
  void SetTarget(const Vector3& t) { m_target = t; }
  void SetTargetPosition(const Vector3& t) { m_target = t; }
  void SetDistance(float d);
  void SetPosition(const Vector3& p);
  // Places and aims the engine camera, then refreshes the direction and view matrix.
  bool Update(float dt);

  // The field of view in radians.
  void GetPerspective(float* fov, float* aspect, float* nearPlane, float* farPlane) const;
  void SetPerspective(float fov, float aspect, float nearPlane, float farPlane);
  float GetNear() const;
  float GetFar() const;
  void SetNear(float n);
  void SetFar(float f);

  const Vector3& GetRotate() const { return m_rotation; }
  const Vector3& GetTarget() const { return m_target; }
  const Vector3& GetDirection() const { return m_direction; }
  const Vector3& GetPosition() const { return m_position; }
  const Vector3& GetUp() const { return m_up; }
  void SetUp(const Vector3& up) { m_up = up; }
  float GetDistance() const { return m_distance; }
  bool IsPositionMode() const { return m_positionMode; }
  tovix2d::Camera* GetEngineCamera() const { return m_camera.get(); }
  const tovix2d::Mat4& GetViewMatrix() const { return m_viewMatrix; }

  CameraTransform transform;
  Vector3 colorTone;
  unsigned int lightMask = 1;

private:
  void replaceEngineCamera(tovix2d::Camera* camera);

  Vector3 m_rotation;
  Vector3 m_target;
  Vector3 m_direction;
  Vector3 m_position;
  Vector3 m_up{0.0f, 1.0f, 0.0f};
  float m_distance = 0.0f;
  bool m_positionMode = false;
  tovix2d::RefPtr<tovix2d::Camera> m_camera;
  tovix2d::Mat4 m_viewMatrix;
};

}  // namespace Base

// The camera holder of a view.
class Camera {
public:
  Camera();
  virtual ~Camera();
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;

  virtual void UpdateMatrix() {}
  virtual void SetAnim(int) {}
  virtual Base::CameraBase* CameraBase() const;

private:
  std::unique_ptr<Base::CameraBase> m_impl;
};

// The holder every 3D view uses; its own camera replaces that of the Camera part.
class CameraStereo : public Camera {
public:
  CameraStereo();
  ~CameraStereo() override;

  void UpdateMatrix() override;
  Base::CameraBase* CameraBase() const override;
  Base::CameraBase* GetCamera() const { return CameraBase(); }
  void Update(float dt);

  float DepthLevel() const { return m_depthLevel; }
  void SetDepthLevel(float level) { m_depthLevel = level; }
  float DepthRange() const { return m_depthRange; }
  void SetDepthRange(float range) { m_depthRange = range; }

private:
  std::unique_ptr<Base::CameraBase> m_camera;
  float m_depthLevel = 10.0f;
  float m_depthRange = 1.0f;
};

}  // namespace Mobile
}  // namespace Vop
