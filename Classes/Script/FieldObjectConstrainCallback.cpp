/*
 * Puts a child model on a parent's bone by combining the parent's node transform with the bone's
 * matrix.
 */
#include "Script/FieldObjectConstrainCallback.h"

#include "Tarno/Field/FieldObject.h"
#include "tovix2d/3d/Skeleton3D.h"

FieldObjectConstrainCallback::FieldObjectConstrainCallback(Vop::Mobile::ModelBasic* parent, int bone,
                                                           FieldObject* child)
    : m_parent(parent), m_bone(bone), m_child(child) {}

const char* FieldObjectConstrainCallback::BoneName(int number) {
  switch (number) {
    case 1: return "Effect1";
    case 2: return "Effect2";
    case 3: return "UpperBody";
    case 4: return "Effect_Egg";
    case 5: return "Jaw4";
    default: return nullptr;
  }
}

void FieldObjectConstrainCallback::Apply() {
  // The child is a plain pointer, unlike the held parent, so the object must outlive this
  // callback.
  Vop::Mobile::ModelBasic* child = m_child != nullptr ? m_child->getModel() : nullptr;
  if (child == nullptr || !m_parent) return;
  // Refreshed first, or the child could be placed by an older pose of the bone.
  if (m_parent->getSkeleton() != nullptr) m_parent->getSkeleton()->updateBoneMatrix();
  const tovix2d::Mat4 placed = m_parent->getNodeToParentTransform() * m_parent->getBoneWorldMtrixFromIndex(m_bone);
  child->setTransformMatrix(Vop::Mobile::Matrix44(placed));
  // The length of a matrix column is the scale along that axis: (0, 2, 0) gives 2.
  auto length = [&placed](int c) {
    const tovix2d::Vec3 v(placed.m[c * 4], placed.m[c * 4 + 1], placed.m[c * 4 + 2]);
    return v.length();
  };
  child->setScaleX(length(0));
  child->setScaleY(length(1));
  child->setScaleZ(length(2));
}
