#pragma once

#include <functional>

#include "tovix2d/2d/Action.h"

namespace tovix2d {

// An action that takes no time: it is done after its first step.
class ActionInstant : public FiniteTimeAction {
public:
  bool isDone() const override { return m_done; }
  void startWithTarget(Node* target) override;
  void step(float dt) override;
  ActionInstant* clone() const override = 0;

protected:
  bool m_done = false;
};

// Calls a function once, when it runs.
class CallFunc : public ActionInstant {
public:
  static CallFunc* create(std::function<void()> func);

  bool initWithFunction(std::function<void()> func);
  void startWithTarget(Node* target) override;
  void update(float time) override;
  CallFunc* clone() const override;

private:
  std::function<void()> m_function;
  bool m_called = false;
};

}  // namespace tovix2d
