/*
 * Turns taps on a row's panel into select and decide requests and shows the selection with a
 * marker. A tap does not set m_selected itself: the request goes to the list, which answers
 * through onSelect, and that updates both flag and marker. initPanelObject must come before setup.
 */
#include "Corvane/Menu/List/Item/Panel.h"

namespace Corvane {
namespace Menu {
namespace List {
namespace Item {
namespace {

// Enabling and pausing use their own bits of the panel's mask, so one never undoes the other.
constexpr int kEnableBit = 2;
constexpr int kPauseBit = 1;

}  // namespace

bool Panel::initPanelObject(std::optional<std::shared_ptr<Menu::Panel::Basic>> panel) {
  m_panel = panel.has_value() ? *panel : Menu::Panel::Basic::create();
  return m_panel != nullptr;
}

void Panel::setEnable(bool on, bool inputOnly) {
  m_panel->setEnable(on, inputOnly, kEnableBit);
  onEnableSub(on);
}

// The flag is inverted, because pausing means disabling the panel, here for input only.
void Panel::setPause(bool paused) { m_panel->setEnable(!paused, true, kPauseBit); }
void Panel::canceled() { m_panel->setForceCancelled(); }
void Panel::setListenerCheckExtend(CheckCallback fn) { m_panel->setCallbackCheckExtend(std::move(fn)); }

// Touches the marker alone; m_selected stays as it is, and the list unselects the row before
// calling this.
void Panel::resetSelectVisible() { m_selectExpress->express(false, Ui::Express::Visible::Type_Immediate); }

bool Panel::onInit() {
  // Set before onInitSub, so a subclass can choose its mode there; a mode set before init is lost.
  m_decideMode = OneTapDecides;
  m_selectExpress = Ui::Express::Visible::create();
  return m_selectExpress != nullptr ? onInitSub() : false;
}

void Panel::onSetup() {
  m_panel->removeFromEventListener();
  m_panel->setup(getRootNode(), 0);
  m_panel->setCallbackTap([this](const Menu::Panel::CallbackInfo& info) { responseTap(info); });
  onSetupSub();
  m_selectExpress->express(false);
  m_selected = false;
  onSelectSub(false);
}

void Panel::onSelect(bool on) {
  m_selectExpress->express(on);
  m_selected = on;
  onSelectSub(on);
}

void Panel::responseTap(const Menu::Panel::CallbackInfo& /*info*/) {
  switch (m_decideMode) {
    case OneTapDecides:
      selectRequest(true);
      decideRequest();
      Se::playSe(m_selectSeId, true);
      break;
    case SecondTapDecides:
      // The first tap stops here. Once the list has called onSelect, m_selected is true and the
      // next tap decides, unless another choice has unselected the row meanwhile.
      if (!m_selected) {
        selectRequest(true);
        Se::playSe(m_selectSeId, true);
        break;
      }
      decideRequest();
      // A refused decision plays its own sound.
      if (!Se::checkPlaySame(Se::Ng)) Se::playSe(m_decideSeId, false);
      break;
  }
}

}  // namespace Item
}  // namespace List
}  // namespace Menu
}  // namespace Corvane
