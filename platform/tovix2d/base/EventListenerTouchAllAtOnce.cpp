/*
 * Sets up listeners that take touches as a group, under one shared ID.
 */
#include "tovix2d/base/EventListenerTouchAllAtOnce.h"

namespace tovix2d {

const EventListener::ListenerID EventListenerTouchAllAtOnce::LISTENER_ID = "__touch_all_at_once";

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
  return createAutoreleased<EventListenerTouchAllAtOnce>();
}

bool EventListenerTouchAllAtOnce::init() {
  // m_onEvent stays empty here: touches go to the four public callbacks, which need the touch list
  // too.
  return EventListener::init(Type::TOUCH_ALL_AT_ONCE, LISTENER_ID, nullptr);
}

bool EventListenerTouchAllAtOnce::checkAvailable() {
  return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
}

}  // namespace tovix2d
