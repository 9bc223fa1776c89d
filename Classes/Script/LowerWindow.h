#pragma once

#include <cstdint>

struct WndMsgData;
namespace tirro {
class LayoutBase;
}

// The base of the older lower-screen windows. That screen does not exist in this system, so
// no record is ever made and the window never opens; the interface stays for the older menus
// and the script commands.
class LowerWindow {
public:
  LowerWindow() = default;
  virtual ~LowerWindow();
  LowerWindow(const LowerWindow&) = delete;
  LowerWindow& operator=(const LowerWindow&) = delete;

  void CreateWndMsgData(uint8_t group, uint8_t section, uint16_t number, bool uiFade);
  void CreateWndMsgData(const unsigned char* message, bool uiFade);
  bool IsOpen() const { return m_record != nullptr; }
  void Update();
  void DestroyWndMsgData();
  tirro::LayoutBase* GetLayout() const;
  static void SetMcrMesBuf(const unsigned char* message, int length, int offset);

protected:
  WndMsgData* m_record = nullptr;  // a record of the engine's float screen
};
