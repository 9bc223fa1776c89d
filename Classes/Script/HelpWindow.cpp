/*
 * Creates the message record through the base window and then gives it a title, either analysed
 * from message bytes or taken as UTF-16. Every Open follows that order because setTitle can only
 * reach a record that m_record already holds. While the base makes no record, m_title alone
 * changes and Open still returns true.
 */
#include "Script/HelpWindow.h"

#include <utility>

#include "Script/MsgAnalysis.h"
#include "Script/MsgData.h"
#include "Script/WndMsg.h"

namespace {

std::u16string analysedTitle(const unsigned char* title) {
  // A missing title becomes an empty string, so setTitle has no null case.
  return title != nullptr ? CreateAnalysisMessage(title, nullptr, true) : std::u16string();
}

}  // namespace

bool HelpWindow::Open(uint8_t group, uint8_t section, uint16_t number, uint8_t titleGroup, uint8_t titleSection,
                      uint16_t titleNumber) {
  CreateWndMsgData(group, section, number, false);
  setTitle(analysedTitle(GetMessageStartPoint(titleGroup, titleSection, titleNumber)));
  return true;
}

bool HelpWindow::Open(const unsigned char* message, const unsigned char* title) {
  CreateWndMsgData(message, false);
  setTitle(analysedTitle(title));
  return true;
}

bool HelpWindow::Open(uint8_t group, uint8_t section, uint16_t number, const char16_t* title) {
  CreateWndMsgData(group, section, number, false);
  setTitle(title != nullptr ? std::u16string(title) : std::u16string());
  return true;
}

bool HelpWindow::Open(const unsigned char* message, const char16_t* title) {
  CreateWndMsgData(message, false);
  setTitle(title != nullptr ? std::u16string(title) : std::u16string());
  return true;
}

void HelpWindow::Close() {
  // The record keeps a pointer into the title: it goes first.
  DestroyWndMsgData();
  m_title.clear();
}

void HelpWindow::setTitle(std::u16string title) {
  m_title = std::move(title);
  // c_str() is taken after the move, from the member's own buffer; a pointer into the parameter
  // would dangle on return.
  if (m_record != nullptr) SetWndMsgFloatTitle(m_record, m_title.c_str());
}
