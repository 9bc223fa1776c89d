/*
 * Runs a two-column list whose rows come from an adapter, with category tabs, a sort button, an
 * optional swipe between tabs and a description window with a button. Initialisation builds the
 * controls first, then the adapter and the list. A change of tab or sort ends in refreshList,
 * which reloads the adapter and resizes the list. Selecting and deciding go the other way, from
 * the list to onSelect and onDecide and on to the owner's callbacks. Three flags, m_enable, m_busy
 * and m_inputFree, settle which input counts.
 */
#include "Corvane/Menu/TwoColumnList/TabbedList.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>

#include "Base/Exception.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Texture/TexturePath.h"
#include "Corvane/Menu/TwoColumnList/Item/Basic.h"
#include "Corvane/Shop/Menu/Internal/Buy/Base.h"
#include "Corvane/Shop/Menu/Internal/Sell/Base.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameItem.h"
#include "OldMenu/ItemMenuAdapter.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/base/Touch.h"

namespace Corvane {
namespace Menu {
namespace TwoColumnList {
namespace {

using Row = Item::Basic;

constexpr int kEquipRecords = 100;
constexpr float kSwipeDistance = 50.0f;
constexpr float kUnselectedDrop = 10.0f;

// The list kinds the adapters report.
enum ListKind : int {
  KindItem = 0, KindEquip = 1, KindSellWeapon = 2, KindSellItem = 3, KindShopWeapon = 4, KindShopItem = 5,
  KindDumpWeapon = 6, KindBlacksmith = 7, KindKey = 8,
};

// Returns the first of the 100 records with that uid, or null if none has it, so callers must
// check. The result points into the table itself.
const EQUIP_INFO* findEquip(unsigned int uid) {
  const EQUIP_INFO* all = SynGame_GetAllEquipInfo();
  for (int i = 0; i < kEquipRecords; ++i) {
    if (all[i].uid == uid) return &all[i];
  }
  return nullptr;
}

void addAdjusted(tovix2d::Node& parent, tovix2d::Node& child) {
  parent.addChild(&child);
  if (dynamic_cast<tovix2d::Scene*>(&parent) == nullptr) Tovix2dEx::adjustPosition(child);
}

class TabbedListImpl final : public TabbedList {
public:
  TabbedListImpl(InitializationParameter parameter, Config config, unsigned int monsterUid, SHOP_ITEM_TYPE shopType)
      : m_parameter(std::move(parameter)), m_config(std::move(config)), m_monsterUid(monsterUid),
        m_shopType(shopType) {}
  ~TabbedListImpl() override {
    if (m_swipeListener) m_swipeListener->removeFromEventDispatcher();
  }

  InitializationParameter initializationParameter() override { return m_parameter; }

  void initializeCallback() override {
    m_sortKinds = m_config.sortKinds;
    m_sortKind = 0;
    // The first permitted sort kind becomes the starting one: false, false, true, true gives 2.
    // With none permitted it stays 0.
    for (int i = 0; i < 4; ++i) {
      if (m_sortKinds[static_cast<std::size_t>(i)]) {
        m_sortKind = i;
        break;
      }
    }
    // The order matters. The sort and description steps run while m_adapter and m_list are still
    // null, which works because updateSortCategory tests the adapter and updateDescription(0)
    // returns before using it. setKeepScrollOnFilter writes into the list, so it must follow
    // initializeList.
    initializeSort();
    initializeTab();
    initializeDescriptionWindow();
    if (m_config.useSwipe) initializeSwipeInput();
    initializeList();
    setKeepScrollOnFilter(true);
    // The caption was written before the adapter existed; a key list names its sorts apart.
    updateSortCategory();
  }

  void updateCallback(float) override {
    // Both flags last until the next update, so a swipe or a decision shuts out competing input
    // for a moment and not for good.
    m_busy = false;
    m_inputFree = true;
  }

