#pragma once

#include <cstdint>

#include "Script/LowerWindow.h"

// The older floating message window, on the lower screen (so it never opens here).
class FloatingWindow : public LowerWindow {
public:
  // Choice kind of a window that only shows its message.
  static constexpr int kNoSelect = 6;

  bool Open(uint8_t group, uint8_t section, uint16_t number, int select, bool uiFade);
  bool Open(uint8_t group, uint8_t section, uint16_t number, bool uiFade);
  bool Open(const unsigned char* message, bool uiFade);
  bool Open(const unsigned char* message, int select, bool uiFade);
  void Close() { DestroyWndMsgData(); }
  int GetSelectNo() const;
  void SetSelectNo(int n);
  // The record's choice kind, kNoSelect without a record.
  int GetInside() const;
  bool IsSelect() const;
  void OnSelectCancel();
  tirro::LayoutBase* AddIcon() { return GetLayout(); }
  void DelIcon() {}

private:
  void setSelect(int select);
};
