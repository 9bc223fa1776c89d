#pragma once

#include <functional>
#include <string>

#include "Tovix2dEx/Animation/AnimationClip.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace creator {

// Plays one clip on one node tree, frame by frame. A node only so that the scheduler drives
// it; it is never added to a tree.
class AnimateClip : public tovix2d::Node {
public:
  using EndCallback = std::function<void()>;

  // Autoreleased; none without a clip.
  static AnimateClip* createWithAnimationClip(tovix2d::Node* node, AnimationClip* clip);
  bool initWithAnimationClip(tovix2d::Node* node, AnimationClip* clip);

  void startAnimate();
  // Values stay as last applied; the end callback is not called.
  void stopAnimate();
  void pauseAnimate();
  void resumeAnimate();
  // Called once when a clip that ends has reached its end. It may release the player.
  void setCallbackForEndevent(EndCallback callback) { m_end_callback = std::move(callback); }
  // Stretches every segment's progress; time itself is not scaled.
  void setSpeed(float speed) { m_speed = speed; }

  void update(float dt) override;
  void doUpdate(const AnimProperties& properties) const;
  // The position on the clip's time line for the time elapsed so far.
  float computeElapse() const;
  tovix2d::Node* getTarget(const std::string& path) const;
  void setVisible(bool visible) override;

  float elapsed() const { return m_elapsed; }
  // A clip that ends (not a looping one) has reached its end.
  bool isEnded() const { return m_ends_at_limit && m_elapsed >= m_end_time; }
  // 0 makes the next start begin at the clip's start.
  void setElapsed(float seconds) { m_elapsed = seconds; }
  AnimationClip* clip() const { return m_clip.get(); }

private:
  tovix2d::RefPtr<AnimationClip> m_clip;
  float m_elapsed = 0.0f;
  tovix2d::RefPtr<tovix2d::Node> m_target;
  EndCallback m_end_callback;
  bool m_ends_at_limit = true;
  float m_end_time = 0.0f;
  float m_speed = 1.0f;
  // Read once at start; a duration that is not a positive number has no time line.
  float m_duration = 0.0f;
  AnimationClip::WrapMode m_wrap_mode = AnimationClip::WrapMode::Default;
};

}  // namespace creator
