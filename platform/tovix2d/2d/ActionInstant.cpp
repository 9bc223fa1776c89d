#include "tovix2d/2d/ActionInstant.h"

namespace tovix2d {

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  m_done = false;
}

void ActionInstant::step(float) {
  update(1.0f);
  m_done = true;
}

CallFunc* CallFunc::create(std::function<void()> func) {
  return createAutoreleasedBy<CallFunc>([&](CallFunc& c) { return c.initWithFunction(std::move(func)); });
}

bool CallFunc::initWithFunction(std::function<void()> func) {
  m_function = std::move(func);
  return true;
}

void CallFunc::startWithTarget(Node* target) {
  ActionInstant::startWithTarget(target);
  m_called = false;
}

void CallFunc::update(float) {
  // Once per run, however often a composite action updates it at its end.
  if (m_called) return;
  m_called = true;
  if (m_function) m_function();
}

CallFunc* CallFunc::clone() const { return CallFunc::create(m_function); }

}  // namespace tovix2d
