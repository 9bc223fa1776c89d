#pragma once

#include "Script/LowerWindow.h"

// The older message window. This form shows a text at once and takes the player's tap at
// once, so an open window with a text always waits for a tap; a close ends at once.
class MessageWindow : public LowerWindow {
public:
  void RequestOpenWindow(int /*type*/, int /*position*/) {
    m_open = true;
    m_text = nullptr;
    m_icon = false;
    m_shown = false;
  }
  void RequestCloseWindow() {
    m_open = false;
    m_icon = false;
    m_shown = false;
  }
  void SetMessage(const unsigned char* text) {
    m_text = text;
    m_shown = true;
  }
  // The next text while the window is open.
  void DispNextMsg(const unsigned char* text) { SetMessage(text); }
  void AddIcon() { m_icon = true; }
  void DelIcon() { m_icon = false; }
  // True while the shown text waits for the player's tap.
  bool KeyInputWait() const { return m_open && m_shown; }
  // True once the window has finished closing.
  bool CloseWindowWait() const { return !m_open; }
  void Update() {}

private:
  bool m_shown = false;
};
