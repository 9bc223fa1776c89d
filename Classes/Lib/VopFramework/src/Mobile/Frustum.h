#pragma once

#include "Mobile/MathType.h"

namespace Vop {
namespace Mobile {

class ModelBasic;
namespace Base {
class CameraBase;
}

// Six view-space planes of a perspective camera looking along -z; a point is inside a plane
// when a*x + b*y + c*z + d >= 0.
class Frustum {
public:
  Frustum() = default;
  ~Frustum() = default;

  // fov is the vertical angle in radians, aspect width over height.
  void Set(float fov, float aspect, float nearPlane, float farPlane);
  // The centre in view space; a sphere touching or crossing a plane counts as inside.
  bool IntersectSphere(const Vector3& centre, float radius) const;
  const Vector4& GetPlane(int i) const { return m_planes[i]; }

private:
  Vector4 m_planes[6] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
};

// A frustum bound to a camera (not owned): sphere tests in world space through the camera's
// view, model tests through the engine camera's own frustum.
class FrustumCullingFunctor {
public:
  // The frustum is set from the camera's current perspective.
  explicit FrustumCullingFunctor(Base::CameraBase* camera);
  virtual ~FrustumCullingFunctor() = default;

  // A hidden model, or one without a box inside the engine camera's view, is not visible.
  virtual bool IsVisible(const ModelBasic* model) const;
  bool IsVisibleSphere(const Vector3& centre, float radius) const;
  const Frustum& GetFrustum() const { return m_frustum; }

private:
  Base::CameraBase* m_camera;
  Frustum m_frustum;
};

}  // namespace Mobile
}  // namespace Vop
