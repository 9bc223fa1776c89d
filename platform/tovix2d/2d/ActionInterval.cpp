#include "tovix2d/2d/ActionInterval.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "tovix2d/2d/Node.h"
#include "tovix2d/base/FrameTime.h"

namespace tovix2d {

bool ActionInterval::initWithDuration(float duration) {
  // A zero duration would divide by zero; such an action completes on its first step.
  m_duration = std::max(duration, FLT_EPSILON);
  m_elapsed = 0.0;
  m_firstTick = true;
  return true;
}

bool ActionInterval::isDone() const { return m_elapsed + kTimeTolerance >= m_duration; }

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  m_elapsed = 0.0;
  m_firstTick = true;
}

void ActionInterval::step(float dt) {
  if (m_firstTick) {
    m_firstTick = false;
    m_elapsed = 0.0;
  }
  m_elapsed += dt;
  // The step that makes the action done shows its end state exactly.
  const double progress = ActionInterval::isDone() ? 1.0 : m_elapsed / m_duration;
  update(static_cast<float>(std::clamp(progress, 0.0, 1.0)));
}

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  return createAutoreleasedBy<MoveBy>([&](MoveBy& a) { return a.initWithDuration(duration, Vec3(delta, 0.0f), false); });
}

MoveBy* MoveBy::create(float duration, const Vec3& delta) {
  return createAutoreleasedBy<MoveBy>([&](MoveBy& a) { return a.initWithDuration(duration, delta, true); });
}

bool MoveBy::initWithDuration(float duration, const Vec3& delta, bool is3D) {
  ActionInterval::initWithDuration(duration);
  m_delta = delta;
  m_is3D = is3D;
  return true;
}

void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_previous = m_start = target->getPosition3D();
}

void MoveBy::update(float time) {
  if (m_target == nullptr) return;
  // Moves made by others since the last update are kept, so several moves add up.
  const Vec3 current = m_target->getPosition3D();
  m_start += current - m_previous;
  Vec3 next = m_start + m_delta * time;
  if (!m_is3D) next.z = current.z;
  m_target->setPosition3D(next);
  m_previous = next;
}

MoveBy* MoveBy::clone() const {
  return createAutoreleasedBy<MoveBy>([&](MoveBy& a) { return a.initWithDuration(m_duration, m_delta, m_is3D); });
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  return createAutoreleasedBy<MoveTo>([&](MoveTo& a) { return a.initWithDuration(duration, Vec3(position, 0.0f), false); });
}

MoveTo* MoveTo::create(float duration, const Vec3& position) {
  return createAutoreleasedBy<MoveTo>([&](MoveTo& a) { return a.initWithDuration(duration, position, true); });
}

bool MoveTo::initWithDuration(float duration, const Vec3& position, bool is3D) {
  MoveBy::initWithDuration(duration, Vec3::ZERO, is3D);
  m_end = position;
  return true;
}

void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  m_delta = m_end - m_start;
  if (!m_is3D) m_delta.z = 0.0f;
}

MoveTo* MoveTo::clone() const {
  return createAutoreleasedBy<MoveTo>([&](MoveTo& a) { return a.initWithDuration(m_duration, m_end, m_is3D); });
}

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) { return create(duration, scaleX, scaleY, 1.0f); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY, float scaleZ) {
  return createAutoreleasedBy<ScaleTo>([&](ScaleTo& a) { return a.initWithDuration(duration, scaleX, scaleY, scaleZ); });
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY, float scaleZ) {
  ActionInterval::initWithDuration(duration);
  m_end = Vec3(scaleX, scaleY, scaleZ);
  return true;
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = Vec3(target->getScaleX(), target->getScaleY(), target->getScaleZ());
}

void ScaleTo::update(float time) {
  if (m_target == nullptr) return;
  const Vec3 s = m_start + (m_end - m_start) * time;
  m_target->setScaleX(s.x);
  m_target->setScaleY(s.y);
  m_target->setScaleZ(s.z);
}

