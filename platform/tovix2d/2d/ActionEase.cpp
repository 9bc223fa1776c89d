#include "tovix2d/2d/ActionEase.h"

#include <cmath>

namespace tovix2d {

bool ActionEase::initWithAction(ActionInterval* action) {
  if (action == nullptr) return false;
  m_inner = action;
  ActionInterval::initWithDuration(action->getDuration());
  return true;
}

void ActionEase::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_inner->startWithTarget(target);
}

void ActionEase::stop() {
  m_inner->stop();
  ActionInterval::stop();
}

void ActionEase::update(float time) { m_inner->update(ease(time)); }

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
  m_rate = rate;
  return ActionEase::initWithAction(action);
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
  return createAutoreleasedBy<EaseIn>([&](EaseIn& a) { return a.initWithAction(action, rate); });
}

EaseIn* EaseIn::clone() const { return create(m_inner->clone(), m_rate); }

float EaseIn::ease(float time) const { return std::pow(time, m_rate); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
  return createAutoreleasedBy<EaseOut>([&](EaseOut& a) { return a.initWithAction(action, rate); });
}

EaseOut* EaseOut::clone() const { return create(m_inner->clone(), m_rate); }

float EaseOut::ease(float time) const { return std::pow(time, 1.0f / m_rate); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
  return createAutoreleasedBy<EaseInOut>([&](EaseInOut& a) { return a.initWithAction(action, rate); });
}

EaseInOut* EaseInOut::clone() const { return create(m_inner->clone(), m_rate); }

float EaseInOut::ease(float time) const {
  const float t = time * 2.0f;
  if (t < 1.0f) return 0.5f * std::pow(t, m_rate);
  return 1.0f - 0.5f * std::pow(2.0f - t, m_rate);
}

}  // namespace tovix2d
