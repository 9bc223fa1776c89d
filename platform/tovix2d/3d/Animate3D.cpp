/*
 * Plays a time range of a key-framed animation onto the bones of a 3D sprite. The create functions
 * lead to init, which fixes the range; startWithTarget pairs the animation's curves with the
 * skeleton's bones by name, and update samples each pair and hands the pose to its bone. The pairs
 * are raw pointers, kept valid by m_animation and m_bones, so they are filled and cleared together
 * with m_bones.
 */
#include "tovix2d/3d/Animate3D.h"

#include <algorithm>

#include "tovix2d/3d/Skeleton3D.h"
#include "tovix2d/3d/Sprite3D.h"

namespace tovix2d {

Animate3D* Animate3D::create(Animation3D* animation) {
  if (animation == nullptr) return nullptr;
  return create(animation, 0.0f, animation->getDuration());
}

Animate3D* Animate3D::create(Animation3D* animation, float fromTime, float duration) {
  return createAutoreleasedBy<Animate3D>([&](Animate3D& a) { return a.init(animation, fromTime, duration); });
}

Animate3D* Animate3D::createWithFrames(Animation3D* animation, int startFrame, int endFrame, float frameRate) {
  if (frameRate <= 0.0f) return nullptr;
  // Frames 30 to 60 at 30 frames a second give a start of 1 s and a length of 1 s; an end at or
  // before the start gives no length, which init refuses.
  const float from = static_cast<float>(startFrame) / frameRate;
  return create(animation, from, static_cast<float>(endFrame - startFrame) / frameRate);
}

bool Animate3D::init(Animation3D* animation, float fromTime, float duration) {
  if (animation == nullptr || duration <= 0.0f || fromTime < 0.0f) return false;
  // A range beyond the animation is cut to it.
  const float total = animation->getDuration();
  if (fromTime >= total) return false;
  m_animation = animation;
  m_fromTime = fromTime;
  // In a 2 s animation, a start of 1.5 s with a duration of 1 s is cut to 0.5 s.
  initWithDuration(std::min(duration, total - fromTime));
  return true;
}

void Animate3D::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_bindings.clear();
  m_bones.clear();
  auto* sprite = dynamic_cast<Sprite3D*>(target);
  Skeleton3D* skeleton = sprite ? sprite->getSkeleton() : nullptr;
  if (skeleton == nullptr) return;
  for (const auto& [name, curve] : m_animation->getCurves()) {
    // Curves that name no bone of this skeleton are passed over.
    if (Bone3D* bone = skeleton->getBoneByName(name)) {
      m_bindings.push_back({bone, &curve});
      m_bones.emplace_back(bone);
    }
  }
}

void Animate3D::stop() {
  m_bindings.clear();
  m_bones.clear();
  ActionInterval::stop();
}

void Animate3D::update(float t) {
  // Stored before the quality check, so progress advances even when no bone is moved.
  m_progress = t;
  if (m_quality == Animate3DQuality::QUALITY_NONE) return;
  const float time = m_fromTime + t * m_duration;
  const bool interpolate = m_quality == Animate3DQuality::QUALITY_HIGH;
  for (const Binding& b : m_bindings) {
    const Animation3D::Pose p = m_animation->sample(*b.curve, time, interpolate);
    b.bone->setAnimationValue(p.hasTranslation ? &p.translation : nullptr, p.hasRotation ? &p.rotation : nullptr,
                              p.hasScale ? &p.scale : nullptr, this, m_weight);
  }
}

Animate3D* Animate3D::clone() const {
  Animate3D* copy = create(m_animation.get(), m_fromTime, m_duration);
  if (copy) {
    copy->m_weight = m_weight;
    copy->m_quality = m_quality;
  }
  return copy;
}

}  // namespace tovix2d
