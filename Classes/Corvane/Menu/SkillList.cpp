#include "Corvane/Menu/SkillList.h"

#include <utility>

#include "Corvane/Menu/LibraryListWindow.h"
#include "Corvane/Menu/LibraryRules.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/LibraryParameterManager.h"
#include "GameData/Skill.h"
#include "GameData/SynGameLibrary.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Menu {
namespace {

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
    Tovix2dEx::child<tovix2d::Label>(plate, "lab_category").setString(Ui::Utils::message(18, 0, 7));
    plate.setVisible(true);
  }

  std::string itemName(int id) const override { return LibraryRules::skillName(id); }
  int conditionType() const override { return Skill; }
  bool isMatch(int id) const override { return isMatch(m_condition, id); }
  bool isMatch(int condition, int id) const override { return LibraryRules::skillMatches(condition, id); }
  bool validCheck(int id) const override { return LibraryRules::skillFound(id); }
  int condition() const override { return m_condition; }
  int valueForSort(eOrder order, int id) const override { return LibraryRules::skillSortValue(order, id); }
  int conditionNum() const override { return LibraryRules::kSkillConditionNum; }
  tovix2d::Node& conditionButtonNode(int index) override {
    return LibraryListWindow::tabButton(*this, "node_tab_skill", LibraryRules::kSkillButtons[index]);
  }
  void setCondition(int condition, bool refresh) override {
    m_condition = condition;
    LibraryListWindow::markCondition(*this, condition);
    sortByOrder(refresh);
  }

private:
  int m_condition = 0;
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

void SkillList::returnSetup() {
  if (m_return) m_return();
}

void SkillList::enable(bool enable) {
  Window::WithCreatorHelper::enable(enable);
  setPause(!enable);
}

}  // namespace Menu
}  // namespace Corvane
