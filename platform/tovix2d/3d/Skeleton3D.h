#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tovix2d/3d/Bundle3DData.h"
#include "tovix2d/base/Ref.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Mat4.h"
#include "tovix2d/math/Quaternion.h"

namespace tovix2d {

// One bone: a local pose (the file's, or the animations' blend of the frame) and the world
// matrix in the space of the sprite that owns the skeleton.
class Bone3D : public Ref {
public:
  // One animation's pose of the frame with its weight.
  struct BoneBlendState {
    Vec3 localTranslate;
    Quaternion localRot;
    Vec3 localScale{1.0f, 1.0f, 1.0f};
    float weight = 1.0f;
    void* tag = nullptr;
  };

  static Bone3D* create(const std::string& id);

  const std::string& getName() const { return m_name; }
  Bone3D* getParentBone() const { return m_parent; }
  std::size_t getChildBoneCount() const { return m_children.size(); }
  Bone3D* getChildBoneByIndex(std::size_t index) const;

  // The file's pose; resetPose returns to it.
  void setOriPose(const Mat4& m);
  void resetPose();
  // Adds one weighted pose of the frame (an animation per tag; a later value of the same
  // tag replaces the earlier one).
  void setAnimationValue(const Vec3* translation, const Quaternion* rotation, const Vec3* scale, void* tag,
                         float weight);
  void clearBoneBlendState();
  const std::vector<BoneBlendState>& getBlendStates() const { return m_blendStates; }

  // The makers' hook slots (shared with their owner, who fills them): the offset slot is added
  // to the blended local translation; the height slot replaces its y; the scale slot multiplies
  // the blended local scale. Empty slots do nothing.
  void setOffsetHook(std::shared_ptr<Vec3> offset) { m_offsetHook = std::move(offset); }
  void setHeightHook(std::shared_ptr<Vec3> height) { m_heightHook = std::move(height); }
  void setScaleHook(std::shared_ptr<Vec3> scale) { m_scaleHook = std::move(scale); }
  const std::shared_ptr<Vec3>& getOffsetHook() const { return m_offsetHook; }
  const std::shared_ptr<Vec3>& getHeightHook() const { return m_heightHook; }
  const std::shared_ptr<Vec3>& getScaleHook() const { return m_scaleHook; }

  const Mat4& getLocalMat() const { return m_local; }
  const Mat4& getWorldMat() const { return m_world; }
  const Mat4& getInverseBindPose() const { return m_invBindPose; }
  void setInverseBindPose(const Mat4& m) { m_invBindPose = m; }

  // Blends the frame's poses into the local matrix (then clears them) and recomputes the
  // world matrices of this bone and its children.
  void updateWorldMat();

private:
  friend class Skeleton3D;
  void updateLocalMat();

  std::string m_name;
  Bone3D* m_parent = nullptr;
  std::vector<RefPtr<Bone3D>> m_children;
  std::vector<BoneBlendState> m_blendStates;
  Mat4 m_oriPose;
  Mat4 m_local;
  // The local pose before the hooks.
  Mat4 m_unhooked;
  Mat4 m_world;
  Mat4 m_invBindPose;
  std::shared_ptr<Vec3> m_offsetHook;
  std::shared_ptr<Vec3> m_heightHook;
  std::shared_ptr<Vec3> m_scaleHook;
};

class Skeleton3D : public Ref {
public:
  // The skeleton part of a model's node data; none when it has no bones.
  static Skeleton3D* create(const std::vector<std::unique_ptr<NodeData>>& skeleton);

  std::size_t getBoneCount() const { return m_bones.size(); }
  Bone3D* getBoneByIndex(std::size_t index) const;
  Bone3D* getBoneByName(const std::string& name) const;
  // -1 for a bone that is not in this skeleton.
  int getBoneIndex(const Bone3D* bone) const;
  std::size_t getRootCount() const { return m_roots.size(); }
  Bone3D* getRootBone(std::size_t index) const;
  void updateBoneMatrix();

private:
  void addBone(const NodeData& data, Bone3D* parent);

  std::vector<RefPtr<Bone3D>> m_bones;
  std::vector<Bone3D*> m_roots;
};

}  // namespace tovix2d
