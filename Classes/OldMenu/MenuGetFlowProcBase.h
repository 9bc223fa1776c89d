#pragma once

#include <cstdint>
#include <memory>

#include "Script/State.h"

class MenuManager;
namespace Corvane {
namespace Menu {
class Base;
class Manager;
}  // namespace Menu
}  // namespace Corvane

// Where an acquisition flow asks the player: the field's talk window, or the standard message
// box when the field has none. Row 0 is the first answer.
class MenuGetFlowDialog {
public:
  virtual ~MenuGetFlowDialog() = default;
  // choice: the message asks a yes/no question.
  virtual void Show(uint8_t group, uint8_t section, uint16_t number, bool choice) = 0;
  virtual bool IsOpen() const = 0;
  // True once per answer.
  virtual bool TakeAnswer(int* row) = 0;
  virtual void Close() = 0;

  // The field's talk window when there is one, else the standard message box.
  static std::unique_ptr<MenuGetFlowDialog> CreateStandard();
};

// The base of the flows that store a received thing, or let the player make room for it or
// give it up. A host calls Update once a frame until IsGetFlowEnd, then destroys the flow.
class MenuGetFlowProcBase {
public:
  explicit MenuGetFlowProcBase(MenuManager* manager);
  virtual ~MenuGetFlowProcBase();
  MenuGetFlowProcBase(const MenuGetFlowProcBase&) = delete;
  MenuGetFlowProcBase& operator=(const MenuGetFlowProcBase&) = delete;

  virtual bool OnCreate() { return true; }
  virtual bool OnDestroy() { return true; }
  virtual void Update();
  virtual bool IsGetFlowEnd() const { return true; }
  virtual void OnUpdate() {}
  virtual void KeyInput();
  virtual void OnOpenFloatingWindow() {}
  // The player answered the message with that row.
  virtual void OnCloseFloatingWindow(int row);

  int State() const { return mState.state; }
  // For tests and hosts that show the messages elsewhere.
  void SetDialog(std::unique_ptr<MenuGetFlowDialog> dialog);

protected:
  bool FirstFrame() const { return mState.sameStateCount == 0; }
  void Next(int state) { mState.SetNext(state); }
  void ShowMessage(uint8_t group, uint8_t section, uint16_t number, bool choice);
  void CloseMessage();
  static void PlayMenuSe(int se);
  // The field's menu manager for a pushed menu: the demo-UI one while the demo overlay shows.
  static Corvane::Menu::Manager* FieldMenuManager(bool fallBackToNormal);
  // A pushed menu of class T is still open on the manager.
  template <class T>
  static bool IsMenuOpen(Corvane::Menu::Manager* manager);
  static bool IsMenuOpenIf(Corvane::Menu::Manager* manager, bool (*isClass)(Corvane::Menu::Base*));

  MenuManager* mpMenuManager;
  Vop::State<int, 0> mState;
  int mUpperId = -1;
  int mLowerId = -1;

private:
  std::unique_ptr<MenuGetFlowDialog> mDialog;
};

template <class T>
bool MenuGetFlowProcBase::IsMenuOpen(Corvane::Menu::Manager* manager) {
  return IsMenuOpenIf(manager, [](Corvane::Menu::Base* m) { return dynamic_cast<T*>(m) != nullptr; });
}
