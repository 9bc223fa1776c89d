/*
 * Hands a row's enabling, pausing, cancelling and touch checks to one button object, and turns its
 * tap into list requests. initButtonObject must succeed before any of these calls, since they use
 * m_button unchecked.
 */
#include "Corvane/Menu/List/Item/Button.h"

namespace Corvane {
namespace Menu {
namespace List {
namespace Item {

bool Button::initButtonObject(std::optional<std::shared_ptr<Menu::Button::Basic>> button) {
  m_button = button.has_value() ? *button : Menu::Button::Basic::create();
  return m_button != nullptr;
}

void Button::setEnable(bool on, bool inputOnly) {
  if (inputOnly) {
    m_button->setEnableInput(on);
  } else {
    m_button->setEnable(on);
  }
  onEnableSub(on);
}

void Button::setPause(bool on) { m_button->pause(on); }
void Button::setPauseFlag(bool on) { m_button->setPauseFlag(on); }
void Button::canceled() { m_button->setForceCancelled(); }
void Button::setForceCancelled() { m_button->setForceCancelled(); }
void Button::setListenerCheckExtend(CheckCallback fn) { m_button->setCallbackCheckExtend(std::move(fn)); }
void Button::setReject(bool on) { m_button->setEnableReject(on); }
void Button::setRejectCallback(Menu::Button::Basic::Callback fn) { m_button->setCallbackReject(std::move(fn)); }

void Button::onSetup() {
  m_button->setup(getRootNode(), 0, nullptr);
  m_button->setCallbackTap([this](const Menu::Button::CallbackInfo& info) { responseTap(info); });
  onSetupSub();
  // Puts the subclass's look into the unselected state, after onSetupSub has prepared it.
  onSelectSub(false);
}

void Button::responseTap(const Menu::Button::CallbackInfo& /*info*/) {
  // Selection has to come first: the list's decide does nothing while no row is selected.
  selectRequest(true);
  decideRequest();
  Se::playSe(m_seId, false);
}

}  // namespace Item
}  // namespace List
}  // namespace Menu
}  // namespace Corvane
