#pragma once

#include "Mobile/MathType.h"
#include "Mobile/ModelBasic.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/2d/NodeSlots.h"

namespace Vop::Mobile::Base {
class CameraBase;
}  // namespace Vop::Mobile::Base

// Where a started effect stands, recomputed whenever a camera visits it. While the handle's
// update-skip flag is set a constraint keeps its last result.

// Under the node it was placed at, optionally turned toward the camera.
class NodeConstraintCallback : public tovix2d::UpdateSlot {
public:
  NodeConstraintCallback(tovix2d::Node* target, tovix2d::Node* effect, bool pitch, bool yaw, const bool* skip);
  void Invoke() override;
  // The placement for this camera position.
  void apply(const tovix2d::Vec3& cameraPosition);

private:
  tovix2d::Node* m_target;
  tovix2d::Node* m_effect;
  bool m_pitch;
  bool m_yaw;
  const bool* m_skip;
};

// On a bone of a model, at an offset in the bone's own axes.
class BoneConstraintCallback : public tovix2d::UpdateSlot {
public:
  BoneConstraintCallback(Vop::Mobile::ModelBasic* model, tovix2d::Node* effect, int bone, bool pitch, bool yaw,
                         bool unrotated, const bool* skip);
  void Invoke() override;
  void setOffset(const tovix2d::Vec3* offset) override;
  void apply(const tovix2d::Vec3& cameraPosition);
  // Effects whose position is not turned with their rotation.
  static bool isUnrotatedId(int id);

private:
  Vop::Mobile::ModelBasic* m_model;
  tovix2d::Node* m_effect;
  int m_bone;
  bool m_pitch;
  bool m_yaw;
  bool m_unrotated;
  const bool* m_skip;
  Vop::Mobile::Vector3 m_offset;
};

// In front of a camera: at an offset in camera space, turned with the camera.
class CameraConstraintCallback : public tovix2d::UpdateSlot {
public:
  // Without `offset` the constraint keeps `own`; otherwise it reads the caller's vector.
  CameraConstraintCallback(Vop::Mobile::Base::CameraBase* camera, tovix2d::Node* effect,
                           const Vop::Mobile::Vector3& own, const Vop::Mobile::Vector3* offset, bool pitch, bool yaw,
                           const bool* skip);
  void Invoke() override;

private:
  Vop::Mobile::Base::CameraBase* m_camera;
  tovix2d::Node* m_effect;
  Vop::Mobile::Vector3 m_own;
  const Vop::Mobile::Vector3* m_offset;
  bool m_pitch;
  bool m_yaw;
  const bool* m_skip;
};
