/*
 * Declares a listener for key events that tells presses from releases through two optional
 * callbacks.
 */
#pragma once

#include <functional>

#include "tovix2d/base/EventKeyboard.h"
#include "tovix2d/base/EventListener.h"

namespace tovix2d {

class EventListenerKeyboard : public EventListener {
public:
  static const ListenerID LISTENER_ID;

  static EventListenerKeyboard* create();
  virtual bool init();

  bool checkAvailable() override;

  // At least one of these two must be set for checkAvailable() to answer true.
  std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
  std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;
};

}  // namespace tovix2d
