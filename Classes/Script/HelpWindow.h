#pragma once

#include <cstdint>
#include <string>

#include "Script/LowerWindow.h"

// The older help window: a message under a title, on the lower screen (so it never opens
// here). It owns the analysed title.
class HelpWindow : public LowerWindow {
public:
  bool Open(uint8_t group, uint8_t section, uint16_t number, uint8_t titleGroup, uint8_t titleSection,
            uint16_t titleNumber);
  bool Open(const unsigned char* message, const unsigned char* title);
  // The title is already analysed.
  bool Open(uint8_t group, uint8_t section, uint16_t number, const char16_t* title);
  bool Open(const unsigned char* message, const char16_t* title);
  void Close();
  const std::u16string& Title() const { return m_title; }

private:
  void setTitle(std::u16string title);

  std::u16string m_title;
};
