/*
 * Holds a help window's text and title as plain state, with each public Open resolving its
 * arguments and passing them to the private open. A title lives in one of two forms, message bytes
 * or UTF-16, and the overload chosen decides which is filled while the other stays null or empty.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "Script/LowerWindow.h"
#include "Script/MsgData.h"

// The older help window: a message under a title. It stays open until it is closed.
class HelpWindow : public LowerWindow {
public:
  bool Open(uint8_t group, uint8_t section, uint16_t number, uint8_t titleGroup, uint8_t titleSection,
            uint16_t titleNumber) {
    return open(GetMessageStartPoint(group, section, number), GetMessageStartPoint(titleGroup, titleSection, titleNumber),
                std::u16string());
  }
  bool Open(uint8_t group, uint8_t section, uint16_t number, const char16_t* title) {
    // A string cannot be built from a null pointer, so a null title is replaced by an empty
    // literal.
    return open(GetMessageStartPoint(group, section, number), nullptr, title != nullptr ? title : u"");
  }
  bool Open(const unsigned char* text, const unsigned char* title) { return open(text, title, std::u16string()); }
  bool Open(const unsigned char* text, const char16_t* title) {
    return open(text, nullptr, title != nullptr ? title : u"");
  }
  void Close() {
    m_open = false;
    m_titleText = nullptr;
    m_title.clear();
  }
  void Update() {}
  const unsigned char* TitleText() const { return m_titleText; }
  // A reference to the member: its content changes with the next Open or Close.
  const std::u16string& Title() const { return m_title; }

private:
  bool open(const unsigned char* text, const unsigned char* titleText, std::u16string title) {
    m_open = true;
    m_text = text;
    m_titleText = titleText;
    m_title = std::move(title);
    return true;
  }

  const unsigned char* m_titleText = nullptr;
  std::u16string m_title;
};
