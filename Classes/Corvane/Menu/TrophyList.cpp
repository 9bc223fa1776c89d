#include "Corvane/Menu/TrophyList.h"

#include <cstdlib>
#include <utility>

#include "Corvane/Field/Menu/Library/Helper.h"
#include "Corvane/Menu/Choice/Item/LibraryTwoTap.h"
#include "Corvane/Menu/LibraryListWindow.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/KeyTable.h"
#include "GameData/SynGameFlag.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Menu {
namespace {

constexpr int kTrophyEnd = 256;
constexpr int kConditionNum = 4;
constexpr const char* kButtons[kConditionNum] = {"node_tab_index_all", "node_tab_index_gold", "node_tab_index_silver",
                                                 "node_tab_index_bronze"};

const Key::TrophyData* trophy(int id) {
  const int n = std::abs(id);
  return n > 0 && n < kTrophyEnd ? Key::GetTrophyData(n) : nullptr;
}

class CreatorNode final : public LibraryListBase {
public:
  CreatorNode(std::vector<int> ids, std::string title, bool flag, WindowBase* window)
      : LibraryListBase(std::move(ids), std::move(title), flag, window, false) {
    sortByOrder(false);
  }

  InitializationParameter initializationParameter() override {
    return "2D/scene/search_condition/kz_filter_skill.ccreator";
  }

  void setSubTitle() override {
    tovix2d::Node& plate = Tovix2dEx::child(nodeTree(), "node_win_plate");
    Tovix2dEx::child<tovix2d::Label>(plate, "lab_category").setString(Ui::Utils::message(18, 0, 11));
    plate.setVisible(true);
  }

  void initItem(Choice::Item::LibraryTwoTap& row, int id) override {
    using Row = Choice::Item::LibraryTwoTap;
    row.setTitleRightOfIcon(itemName(id), 2);
    row.setEnable(id > 0, false);
    row.m_decideSeId = Se::None;
    row.setBtn(Row::Decision, true);
    static const char* icons[] = {"icon_title_bronze.png", "icon_title_silver.png", "icon_title_gold.png"};
    const Key::TrophyData* t = trophy(id);
    if (t != nullptr && t->grade <= 2) row.setGeneralIcon(icons[t->grade]);
    row.setVisible(Row::Icon01, id > 0);
  }

  std::string itemName(int id) const override {
    return id > 0 ? Ui::Utils::message(21, 3, static_cast<unsigned short>(id)) : Ui::Utils::message(18, 0, 20);
  }
  int conditionType() const override { return Trophy; }
  bool isMatch(int id) const override { return isMatch(m_condition, id); }
  bool isMatch(int condition, int id) const override {
    if (condition < 1 || condition >= kConditionNum) return true;
    const Key::TrophyData* t = trophy(id);
    // Buttons 1 to 3 are gold, silver and bronze: ranks 2, 1 and 0.
    return t != nullptr && t->grade == 3 - condition;
  }
  bool validCheck(int id) const override { return SynGame_GetTrophyBitFlg_new(std::abs(id)) == 1; }
  int condition() const override { return m_condition; }
  int valueForSort(eOrder order, int id) const override {
    if (order == Mixed) return std::abs(id);
    if (order == FoundFirstSecondKey) {
      const Key::TrophyData* t = trophy(id);
      return t != nullptr ? t->use : 0;
    }
    return 0;
  }
  int conditionNum() const override { return kConditionNum; }
  tovix2d::Node& conditionButtonNode(int index) override {
    return Tovix2dEx::child(Tovix2dEx::child(nodeTree(), "node_tab_title"), kButtons[index]);
  }
  void setCondition(int condition, bool refresh) override {
    m_condition = condition;
    LibraryListWindow::markCondition(*this, condition);
    sortByOrder(refresh);
  }

private:
  int m_condition = 0;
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
  for (int id = 1; id < kTrophyEnd; ++id) {
    if (!Key::IsValidTrophyData(id)) continue;
    const Key::TrophyData* t = Key::GetTrophyData(id);
    if (t == nullptr || t->grade > 2) continue;
    const bool found = SynGame_GetTrophyBitFlg_new(id) != 0;
    if (foundOnly && !found) continue;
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

void TrophyList::returnSetup() {
  if (m_return) m_return();
}

void TrophyList::enable(bool enable) {
  Window::WithCreatorHelper::enable(enable);
  setPause(!enable);
}

}  // namespace Menu
}  // namespace Corvane