  void setEnable(bool on) override {
    m_enable = on;
    m_list->setEnable(on);
  }
  void setEnableItemAll(bool on, bool inputOnly) override {
    setEnable(on);
    m_list->setEnableItemAll(on, inputOnly);
  }

  // Looks again at the last decided row. While at least one of the item is left, the rows are
  // refilled in place and the description stays; at zero the list is rebuilt and the description
  // hidden. Without an earlier decision it does nothing.
  void refreshDecidedItem() override {
    if (!m_decided) return;
    const int itemId = m_adapter->GetItemId(static_cast<int>(*m_decided));
    if (SynGame_GetItemNum(itemId) >= 1) {
      m_list->setItemParamAll([this](const List::ItemCallbackInfo& info) { setupRow(info); });
      updateDescription(itemId);
    } else {
      refreshList();
      updateDescription(0);
    }
  }

  // The adapter is loaded, then sorted, then counted. A negative count becomes 0, as it would
  // otherwise wrap to a huge unsigned number. The selection is forgotten because the same index
  // may now stand for another item.
  void refreshList() override {
    m_adapter->Init();
    m_adapter->SortKind(static_cast<ItemMenuAdapter::SORT_MODE>(m_sortKind));
    const int n = m_adapter->GetItemNum();
    const uint32_t count = n > 0 ? static_cast<uint32_t>(n) : 0;
    m_list->expansionList(count, [this](const List::ItemCallbackInfo& info) { initRow(info); });
    m_list->filtering(count);
    m_selected.reset();
    if (m_noItem != nullptr) m_noItem->setVisible(n < 1);
  }

  void selectInitialTab() override { selectTab(m_initialTab); }

  // The owner's callback runs first, so it can switch the adapter to the new category before the
  // list kind is read and refreshList reloads. A call with the current tab reloads as well; onTab
  // filters out that case for taps.
  void selectTab(Tab::eIcon tab) override {
    if (m_onSelectTab) m_onSelectTab({tab, *m_adapter});
    const int kind = m_adapter->getListItemKind();
    auto& caption = Tovix2dEx::child<tovix2d::Sprite>(*this, "spr_text");
    if (kind == KindKey) {
      Ui::Utils::changeSprite(caption, "btn_txt_matome_item_level.png");
    } else {
      Ui::Utils::changeSprite(caption, MiniPlate::getIconPath(kind == KindEquip || kind == KindBlacksmith ? 0 : 1));
    }
    for (const auto& marker : m_markers) marker->setVisible(marker->getIcon() == tab);
    m_currentTab = tab;
    refreshList();
    updateDescription(0);
    m_list->jump();
  }

  void setCallbackOnSelect(SelectCallback fn) override { m_onSelect = std::move(fn); }
  void setCallbackOnDecide(DecideCallback fn) override { m_onDecide = std::move(fn); }
  void setCallbackOnDecideCannotUse(DecideCallback fn) override { m_onDecideCannotUse = std::move(fn); }
  void setCallbackCanUseItem(CanUseItemCallback fn) override { m_canUseItem = std::move(fn); }
  void setCallbackOnSelectTab(SelectTabCallback fn) override { m_onSelectTab = std::move(fn); }
  void setCallbackOnDeleteDescription(std::function<void()> fn) override { m_onDeleteDescription = std::move(fn); }
  void setCallbackCanShowDescription(RowQuery fn) override { m_canShowDescription = std::move(fn); }
  void setCallbackCanDecide(RowQuery fn) override { m_canDecide = std::move(fn); }
  void setCallbackOnUnselect(std::function<void(ItemMenuAdapterEx&)> fn) override { m_onUnselect = std::move(fn); }

  // The message number is 24 plus the sort kind, so kind 2 gives 26; a key list uses 29 for kind 0
  // and 30 for the others. The null test serves the first call, from initializeSort.
  void updateSortCategory() override {
    int n = 24 + m_sortKind;
    if (m_adapter != nullptr && m_adapter->getListItemKind() == KindKey) n = m_sortKind == 0 ? 29 : 30;
    Tovix2dEx::child<tovix2d::Label>(*this, "lab_sort_category")
        .setString(Ui::Utils::message(4, 38, static_cast<unsigned short>(n)));
  }

