#pragma once

#include "tovix2d/base/Ref.h"

namespace tovix2d {

class Node;

// Something that changes a node over time, stepped once a frame by the action manager.
class Action : public Ref {
public:
  static constexpr int INVALID_TAG = -1;

  // A fresh copy with the same settings, not started.
  virtual Action* clone() const = 0;
  virtual bool isDone() const;
  virtual void startWithTarget(Node* target);
  // Called when the action finishes or is removed; the target is forgotten.
  virtual void stop();
  virtual void step(float dt);
  // time: the progress from 0 to 1.
  virtual void update(float time);

  Node* getTarget() const { return m_target; }
  void setTarget(Node* target) { m_target = target; }
  Node* getOriginalTarget() const { return m_originalTarget; }
  int getTag() const { return m_tag; }
  void setTag(int tag) { m_tag = tag; }
  unsigned int getFlags() const { return m_flags; }
  void setFlags(unsigned int flags) { m_flags = flags; }

protected:
  Action() = default;

  Node* m_target = nullptr;
  Node* m_originalTarget = nullptr;
  int m_tag = INVALID_TAG;
  unsigned int m_flags = 0;
};

class FiniteTimeAction : public Action {
public:
  float getDuration() const { return m_duration; }
  void setDuration(float duration) { m_duration = duration; }
  FiniteTimeAction* clone() const override = 0;

protected:
  float m_duration = 0.0f;
};

}  // namespace tovix2d
