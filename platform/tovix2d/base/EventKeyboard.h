#pragma once

#include "tovix2d/base/Event.h"

namespace tovix2d {

class EventKeyboard : public Event {
public:
  // The codes the platform reports; the phone's back key is 6.
  enum class KeyCode { KEY_NONE = 0, KEY_BACK = 6 };

  EventKeyboard(KeyCode keyCode, bool isPressed) : Event(Type::KEYBOARD), m_keyCode(keyCode), m_isPressed(isPressed) {}

  KeyCode getKeyCode() const { return m_keyCode; }
  bool isPressed() const { return m_isPressed; }

private:
  KeyCode m_keyCode;
  bool m_isPressed;
};

}  // namespace tovix2d