  // Renews the grey state without refilling the rows. The loop is bounded by both the active count
  // and the number of rows. Rows of a key list are greyed whatever the item.
  void refreshItemState() override {
    const bool key = m_adapter->getListItemKind() == KindKey;
    const uint32_t active = m_list->getActiveNum();
    const auto& rows = m_list->getItems();
    for (uint32_t i = 0; i < active && i < rows.size(); ++i) {
      const int itemId = m_adapter->GetItemId(static_cast<int>(i));
      rows[i]->setSelectableGrayOut(key ? true : !canUse(itemId));
    }
  }

  // An id below 1 means no description: the window is hidden and the owner is told through
  // m_onDeleteDescription, a call that hideDescription does not make.
  void updateDescription(int itemId) override {
    if (itemId < 1) {
      m_description->setVisible(false);
      if (m_onDeleteDescription) m_onDeleteDescription();
      return;
    }
    m_description->setVisible(true);
    m_description->setDescriptionMessage(10, 0, static_cast<uint16_t>(itemId));
    m_description->setEnable(m_canUseItem && m_canUseItem({*m_adapter, itemId}));
  }

  void showDescription(const std::string& text) override {
    m_description->setVisible(true);
    m_description->setDescription(text);
  }
  void hideDescription() override { m_description->setVisible(false); }
  void setDescriptionButtonName(DescriptAndButton::eButton button) override { m_description->setButtonType(button); }
  void setDescriptionButtonActive(bool on) override { m_description->setEnable(on); }
  void setDescriptionButtonVisible(bool on) override { m_description->setButtonVisible(on); }
  void setKeepScrollOnFilter(bool on) override { m_list->keepScrollOnFilter = on; }
  void setMiniPlateSprite(int miniPlate) override {
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(*this, "spr_text"), MiniPlate::getIconPath(miniPlate));
  }

  // Refills one row in place. The index is both the position among the rows and the adapter's
  // index; one at or past the number of rows raises out_of_range.
  void updateItem(unsigned int index) override {
    const auto& rows = m_list->getItems();
    if (index >= rows.size()) throw std::out_of_range("vector::_M_range_check");
    setupRow({rows[index], index});
  }

  ItemMenuAdapterEx& getAdapter() const override { return *m_adapter; }

  // The label is looked up here and then kept. Until it is found m_noItem is null and refreshList
  // skips it; in a scene without the label the text is stored but not shown.
  void setNoItemText(const std::string& text) override {
    m_noItemText = text;
    if (m_noItem == nullptr) m_noItem = findChild<tovix2d::Label>("lab_no_item");
    if (m_noItem == nullptr) return;
    m_noItem->setString(m_noItemText);
    m_noItem->setVisible(m_adapter->GetItemNum() < 1);
  }

  List::RadioButton& getList() const override { return *m_list; }
  Tab::eIcon getCurrentTab() const override { return m_currentTab; }
  DescriptAndButton& getDescription() const override { return *m_description; }

private:
  // A missing callback counts as yes here, unlike in updateDescription and onDecide, where it
  // counts as no.
  bool canUse(int itemId) const { return !m_canUseItem || m_canUseItem({*m_adapter, itemId}); }

  void initializeSort() {
    m_sort = Button::Basic::create();
    m_sort->setup(&Tovix2dEx::child(*this, "node_btn_sort"), 0, nullptr);
    m_sort->setCallbackTap([this](const Button::CallbackInfo&) { onSort(); });
    updateSortCategory();
  }

  tovix2d::Node* findTabNode(const char* type, int index) {
    tovix2d::Node* group = findChild(type);
    return group != nullptr ? Tovix2dEx::findChild(*group, String::format("node_pnl_%02d", index)) : nullptr;
  }

