#include "Script/LowerWindow.h"

#include "Script/MsgMacro.h"
#include "Script/WndMsg.h"

namespace {
constexpr int kFloatScreen = 2;
}

LowerWindow::~LowerWindow() { DestroyWndMsgData(); }

// The lower screen does not exist here: no record is made.
void LowerWindow::CreateWndMsgData(uint8_t /*group*/, uint8_t /*section*/, uint16_t /*number*/, bool /*uiFade*/) {}

void LowerWindow::CreateWndMsgData(const unsigned char* /*message*/, bool /*uiFade*/) {}

void LowerWindow::Update() {
  if (m_record != nullptr) WndMsgManageUpdate_Float();
}

void LowerWindow::DestroyWndMsgData() {
  if (m_record == nullptr) return;
  DeleteWndMsgData(kFloatScreen, m_record);
  m_record = nullptr;
}

tirro::LayoutBase* LowerWindow::GetLayout() const {
  return m_record != nullptr ? GetWndMsgLayout_Lower(m_record) : nullptr;
}

void LowerWindow::SetMcrMesBuf(const unsigned char* message, int length, int offset) {
  ::SetMcrMesBuf(message, length, offset);
}
