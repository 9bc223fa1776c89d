#pragma once

#include <cstdint>
#include <memory>

#include "OldMenu/MenuBase.h"

class FloatingWindow;

// The boss guideline check that the boss check menu and the event-script command drive. The
// check itself does nothing yet: it is never busy, never finished and no boss is enabled; the
// guide messages can still be shown row by row.
class MenuBossCheckUtil {
public:
  static constexpr int kRowNum = 28;
  static constexpr int kRowLength = 8;
  static constexpr uint8_t kMessageGroup = 19;
  static constexpr uint32_t kOpenSound = 0x010002D2;
  static constexpr uint32_t kFinished = 6;

  MenuBossCheckUtil();
  virtual ~MenuBossCheckUtil();
  MenuBossCheckUtil(const MenuBossCheckUtil&) = delete;
  MenuBossCheckUtil& operator=(const MenuBossCheckUtil&) = delete;

  virtual bool Start(int first, bool a, bool b);
  // True while the check is busy.
  virtual bool OnCtrlUpdate(bool a, bool b);
  virtual bool OnCtrlCloseFloatingWindow(bool a);
  virtual bool IsFinished() const { return mState == kFinished; }
  virtual bool IsEnableBoss() const { return false; }
  // Opens the next guide message of the row in use; false when none is left or a window is open.
  virtual bool OpenGuideMessage(bool choice);
  virtual void CloseGuideMessage();
  virtual bool GetUserSelect(bool* select);

  bool IsOpenNextMessage() const { return mMessageIndex + 1 < mMessageCount; }
  void CloseLastMessage();
  int GetMessageTBL() const { return mMode == 4 ? 3 : 1; }
  // Entries of a row outside the table read 0.
  static int GetMessage(int row, int i);
  static int GetMessageNum(int row);

  // Chooses the guide message row to show next.
  void SetMessageGroup(int row);
  int GetMessageIndex() const { return mMessageIndex; }
  bool IsSoundOnOpen() const { return mSoundOnOpen; }
  void SetMode(uint32_t mode) { mMode = mode; }
  bool IsEnabled() const { return mEnabled; }
  uint32_t GetBoss() const { return mBoss; }
  bool GetFlag() const { return mFlag; }
  FloatingWindow& GetWindow() { return *mpWindow; }

private:
  uint32_t mState = 0;
  bool mEnabled = true;
  bool mSoundOnOpen = false;
  uint32_t mBoss = 0;
  int32_t mMessageGroup = -1;
  int32_t mMessageCount = -1;
  int32_t mMessageIndex = -1;
  uint32_t mMode = 0;
  bool mFlag = true;
  std::unique_ptr<FloatingWindow> mpWindow;
};

// Lower menu 301: runs the boss check and returns the game to its start when it has finished.
class MenuBossCheck : public MenuLower {
public:
  explicit MenuBossCheck(eMENU_ID_L id);
  ~MenuBossCheck() override;
  bool OnCreate() override;
  void OnUpdate() override;
  bool OnDestroy() override;
  void OnCloseFloatingWindow() override {}
  MenuBossCheckUtil* GetCheck() const { return mpCheck.get(); }

private:
  std::unique_ptr<MenuBossCheckUtil> mpCheck;
};