ScaleTo* ScaleTo::clone() const { return create(m_duration, m_end.x, m_end.y, m_end.z); }

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) { return create(duration, scaleX, scaleY, 1.0f); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY, float scaleZ) {
  return createAutoreleasedBy<ScaleBy>([&](ScaleBy& a) {
    a.m_by = Vec3(scaleX, scaleY, scaleZ);
    return a.initWithDuration(duration, scaleX, scaleY, scaleZ);
  });
}

void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  m_end = Vec3(m_start.x * m_by.x, m_start.y * m_by.y, m_start.z * m_by.z);
}

ScaleBy* ScaleBy::clone() const { return create(m_duration, m_by.x, m_by.y, m_by.z); }

namespace {
float shortestTurn(float& start, float end) {
  start = std::fmod(start, 360.0f);
  float diff = end - start;
  if (diff > 180.0f) diff -= 360.0f;
  if (diff < -180.0f) diff += 360.0f;
  return diff;
}
}  // namespace

RotateTo* RotateTo::create(float duration, float degrees) {
  return createAutoreleasedBy<RotateTo>(
      [&](RotateTo& a) { return a.initWithDuration(duration, Vec3(0.0f, 0.0f, degrees), false); });
}

RotateTo* RotateTo::create(float duration, const Vec3& degrees) {
  return createAutoreleasedBy<RotateTo>([&](RotateTo& a) { return a.initWithDuration(duration, degrees, true); });
}

bool RotateTo::initWithDuration(float duration, const Vec3& degrees, bool is3D) {
  ActionInterval::initWithDuration(duration);
  m_end = degrees;
  m_is3D = is3D;
  return true;
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = target->getRotation3D();
  m_diff.z = shortestTurn(m_start.z, m_end.z);
  if (m_is3D) {
    m_diff.x = shortestTurn(m_start.x, m_end.x);
    m_diff.y = shortestTurn(m_start.y, m_end.y);
  }
}

void RotateTo::update(float time) {
  if (m_target == nullptr) return;
  if (m_is3D) {
    m_target->setRotation3D(m_start + m_diff * time);
  } else {
    m_target->setRotation(m_start.z + m_diff.z * time);
  }
}

RotateTo* RotateTo::clone() const {
  return createAutoreleasedBy<RotateTo>([&](RotateTo& a) { return a.initWithDuration(m_duration, m_end, m_is3D); });
}

RotateBy* RotateBy::create(float duration, float degrees) {
  return createAutoreleasedBy<RotateBy>(
      [&](RotateBy& a) { return a.initWithDuration(duration, Vec3(0.0f, 0.0f, degrees), false); });
}

RotateBy* RotateBy::create(float duration, const Vec3& degrees) {
  return createAutoreleasedBy<RotateBy>([&](RotateBy& a) { return a.initWithDuration(duration, degrees, true); });
}

bool RotateBy::initWithDuration(float duration, const Vec3& degrees, bool is3D) {
  ActionInterval::initWithDuration(duration);
  m_delta = degrees;
  m_is3D = is3D;
  return true;
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_start = target->getRotation3D();
}

void RotateBy::update(float time) {
  if (m_target == nullptr) return;
  if (m_is3D) {
    m_target->setRotation3D(m_start + m_delta * time);
  } else {
    m_target->setRotation(m_start.z + m_delta.z * time);
  }
}

RotateBy* RotateBy::clone() const {
  return createAutoreleasedBy<RotateBy>([&](RotateBy& a) { return a.initWithDuration(m_duration, m_delta, m_is3D); });
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
  return createAutoreleasedBy<FadeTo>([&](FadeTo& a) { return a.initWithDuration(duration, opacity); });
}

bool FadeTo::initWithDuration(float duration, std::uint8_t opacity) {
  ActionInterval::initWithDuration(duration);
  m_to = opacity;
  return true;
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_from = target->getOpacity();
}

