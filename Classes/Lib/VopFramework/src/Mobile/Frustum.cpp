/*
 * Tests spheres and models against a camera's view. The functor reads the perspective once, in its
 * constructor, so a later change of angle or planes does not reach m_frustum, while the view
 * matrix is fetched for each sphere test. Model tests bypass m_frustum and ask the engine camera
 * box by box.
 */
#include "Mobile/Frustum.h"

#include <cmath>

#include "Mobile/Animation/Camera.h"
#include "Mobile/MathAngle.h"
#include "Mobile/ModelBasic.h"
#include "tovix2d/2d/Camera.h"
#include "tovix2d/3d/Sprite3D.h"

namespace Vop {
namespace Mobile {

void Frustum::Set(float fov, float aspect, float nearPlane, float farPlane) {
  // e is the cotangent of the half angle; s and t scale the side normals to length 1, so plane
  // values are true distances comparable with a radius. A 90 degree angle with aspect 1 gives e =
  // 1 and s = t = 0.707.
  const float e = 1.0f / Math::TanRad(fov * 0.5f);
  const float s = 1.0f / std::sqrt(e * e + aspect * aspect);
  const float t = 1.0f / std::sqrt(e * e + 1.0f);
  m_planes[0] = Vector4(e * s, 0.0f, -aspect * s, 0.0f);
  m_planes[1] = Vector4(-e * s, 0.0f, -aspect * s, 0.0f);
  // With nearPlane 1, a point at z = -5 gives 5 - 1 = 4, inside.
  m_planes[2] = Vector4(0.0f, 0.0f, -1.0f, -nearPlane);
  m_planes[3] = Vector4(0.0f, 0.0f, 1.0f, farPlane);
  m_planes[4] = Vector4(0.0f, -e * t, -t, 0.0f);
  m_planes[5] = Vector4(0.0f, e * t, -t, 0.0f);
}

bool Frustum::IntersectSphere(const Vector3& c, float radius) const {
  for (const Vector4& p : m_planes) {
    // Rejects only a sphere wholly behind one plane.
    if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return false;
  }
  return true;
}

FrustumCullingFunctor::FrustumCullingFunctor(Base::CameraBase* camera) : m_camera(camera) {
  if (m_camera == nullptr) return;
  float fov = 0.0f, aspect = 0.0f, nearPlane = 0.0f, farPlane = 0.0f;
  m_camera->GetPerspective(&fov, &aspect, &nearPlane, &farPlane);
  m_frustum.Set(fov, aspect, nearPlane, farPlane);
}

bool FrustumCullingFunctor::IsVisible(const ModelBasic* model) const {
  if (model == nullptr || !model->isVisible()) return false;
  const tovix2d::Camera* engine = m_camera != nullptr ? m_camera->GetEngineCamera() : nullptr;
  if (engine == nullptr) return false;
  for (int i = 0; i < model->getAABBNum(); ++i) {
    const tovix2d::Sprite3D* sprite = model->meshInfos()[static_cast<std::size_t>(i)].sprite;
    if (sprite == nullptr) continue;
    // One box in view is enough.
    if (engine->isVisibleInFrustum(model->getAABBForIndex(i), sprite->getNodeToWorldTransform())) return true;
  }
  return false;
}

bool FrustumCullingFunctor::IsVisibleSphere(const Vector3& centre, float radius) const {
  if (m_camera == nullptr) return true;
  const tovix2d::Vec3 view = m_camera->GetViewMatrix().transformPoint(centre);
  return m_frustum.IntersectSphere(Vector3(view), radius);
}

}  // namespace Mobile
}  // namespace Vop
