#include "Corvane/Menu/SkillList.h"

#include <utility>

#include "Corvane/Menu/LibraryListWindow.h"
#include "Corvane/Menu/LibraryRules.h"
#include "GameData/LibraryParameterManager.h"
#include "GameData/Skill.h"
#include "GameData/SynGameLibrary.h"

namespace Corvane {
namespace Menu {
namespace {

class CreatorNode final : public LibraryListWindow::Node {
public:
  CreatorNode(std::vector<int> ids, std::string title, bool flag, WindowBase* window)
      : Node(std::move(ids), std::move(title), flag, window, "2D/scene/search_condition/kz_filter_skill.ccreator", 7) {
    sortByOrder(false);
  }

  std::string itemName(int id) const override { return LibraryRules::skillName(id); }
  int conditionType() const override { return Skill; }
  bool isMatch(int id) const override { return isMatch(m_condition, id); }
  bool isMatch(int condition, int id) const override { return LibraryRules::skillMatches(condition, id); }
  bool validCheck(int id) const override { return LibraryRules::skillFound(id); }
  int valueForSort(eOrder order, int id) const override { return LibraryRules::skillSortValue(order, id); }
  int conditionNum() const override { return LibraryRules::kSkillConditionNum; }
  tovix2d::Node& conditionButtonNode(int index) override {
    return LibraryListWindow::tabButton(*this, "node_tab_skill", LibraryRules::kSkillButtons[index]);
  }
};

class SkillListImpl final : public LibraryListWindow::Impl<SkillList, CreatorNode> {
public:
  using Impl::Impl;
  std::vector<int> getSortedList() const override { return m_list->ids(); }
};

std::vector<int> build(LibraryListWindow::Build mode) {
  LibraryListWindow::Scan scan;
  scan.exists = [](int id) { return Skill_GetSkillTblData(id) != nullptr; };
  scan.belongs = [](int id) { return GetSkillLibParam(static_cast<unsigned short>(id)).category != 0; };
  scan.found = [](int id) { return SynGame_GetSkillFoundRecord(id) != 0; };
  return LibraryListWindow::build(mode, scan);
}

}  // namespace

tovix2d::RefPtr<SkillList> SkillList::create(std::vector<int> ids, const std::string& title, bool flag) {
  return Tovix2dEx::createNode<SkillListImpl, SkillList>(std::move(ids), title, flag);
}

std::vector<int> SkillList::makeFoundSkillsBySaveData() { return build(LibraryListWindow::Build::Found); }
std::vector<int> SkillList::makeSkillsBySaveData() { return build(LibraryListWindow::Build::Signed); }
std::vector<int> SkillList::makeLibrarySkillsBySaveData() { return build(LibraryListWindow::Build::Library); }

}  // namespace Menu
}  // namespace Corvane
