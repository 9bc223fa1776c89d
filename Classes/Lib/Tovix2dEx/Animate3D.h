#pragma once

#include "tovix2d/2d/Node.h"
#include "tovix2d/3d/Animate3D.h"
#include "tovix2d/3d/Skeleton3D.h"

namespace Tovix2dEx {

// The engine's 3D animation with a loop switch (it wraps instead of ending) and a play speed
// (a factor on the elapsed time, negative to play backwards). Made only by create.
class Animate3D : public tovix2d::Animate3D {
public:
  // Autoreleased; an animation the engine cannot take is a run-time error.
  static Animate3D* create(tovix2d::Animation3D* animation);
  static Animate3D* create(tovix2d::Animation3D* animation, float fromTime, float duration);
  static Animate3D* createWithFrames(tovix2d::Animation3D* animation, int startFrame, int endFrame, float frameRate);

  virtual void setLoop(bool loop) = 0;
  virtual bool isLoop() const = 0;
  // Starts on the target and steps by dt at once (the first tick counts as done).
  virtual void startWithTargetAndStep(tovix2d::Node* target, float dt) = 0;
  // Restarts the interval with that duration and steps by t.
  virtual void initWithDurationAndStep(float duration, float t) = 0;
  virtual void setSpeed(float speed) = 0;
  virtual float getSpeed() const = 0;

protected:
  Animate3D() = default;
};

// Runs animations on a target and cross-fades from the older ones to the newest over a blend
// time, keeping at most `capacity` of them (oldest first). Added as a child by its user.
class Animate3DInterpolator : public tovix2d::Node {
public:
  static Animate3DInterpolator* create(tovix2d::Node* target, int capacity);

  // 0 the newest; null outside the history.
  Animate3D* history(int i) { return historyAt(i); }
  Animate3D* current() { return currentAnim(); }
  Animate3D* previous() { return previousAnim(); }
  virtual void play(Animate3D* anim, float startTime, float blendDuration, float startWeight) = 0;
  virtual int historySize() const = 0;

protected:
  Animate3DInterpolator() = default;
  virtual Animate3D* historyAt(int i) = 0;
  virtual Animate3D* currentAnim() = 0;
  virtual Animate3D* previousAnim() = 0;
};

}  // namespace Tovix2dEx
