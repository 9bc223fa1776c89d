/*
 * Builds the shop's list window and switches input between the list and the sliding count window.
 * setup() takes the list configuration from the subclass and routes the list's events to virtual
 * methods. Opening the count window disables the list, and update() turns it back on only once the
 * slide-out has finished. The gold label and the list are redrawn together through
 * refreshStatus().
 */
#include "Corvane/KeyShop/Buy/Main.h"

#include <cstdio>
#include <string>

#include "Base/Exception.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameItem.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace KeyShop {
namespace Buy {

namespace {
namespace TwoColumnList = Corvane::Menu::TwoColumnList;
}  // namespace

Main::~Main() = default;

void Main::setup(bool flag) {
  setupCloseButton(flag, false);

  TwoColumnList::TabbedList::Config config;
  // The subclass must fill the configuration before the list is created from it.
  makeConfig(config);
  tovix2d::Node& listSlot = Tovix2dEx::child(*this, "prefab_win_2list_pnl");
  m_list = TwoColumnList::TabbedList::create(InitializationParameter(listSlot, VOP_REF_OF_THROW(animationManager())),
                                             config, m_shopItemType);
  // These callbacks capture this and call virtual methods, so a subclass changes the reaction by
  // overriding and need not register anything.
  m_list->setCallbackOnSelect([this](const TwoColumnList::SelectCallbackInfo& info) { selectCallback(info); });
  m_list->setCallbackOnDecide([this](const TwoColumnList::DecideCallbackInfo& info) { decideCallback(info); });
  m_list->setCallbackOnDecideCannotUse(
      [this](const TwoColumnList::DecideCallbackInfo& info) { decideCannotUseCallback(info); });
  m_list->setCallbackCanUseItem([this](const TwoColumnList::CanUseItemCallbackInfo& info) { return canUseItemCallback(info); });
  m_list->setCallbackOnDeleteDescription([this] { deleteDescriptionCallback(); });

  // Hides the panels 01 to 08 in both groups, sixteen nodes in all, which this screen does not
  // show.
  for (const char* group : {"node_pnl_unselected", "node_pnl_select"}) {
    tovix2d::Node& panels = Tovix2dEx::child(*this, group);
    for (int n = 1; n <= 8; ++n) {
      char name[16];
      std::snprintf(name, sizeof(name), "node_pnl_%02d", n);
      Tovix2dEx::child(panels, name).setVisible(false);
    }
  }
  for (const char* name : {"prefab_win_party_standby_pnl", "node_win_details", "node_btn_sort"}) {
    Tovix2dEx::child(*this, name).setVisible(false);
  }

  // The last argument is the slide's close handler; it leads to closeNumericalSelectWindow(),
  // which starts the slide-out.
  m_number.build(listSlot, Tovix2dEx::child(*this, "prefab_win_numerical_input"), 2,
                 [this] { closeNumericalSelectWindow(); });

  Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(*this, "spr_text"), getMiniPlate());
  Tovix2dEx::child(*this, "lab_index02").setVisible(false);
  Tovix2dEx::child(*this, "spr_icon_tribe").setVisible(false);
  Tovix2dEx::child<tovix2d::Label>(*this, "lab_index01").setString(Ui::Utils::message(21, 0, 0));

  m_list->refreshItemState();
  refreshStatus();
}

void Main::selectCallback(const TwoColumnList::SelectCallbackInfo& info) {
  m_selectEquipUid = static_cast<unsigned>(info.listId);
}

void Main::refreshStatus() {
  Ui::Utils::setLabelNum(Tovix2dEx::child(*this, "node_win_right", "lab_index"), SynGame_GetGold());
  // The gold label can be written without a list; the list part is skipped until setup() has
  // created it.
  if (m_list) {
    // Requested before the refresh so that redrawing after a purchase keeps the player's place in
    // the list.
    m_list->setKeepScrollOnFilter(true);
    m_list->refreshList();
  }
}

void Main::numericalSelectWindow(int item, const Corvane::Menu::NumericalSelectWindow::Data& data) {
  // The list is locked before the slide begins, so no other row can be decided while a count is
  // being entered.
  m_list->setEnable(false);
  m_list->setEnableItemAll(false, false);
  m_number.slideIn();
  setNumericalWinItemName(item);
  m_number.show(data);
}

void Main::startNumericalSelectWindowSlideOutAction() {
  m_number.slideOut();
  // Back and close stay off during the movement; update() enables them when the slide reports its
  // end.
  enableBackCloseButton(false);
}

void Main::closeNumericalSelectWindow() {
  startNumericalSelectWindowSlideOutAction();
  if (m_list) {
    m_list->setKeepScrollOnFilter(true);
    m_list->refreshList();
    m_list->hideDescription();
  }
  m_number.hideLayer();
}

int32_t Main::update() {
  const int32_t r = WindowBase::update();
  // The result is a set of bits, so the ends of a slide-in and a slide-out are tested separately.
  const unsigned finished = m_number.update();
  if (finished & Corvane::Menu::NumericalSelectSlide::kSlideIn) enableBackCloseButton(true);
  if (finished & Corvane::Menu::NumericalSelectSlide::kSlideOut) {
    enableBackCloseButton(true);
    // The counterpart of the lock in numericalSelectWindow().
    m_list->setEnable(true);
    m_list->setEnableItemAll(true, false);
  }
  return r;
}

void Main::enable(bool on) {
  WindowBase::enable(on);
  if (m_list) {
    m_list->setEnable(on);
    m_list->setEnableItemAll(on, false);
  }
}

void Main::returnSetup() {
  enable(true);
  refreshStatus();
}

}  // namespace Buy
}  // namespace KeyShop
}  // namespace Corvane
