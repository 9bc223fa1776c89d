/*
 * Builds a tree of bones from node data and turns the animations' weighted poses into world
 * matrices. Poses gathered by setAnimationValue wait on their bone until updateBoneMatrix walks
 * down from the roots, blends them into the local matrix and multiplies by the parent's world
 * matrix. The blend uses the poses up, so they must be set again before each update; a bone given
 * none holds its last pose.
 */
#include "tovix2d/3d/Skeleton3D.h"

#include "tovix2d/math/Transform3D.h"

namespace tovix2d {

Bone3D* Bone3D::create(const std::string& id) {
  return createAutoreleasedBy<Bone3D>([&](Bone3D& b) {
    b.m_name = id;
    return true;
  });
}

Bone3D* Bone3D::getChildBoneByIndex(std::size_t index) const {
  return index < m_children.size() ? m_children[index].get() : nullptr;
}

// The current pose is set as well, so the bone stands as in the file before any animation runs.
// The world matrix follows at the next update.
void Bone3D::setOriPose(const Mat4& m) {
  m_oriPose = m;
  m_local = m;
  m_unhooked = m;
}

void Bone3D::resetPose() {
  m_local = m_oriPose;
  m_unhooked = m_oriPose;
  m_blendStates.clear();
  for (const auto& child : m_children) child->resetPose();
}

void Bone3D::setAnimationValue(const Vec3* translation, const Quaternion* rotation, const Vec3* scale, void* tag,
                               float weight) {
  BoneBlendState* state = nullptr;
  for (auto& s : m_blendStates) {
    // The tag is what tells animations apart; a channel passed as null for a known tag keeps the
    // value that tag gave before.
    if (s.tag == tag) state = &s;
  }
  if (state == nullptr) {
    // Channels an animation leaves out keep the file's pose.
    BoneBlendState fresh;
    Transform3D::decompose(m_oriPose, &fresh.localTranslate, &fresh.localRot, &fresh.localScale);
    fresh.tag = tag;
    m_blendStates.push_back(fresh);
    // Taken after the push, since growing the vector may move its elements.
    state = &m_blendStates.back();
  }
  if (translation) state->localTranslate = *translation;
  if (rotation) state->localRot = *rotation;
  if (scale) state->localScale = *scale;
  state->weight = weight;
}

void Bone3D::clearBoneBlendState() {
  m_blendStates.clear();
  for (const auto& child : m_children) child->clearBoneBlendState();
}

void Bone3D::updateLocalMat() {
  Vec3 t, s;
  Quaternion q;
  if (m_blendStates.empty()) {
    // With no poses and no hooks the local matrix already holds the right pose.
    if (!m_offsetHook && !m_heightHook && !m_scaleHook) return;
    // The hooks apply to the pose without them, so a held pose does not gather them frame by frame.
    Transform3D::decompose(m_unhooked, &t, &q, &s);
  } else {
    float total = 0.0f;
    for (const auto& b : m_blendStates) total += b.weight;
    if (total <= 0.0f) {
      // No weight at all: the pose of the frame is the file's.
      Transform3D::decompose(m_oriPose, &t, &q, &s);
    } else {
      // Normalised weights: translation and scale blend linearly, rotations by the weighted
      // sum of quaternions turned to the first one's hemisphere, then normalised.
      t = Vec3::ZERO;
      s = Vec3::ZERO;
      Quaternion sum(0.0f, 0.0f, 0.0f, 0.0f);
      const Quaternion& first = m_blendStates.front().localRot;
      for (const auto& b : m_blendStates) {
        // Shares of the total, so weights 1 and 3 count as 0.25 and 0.75 and need not sum to 1.
        const float w = b.weight / total;
        t += b.localTranslate * w;
        s += b.localScale * w;
        // A quaternion and its negative are the same rotation; without the turn two nearly equal
        // rotations of opposite sign would cancel out.
        const float sign = b.localRot.dot(first) < 0.0f ? -1.0f : 1.0f;
        sum = {sum.x + b.localRot.x * w * sign, sum.y + b.localRot.y * w * sign, sum.z + b.localRot.z * w * sign,
               sum.w + b.localRot.w * w * sign};
      }
      q = sum.normalized();
    }
    m_blendStates.clear();
    // Stored before the hooks are applied; the next frame without poses starts from here.
    m_unhooked = Transform3D::compose(t, q, s);
  }
  if (m_offsetHook) t += *m_offsetHook;
  // Comes after the offset and wins over its y: offset y 2 and height y 5 add 5 to nothing, the
  // result is simply 5.
  if (m_heightHook) t.y = m_heightHook->y;
  if (m_scaleHook) s = Vec3(s.x * m_scaleHook->x, s.y * m_scaleHook->y, s.z * m_scaleHook->z);
  m_local = Transform3D::compose(t, q, s);
}

void Bone3D::updateWorldMat() {
  updateLocalMat();
  // The parent's world matrix is used as it stands, so a call on a bone in mid-tree relies on the
  // bones above being up to date.
  m_world = m_parent ? m_parent->m_world * m_local : m_local;
  for (const auto& child : m_children) child->updateWorldMat();
}

Skeleton3D* Skeleton3D::create(const std::vector<std::unique_ptr<NodeData>>& skeleton) {
  return createAutoreleasedBy<Skeleton3D>([&](Skeleton3D& s) {
    for (const auto& root : skeleton) s.addBone(*root, nullptr);
    if (s.m_bones.empty()) return false;
    // Gives the world matrices valid values before the first frame.
    s.updateBoneMatrix();
    return true;
  });
}

void Skeleton3D::addBone(const NodeData& data, Bone3D* parent) {
  RefPtr<Bone3D> bone = Bone3D::create(data.id);
  bone->setOriPose(data.transform);
  // A plain pointer upwards and counted references downwards, so parent and child do not keep each
  // other alive.
  bone->m_parent = parent;
  if (parent) {
    parent->m_children.push_back(bone);
  } else {
    m_roots.push_back(bone.get());
  }
  // Added before its children, so indices run depth first: a root with children A and B, where A
  // has child A1, gives root, A, A1, B.
  m_bones.push_back(bone);
  for (const auto& child : data.children) addBone(*child, bone.get());
}

Bone3D* Skeleton3D::getBoneByIndex(std::size_t index) const {
  return index < m_bones.size() ? m_bones[index].get() : nullptr;
}

// The first bone in index order wins when names repeat.
Bone3D* Skeleton3D::getBoneByName(const std::string& name) const {
  for (const auto& b : m_bones) {
    if (b->getName() == name) return b.get();
  }
  return nullptr;
}

int Skeleton3D::getBoneIndex(const Bone3D* bone) const {
  for (std::size_t i = 0; i < m_bones.size(); ++i) {
    if (m_bones[i].get() == bone) return static_cast<int>(i);
  }
  return -1;
}

Bone3D* Skeleton3D::getRootBone(std::size_t index) const {
  return index < m_roots.size() ? m_roots[index] : nullptr;
}

void Skeleton3D::updateBoneMatrix() {
  for (Bone3D* root : m_roots) root->updateWorldMat();
}

}  // namespace tovix2d
