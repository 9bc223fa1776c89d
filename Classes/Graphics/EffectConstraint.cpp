/*
 * Works out where an effect stands and which way it faces, and leaves the result in the inherited
 * mode and matrix fields. Invoke returns early while the skip flag is set or a pointer it needs is
 * null, which leaves the former result in place. The node and bone variants pass the visiting
 * camera's position on to apply, which can also be called directly to get a placement before the
 * first visit. The camera variant reads its own camera instead. Particle systems also get their
 * rotation, and in two variants their position, written on the node itself.
 */
#include "Graphics/EffectConstraint.h"

#include <cmath>

#include "Graphics/GraphicsHooks.h"
#include "Mobile/Animation/Camera.h"
#include "Mobile/MathAngle.h"
#include "Mobile/MathMatrix.h"
#include "tovix2d/2d/Camera.h"
#include "tovix2d/3d/ParticleSystem3D.h"
#include "tovix2d/3d/Skeleton3D.h"
#include "tovix2d/math/Quaternion.h"

using Vop::Mobile::Matrix44;
using Vop::Mobile::Vector3;

namespace {

// In degrees, and negative for a vector that points up: (0, 1, 1) gives Atan2Deg(-1, 1), which is
// -45.
float pitchOf(const tovix2d::Vec3& v) {
  return Vop::Mobile::Math::Atan2Deg(-v.y, std::sqrt(v.x * v.x + v.z * v.z));
}
// Measured from +z toward +x, so (1, 0, 0) gives 90 degrees.
float yawOf(const tovix2d::Vec3& v) { return Vop::Mobile::Math::Atan2Deg(v.x, v.z); }

// A demo scene sets its own framing: node effects keep the rotation they have.
bool fieldInDemo() { return g_graphicsHooks.fieldInDemo && g_graphicsHooks.fieldInDemo(); }

}  // namespace

NodeConstraintCallback::NodeConstraintCallback(tovix2d::Node* target, tovix2d::Node* effect, bool pitch, bool yaw,
                                               const bool* skip)
    : m_target(target), m_effect(effect), m_pitch(pitch), m_yaw(yaw), m_skip(skip) {}

void NodeConstraintCallback::Invoke() {
  if (m_skip != nullptr && *m_skip) return;
  if (visitingCamera == nullptr) return;
  apply(visitingCamera->getPosition3D());
}

void NodeConstraintCallback::apply(const tovix2d::Vec3& cameraPosition) {
  if (m_effect == nullptr) return;
  const Vector3 p(m_effect->getPosition3D());
  Matrix44 w;
  if (m_target != nullptr) {
    const Matrix44 t(m_target->getNodeToParentTransform());
    Vop::Mobile::Math::MTX44MultTranslate(&w, &t, &p);
  } else {
    Vop::Mobile::Math::MTX44Translate(&w, &p);
  }
  // The matrices are stored by columns: elements 8 to 10 are the z axis, 12 to 14 the translation.
  const tovix2d::Vec3 z(w.m[8], w.m[9], w.m[10]);
  const tovix2d::Vec3 d(cameraPosition.x - w.m[12], cameraPosition.y - w.m[13], cameraPosition.z - w.m[14]);
  // The effect sits under the target and inherits its turn, so only the difference is applied.
  // With the target's z axis at yaw 30 and the camera at yaw 90, the effect turns by 60.
  float pitch = m_pitch ? pitchOf(d) - pitchOf(z) : 0.0f;
  float yaw = m_yaw ? yawOf(d) - yawOf(z) : 0.0f;
  if (auto* ps = dynamic_cast<tovix2d::ParticleSystem3D*>(m_effect)) {
    if (fieldInDemo()) {
      pitch = 0.0f;
      yaw = 0.0f;
    } else {
      ps->setRotation3D({pitch, yaw, 0.0f});
    }
  }
  // In this mode matrix is no transform: its first three elements carry the pitch, the yaw and a
  // zero roll.
  mode = MODE_ROTATION;
  matrix = tovix2d::Mat4();
  matrix.m[0] = pitch;
  matrix.m[1] = yaw;
  matrix.m[2] = 0.0f;
}

BoneConstraintCallback::BoneConstraintCallback(Vop::Mobile::ModelBasic* model, tovix2d::Node* effect, int bone,
                                               bool pitch, bool yaw, bool unrotated, const bool* skip)
    : m_model(model), m_effect(effect), m_bone(bone), m_pitch(pitch), m_yaw(yaw), m_unrotated(unrotated),
      m_skip(skip) {}

bool BoneConstraintCallback::isUnrotatedId(int id) {
  // The list matters only for effects that turn by pitch or yaw; with both at 0 the two branches
  // in apply give the same translation.
  return id == 16 || id == 17 || id == 91 || id == 205 || id == 208;
}

void BoneConstraintCallback::setOffset(const tovix2d::Vec3* offset) {
  // The vector is copied, so the caller's may go away; null keeps the offset already set.
  if (offset != nullptr) m_offset = Vector3(*offset);
}

void BoneConstraintCallback::Invoke() {
  if (m_skip != nullptr && *m_skip) return;
  if (visitingCamera == nullptr) return;
  apply(visitingCamera->getPosition3D());
}

