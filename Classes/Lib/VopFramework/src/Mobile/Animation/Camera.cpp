/*
 * Keeps an eye position, target and up vector and turns them into an engine camera's pose, a view
 * matrix and a unit direction. The eye comes either from SetPosition or from angles and a distance
 * around the target; the setter called last decides, and the results follow at the next Update.
 * Camera owns one such CameraBase with default settings, and CameraStereo holds a second one that
 * it answers and updates instead.
 */
#include "Mobile/Animation/Camera.h"

#include <cmath>

#include "tovix2d/math/Transform3D.h"

namespace Vop {
namespace Mobile {

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 0.017453292f;
}  // namespace

namespace Base {

int depth(eFlag flag) {
  switch (flag) {
    case eFlag_2: return -30;
    case eFlag_4: return -40;
    case eFlag_8: return -10;
    case eFlag_16: return -20;
    case eFlag_32: return -20;
    case eFlag_64: return -19;
  }
  return -1;
}

// Going through SetPosition also ends the orbit mode until SetRotate or SetDistance is called.
void CameraBase::CameraTransform::SetTranslate(const Vector3& p) { m_camera->SetPosition(p); }
Vector3 CameraBase::CameraTransform::GetTranslate() const { return m_camera->GetPosition(); }

CameraBase::CameraBase() : transform(this) {
  tovix2d::Camera* camera = tovix2d::Camera::create();
  camera->initPerspective(60.0f, 0.5622189f, 0.1f, 10000.0f);
  m_camera = camera;
}

CameraBase::~CameraBase() {
  if (m_camera) m_camera->removeFromParent();
}

void CameraBase::replaceEngineCamera(tovix2d::Camera* camera) {
  if (m_camera) m_camera->removeFromParent();
  m_camera = camera;
}

CameraBase* CameraBase::Create(float fov, float aspect, float nearPlane, float farPlane) {
  auto base = std::make_unique<CameraBase>();
  // fov goes to the engine unchanged, in degrees, while SetPerspective takes radians. A far plane
  // not beyond the near one is moved: near 5 and far 5 become 5 and 6.
  tovix2d::Camera* camera =
      tovix2d::Camera::createPerspective(fov, aspect, nearPlane, nearPlane < farPlane ? farPlane : nearPlane + 1.0f);
  camera->setCameraFlagBits(static_cast<unsigned short>(eFlag_2));
  camera->setDepth(static_cast<std::int8_t>(depth(eFlag_2)));
  base->replaceEngineCamera(camera);
  // Ownership passes to the caller.
  return base.release();
}

void CameraBase::SetRotate(const Vector3& r) {
  m_rotation = r;
  m_positionMode = false;
}

void CameraBase::SetDistance(float d) {
  m_distance = d;
  m_positionMode = false;
}

void CameraBase::SetPosition(const Vector3& p) {
  m_position = p;
  m_positionMode = true;
}

bool CameraBase::Update(float) {
  if (!m_positionMode) {
    const float e = m_rotation.x;
    const float h = m_rotation.y;
    const float d = m_distance;
    // e is the elevation and h the heading, in radians. Around the origin at distance 10, angles
    // of 0 put the eye at (0, 0, 10), and a heading of pi/2 puts it at (10, 0, 0).
    m_position = Vector3(m_target.x + d * std::cos(e) * std::sin(h), m_target.y + d * std::sin(e),
                         m_target.z + d * std::cos(e) * std::cos(h));
  }
  if (m_camera) {
    m_camera->setPosition3D(m_position);
    m_camera->lookAt(m_target, m_up);
  }
  // An eye on its target keeps the last direction.
  const tovix2d::Vec3 towards = m_target - m_position;
  const float length = towards.length();
  if (length > 0.0f) m_direction = Vector3(towards.x / length, towards.y / length, towards.z / length);
  m_viewMatrix = tovix2d::Transform3D::lookAt(m_position, m_target, m_up);
  return true;
}

void CameraBase::GetPerspective(float* fov, float* aspect, float* nearPlane, float* farPlane) const {
  if (!m_camera) return;
  // Back to radians, the unit SetPerspective takes.
  if (fov) *fov = m_camera->getFOV() * kDegToRad;
  if (aspect) *aspect = m_camera->getAspectRatio();
  if (nearPlane) *nearPlane = m_camera->getNearPlane();
  if (farPlane) *farPlane = m_camera->getFarPlane();
}

void CameraBase::SetPerspective(float fov, float aspect, float nearPlane, float farPlane) {
  if (!m_camera) return;
  m_camera->initPerspective(fov * kRadToDeg, aspect, nearPlane, farPlane);
}

float CameraBase::GetNear() const { return m_camera ? m_camera->getNearPlane() : 0.0f; }
float CameraBase::GetFar() const { return m_camera ? m_camera->getFarPlane() : 0.0f; }

void CameraBase::SetNear(float n) {
  if (!m_camera) return;
  // initPerspective takes all four values, so the other three are read back; fov is already in
  // degrees here and needs no conversion.
  m_camera->initPerspective(m_camera->getFOV(), m_camera->getAspectRatio(), n, m_camera->getFarPlane());
}

void CameraBase::SetFar(float f) {
  if (!m_camera) return;
  m_camera->initPerspective(m_camera->getFOV(), m_camera->getAspectRatio(), m_camera->getNearPlane(), f);
}

}  // namespace Base

Camera::Camera() : m_impl(std::make_unique<Base::CameraBase>()) {
  m_impl->SetPosition(Vector3(0.0f, 0.0f, 0.0f));
  m_impl->SetUp(Vector3(0.0f, 1.0f, 0.0f));
  m_impl->SetPerspective(37.8f * kDegToRad, 1.7786666f, 1.0f, 1000.0f);
  // Replaces the origin set above, so the eye starts at (7, 3.5, -5).
  m_impl->transform.SetTranslate(Vector3(7.0f, 3.5f, -5.0f));
}

Camera::~Camera() = default;

Base::CameraBase* Camera::CameraBase() const { return m_impl.get(); }

CameraStereo::CameraStereo() : m_camera(Base::CameraBase::Create(57.29578f, 1.0f, 0.0f, 1.0f)) {}

CameraStereo::~CameraStereo() = default;

void CameraStereo::UpdateMatrix() {
  Camera::UpdateMatrix();
  CameraBase();
}

Base::CameraBase* CameraStereo::CameraBase() const { return m_camera.get(); }

// Only the second camera is updated here, not the one Camera owns.
void CameraStereo::Update(float dt) { CameraBase()->Update(dt); }

}  // namespace Mobile
}  // namespace Vop
