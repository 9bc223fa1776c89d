#pragma once

#include "tovix2d/2d/ActionInterval.h"
#include "tovix2d/base/RefPtr.h"

namespace tovix2d {

// Runs an interval action with its progress passed through an easing curve.
class ActionEase : public ActionInterval {
public:
  bool initWithAction(ActionInterval* action);
  void startWithTarget(Node* target) override;
  void stop() override;
  void update(float time) override;
  ActionInterval* getInnerAction() const { return m_inner.get(); }
  ActionEase* clone() const override = 0;

protected:
  virtual float ease(float time) const = 0;

  RefPtr<ActionInterval> m_inner;
};

class EaseRateAction : public ActionEase {
public:
  bool initWithAction(ActionInterval* action, float rate);
  float getRate() const { return m_rate; }
  void setRate(float rate) { m_rate = rate; }

protected:
  float m_rate = 2.0f;
};

// time ^ rate
class EaseIn : public EaseRateAction {
public:
  static EaseIn* create(ActionInterval* action, float rate);
  EaseIn* clone() const override;

protected:
  float ease(float time) const override;
};

// time ^ (1 / rate)
class EaseOut : public EaseRateAction {
public:
  static EaseOut* create(ActionInterval* action, float rate);
  EaseOut* clone() const override;

protected:
  float ease(float time) const override;
};

// Ease in over the first half, ease out over the second.
class EaseInOut : public EaseRateAction {
public:
  static EaseInOut* create(ActionInterval* action, float rate);
  EaseInOut* clone() const override;

protected:
  float ease(float time) const override;
};

}  // namespace tovix2d
