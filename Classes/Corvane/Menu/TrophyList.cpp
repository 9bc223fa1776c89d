/*
 * Builds trophy id lists from the save and shows them as a filterable, sortable list. The sign of
 * an id carries meaning throughout: a positive id shows its name, a negative one a substitute
 * text, and both refer to the trophy with the absolute number. build creates the ids, CreatorNode
 * answers the list window's questions about icon, name, filter and order, and TrophyListImpl hands
 * the result out.
 */
#include "Corvane/Menu/TrophyList.h"

#include <cstdlib>
#include <utility>

#include "Corvane/Field/Menu/Library/Helper.h"
#include "Corvane/Menu/Choice/Item/LibraryTwoTap.h"
#include "Corvane/Menu/LibraryListWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/KeyTable.h"
#include "GameData/SynGameFlag.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace {

constexpr int kTrophyEnd = 256;
constexpr int kConditionNum = 4;
constexpr const char* kButtons[kConditionNum] = {"node_tab_index_all", "node_tab_index_gold", "node_tab_index_silver",
                                                 "node_tab_index_bronze"};

// Accepts either sign and returns null for 0 or for a number of 256 and above, so callers must
// check the result.
const Key::TrophyData* trophy(int id) {
  const int n = std::abs(id);
  return n > 0 && n < kTrophyEnd ? Key::GetTrophyData(n) : nullptr;
}

class CreatorNode final : public LibraryListWindow::Node {
public:
  CreatorNode(std::vector<int> ids, std::string title, bool flag, WindowBase* window)
      : Node(std::move(ids), std::move(title), flag, window, "2D/scene/search_condition/kz_filter_skill.ccreator", 11) {
    sortByOrder(false);
  }

  void initItem(Choice::Item::LibraryTwoTap& row, int id) override {
    // Indexed by grade, lowest first, which is the reverse of the tab order in kButtons.
    static const char* icons[] = {"icon_title_bronze.png", "icon_title_silver.png", "icon_title_gold.png"};
    const Key::TrophyData* t = trophy(id);
    initEntryRow(row, id, t != nullptr && t->grade <= 2 ? icons[t->grade] : "");
  }

  std::string itemName(int id) const override {
    // The sign must be tested before the cast, since a negative id would become a large message
    // number.
    return id > 0 ? Ui::Utils::message(21, 3, static_cast<unsigned short>(id)) : Ui::Utils::message(18, 0, 20);
  }
  int conditionType() const override { return Trophy; }
  bool isMatch(int id) const override { return isMatch(m_condition, id); }
  bool isMatch(int condition, int id) const override {
    // Condition 0 is the "all" tab and lets everything through, as does a value outside the table.
    if (condition < 1 || condition >= kConditionNum) return true;
    const Key::TrophyData* t = trophy(id);
    // Buttons 1 to 3 are gold, silver and bronze: ranks 2, 1 and 0.
    return t != nullptr && t->grade == 3 - condition;
  }
  // Asks the save and not the sign, so a trophy listed as positive without having been found still
  // fails here.
  bool validCheck(int id) const override { return SynGame_GetTrophyBitFlg_new(std::abs(id)) == 1; }
  int valueForSort(eOrder order, int id) const override {
    // The absolute value keeps a trophy at its numeric place whether found or not: -7 sorts
    // between 6 and 8.
    if (order == Mixed) return std::abs(id);
    if (order == FoundFirstSecondKey) {
      const Key::TrophyData* t = trophy(id);
      return t != nullptr ? t->use : 0;
    }
    return 0;
  }
  int conditionNum() const override { return kConditionNum; }
  tovix2d::Node& conditionButtonNode(int index) override {
    return LibraryListWindow::tabButton(*this, "node_tab_title", kButtons[index]);
  }
};

class TrophyListImpl final : public LibraryListWindow::Impl<TrophyList, CreatorNode> {
public:
  using Impl::Impl;
  std::vector<int> getSortedList() const override { return m_list->ids(); }
};

// Trophies of rank 3 or above are no encyclopedia entries.
std::vector<int> build(bool foundOnly, bool allPositive) {
  std::vector<int> ids;
  ids.reserve(kTrophyEnd);
  // Starts at 1 because 0 could not carry the not-found sign.
  for (int id = 1; id < kTrophyEnd; ++id) {
    if (!Key::IsValidTrophyData(id)) continue;
    const Key::TrophyData* t = Key::GetTrophyData(id);
    if (t == nullptr || t->grade > 2) continue;
    const bool found = SynGame_GetTrophyBitFlg_new(id) != 0;
    if (foundOnly && !found) continue;
    // With trophy 7 not found, makeTrophysBySaveData yields -7; when allPositive is set it yields
    // 7, so the row shows the name.
    ids.push_back(found || allPositive ? id : -id);
  }
  return ids;
}

}  // namespace

tovix2d::RefPtr<TrophyList> TrophyList::create(std::vector<int> ids, const std::string& title, bool flag) {
  return Tovix2dEx::createNode<TrophyListImpl, TrophyList>(std::move(ids), title, flag);
}

std::vector<int> TrophyList::makeFoundTrophysBySaveData() { return build(true, false); }
std::vector<int> TrophyList::makeTrophysBySaveData() { return build(false, false); }
std::vector<int> TrophyList::makeLibraryTrophysBySaveData() {
  return build(false, Field::Menu::Library::Helper::isLibraryAllFree());
}

}  // namespace Menu
}  // namespace Corvane
