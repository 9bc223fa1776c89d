#pragma once

#include <cstdint>

struct WndMsgData;

// The field's talk window: one window-message record on the main screen with its own open,
// show, wait and close steps, an optional close after a number of frames and a speaker name
// tag. A window without a close time takes the field's input while it is open. The owner calls
// Update once a frame. Main thread only.
class MessageWindow {
public:
  enum eState : int32_t {
    kClosed = 0,
    kOpenRequest = 1,
    kOpened = 2,
    kTyping = 3,
    kShown = 4,
    kKeyAccepted = 5,
    kCloseRequest = 6,
    kClosing = 7,
  };
  static constexpr int kNameTagUnits = 32;

  MessageWindow();
  ~MessageWindow();
  MessageWindow(const MessageWindow&) = delete;
  MessageWindow& operator=(const MessageWindow&) = delete;

  // Below 1 the window waits for the key and takes the field's input.
  void RequestOpenWindow(int closeTime, bool uiFade);
  void ForceOpenMsgWindow(const unsigned char* message);
  // Only while closed.
  void OpenNonActiveMsgWindow(const unsigned char* message);
  void SetRangeMsgWindow(const unsigned char* message);
  void SetMessage(const unsigned char* message) { m_message = message; }
  // Only while shown; answers whether it was.
  bool DispNextMsg(const unsigned char* message);
  // 1 once the player has touched past the last page; the script commands call it once a frame.
  int KeyInputWait();
  // 1 once closed.
  int CloseWindowWait();
  void Update();

  void Open();
  void Show();
  void Wait();
  void Pause();
  void StandBy();
  void Close();
  void Terminate();

  void SetSelectResult(int selection);
  // Both need an open record.
  void SetNameTag(const unsigned char* name);
  void SetMsgSpeed(int speed);
  void AddIcon() { m_icon = 1; }
  void DelIcon() { m_icon = 0; }
  void ForceClose();

  int32_t GetState() const { return m_state; }
  bool IsOpen() const { return m_state != kClosed; }
  int32_t GetSelect() const { return m_select; }
  const char16_t* GetNameTag() const { return m_nameTag; }
  WndMsgData* GetWndMsgData() const { return m_record; }

private:
  void deleteRecord();
  void restoreInput();

  int32_t m_state = kClosed;
  uint8_t m_icon = 0;
  int32_t m_select = 0;
  char16_t m_nameTag[kNameTagUnits] = {};
  const unsigned char* m_message = nullptr;  // owned by its message group
  WndMsgData* m_record = nullptr;            // a record of the engine's pool
  int32_t m_savedInput = -1;
  // The saved state may itself be -1 (a locked field), so taking the input has its own flag.
  bool m_inputTaken = false;
  int32_t m_closeTime = 0;
  int32_t m_counter = 0;
  uint8_t m_uiFade = 0;
};
