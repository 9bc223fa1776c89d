#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Corvane/Menu/SaveLoad/MenuBase.h"

namespace Corvane {
namespace Menu {
namespace SaveLoad {

// The save screen. The field form asks, writes, shows the outcome and then offers to go on or
// to return to the title; the outside form writes at once and reports the outcome once.
class SaveMenu : public MenuBase {
public:
  enum eState : int32_t { Asking = 1, Saving = 2, Saved = 3, Failed = 4, LeavingForTitle = 5 };
  using EndCallback = std::function<void(bool succeeded)>;

  static tovix2d::RefPtr<SaveMenu> create();
  static tovix2d::RefPtr<SaveMenu> create(std::string success, std::string error, bool closeOnEnd,
                                          const EndCallback& onEnd);

  void setIsCloseProc(bool closeOnEnd) { m_closeOnEnd = closeOnEnd; }
  void setIsOutside(bool outside) { m_outside = outside; }
  void setMessageSuccessError(std::string success, std::string error);
  void setEndCallback(const EndCallback& onEnd) { m_onEnd = onEnd; }
  void setVisibleParts(bool titleBar, bool savePanel);
  void setInvalidateTouchLayerBlack() { m_blackLayer = true; }

  // Writes the save now; the menu then holds the saving text for 90 frames.
  void setWaitProc();
  std::string getMessage(int n) const;
  std::string titleName() const override { return getMessage(0); }
  std::string message() const override { return getMessage(1); }

  int32_t update() override;
  void onCancelBack() override;
  void setupCallback() override;

  int32_t getSaveResult() const { return m_saveResult; }

protected:
  SaveMenu() : MenuBase(SaveInfo::Local) {}

private:
  void onYes();
  void onDecide();
  void onFieldEnd(bool succeeded);
  void leaveSaving();

  EndCallback m_onEnd;
  std::string m_success;
  std::string m_error;
  bool m_outside = false;
  bool m_closeOnEnd = false;
  bool m_showTitleBar = true;
  bool m_showSavePanel = true;
  bool m_blackLayer = false;
  int32_t m_saveResult = 0;
  int32_t m_wait = 0;
};

}  // namespace SaveLoad
}  // namespace Menu
}  // namespace Corvane
