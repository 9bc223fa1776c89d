/*
 * Runs the field's message window as a state machine over one window-message record. Requests from
 * callers only set the state, the message and the options; Update then runs one handler per frame,
 * from creating the record through typing, waiting and key acceptance to closing. After an
 * accepted key, a new message leads back to Show with the same record. A window without a close
 * time takes over the field input while open, and restoreInput gives it back on each closing path.
 */
#include "Script/MessageWindow.h"

#include <algorithm>
#include <string>

#include "App/StaticInstance.h"
#include "Corvane/Menu/Window/MessageWindow.h"
#include "Script/GameFontDirect.h"
#include "Script/MsgAnalysis.h"
#include "Script/WndMsg.h"
#include "Tarno/Field/FieldMain.h"

namespace {

constexpr int32_t kInputStateTalk = 3;
constexpr int kNameKindTag = 1;
constexpr int kNameFormTag = 3;

FieldInput* fieldInput() { return StaticInstance::mFieldMain ? StaticInstance::mFieldMain->GetInput() : nullptr; }

bool fieldInDemo() { return StaticInstance::mFieldMain && StaticInstance::mFieldMain->mDemoFlag != 0; }

bool engineIdle(const WndMsgData* r) { return GetWndMsgStat(r) == 0; }

}  // namespace

MessageWindow::MessageWindow() = default;

MessageWindow::~MessageWindow() { deleteRecord(); }

// A closeTime below 1 means the window waits for the player; a positive one counts updates. The
// message is cleared here, so callers set it afterwards.
void MessageWindow::RequestOpenWindow(int closeTime, bool uiFade) {
  m_message = nullptr;
  m_state = kOpenRequest;
  m_closeTime = closeTime;
  m_counter = 0;
  m_select = 0;
  m_uiFade = uiFade ? 1 : 0;
}

void MessageWindow::ForceOpenMsgWindow(const unsigned char* message) {
  if (m_record != nullptr) {
    // The animation is stopped while the record still exists, since deleteRecord clears the
    // pointer that leads to the widget.
    if (m_record->widget != nullptr) m_record->widget->playAnimation(false);
    deleteRecord();
  }
  // Otherwise the next open would save the talk state as the field's own.
  restoreInput();
  RequestOpenWindow(0, true);
  m_message = message;
}

void MessageWindow::OpenNonActiveMsgWindow(const unsigned char* message) {
  // Never disturbs a window in use: the message is dropped unless the state is closed.
  if (m_state != kClosed) return;
  RequestOpenWindow(0, true);
  m_message = message;
}

void MessageWindow::SetRangeMsgWindow(const unsigned char* message) {
  // An open window keeps its state and options and only has its message pointer replaced.
  if (m_state == kClosed) RequestOpenWindow(0, true);
  m_message = message;
}

bool MessageWindow::DispNextMsg(const unsigned char* message) {
  // Accepted only while a finished page is on show; the caller must try again after a false.
  if (m_state != kShown || m_record == nullptr) return false;
  m_message = message;
  SetWndMsgStringDataAddr(&m_record->message, message);
  SetWndMsgStat(m_record, 7);
  m_state = kTyping;
  return true;
}

int MessageWindow::KeyInputWait() {
  if (m_state != kShown || m_record == nullptr) return 0;
  // The end reached with neither a page wait nor a choice pending: the last touch was taken.
  if ((m_record->message.flags & (kMsgFlagPageEnd | kMsgFlagEnd | kMsgFlagChoice)) != kMsgFlagEnd) return 0;
  // Cleared so that StandBy waits for a new message instead of showing the old one again.
  m_message = nullptr;
  m_state = kKeyAccepted;
  m_select = GetWndMsgSelPos(m_record);
  return 1;
}

// Meant to be called repeatedly: it returns 1 only once the window is fully closed, and 0 in the
// call that requests the close.
int MessageWindow::CloseWindowWait() {
  if (m_state == kClosed) return 1;
  // The range test relies on the order of the state values; a state added between the two bounds
  // becomes closable as well.
  if (m_state >= kOpenRequest && m_state <= kKeyAccepted && m_record != nullptr && IsMessageDispEnd(m_record)) {
    m_state = kCloseRequest;
    // A demo closes without the player's touch.
    if (fieldInDemo()) m_record->message.flags &= ~kMsgFlagPageEnd;
  }
  return 0;
}

void MessageWindow::Update() {
  if (m_state == kClosed) return;
  // One handler a frame: a state set inside a handler is acted on in the next Update.
  switch (m_state) {
    case kOpenRequest: Open(); break;
    case kOpened: Show(); break;
    case kTyping: Wait(); break;
    case kShown: Pause(); break;
    case kKeyAccepted: StandBy(); break;
    case kCloseRequest: Close(); break;
    case kClosing: Terminate(); break;
    default: break;
  }
  // Comes after the handler, so a status or text set above is in place for this frame's pass, and
  // Pause has read the touch before it is cleared.
  WndMsgManageUpdate_Main();
  // The widget's touch report lasts one frame.
  if (m_record != nullptr && m_record->widget != nullptr) m_record->widget->clearTouch();
}