void FadeTo::update(float time) {
  if (m_target == nullptr) return;
  const float value = m_from + (static_cast<float>(m_to) - m_from) * time;
  m_target->setOpacity(static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f)));
}

FadeTo* FadeTo::clone() const { return create(m_duration, m_to); }

FadeIn* FadeIn::create(float duration) {
  return createAutoreleasedBy<FadeIn>([&](FadeIn& a) { return a.initWithDuration(duration, 255); });
}

FadeIn* FadeIn::clone() const { return create(m_duration); }

FadeOut* FadeOut::create(float duration) {
  return createAutoreleasedBy<FadeOut>([&](FadeOut& a) { return a.initWithDuration(duration, 0); });
}

FadeOut* FadeOut::clone() const { return create(m_duration); }

DelayTime* DelayTime::create(float duration) {
  return createAutoreleasedBy<DelayTime>([&](DelayTime& a) { return a.initWithDuration(duration); });
}

void DelayTime::update(float) {}

DelayTime* DelayTime::clone() const { return create(m_duration); }

Sequence* Sequence::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
  return createAutoreleasedBy<Sequence>([&](Sequence& a) { return a.initWithActions(actions); });
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
  m_actions.clear();
  m_ends.clear();
  float total = 0.0f;
  for (FiniteTimeAction* a : actions) {
    if (a == nullptr) continue;
    m_actions.emplace_back(a);
    total += a->getDuration();
    m_ends.push_back(total);
  }
  ActionInterval::initWithDuration(total);
  return true;
}

void Sequence::startWithTarget(Node* target) {
  if (m_currentActive && m_current >= 0) m_actions[static_cast<std::size_t>(m_current)]->stop();
  ActionInterval::startWithTarget(target);
  m_current = -1;
  m_currentActive = false;
}

void Sequence::stop() {
  if (m_currentActive && m_current >= 0) m_actions[static_cast<std::size_t>(m_current)]->stop();
  m_currentActive = false;
  ActionInterval::stop();
}

void Sequence::update(float time) {
  const int count = static_cast<int>(m_actions.size());
  if (count == 0 || m_target == nullptr) return;
  const float now = time * m_duration;
  int found = count - 1;
  if (time < 1.0f) {
    for (int i = 0; i < count; ++i) {
      if (m_ends[static_cast<std::size_t>(i)] > now + kTimeTolerance) {
        found = i;
        break;
      }
    }
  }
  if (found < m_current) {
    // Time went back (an easing that overshoots): rerun from the earlier action.
    if (m_currentActive) m_actions[static_cast<std::size_t>(m_current)]->stop();
    m_currentActive = false;
    m_current = found - 1;
  }
  // Complete every action before the one now running, each with its final update.
  for (int i = std::max(m_current, 0); i < found; ++i) {
    FiniteTimeAction* a = m_actions[static_cast<std::size_t>(i)];
    if (i == m_current) {
      if (!m_currentActive) continue;
    } else {
      a->startWithTarget(m_target);
      m_current = i;
      m_currentActive = true;
    }
    a->update(1.0f);
    if (m_target == nullptr) return;  // stopped from inside the action
    a->stop();
    m_currentActive = false;
  }
  FiniteTimeAction* a = m_actions[static_cast<std::size_t>(found)];
  if (found != m_current) {
    a->startWithTarget(m_target);
    m_current = found;
    m_currentActive = true;
  } else if (!m_currentActive) {
    return;
  }
  const float start = found == 0 ? 0.0f : m_ends[static_cast<std::size_t>(found - 1)];
  const float length = m_ends[static_cast<std::size_t>(found)] - start;
  float local = length > 0.0f ? (now - start) / length : 1.0f;
  if (time >= 1.0f || now + kTimeTolerance >= m_ends[static_cast<std::size_t>(found)]) local = 1.0f;
  a->update(std::clamp(local, 0.0f, 1.0f));
}

