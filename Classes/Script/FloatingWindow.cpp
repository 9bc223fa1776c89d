/*
 * Shows a message, given by number or as text, in a window record and handles its choice through
 * that record. Without a record, setters do nothing and getters return fixed defaults.
 */
#include "Script/FloatingWindow.h"

#include "Script/WndMsg.h"

bool FloatingWindow::Open(uint8_t group, uint8_t section, uint16_t number, int select, bool uiFade) {
  CreateWndMsgData(group, section, number, uiFade);
  // Has to follow the creation, because setSelect does nothing while m_record is null.
  setSelect(select);
  return true;
}

bool FloatingWindow::Open(uint8_t group, uint8_t section, uint16_t number, bool uiFade) {
  return Open(group, section, number, kNoSelect, uiFade);
}

bool FloatingWindow::Open(const unsigned char* message, bool uiFade) { return Open(message, kNoSelect, uiFade); }

bool FloatingWindow::Open(const unsigned char* message, int select, bool uiFade) {
  CreateWndMsgData(message, uiFade);
  setSelect(select);
  return true;
}

int FloatingWindow::GetSelectNo() const { return m_record != nullptr ? GetWndMsgSelPos(m_record) : 0; }

void FloatingWindow::SetSelectNo(int n) {
  if (m_record != nullptr) SetWndMsgSelPos(m_record, n);
}

// Without a record the answer is the same as for a window that only shows its message.
int FloatingWindow::GetInside() const { return m_record != nullptr ? m_record->floatSelect : kNoSelect; }

bool FloatingWindow::IsSelect() const { return m_record != nullptr && m_record->floatSelect != kNoSelect; }

void FloatingWindow::OnSelectCancel() {
  // Only choice kind 0 can be cancelled; other kinds ignore the call.
  if (m_record != nullptr && m_record->floatSelect == 0) SetWndMsgCancel(m_record);
}

void FloatingWindow::setSelect(int select) {
  if (m_record != nullptr) SetWndMsgFloatSelect(m_record, select);
}