void MessageWindow::Open() {
  // A record still busy is deleted too: none is left in use without its owner.
  deleteRecord();
  m_record = CreateWndMsgData_Main(WndMsgType_Field, 20, 166, 100, 8, 0, 0, 0);
  // Every record of the screen is in use: try again next frame.
  if (m_record == nullptr) return;
  SetWndMsgUiFade(m_record, m_uiFade != 0);
  SetDrawMsgOffset(&m_record->message, 0, 28);
  m_record->control |= kWndCtrlUpdate;
  SetWndMsgStat(m_record, 1);
  SetWndMsgNextStandby(m_record, 0);
  SetWndMsgSelPos(m_record, m_select);
  // Timed windows leave the field input alone, so the player keeps control while they show.
  if (m_closeTime < 1) {
    if (FieldInput* input = fieldInput()) {
      m_savedInput = input->GetInputState();
      m_inputTaken = true;
      input->SetInputState(kInputStateTalk);
    }
  }
  m_state = kOpened;
}

void MessageWindow::Show() {
  // The window may be open before its text is known; it stays in this state until a message
  // arrives.
  if (m_record == nullptr || m_message == nullptr) return;
  if ((m_record->control & kWndCtrlInUse) == 0 || !engineIdle(m_record)) return;
  // A record with no layout number has no upper layout to wait for.
  if (m_icon != 0 && m_record->layout >= 0 && GetWndMsgLayout_Upper(m_record) == nullptr) return;
  m_icon = 0;
  SetWndMsgStringDataAddr(&m_record->message, m_message);
  SetWndMsgStat(m_record, 7);
  m_state = kTyping;
}

void MessageWindow::Wait() {
  if (m_record != nullptr && (m_record->message.flags & kMsgFlagPageEnd) != 0) m_state = kShown;
}

void MessageWindow::Pause() {
  if (m_closeTime < 1) return;
  ++m_counter;
  // A touch jumps the counter to its limit. With a close time of 3 and no touch, the third update
  // here asks for the close; if the text has not ended, later updates ask again.
  if (m_record != nullptr && m_record->widget != nullptr && m_record->widget->isTouched()) m_counter = m_closeTime;
  if (m_counter >= m_closeTime) CloseWindowWait();
}

void MessageWindow::StandBy() {
  if (m_record == nullptr) return;
  if ((m_record->message.flags & kMsgFlagPageEnd) == 0) m_select = GetWndMsgSelPos(m_record);
  // Going back to kOpened reuses the record, so no new window is created between messages.
  if (m_message != nullptr) m_state = kOpened;
}

void MessageWindow::Close() {
  if (m_record == nullptr) {
    restoreInput();
    m_state = kClosed;
    return;
  }
  // An untimed window stays until the page wait is cleared; a timed one closes regardless of it.
  if (m_closeTime < 1 && (m_record->message.flags & kMsgFlagPageEnd) != 0) return;
  m_icon = 0;
  SetWndMsgStat(m_record, 8);
  restoreInput();
  if (StaticInstance::mMessageFontDirect) StaticInstance::mMessageFontDirect->Clear();
  m_state = kClosing;
}

void MessageWindow::Terminate() {
  // The record is kept until the engine is idle again, so the closing begun by status 8 can
  // finish.
  if (m_record != nullptr && !engineIdle(m_record)) return;
  m_icon = 0;
  deleteRecord();
  m_state = kClosed;
}

// Kept in m_select as well, so a choice set after the request but before Open reaches the new
// record. RequestOpenWindow resets it to 0.
void MessageWindow::SetSelectResult(int selection) {
  m_select = selection;
  if (m_record != nullptr) SetWndMsgSelPos(m_record, selection);
}

void MessageWindow::SetNameTag(const unsigned char* name) {
  std::fill(std::begin(m_nameTag), std::end(m_nameTag), u'\0');
  if (m_record == nullptr) return;
  // Bounded to the tag: a longer name is cut, never written past it.
  const std::u16string text = name != nullptr ? CreateAnalysisMessage(name, nullptr, true) : std::u16string();
  const std::size_t n = std::min<std::size_t>(text.size(), kNameTagUnits - 1);
  // The tag was zero-filled above, so copying at most kNameTagUnits - 1 units leaves a terminator.
  std::copy_n(text.begin(), n, m_nameTag);
  m_record->message.length = static_cast<uint16_t>(n);
  SetWndMsgNameDisp(m_record, kNameKindTag, m_nameTag);
  SetWndMsgNameForm(m_record, kNameFormTag);
}

void MessageWindow::SetMsgSpeed(int speed) {
  if (m_record != nullptr) WndMsgFunc_SetMessageSpeed(m_record, speed);
}

// Skips the closing states: the record is gone and the state closed on return, without waiting for
// the engine.
void MessageWindow::ForceClose() {
  if (m_record != nullptr) {
    m_icon = 0;
    if (m_record->widget != nullptr) m_record->widget->playAnimation(false);
    deleteRecord();
  }
  restoreInput();
  m_message = nullptr;
  m_state = kClosed;
}

void MessageWindow::deleteRecord() {
  if (m_record == nullptr) return;
  DeleteWndMsgData_Main(m_record);
  m_record = nullptr;
}

void MessageWindow::restoreInput() {
  // The flag makes this harmless to call twice, and keeps a window that never took the input from
  // overwriting the field's state with -1.
  if (!m_inputTaken) return;
  m_inputTaken = false;
  if (FieldInput* input = fieldInput()) input->SetInputState(m_savedInput);
  m_savedInput = -1;
}
