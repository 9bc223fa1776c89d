/*
 * Provides the two halves of set-up that a list window calls from its own setup, plus the
 * forwarding of list events to the virtual hooks. makeList must come first, because finishSetup
 * uses the list without a null check. Between the two calls the subclass creates its own panes, so
 * that they are ready when finishSetup runs setupCallback and selects the first tab.
 */
#include "Corvane/Menu/Window/TitleAndListBase.h"

#include <utility>

#include "Base/Exception.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace Window {
namespace {

using TwoColumnList::TabbedList;

}  // namespace

TitleAndListBase::~TitleAndListBase() = default;

void TitleAndListBase::enable(bool on) {
  WindowBase::enable(on);
  // The check lets enable be called before makeList has created the list.
  if (m_list) m_list->setEnable(on);
  onEnableSub(on);
}

void TitleAndListBase::returnSetup() {
  if (m_list) m_list->refreshDecidedItem();
}

void TitleAndListBase::resetList() { m_list->selectInitialTab(); }

TabbedList::Config TitleAndListBase::makeList() {
  TabbedList::Config made;
  // listConfig may fill the object it is given or return a reference to another one; whatever it
  // returns is copied and used.
  const TabbedList::Config config = listConfig(made);
  m_list = TabbedList::create(
      InitializationParameter(Tovix2dEx::child(*this, "prefab_win_2list_pnl"), VOP_REF_OF_THROW(animationManager())),
      config, m_monsterUid);
  m_list->setCallbackOnSelect([this](const TwoColumnList::SelectCallbackInfo& info) { selectCallback(info); });
  m_list->setCallbackOnDecide([this](const TwoColumnList::DecideCallbackInfo& info) { decideCallback(info); });
  m_list->setCallbackCanUseItem(
      [this](const TwoColumnList::CanUseItemCallbackInfo& info) { return canUseItemCallback(info); });
  m_list->setCallbackOnSelectTab([this](const TwoColumnList::SelectTabCallbackInfo& info) { selectTabCallback(info); });
  m_list->setCallbackOnDeleteDescription([this] { deleteDescriptionCallback(); });
  m_list->setMiniPlateSprite(captionKind());
  // Runs after the hooks are bound, so canUseItemCallback is in place should the refresh ask for
  // it.
  m_list->refreshItemState();
  return config;
}

void TitleAndListBase::finishSetup(const TabbedList::Config& config, const std::string& noItemText) {
  tovix2d::Node& buttons = Tovix2dEx::child(*this, "node_button_set");
  buttons.setVisible(true);
  m_buttons = Field::Menu::Equip::Button::create(InitializationParameter(buttons, VOP_REF_OF_THROW(animationManager())));
  // The slot is shown but the row inside it hidden, which leaves m_buttons to control when the row
  // appears.
  m_buttons->setVisible(false);
  setupCallback();
  // With Tab::None no tab is selected here, and it stays so until something else selects one, for
  // example through resetList.
  if (config.initialTab != TwoColumnList::Tab::None) resetList();
  m_list->setNoItemText(noItemText);
}

}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