  // Makes two Tab nodes for an entry: one in the unselected slot, which takes the taps, and a
  // marker in the selected slot, visible while its icon is the current one. Slots count from 1, so
  // entry 0 goes to node_pnl_01; a missing slot raises an error.
  void initializeTab() {
    for (std::size_t i = 0; i < m_config.tabs.size(); ++i) {
      const Tab::eIcon icon = m_config.tabs[i];
      const int index = static_cast<int>(i) + 1;
      tovix2d::RefPtr<Tab> tab = Tab::create(icon);
      tovix2d::RefPtr<Tab> marker = Tab::create(icon);
      const char* type = "node_pnl_unselected";
      tovix2d::Node& unselectedSlot = VOP_REF_OF_THROW(findTabNode(type, index));
      type = "node_pnl_select";
      tovix2d::Node& selectSlot = VOP_REF_OF_THROW(findTabNode(type, index));
      addAdjusted(unselectedSlot, *tab);
      addAdjusted(selectSlot, *marker);
      // Comes after addAdjusted, which may move the node, so the drop is taken from the final
      // position.
      tab->setPositionY(tab->getPositionY() - kUnselectedDrop);
      tab->setCallbackTap([this](const Tab& tapped) { onTab(tapped); });
      for (Tab::eIcon disabled : m_config.disabledTabs) {
        if (disabled != icon) continue;
        tab->setTouchEnable(false);
        tab->setGrayOut(true);
      }
      m_markers.push_back(marker);
    }
    m_currentTab = m_config.initialTab;
    // None stands for the first configured tab, and stays None if there are no tabs. Markers are
    // set directly below, so m_onSelectTab is not called until selectTab runs.
    if (m_currentTab == Tab::None && !m_config.tabs.empty()) m_currentTab = m_config.tabs.front();
    m_initialTab = m_currentTab;
    for (const auto& marker : m_markers) marker->setVisible(marker->getIcon() == m_currentTab);
  }

  void initializeDescriptionWindow() {
    m_description = DescriptAndButton::create(
        InitializationParameter(Tovix2dEx::child(*this, "prefab_win_description_btn"),
                                VOP_REF_OF_THROW(animationManager())),
        DescriptAndButton::Use);
    // The button asks the list to decide and does not call onDecide itself, so the list supplies
    // the index. m_list is still null here, but it is not read until the button is pressed.
    m_description->setCallback([this] {
      if (!m_enable || m_busy) return;
      m_inputFree = false;
      m_list->decide();
    });
    if (m_config.useDecideSe) m_description->setDecideSe(m_config.decideSe);
    updateDescription(0);
  }

  void initializeSwipeInput() {
    tovix2d::Node& view = Tovix2dEx::child(*this, "node_list_view");
    tovix2d::Node* area = tovix2d::Node::create();
    area->setPosition(view.getPosition());
    area->setScaleX(view.getScaleX());
    area->setScaleY(view.getScaleY());
    area->setAnchorPoint(view.getAnchorPoint());
    area->setContentSize(view.getContentSize());
    Tovix2dEx::child(*this, "node_2list_pnl").addChild(area);
    m_swipeListener = tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne>(
        Tovix2dEx::EventListenerTouchOneByOne::create(*area, 0));
    m_swipeListener->setUnique(false);
    m_swipeListener->setCallbackEnded([this](tovix2d::Touch* touch, tovix2d::Node*) { onSwipe(*touch); });
  }