void BoneConstraintCallback::apply(const tovix2d::Vec3& cameraPosition) {
  if (m_model == nullptr) return;
  // The bone matrices are refreshed before one is read, so the effect follows the current pose.
  if (m_model->getSkeleton() != nullptr) m_model->getSkeleton()->updateBoneMatrix();
  Matrix44 b = m_model->getBoneWorldMtrixFromIndex(m_bone);
  const Vector3 at(b.m[12], b.m[13], b.m[14]);
  // With the translation cleared, the transform turns the offset without moving it. For a bone at
  // (10, 0, 0) whose y axis points along x, the offset (0, 1, 0) becomes (1, 0, 0) and the effect
  // stands at (11, 0, 0).
  b.m[12] = b.m[13] = b.m[14] = 0.0f;
  Vector3 turned;
  Vop::Mobile::Math::VEC3Transform(&turned, &b, &m_offset, 1.0f);
  const Vector3 position(at.x + turned.x, at.y + turned.y, at.z + turned.z);
  const tovix2d::Mat4& n = m_model->getNodeToParentTransform();
  // Facing is measured from the model's origin and z axis, not the bone's, so effects on different
  // bones of one model turn alike.
  const tovix2d::Vec3 z(n.m[8], n.m[9], n.m[10]);
  const tovix2d::Vec3 d(cameraPosition.x - n.m[12], cameraPosition.y - n.m[13], cameraPosition.z - n.m[14]);
  const float pitch = m_pitch ? pitchOf(d) - pitchOf(z) : 0.0f;
  const float yaw = m_yaw ? yawOf(d) - yawOf(z) : 0.0f;
  if (auto* ps = dynamic_cast<tovix2d::ParticleSystem3D*>(m_effect)) {
    ps->setPosition3D(position);
    ps->setRotation3D({pitch, yaw, 0.0f});
  }
  mode = MODE_MATRIX;
  Matrix44 m;
  Vop::Mobile::Math::MTX44RotXYZDeg(&m, pitch, yaw, 0.0f);
  // With yaw 90 and position (0, 0, 2), the direct write keeps (0, 0, 2), while the multiplication
  // turns the position to (2, 0, 0).
  if (m_unrotated) {
    m.m[12] = position.x;
    m.m[13] = position.y;
    m.m[14] = position.z;
  } else {
    Vop::Mobile::Math::MTX44MultTranslate(&m, &m, &position);
  }
  matrix = m;
}

// The offset pointer is kept and read again at each Invoke, so the caller's vector must live as
// long as the constraint; changing it moves the effect.
CameraConstraintCallback::CameraConstraintCallback(Vop::Mobile::Base::CameraBase* camera, tovix2d::Node* effect,
                                                   const Vector3& own, const Vector3* offset, bool pitch, bool yaw,
                                                   const bool* skip)
    : m_camera(camera), m_effect(effect), m_own(own), m_offset(offset), m_pitch(pitch), m_yaw(yaw), m_skip(skip) {}

void CameraConstraintCallback::Invoke() {
  if (m_skip != nullptr && *m_skip) return;
  if (m_camera == nullptr || m_effect == nullptr) return;
  Matrix44 v(m_camera->GetViewMatrix());
  const tovix2d::Vec3 back(v.m[8], v.m[9], v.m[10]);
  // Without its translation the inverted view matrix only turns camera axes into world axes. An
  // unturned camera at (0, 10, 20) with the offset (0, 0, -5) puts the effect at (0, 10, 15).
  v.m[12] = v.m[13] = v.m[14] = 0.0f;
  Vop::Mobile::Math::MTX44Inverse(&v, &v);
  const Vector3* offset = m_offset != nullptr ? m_offset : &m_own;
  Vector3 turned;
  Vop::Mobile::Math::VEC3Transform(&turned, &v, offset, 1.0f);
  const Vector3 eye = m_camera->GetPosition();
  const Vector3 position(eye.x + turned.x, eye.y + turned.y, eye.z + turned.z);
  Matrix44 m;
  Vop::Mobile::Math::MTX44Translate(&m, &position);
  // Yaw is multiplied in before pitch, so the pitch turns about the x axis that the yaw has
  // already moved.
  if (m_yaw) {
    const Vector3 axis(0.0f, 1.0f, 0.0f);
    Matrix44 r;
    Vop::Mobile::Math::MTX44RotAxisDeg(&r, &axis, Vop::Mobile::Math::Atan2Deg(back.x, back.z));
    Vop::Mobile::Math::MTX44Mult(&m, &m, &r);
  }
  if (m_pitch) {
    const Vector3 axis(1.0f, 0.0f, 0.0f);
    Matrix44 r;
    Vop::Mobile::Math::MTX44RotAxisDeg(&r, &axis, pitchOf(back));
    Vop::Mobile::Math::MTX44Mult(&m, &m, &r);
  }
  matrix = m;
  if (auto* ps = dynamic_cast<tovix2d::ParticleSystem3D*>(m_effect)) {
    ps->setPosition3D(position);
    // v holds the inverted view rotation by now, so a particle system takes the camera's whole
    // orientation whatever the pitch and yaw flags say.
    ps->setRotationQuat(tovix2d::Quaternion::fromRotationMatrix(v));
  } else {
    mode = MODE_MATRIX;
  }
}
