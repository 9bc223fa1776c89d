/*
 * Declares a list row driven by one button; it fills in the base row's hooks itself and offers
 * subclasses the matching Sub hooks, so that they can extend a step without losing the button's
 * wiring.
 */
#pragma once

#include <memory>
#include <optional>

#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/List/Item/Basic.h"
#include "Corvane/Menu/Se.h"

namespace Corvane {
namespace Menu {
namespace List {
namespace Item {

// A row that is one touch button: one tap selects and decides it.
class Button : public Basic {
public:
  void setEnable(bool on, bool inputOnly) override;
  void setPause(bool on) override;
  void setPauseFlag(bool on) override;
  void canceled() override;
  void setListenerCheckExtend(CheckCallback fn) override;
  bool onInit() override { return onInitSub(); }
  void onSetup() override;
  void onSelect(bool on) override { onSelectSub(on); }

  // Runs during init, before setup, so a subclass can create its button here.
  virtual bool onInitSub() { return true; }
  virtual void onSetupSub() {}
  virtual void onEnableSub(bool /*on*/) {}
  // Also called with false at the end of setup, before any selection.
  virtual void onSelectSub(bool /*on*/) {}

  // Without an argument a default button is created; a null pointer passed in makes this return
  // false.
  bool initButtonObject(std::optional<std::shared_ptr<Menu::Button::Basic>> button = std::nullopt);
  void setReject(bool on);
  void setRejectCallback(Menu::Button::Basic::Callback fn);
  void setForceCancelled();
  void responseTap(const Menu::Button::CallbackInfo& info);
  // Null until initButtonObject has run; the row keeps its share of the ownership.
  Menu::Button::Basic* getButton() const { return m_button.get(); }

  // -1 plays nothing.
  Se::eID m_seId = Se::Decide;

protected:
  Button() = default;

private:
  std::shared_ptr<Menu::Button::Basic> m_button;
};

}  // namespace Item
}  // namespace List
}  // namespace Menu
}  // namespace Corvane
