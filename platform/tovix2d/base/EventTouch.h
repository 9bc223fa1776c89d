/*
 * Carries one phase (began, moved, ended or cancelled) and the touches it concerns to the
 * listeners.
 */
#pragma once

#include <vector>

#include "tovix2d/base/Event.h"

namespace tovix2d {

class Touch;

class EventTouch : public Event {
public:
  enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

  EventTouch() : Event(Type::TOUCH) {}

  EventCode getEventCode() const { return m_eventCode; }
  void setEventCode(EventCode code) { m_eventCode = code; }
  const std::vector<Touch*>& getTouches() const { return m_touches; }
  void setTouches(const std::vector<Touch*>& touches) { m_touches = touches; }

private:
  EventCode m_eventCode = EventCode::BEGAN;
  // Plain pointers without a reference: the touches must stay alive for as long as the event is
  // used.
  std::vector<Touch*> m_touches;
};

}  // namespace tovix2d
