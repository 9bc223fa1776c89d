#pragma once

#include "Script/LowerWindow.h"

// The older floating message window. It stays open until it is closed.
class FloatingWindow : public LowerWindow {
public:
  void Open(const unsigned char* text, int /*type*/) {
    m_open = true;
    m_text = text;
    m_icon = false;
  }
  void Close() {
    m_open = false;
    m_icon = false;
  }
  void Update() {}
  // The wait icon.
  void AddIcon() { m_icon = true; }
};
