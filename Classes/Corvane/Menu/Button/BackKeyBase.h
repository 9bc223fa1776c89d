#pragma once

#include <memory>
#include <string>

#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/System/BackKeyCallback.h"

namespace Corvane {
namespace Menu {
namespace Button {

// A small menu node holding one touch button that also answers the device's back key at its
// priority (0 to 4; the highest registered one gets the key).
class BackKeyBase : public Base {
public:
  ~BackKeyBase() override;

  void enable(bool enable) override;

  void initOriginal(const std::string& nodeName, int priority);
  void registTouchCallback(Basic::Callback callback) { m_registeredCallback = std::move(callback); }
  void unregistTouchCallback() { m_registeredCallback = nullptr; }
  // Greys the button out and keeps the back key off while set.
  void setIgnore(bool ignore);
  void setEnableBackKey(bool enable);
  void onKeyBack();

  Basic* getButton() const { return m_button.get(); }

protected:
  BackKeyBase() = default;

private:
  void applyBackKey();

  std::shared_ptr<Basic> m_button;
  Basic::Callback m_registeredCallback;
  std::unique_ptr<System::BackKeyCallback> m_backKeyCallback = System::BackKeyCallback::create();
  bool m_isEnable = true;
  bool m_isIgnore = false;
};

// A press plays the cancel sound, disables the button and sets its proc to Back.
class Back : public BackKeyBase {
public:
  static tovix2d::RefPtr<Back> create();
  void setCallbackMenuBack();
  // As if pressed.
  void callCancel() { onKeyBack(); }

  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_button_back.ccreator"; }
  void initializeCallback() override { initOriginal("node_return", 2); }
};

// A press plays the close sound, disables the button and sets its proc to Close.
class Close : public BackKeyBase {
public:
  static tovix2d::RefPtr<Close> create();
  void setCallbackMenuClose();

  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_button_close.ccreator"; }
  void initializeCallback() override { initOriginal("node_close", 1); }
};

}  // namespace Button
}  // namespace Menu
}  // namespace Corvane
