#include "tovix2d/2d/Action.h"

namespace tovix2d {

bool Action::isDone() const { return true; }

void Action::startWithTarget(Node* target) {
  m_originalTarget = m_target = target;
}

void Action::stop() { m_target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

}  // namespace tovix2d
