#pragma once

#include <string>
#include <vector>

#include "tovix2d/2d/ActionInterval.h"
#include "tovix2d/3d/Animation3D.h"
#include "tovix2d/base/RefPtr.h"

namespace tovix2d {

class Bone3D;

enum class Animate3DQuality {
  QUALITY_NONE = 0,  // the bones are not moved
  QUALITY_LOW = 1,   // the key at or before the time
  QUALITY_HIGH = 2,  // interpolated between keys
};

// Plays an animation on a 3D sprite's skeleton. Several may run on one sprite: each adds its
// pose of the frame to the bones with its weight, and a bone takes the weighted mean.
class Animate3D : public ActionInterval {
public:
  static Animate3D* create(Animation3D* animation);
  // A time range of the animation, in seconds.
  static Animate3D* create(Animation3D* animation, float fromTime, float duration);
  static Animate3D* createWithFrames(Animation3D* animation, int startFrame, int endFrame, float frameRate = 30.0f);

  bool init(Animation3D* animation, float fromTime, float duration);

  Animation3D* getAnimation() const { return m_animation.get(); }
  void setWeight(float weight) { m_weight = weight; }
  float getWeight() const { return m_weight; }
  void setQuality(Animate3DQuality quality) { m_quality = quality; }
  Animate3DQuality getQuality() const { return m_quality; }
  // Where the range starts in the animation, in seconds.
  float getStartTime() const { return m_fromTime; }

  // Progress of the last update (0 to 1 over the range) and the record of the one before:
  // the makers copy the current into the record before each step.
  float getProgress() const { return m_progress; }
  float getPreviousProgress() const { return m_previousProgress; }
  void recordPreviousProgress() { m_previousProgress = m_progress; }
  // The time in seconds inside the range that the last update showed.
  float getProgressTime() const { return m_progress * m_duration; }

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float t) override;
  Animate3D* clone() const override;

private:
  RefPtr<Animation3D> m_animation;
  float m_fromTime = 0.0f;
  float m_weight = 1.0f;
  float m_progress = 0.0f;
  float m_previousProgress = 0.0f;
  Animate3DQuality m_quality = Animate3DQuality::QUALITY_HIGH;
  struct Binding {
    Bone3D* bone;
    const Animation3DData::Curve* curve;
  };
  std::vector<Binding> m_bindings;
  std::vector<RefPtr<Bone3D>> m_bones;
};

}  // namespace tovix2d
