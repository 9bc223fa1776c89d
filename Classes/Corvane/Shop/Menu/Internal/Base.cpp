/*
 * Builds the shared shop screen and routes its events. The setup call creates the party window,
 * weapon plate, tabbed list and number window, and the list then reports each row event through
 * virtual callbacks that derived lists override. A decided row can open the number window, which
 * locks the list; closing it starts a slide-out, and update unlocks the list once that slide has
 * ended. Most callbacks use the windows directly, so setup has to run before them, while
 * refreshStatus and enable also work without a list.
 */
#include "Corvane/Shop/Menu/Internal/Base.h"

#include "Base/Exception.h"
#include "Corvane/Blacksmith/Menu/Internal/Forge/WeaponPlate.h"
#include "Corvane/Menu/PartyAndStandbyWindow.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/System/SharedFunctions.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Item.h"
#include "GameData/SynGameItem.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Shop {
namespace Menu {
namespace Internal {

namespace {
namespace TwoColumnList = Corvane::Menu::TwoColumnList;
using Corvane::Blacksmith::Menu::Internal::Forge::WeaponPlate;
constexpr int kWeaponCategory = 7;
constexpr int32_t kNoItem = -1;
}  // namespace

// Only stores the shop type and the plate choice. The nodes wait for setup, because building them
// calls pure virtual methods that a derived class has yet to supply at this point.
Base::Base(SHOP_ITEM_TYPE type, bool weaponDetails) : m_shopItemType(type), m_weaponDetails(weaponDetails) {
  // Every shop screen slides in and out with its root.
  m_openEffect = 1;
  m_closeEffect = 1;
}

// Defaulted here and not in the header, which only forward-declares the party window and the
// plate; releasing their RefPtr members needs the full types.
Base::~Base() = default;

void Base::setup(bool closeButton) {
  setupCloseButton(closeButton, false);

  tovix2d::Node& partySlot = Tovix2dEx::child(*this, "prefab_win_party_standby_pnl");
  partySlot.setVisible(true);
  // The override answers a plain int (the buying lists give 11 or 12) and the cast checks nothing,
  // so a new list must return a valid eType value.
  m_party = Corvane::Menu::PartyAndStandbyWindow::create(
      static_cast<Corvane::Menu::MonsterPlateAndSimpleStatus::eType>(getMonsterPlateType()));
  partySlot.addChild(m_party.get());
  m_party->setPartyAndStandby(makePartyUidList(), makeStandbyUidList());
  // With weapon details on, the party window still exists and is kept up to date, because the
  // callbacks below use it whether it shows or not.
  if (m_weaponDetails) m_party->setVisible(false);

  tovix2d::Node& details = Tovix2dEx::child(*this, "node_win_details");
  details.setVisible(true);
  m_plate = WeaponPlate::create();
  details.addChild(m_plate.get());
  m_plate->setVisible(false);

  TwoColumnList::TabbedList::Config config;
  makeConfig(config);
  tovix2d::Node& listSlot = Tovix2dEx::child(*this, "prefab_win_2list_pnl");
  m_list = TwoColumnList::TabbedList::create(InitializationParameter(listSlot, VOP_REF_OF_THROW(animationManager())),
                                             config, m_shopItemType);
  // Each lambda forwards to a virtual method, so a derived list changes the behaviour by
  // overriding it and has no need to register again.
  m_list->setCallbackOnSelect([this](const TwoColumnList::SelectCallbackInfo& info) { selectCallback(info); });
  m_list->setCallbackOnDecide([this](const TwoColumnList::DecideCallbackInfo& info) { decideCallback(info); });
  m_list->setCallbackOnDecideCannotUse(
      [this](const TwoColumnList::DecideCallbackInfo& info) { decideCannotUseCallback(info); });
  m_list->setCallbackCanUseItem([this](const TwoColumnList::CanUseItemCallbackInfo& info) { return canUseItemCallback(info); });
  m_list->setCallbackOnSelectTab([this](const TwoColumnList::SelectTabCallbackInfo& info) { selectTabCallback(info); });
  m_list->setCallbackOnDeleteDescription([this] { deleteDescriptionCallback(); });
  // The description's button buys or sells the row: it reads Decide, not the bag's Use.
  m_list->setDescriptionButtonName(Corvane::Menu::DescriptAndButton::Decision);
  m_list->refreshItemState();

  m_number.build(listSlot, Tovix2dEx::child(*this, "prefab_win_numerical_input"), std::nullopt,
                 [this] { closeNumericalSelectWindow(); });

  tovix2d::Node& left = Tovix2dEx::child(*this, "spr_win_left");
  const std::string leftText = getWinLeftText();
  if (leftText.empty()) {
    left.setVisible(false);
  } else {
    Tovix2dEx::child<tovix2d::Label>(left, "lab_index").setString(leftText);
  }
  Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(*this, "spr_text"), getMiniPlate());
  refreshStatus();
}

// Brings gold, party and rows in line with the save. Call it after each purchase or sale, since
// nothing here watches the save for changes.
void Base::refreshStatus() {
  Ui::Utils::setLabelNum(Tovix2dEx::child(*this, "spr_win_right", "lab_index"), SynGame_GetGold());
  if (m_party) m_party->setPartyAndStandby(makePartyUidList(), makeStandbyUidList());
  if (m_list) {
    m_list->setKeepScrollOnFilter(true);
    m_list->refreshList();
  }
}

void Base::selectCallback(const TwoColumnList::SelectCallbackInfo& info) {
  m_party->setCompareItem(info.itemId);
  m_party->setPartyAndStandby(makePartyUidList(), makeStandbyUidList());
  // Stored for every row, whatever its category, so a reader must check that the item is a weapon
  // before using it as an equipment uid.
  m_selectEquipUid = static_cast<unsigned>(info.listId);
  if (Item_GetCategory0(info.itemId) == kWeaponCategory && m_weaponDetails) {
    m_plate->setVisible(true);
    m_plate->setWeapon(m_selectEquipUid, 0, false);
  }
}

// Ends the comparison by passing -1 as the item. The selected uid is kept, so getSelectedEquipUid
// still answers the last row.
void Base::deleteDescriptionCallback() {
  m_party->setCompareItem(kNoItem);
  m_party->setPartyAndStandby(makePartyUidList(), makeStandbyUidList());
  m_plate->setVisible(false);
}

// The list stays locked from here until update sees the end of the slide-out. Callers set their
// decided callback after this returns.
void Base::numericalSelectWindow(int item, const Corvane::Menu::NumericalSelectWindow::Data& data) {
  m_list->setEnable(false);
  m_list->setEnableItemAll(false, false);
  m_number.slideIn();
  // Hook for the derived list, which names the goods through getNumericalWindow before the window
  // is shown with its limits.
  setNumericalWinItemName(item);
  m_number.show(data);
}

void Base::startNumericalSelectWindowSlideOutAction() {
  m_number.slideOut();
  enableBackCloseButton(false);
}

// Runs as the close callback given to m_number.build. It only starts the slide; the list is
// unlocked later, in update.
void Base::closeNumericalSelectWindow() {
  startNumericalSelectWindowSlideOutAction();
  m_list->setKeepScrollOnFilter(true);
  m_list->refreshList();
  m_list->hideDescription();
  m_number.hideLayer();
}

int32_t Base::update() {
  const int32_t r = WindowBase::update();
  // The answer is a bit mask of slides that ended in this update, so both bits are tested
  // separately.
  const unsigned finished = m_number.update();
  if (finished & Corvane::Menu::NumericalSelectSlide::kSlideIn) enableBackCloseButton(true);
  if (finished & Corvane::Menu::NumericalSelectSlide::kSlideOut) {
    enableBackCloseButton(true);
    m_list->setEnable(true);
    m_list->setEnableItemAll(true, false);
    m_plate->setVisible(false);
  }
  return r;
}

void Base::enable(bool on) {
  WindowBase::enable(on);
  if (m_list) {
    m_list->setEnable(on);
    m_list->setEnableItemAll(on, false);
  }
}

void Base::returnSetup() {
  enable(true);
  refreshStatus();
}

void Base::noticeWindow(const std::string& text) {
  using Corvane::Menu::Window::NoticeWindow;
  Corvane::Menu::Utils::createNoticeWindowHelper(NoticeWindow::Standard, {NoticeWindow::Decision}, text, true);
}

std::string Base::getTextBuy() { return Ui::Utils::message(4, 42, 0); }
std::string Base::getTextSell() { return Ui::Utils::message(4, 42, 1); }
std::string Base::getTextCannotSell() { return Ui::Utils::message(4, 42, 4); }
std::string Base::getTextItemOver() { return Ui::Utils::message(4, 42, 6); }
std::string Base::getTextGoldShortage() { return Ui::Utils::message(4, 42, 7); }

}  // namespace Internal
}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