  void initializeList() {
    m_adapter = m_config.createAdapter();
    VOP_THROW_IF(m_adapter == nullptr, "%s", "the adapter factory made no adapter");
    m_adapter->Init();
    m_adapter->SortKind(static_cast<ItemMenuAdapter::SORT_MODE>(m_sortKind));
    const int num = m_adapter->GetItemNum();
    const uint32_t n = num > 0 ? static_cast<uint32_t>(num) : 0;
    List::Basic::Config config;
    config.listViewNode = &Tovix2dEx::child(*this, "node_list_view");
    config.itemNum = n;
    config.columnNum = 2;
    // Rounds up so that an odd last item gets a row: 5 items give 2 + 1 = 3, 4 give 2 and 0 gives
    // 0.
    config.rowNum = n / 2 + n % 2;
    config.createItem = [] { return std::shared_ptr<List::Item::Basic>(Row::create()); };
    config.isScroll = m_config.useSwipe;
    m_list = List::RadioButton::create(config);
    m_list->setup([this](const List::ItemCallbackInfo& info) { setupRow(info); },
                  [this](const List::ItemCallbackInfo& info) { initRow(info); });
    m_list->setCallbackOnSelect([this](const List::SelectCallbackInfo& info) { onSelect(info); });
    m_list->setCallbackOnDecideSingle([this](const List::DecideSingleCallbackInfo& info) { onDecide(info.index); });
  }

  void initRow(const List::ItemCallbackInfo& info) {
    auto* row = dynamic_cast<Row*>(info.item.get());
    if (row == nullptr) return;
    row->setDecideMode(List::Item::Panel::SecondTapDecides);
    row->setSelectableGrayOutIgnoreNames(&m_grayOutExempt);
    if (m_config.useDecideSe) row->m_decideSeId = m_config.decideSe;
  }

  // Fills a row from the adapter's entry at the same index; the list kind chooses the layout and
  // the numbers fetched. refreshDecidedItem and updateItem run it again on rows that are already
  // filled.
  void setupRow(const List::ItemCallbackInfo& info) {
    auto* row = dynamic_cast<Row*>(info.item.get());
    if (row == nullptr) return;
    const int index = static_cast<int>(info.index);
    const int itemId = m_adapter->GetItemId(index);
    const int kind = m_adapter->getListItemKind();
    switch (kind) {
      case KindItem:
        row->setType(Row::ItemType);
        row->setItem(itemId, static_cast<int16_t>(SynGame_GetItemNum(itemId)));
        row->setSelectableGrayOut(!canUse(itemId));
        break;
      case KindEquip:
      case KindSellWeapon:
      case KindDumpWeapon:
      case KindBlacksmith: {
        // For these kinds the list id is the equipment uid. If no record has it, the row is left
        // as it was.
        const EQUIP_INFO* piece = findEquip(m_adapter->GetListId(index));
        if (piece == nullptr) break;
        const int sell = Shop::Menu::Internal::Sell::Base::getSellPrice(itemId);
        if (kind == KindEquip) {
          row->setType(Row::Weapon);
          row->setWeapon(m_monsterUid, itemId, piece->uid);
          row->setWeaponWithGrade_Star(piece->grade);
        } else if (kind == KindSellWeapon) {
          row->setWeaponWithGrade(0, piece->uid, piece->grade, sell, true, false);
        } else if (kind == KindDumpWeapon) {
          row->setWeaponWithGrade(0, piece->uid, piece->grade, sell, false, false);
        } else {
          row->setWeaponWithGrade(0, piece->uid, piece->grade, 0, false, false);
          // Once the nonzero effects reach the grade, the piece is greyed. With grade 3, two
          // effects leave it selectable and three grey it; grade 0 is greyed even with none.
          int used = 0;
          for (uint8_t e : piece->effect) used += e != 0 ? 1 : 0;
          row->setSelectableGrayOut(used >= piece->grade);
        }
        break;
      }
      case KindSellItem:
      case KindShopWeapon:
      case KindShopItem: {
        const bool isNew = m_adapter->isNewItemId(itemId);
        // Selling shows the sell price, while the two shop kinds show the buy price for
        // m_shopType. The count comes from the equipment for shop weapons and from the items
        // otherwise.
        const int price = kind == KindSellItem ? Shop::Menu::Internal::Sell::Base::getSellPrice(itemId)
                                               : Shop::Menu::Internal::Buy::Base::getBuyPrice(itemId, m_shopType);
        const int count = kind == KindShopWeapon ? SynGame_GetEquipNum(itemId)
                                                 : static_cast<int16_t>(SynGame_GetItemNum(itemId));
        row->setType(Row::Shop);
        row->setShop(itemId, count, price, kind == KindSellItem || kind == KindShopItem, kind == KindSellItem);
        row->setSelectableGrayOut(!canUse(itemId));
        row->setVisibleNewIcon(isNew);
        row->setDisableDeleteNew_OnSelect(true);
        break;
      }
      case KindKey:
        row->setType(Row::Key);
        row->setKey(m_adapter->GetListId(index));
        row->setGrayOutAll(true);
        break;
      default:
        break;
    }
  }