Sequence* Sequence::clone() const {
  std::vector<FiniteTimeAction*> copies;
  for (const auto& a : m_actions) copies.push_back(a->clone());
  return createWithVector(copies);
}

Spawn* Spawn::createWithVector(const std::vector<FiniteTimeAction*>& actions) {
  return createAutoreleasedBy<Spawn>([&](Spawn& a) { return a.initWithActions(actions); });
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
  m_actions.clear();
  float longest = 0.0f;
  for (FiniteTimeAction* a : actions) {
    if (a == nullptr) continue;
    m_actions.emplace_back(a);
    longest = std::max(longest, a->getDuration());
  }
  ActionInterval::initWithDuration(longest);
  return true;
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  for (auto& a : m_actions) a->startWithTarget(target);
}

void Spawn::stop() {
  for (auto& a : m_actions) a->stop();
  ActionInterval::stop();
}

void Spawn::update(float time) {
  const float now = time * m_duration;
  for (std::size_t i = 0; i < m_actions.size() && m_target != nullptr; ++i) {
    FiniteTimeAction* a = m_actions[i];
    const float d = a->getDuration();
    const float local = time < 1.0f && now + kTimeTolerance < d ? now / d : 1.0f;
    a->update(local);
  }
}

Spawn* Spawn::clone() const {
  std::vector<FiniteTimeAction*> copies;
  for (const auto& a : m_actions) copies.push_back(a->clone());
  return createWithVector(copies);
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
  if (action == nullptr) return nullptr;
  return createAutoreleasedBy<Repeat>([&](Repeat& a) { return a.initWithAction(action, times); });
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times) {
  m_inner = action;
  m_times = times;
  ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
  return true;
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_completed = 0;
  m_innerActive = m_times > 0;
  if (m_innerActive) m_inner->startWithTarget(target);
}

void Repeat::stop() {
  if (m_innerActive) m_inner->stop();
  m_innerActive = false;
  ActionInterval::stop();
}

void Repeat::update(float time) {
  if (m_times == 0 || m_target == nullptr) return;
  const float runs = time * static_cast<float>(m_times);
  const float inner = m_inner->getDuration();
  const double slack = inner > 0.0f ? kTimeTolerance / inner : 0.0;
  while (m_completed < m_times && (time >= 1.0f || runs + slack >= static_cast<float>(m_completed + 1))) {
    m_inner->update(1.0f);
    if (m_target == nullptr) return;
    m_inner->stop();
    m_innerActive = false;
    ++m_completed;
    if (m_completed < m_times) {
      m_inner->startWithTarget(m_target);
      m_innerActive = true;
    }
  }
  if (m_completed < m_times) m_inner->update(runs - static_cast<float>(m_completed));
}

Repeat* Repeat::clone() const { return create(m_inner->clone(), m_times); }

RepeatForever* RepeatForever::create(ActionInterval* action) {
  if (action == nullptr) return nullptr;
  return createAutoreleasedBy<RepeatForever>([&](RepeatForever& a) { return a.initWithAction(action); });
}

bool RepeatForever::initWithAction(ActionInterval* action) {
  m_inner = action;
  ActionInterval::initWithDuration(action->getDuration());
  return true;
}

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
  m_inner->stop();
  ActionInterval::stop();
}

void RepeatForever::step(float dt) {
  m_inner->step(dt);
  if (m_target == nullptr || !m_inner->isDone()) return;
  const float duration = m_inner->getDuration();
  float overshoot = std::max(0.0f, m_inner->getElapsed() - duration);
  if (overshoot > duration) overshoot = std::fmod(overshoot, duration);
  m_inner->stop();
  m_inner->startWithTarget(m_target);
  m_inner->step(overshoot);
}

RepeatForever* RepeatForever::clone() const { return create(m_inner->clone()); }

}  // namespace tovix2d
