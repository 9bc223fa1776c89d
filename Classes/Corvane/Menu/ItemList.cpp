/*
 * Feeds the shared library list with items. The builders turn the found records of the save data
 * into signed ids, create() hands such ids to a window that holds one list node, and that node
 * answers the list base's questions about names, icons, conditions and sort keys. Ids keep their
 * sign along the way because it tells found from unfound, so lookups in the item data work on the
 * absolute value. The node has to be fully constructed before it sorts, as sorting calls back into
 * its overrides.
 */
#include "Corvane/Menu/ItemList.h"

#include <cstdlib>
#include <utility>

#include "Battle/ItemTbl.h"
#include "Corvane/Menu/Choice/Item/LibraryTwoTap.h"
#include "Corvane/Menu/LibraryListWindow.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Item.h"
#include "GameData/SynGameItem.h"

namespace Corvane {
namespace Menu {
namespace {

constexpr int kConditionNum = 5;
// The position here is the condition number that isMatch() switches on, so the two must change
// together: index 3 is the weapon button and case 3 is the weapon test. Index 0 has no case and
// falls to the default, which lets every item through.
constexpr const char* kButtons[kConditionNum] = {"node_tab_index_all", "node_tab_index_use", "node_tab_index_important",
                                                 "node_tab_index_weapon", "node_tab_index_material"};
constexpr int kWeaponCategory = 7;
// Kept with the important items whatever its record says.
constexpr int kAlwaysImportant = 484;

const ITEMTBL_STRC& record(int id) { return *Item_GetItemInfo(std::abs(id)); }

// The picture of an item row: by kind, then by icon code, and a weapon by its weapon kind.
std::string itemIcon(int item) {
  // Later steps overwrite earlier ones: the icon code beats the kind, and the weapon picture beats
  // both. A kind or stone out of range leaves the string empty unless a later step fills it, and
  // initEntryRow() then sets no icon.
  std::string icon;
  const int kind = Item_GetKind(item);
  if (kind == kWeaponCategory) {
    const int stone = Item_GetCategory1(item);
    if (stone >= 0 && stone < static_cast<int>(Utils::Icon::eStoneFiles::Num)) {
      icon = Utils::Icon::getStoneName(static_cast<Utils::Icon::eStoneFiles>(stone));
    }
  } else if (kind >= 0 && kind < static_cast<int>(Utils::Icon::eItemFiles::Num)) {
    icon = Utils::Icon::getItemName(static_cast<Utils::Icon::eItemFiles>(kind));
  }
  switch (ItemMsg_GetIconCode(record(item).icon_kind)) {
    case 62:
    case 86: icon = "icon_material_gold.png"; break;
    case 63: icon = "icon_material_silver.png"; break;
    case 64: icon = "icon_material_bronze.png"; break;
    case 65: icon = "icon_item_key_gold.png"; break;
    case 66: icon = "icon_item_key_silver.png"; break;
    case 67: icon = "icon_item_key_bronze.png"; break;
    case 72: icon = "icon_item_key_platinum.png"; break;
    default: break;
  }
  if (Item_GetCategory0(item) == kWeaponCategory) icon = Utils::getWeaponIconPath(Item_GetCategory1(item));
  return icon;
}

class CreatorNode final : public LibraryListWindow::Node {
public:
  CreatorNode(std::vector<int> ids, std::string title, bool flag, WindowBase* window)
      : Node(std::move(ids), std::move(title), flag, window, "2D/scene/search_condition/kz_filter_tokugi.ccreator", 10) {
    // Sorting calls isMatch() and valueForSort(), which are pure in the base, so a base
    // constructor could not do it. The widget does not exist yet, hence no refresh.
    sortByOrder(false);
  }

  void initItem(Choice::Item::LibraryTwoTap& row, int id) override {
    initEntryRow(row, id, itemIcon(std::abs(id)));
  }

  std::string itemName(int id) const override {
    return id > 0 ? Ui::Utils::message(3, 0, static_cast<unsigned short>(id)) : Ui::Utils::message(18, 0, 20);
  }
  int conditionType() const override { return ItemType; }
  bool isMatch(int id) const override { return isMatch(m_condition, id); }
  bool isMatch(int condition, int id) const override {
    const int item = std::abs(id);
    const ITEMTBL_STRC& r = record(item);
    switch (condition) {
      case 1: return r.icon_kind == 0 || r.effect_kind == 50;
      case 2: return r.icon_kind == 1 || item == kAlwaysImportant;
      case 3: return Item_GetCategory0(item) == kWeaponCategory;
      case 4: return r.effect_kind == 49;
      default: return true;
    }
  }
  bool validCheck(int id) const override { return SynGame_GetNewItemRecord(std::abs(id)) == 1; }
  int valueForSort(eOrder order, int id) const override {
    if (order == Mixed) return record(id).kind_sort_id;
    if (order == FoundFirstSecondKey) return Item_GetNameSortId(std::abs(id));
    // FoundFirst needs no key of its own: sortByOrder() asks for the Mixed key in its place.
    return 0;
  }
  int conditionNum() const override { return kConditionNum; }
  tovix2d::Node& conditionButtonNode(int index) override {
    return LibraryListWindow::tabButton(*this, "node_tab_item", kButtons[index]);
  }
};

class ItemListImpl final : public LibraryListWindow::Impl<ItemList, CreatorNode> {
public:
  using Impl::Impl;
  std::vector<int> getSortedList() const override { return m_list->ids(); }
};

std::vector<int> build(LibraryListWindow::Build mode) {
  LibraryListWindow::Scan scan;
  scan.end = kItemIdNum;
  scan.reserve = kItemIdNum;
  scan.belongs = [](int id) {
    const ITEMTBL_STRC& r = record(id);
    // An id whose three sort ids are all zero is left out of the list. As scan.exists stays unset,
    // such a gap is skipped and does not end the scan.
    return r.name_sort_id != 0 || r.weapon_sort_id != 0 || r.kind_sort_id != 0;
  };
  scan.found = [](int id) { return SynGame_GetNewItemRecord(id) != 0; };
  return LibraryListWindow::build(mode, scan);
}

}  // namespace

tovix2d::RefPtr<ItemList> ItemList::create(std::vector<int> ids, const std::string& title, bool flag) {
  return Tovix2dEx::createNode<ItemListImpl, ItemList>(std::move(ids), title, flag);
}

std::vector<int> ItemList::makeFoundItemsBySaveData() { return build(LibraryListWindow::Build::Found); }
std::vector<int> ItemList::makeItemsBySaveData() { return build(LibraryListWindow::Build::Signed); }
std::vector<int> ItemList::makeLibraryItemsBySaveData() { return build(LibraryListWindow::Build::Library); }

}  // namespace Menu
}  // namespace Corvane
