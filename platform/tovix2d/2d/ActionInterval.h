#pragma once

#include <cstdint>
#include <vector>

#include "tovix2d/2d/Action.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Vec2.h"
#include "tovix2d/math/Vec3.h"

namespace tovix2d {

// An action with a duration. Each step adds the frame time to the elapsed time (the first
// step starts from 0) and updates with elapsed / duration, so at a fixed step of 1/30 s an
// action of 1 s is done on the 30th step and one of 1.5 s on the 45th.
class ActionInterval : public FiniteTimeAction {
public:
  bool initWithDuration(float duration);
  float getElapsed() const { return static_cast<float>(m_elapsed); }
  bool isFirstTick() const { return m_firstTick; }
  // Lets a subclass step from an elapsed time it set itself instead of from 0.
  void setFirstTick(bool firstTick) { m_firstTick = firstTick; }

  bool isDone() const override;
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  ActionInterval* clone() const override = 0;

protected:
  // Kept in double so that long runs of frame steps do not drift.
  double m_elapsed = 0.0;
  bool m_firstTick = true;
};

class MoveBy : public ActionInterval {
public:
  static MoveBy* create(float duration, const Vec2& delta);
  static MoveBy* create(float duration, const Vec3& delta);
  bool initWithDuration(float duration, const Vec3& delta, bool is3D);

  void startWithTarget(Node* target) override;
  void update(float time) override;
  MoveBy* clone() const override;

protected:
  Vec3 m_delta;
  Vec3 m_start;
  Vec3 m_previous;
  bool m_is3D = false;
};

class MoveTo : public MoveBy {
public:
  static MoveTo* create(float duration, const Vec2& position);
  static MoveTo* create(float duration, const Vec3& position);
  bool initWithDuration(float duration, const Vec3& position, bool is3D);

  void startWithTarget(Node* target) override;
  MoveTo* clone() const override;

private:
  Vec3 m_end;
};

class ScaleTo : public ActionInterval {
public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  static ScaleTo* create(float duration, float scaleX, float scaleY, float scaleZ);
  bool initWithDuration(float duration, float scaleX, float scaleY, float scaleZ);

  void startWithTarget(Node* target) override;
  void update(float time) override;
  ScaleTo* clone() const override;

protected:
  Vec3 m_start;
  Vec3 m_end;
};

class ScaleBy : public ScaleTo {
public:
  static ScaleBy* create(float duration, float scale);
  static ScaleBy* create(float duration, float scaleX, float scaleY);
  static ScaleBy* create(float duration, float scaleX, float scaleY, float scaleZ);

  void startWithTarget(Node* target) override;
  ScaleBy* clone() const override;

private:
  Vec3 m_by;
};

// Turns to an angle the short way round (at most 180 degrees).
class RotateTo : public ActionInterval {
public:
  static RotateTo* create(float duration, float degrees);
  static RotateTo* create(float duration, const Vec3& degrees);
  bool initWithDuration(float duration, const Vec3& degrees, bool is3D);

  void startWithTarget(Node* target) override;
  void update(float time) override;
  RotateTo* clone() const override;

private:
  Vec3 m_end;
  Vec3 m_start;
  Vec3 m_diff;
  bool m_is3D = false;
};

class RotateBy : public ActionInterval {
public:
  static RotateBy* create(float duration, float degrees);
  static RotateBy* create(float duration, const Vec3& degrees);
  bool initWithDuration(float duration, const Vec3& degrees, bool is3D);

  void startWithTarget(Node* target) override;
  void update(float time) override;
  RotateBy* clone() const override;

private:
  Vec3 m_delta;
  Vec3 m_start;
  bool m_is3D = false;
};

class FadeTo : public ActionInterval {
public:
  static FadeTo* create(float duration, std::uint8_t opacity);
  bool initWithDuration(float duration, std::uint8_t opacity);

  void startWithTarget(Node* target) override;
  void update(float time) override;
  FadeTo* clone() const override;

protected:
  std::uint8_t m_to = 0;
  std::uint8_t m_from = 0;
};

class FadeIn : public FadeTo {
public:
  static FadeIn* create(float duration);
  FadeIn* clone() const override;
};

class FadeOut : public FadeTo {
public:
  static FadeOut* create(float duration);
  FadeOut* clone() const override;
};

class DelayTime : public ActionInterval {
public:
  static DelayTime* create(float duration);
  void update(float time) override;
  DelayTime* clone() const override;
};

// Runs its actions one after another; instant actions in it run when their turn comes.
class Sequence : public ActionInterval {
public:
  // Null entries are skipped, so a list may end with nullptr.
  template <class... Actions>
  static Sequence* create(Actions... actions) {
    return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
  }
  static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
  bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float time) override;
  Sequence* clone() const override;

private:
  std::vector<RefPtr<FiniteTimeAction>> m_actions;
  std::vector<float> m_ends;
  int m_current = -1;
  bool m_currentActive = false;
};

// Runs its actions together; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
  template <class... Actions>
  static Spawn* create(Actions... actions) {
    return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
  }
  static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);
  bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float time) override;
  Spawn* clone() const override;

private:
  std::vector<RefPtr<FiniteTimeAction>> m_actions;
};

class Repeat : public ActionInterval {
public:
  static Repeat* create(FiniteTimeAction* action, unsigned int times);
  bool initWithAction(FiniteTimeAction* action, unsigned int times);

  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float time) override;
  Repeat* clone() const override;
  FiniteTimeAction* getInnerAction() const { return m_inner.get(); }

private:
  RefPtr<FiniteTimeAction> m_inner;
  unsigned int m_times = 0;
  unsigned int m_completed = 0;
  bool m_innerActive = false;
};

// Restarts its action whenever it ends, carrying the overshoot into the next run; never done.
class RepeatForever : public ActionInterval {
public:
  static RepeatForever* create(ActionInterval* action);
  bool initWithAction(ActionInterval* action);

  bool isDone() const override { return false; }
  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  RepeatForever* clone() const override;
  ActionInterval* getInnerAction() const { return m_inner.get(); }

private:
  RefPtr<ActionInterval> m_inner;
};

}  // namespace tovix2d