  // While the list is disabled the description is left as it is, but the owner's select and
  // unselect callbacks still run.
  void onSelect(const List::SelectCallbackInfo& info) {
    if (m_busy) return;
    const int index = static_cast<int>(info.index);
    if (m_enable) {
      int shown = 0;
      if (info.isSelect) {
        shown = m_adapter->GetItemId(index);
        if (m_canShowDescription && !m_canShowDescription(info.index, *m_adapter)) shown = 0;
      }
      updateDescription(shown);
    }
    if (info.isSelect) {
      // A row is reported once until the selection changes or is cleared: selecting row 4 twice
      // running calls m_onSelect once, but 4, 6, 4 calls it three times.
      if (m_onSelect && m_selected != info.index) {
        m_onSelect({m_adapter->GetItemId(index), info.index, static_cast<int32_t>(m_adapter->GetListId(index)),
                    *m_adapter});
        m_selected = info.index;
      }
    } else {
      m_selected.reset();
      if (m_onUnselect) m_onUnselect(*m_adapter);
    }
  }

  // The tests run in order. A refusal by m_canDecide ends the matter without a sound; an unusable
  // item plays the NG sound and goes to m_onDecideCannotUse; a usable one goes to m_onDecide.
  void onDecide(uint32_t index) {
    if (!m_enable || m_busy) return;
    if (m_canDecide && !m_canDecide(index, *m_adapter)) return;
    m_inputFree = false;
    const int itemId = m_adapter->GetItemId(static_cast<int>(index));
    if (m_canUseItem && m_canUseItem({*m_adapter, itemId})) {
      if (!m_onDecide) return;
      m_onDecide({itemId, index});
      // Clearing m_selected lets the same row be reported again when it is next selected. The
      // index is stored for refreshDecidedItem once the callback has returned.
      m_selected.reset();
      m_decided = index;
      return;
    }
    Se::playNG();
    if (m_onDecideCannotUse) m_onDecideCannotUse({itemId, index});
  }

  void onSort() {
    if (!m_enable || m_busy) return;
    m_inputFree = false;
    Se::playDecide();
    // Tries the three other kinds in turn, wrapping after 3. With 0 and 2 permitted and 2 current,
    // 3 is skipped and 0 taken. If no other is permitted the kind stays, and the list is still
    // reloaded.
    for (int step = 1; step <= 3; ++step) {
      const int next = (m_sortKind + step) % 4;
      if (m_sortKinds[static_cast<std::size_t>(next)]) {
        m_sortKind = next;
        break;
      }
    }
    updateSortCategory();
    refreshList();
    updateDescription(0);
    m_list->jump();
  }

  void onTab(const Tab& tab) {
    if (tab.getIcon() == m_currentTab) return;
    Se::playPageFeed();
    selectTab(tab.getIcon());
  }

