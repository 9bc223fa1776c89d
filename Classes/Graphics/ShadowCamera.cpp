/*
 * Works out where the light camera of the shared shadow map stands and what it covers. Update only
 * changes this object's fields; UpdateCameraMatrix passes them to the light camera and so has to
 * come after it. Without a shadow map nothing is passed on, but UpdateProjection still stores its
 * values, and the overload without arguments can apply them once a map exists.
 */
#include "Graphics/ShadowCamera.h"

#include "Mobile/MathMatrix.h"
#include "Tovix2dEx/ShadowMapping.h"

// With the default direction (0, -1, 0), distance 10 and focus and offsets at zero, d is (0, -10,
// 0), so the camera stands at (0, 10, 0) and looks at the origin.
void ShadowCamera::DefaultCameraUpdater::Update(ShadowCamera* camera) {
  Vop::Mobile::Vector3 d;
  Vop::Mobile::Math::VEC3Normalize(d, m_direction);
  d = d * m_distance;
  Vop::Mobile::Vector3 t = m_focus + m_offset;
  // Shifts the target in proportion to the covered size: size 200 with a z scale of 0.5 moves it
  // by 100. The y scale is not used.
  t = t + Vop::Mobile::Vector3(camera->m_size * m_size_scale.x, 0.0f, camera->m_size * m_size_scale.z);
  camera->m_position = t - d;
  camera->m_target = t;
  camera->m_up = m_up;
}

ShadowCamera::ShadowCamera(const Vop::Mobile::Vector3&, const Vop::Mobile::Vector3&, const Vop::Mobile::Vector3&,
                           float nearPlane, float farPlane, float size) {
  UpdateProjection(size, nearPlane, farPlane);
}

void ShadowCamera::UpdateProjection(float size, std::optional<float> nearPlane, std::optional<float> farPlane) {
  if (nearPlane) m_near = *nearPlane;
  if (farPlane) m_far = *farPlane;
  m_size = size;
  Tovix2dEx::ShadowMapping* shadow = Tovix2dEx::ShadowMapping::s_shadow_mapping.get();
  if (shadow == nullptr) return;
  Tovix2dEx::CameraWithFrameBuffer& light = shadow->lightCamera();
  light.orthographic(size, size, nearPlane.value_or(light.getNearPlane()), farPlane.value_or(light.getFarPlane()));
}

void ShadowCamera::UpdateProjection() { UpdateProjection(m_size, m_near, m_far); }

void ShadowCamera::Update() {
  // The updater is borrowed, so it must outlive its use here or be set back to null.
  if (m_updater != nullptr) {
    m_updater->Update(this);
  } else {
    m_default_updater.Update(this);
  }
}

void ShadowCamera::UpdateCameraMatrix() {
  Tovix2dEx::ShadowMapping* shadow = Tovix2dEx::ShadowMapping::s_shadow_mapping.get();
  if (shadow == nullptr) return;
  Tovix2dEx::CameraWithFrameBuffer& light = shadow->lightCamera();
  light.setPosition3D(m_position);
  // Comes after the position is set, as the view direction runs from there to the target.
  light.lookAt(m_target, m_up);
}

void ShadowCamera::SetColor(float r, float g, float b) {
  if (Tovix2dEx::ShadowMapping* shadow = Tovix2dEx::ShadowMapping::s_shadow_mapping.get()) {
    shadow->setColor(tovix2d::Color4F(r, g, b, 1.0f));
  }
}
