/*
 * Builds the action list window and the id lists that fill it. An id's sign carries its state:
 * positive is found, negative is not, so table lookups take the absolute value. The build
 * functions scan the action table through hasRow(), the sort parameters and the found records,
 * while CreatorNode draws, filters and sorts the rows of an open list.
 */
#include "Corvane/Menu/ActionList.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "Battle/Action.h"
#include "Corvane/Menu/Choice/Item/LibraryTwoTap.h"
#include "Corvane/Menu/LibraryListWindow.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/LibraryParameterManager.h"
#include "GameData/SynGameLibrary.h"

namespace Corvane {
namespace Menu {
namespace {

constexpr int kConditionNum = 7;
constexpr const char* kButtons[kConditionNum] = {"node_tab_index_all",      "node_tab_index_spell",
                                                 "node_tab_index_slashing", "node_tab_index_physical",
                                                 "node_tab_index_dance",    "node_tab_index_breath",
                                                 "node_tab_index_other"};
// Indexed like kButtons. The zeros at both ends are never tested as bits, because isMatch()
// handles the first and last conditions before it reads this table.
constexpr uint32_t kCategoryBits[kConditionNum] = {0, 0x2, 0x400000, 0x800000, 0x4, 0x8, 0};
// The union of the five category bits above: 0x2, 0x4, 0x8, 0x400000 and 0x800000. A new category
// has to be added here too.
constexpr uint32_t kCategoryMask = 0xC0000E;

ACTION_LIB_PARAM libParam(int id) { return GetActionLibParam(static_cast<unsigned short>(std::abs(id))); }

// Unused ids of the action table are all-zero rows: no action there.
bool hasRow(int id) {
  static const ACTTBL kEmpty = {};
  const ACTTBL* row = Action_GetActInfo(id);
  return row != nullptr && std::memcmp(row, &kEmpty, sizeof(ACTTBL)) != 0;
}

class CreatorNode final : public LibraryListWindow::Node {
public:
  CreatorNode(std::vector<int> ids, std::string title, bool flag, WindowBase* window)
      : Node(std::move(ids), std::move(title), flag, window, "2D/scene/search_condition/kz_filter_tokugi.ccreator", 8) {
    // Sorted while being constructed, so the list is in order before its first display.
    sortByOrder(false);
  }

  void initItem(Choice::Item::LibraryTwoTap& row, int id) override {
    initEntryRow(row, id, Utils::Icon::getTechniqueIconFileName(std::abs(id)).value_or(std::string()));
  }

  std::string itemName(int id) const override {
    // An action not yet found shows one shared text in place of its name.
    return id > 0 ? Ui::Utils::message(5, 0, static_cast<unsigned short>(id)) : Ui::Utils::message(18, 0, 20);
  }
  int conditionType() const override { return Action; }
  bool isMatch(int id) const override { return isMatch(m_condition, id); }
  bool isMatch(int condition, int id) const override {
    // Condition 0, an index outside the table and an id without a row all count as a match. The
    // row test also keeps the next line from dereferencing a null record.
    if (condition < 1 || condition >= kConditionNum || !hasRow(std::abs(id))) return true;
    const uint32_t attr = Action_GetActInfo(std::abs(id))->attr;
    if (condition == kConditionNum - 1) return (attr & ~kCategoryMask) == 0 || (attr & kCategoryMask) == 0;
    return Action_CheckActAttr(std::abs(id), kCategoryBits[condition]) != 0;
  }
  bool validCheck(int id) const override { return SynGame_GetActionFoundRecord(std::abs(id)) == 1; }
  int valueForSort(eOrder order, int id) const override {
    if (order == Mixed) return libParam(id).sort1;
    if (order == FoundFirstSecondKey) return libParam(id).sort2;
    // Any other order gives each row the same key, so this value does not tell them apart.
    return 0;
  }
  int conditionNum() const override { return kConditionNum; }
  tovix2d::Node& conditionButtonNode(int index) override {
    return LibraryListWindow::tabButton(*this, "node_tab_tokugi", kButtons[index]);
  }
};

class ActionListImpl final : public LibraryListWindow::Impl<ActionList, CreatorNode> {
public:
  using Impl::Impl;
  std::vector<int> getSortedList() const override { return m_list->ids(); }
};

std::vector<int> build(LibraryListWindow::Build mode) {
  LibraryListWindow::Scan scan;
  scan.first = 8;
  scan.end = kActNum;
  scan.exists = hasRow;
  // A second sort key of 0 marks an action as not belonging to the list, so that value cannot be
  // used for a listed action's position.
  scan.belongs = [](int id) { return libParam(id).sort2 != 0; };
  scan.found = [](int id) { return SynGame_GetActionFoundRecord(id) != 0; };
  return LibraryListWindow::build(mode, scan);
}

}  // namespace

tovix2d::RefPtr<ActionList> ActionList::create(std::vector<int> ids, const std::string& title, bool flag) {
  return Tovix2dEx::createNode<ActionListImpl, ActionList>(std::move(ids), title, flag);
}

// The three lists share one scan and differ only in the mode passed.
std::vector<int> ActionList::makeFoundActionsBySaveData() { return build(LibraryListWindow::Build::Found); }
std::vector<int> ActionList::makeActionsBySaveData() { return build(LibraryListWindow::Build::Signed); }
std::vector<int> ActionList::makeLibraryActionsBySaveData() { return build(LibraryListWindow::Build::Library); }

}  // namespace Menu
}  // namespace Corvane