  // A swipe must cover more than 50 sideways and more sideways than up or down: 60 by 20 counts,
  // 60 by 70 and 50 by 0 do not. At least two tabs are needed.
  void onSwipe(const tovix2d::Touch& touch) {
    if (m_markers.size() < 2 || !m_enable || !m_inputFree) return;
    const tovix2d::Vec2 start = touch.getStartLocation();
    const tovix2d::Vec2 end = touch.getLocation();
    const float dx = std::fabs(end.x - start.x);
    const float dy = std::fabs(end.y - start.y);
    if (!(dx > kSwipeDistance && dx > dy)) return;
    const int count = static_cast<int>(m_markers.size());
    int position = 0;
    for (int i = 0; i < count; ++i) {
      if (m_markers[static_cast<std::size_t>(i)]->getIcon() == m_currentTab) {
        position = i;
        break;
      }
    }
    // Moving right goes to the previous tab, moving left to the next. Adding count keeps the
    // remainder from going negative: with 3 tabs, right from 0 gives (3 - 1) % 3 = 2, and left
    // from 2 gives 6 % 3 = 0.
    const int moved = start.x <= end.x ? position - 1 : position + 1;
    const int next = (count + moved) % count;
    Se::playPageFeed();
    // Set before the touch is cancelled and the tab changed, so that onSelect and onDecide ignore
    // whatever the list reports meanwhile.
    m_busy = true;
    m_list->touchCanceled();
    selectTab(m_markers[static_cast<std::size_t>(next)]->getIcon());
  }

  InitializationParameter m_parameter;
  Config m_config;
  bool m_enable = true;
  bool m_busy = false;
  // Cleared by a decision, the sort button or the description button and read by onSwipe, so that
  // one touch does not both press something and turn the tab.
  bool m_inputFree = true;
  std::array<bool, 4> m_sortKinds{};
  int m_sortKind = 0;
  Tab::eIcon m_currentTab = Tab::None;
  Tab::eIcon m_initialTab = Tab::None;
  std::optional<uint32_t> m_selected;
  std::optional<uint32_t> m_decided;
  unsigned int m_monsterUid = 0;
  SHOP_ITEM_TYPE m_shopType;
  std::string m_noItemText;
  tovix2d::Label* m_noItem = nullptr;
  std::shared_ptr<ItemMenuAdapterEx> m_adapter;
  std::shared_ptr<List::RadioButton> m_list;
  tovix2d::RefPtr<DescriptAndButton> m_description;
  std::shared_ptr<Button::Basic> m_sort;
  // Kept in the order of the configured tabs; onSwipe steps through it, so this order decides
  // which tab comes next.
  std::vector<tovix2d::RefPtr<Tab>> m_markers;
  tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne> m_swipeListener;
  const std::vector<std::string> m_grayOutExempt = {"spr_list_back", "spr_list_select"};
  SelectCallback m_onSelect;
  DecideCallback m_onDecide;
  DecideCallback m_onDecideCannotUse;
  CanUseItemCallback m_canUseItem;
  SelectTabCallback m_onSelectTab;
  std::function<void()> m_onDeleteDescription;
  RowQuery m_canShowDescription;
  RowQuery m_canDecide;
  std::function<void(ItemMenuAdapterEx&)> m_onUnselect;
};

}  // namespace

tovix2d::RefPtr<TabbedList> TabbedList::create(Config config) {
  return create(InitializationParameter(kSceneFile), std::move(config));
}

tovix2d::RefPtr<TabbedList> TabbedList::create(const InitializationParameter& parameter, Config config) {
  return Tovix2dEx::createNode<TabbedListImpl, TabbedList>(parameter, std::move(config), 0u,
                                                           static_cast<SHOP_ITEM_TYPE>(0));
}

tovix2d::RefPtr<TabbedList> TabbedList::create(const InitializationParameter& parameter, Config config,
                                               unsigned int monsterUid) {
  return Tovix2dEx::createNode<TabbedListImpl, TabbedList>(parameter, std::move(config), monsterUid,
                                                           static_cast<SHOP_ITEM_TYPE>(0));
}

// The shop type settles the buy prices in setupRow. The monster uid is 0 here, so this form does
// not suit KindEquip rows, whose setWeapon needs the uid of a kept monster.
tovix2d::RefPtr<TabbedList> TabbedList::create(const InitializationParameter& parameter, Config config,
                                               SHOP_ITEM_TYPE shopType) {
  return Tovix2dEx::createNode<TabbedListImpl, TabbedList>(parameter, std::move(config), 0u, shopType);
}

}  // namespace TwoColumnList
}  // namespace Menu
}  // namespace Corvane
