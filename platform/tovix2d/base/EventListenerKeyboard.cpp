/*
 * Routes a key event to the press or the release callback, depending on its state.
 */
#include "tovix2d/base/EventListenerKeyboard.h"

namespace tovix2d {

const EventListener::ListenerID EventListenerKeyboard::LISTENER_ID = "__keyboard";

EventListenerKeyboard* EventListenerKeyboard::create() { return createAutoreleased<EventListenerKeyboard>(); }

bool EventListenerKeyboard::init() {
  // Capturing this is enough, since the lambda is stored in the same object.
  return EventListener::init(Type::KEYBOARD, LISTENER_ID, [this](Event* event) {
    auto* key = static_cast<EventKeyboard*>(event);
    if (key->isPressed()) {
      if (onKeyPressed) onKeyPressed(key->getKeyCode(), event);
    } else if (onKeyReleased) {
      onKeyReleased(key->getKeyCode(), event);
    }
  });
}

// One callback is enough; with only onKeyReleased set, a press is ignored.
bool EventListenerKeyboard::checkAvailable() { return onKeyPressed || onKeyReleased; }

}  // namespace tovix2d
