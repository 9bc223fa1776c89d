#pragma once

#include <cstdint>

#include "Script/LowerWindow.h"
#include "Script/MsgData.h"

// The older floating message window. It stays open until it is closed.
class FloatingWindow : public LowerWindow {
public:
  // Choice kind of a window that only shows its message.
  static constexpr int kNoSelect = 6;

  void Open(const unsigned char* text, int /*type*/) { open(text, kNoSelect); }
  bool Open(const unsigned char* text, int select, bool /*uiFade*/) { return open(text, select); }
  bool Open(const unsigned char* text, bool /*uiFade*/) { return open(text, kNoSelect); }
  bool Open(uint8_t group, uint8_t section, uint16_t number, int select, bool /*uiFade*/) {
    return open(GetMessageStartPoint(group, section, number), select);
  }
  bool Open(uint8_t group, uint8_t section, uint16_t number, bool /*uiFade*/) {
    return open(GetMessageStartPoint(group, section, number), kNoSelect);
  }
  void Close() {
    m_open = false;
    m_icon = false;
    m_select = kNoSelect;
    m_selectNo = 0;
  }
  void Update() {}
  // The wait icon.
  void AddIcon() { m_icon = true; }
  // Whether the window offers a choice.
  bool IsSelect() const { return m_open && m_select != kNoSelect; }
  int GetSelectNo() const { return m_open ? m_selectNo : 0; }
  void SetSelectNo(int n) { m_selectNo = n; }

private:
  bool open(const unsigned char* text, int select) {
    m_open = true;
    m_text = text;
    m_icon = false;
    m_select = select;
    m_selectNo = 0;
    return true;
  }

  int m_select = kNoSelect;
  int m_selectNo = 0;
};
