#include "Corvane/Menu/MonsterSearchCondition/LibraryList.h"

#include <utility>

#include "Corvane/Menu/Choice/Item/LibraryTwoTap.h"
#include "Corvane/Menu/LibraryListWindow.h"
#include "Corvane/Menu/LibraryRules.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Menu {
namespace MonsterSearchCondition {
namespace {

using Choice::Item::LibraryTwoTap;
constexpr const char* kScene = "2D/scene/search_condition/kz_window_filter_skill.ccreator";

void showSubTitle(LibraryListBase& list, unsigned short number) {
  tovix2d::Node& plate = Tovix2dEx::child(list.nodeTree(), "node_win_plate");
  plate.setVisible(true);
  Tovix2dEx::child<tovix2d::Label>(plate, "lab_category").setString(Ui::Utils::message(18, 0, number));
}

// The base's row set-up, then both row buttons toggle the row.
template <class L>
LibraryListBase::SetupCallback toggleSetup(L& list, bool checkBox) {
  return [&list, checkBox](const List::ItemCallbackInfo& info) {
    auto* row = dynamic_cast<LibraryTwoTap*>(info.item.get());
    if (row == nullptr || info.index >= list.ids().size()) return;
    const int index = static_cast<int>(info.index);
    list.setupItem(*row, index);
    auto tap = [&list, index](const Button::CallbackInfo&) { list.toggle(index); };
    row->setCallbackTap(LibraryTwoTap::Decision, tap);
    if (checkBox) {
      row->setCheckBox();
      row->setCallbackTap(LibraryTwoTap::Cancel, tap);
    }
  };
}

}  // namespace

SkillLibraryList::SkillLibraryList(std::vector<int> ids, std::string title, WindowBase* window)
    : LibraryListBase(std::move(ids), std::move(title), true, window, true) {
  sortByOrder(false);
}

tovix2d::RefPtr<SkillLibraryList> SkillLibraryList::create(std::vector<int> ids, const std::string& title,
                                                           WindowBase* window, bool /*unused*/) {
  return Tovix2dEx::createNode<SkillLibraryList>(std::move(ids), title, window);
}

void SkillLibraryList::initializeCallback() {
  LibraryListBase::initializeCallback();
  listWidget()->setCallbackOnDecideSingle(
      [this](const List::DecideSingleCallbackInfo& info) { toggle(static_cast<int>(info.index)); });
}

Tovix2dEx::CreatorHelper::InitializationParameter SkillLibraryList::initializationParameter() { return kScene; }
void SkillLibraryList::setSubTitle() { showSubTitle(*this, 7); }
LibraryListBase::SetupCallback SkillLibraryList::setupCallback() { return toggleSetup(*this, hasCheckBox()); }
std::string SkillLibraryList::itemName(int id) const { return LibraryRules::skillName(id); }
bool SkillLibraryList::isMatch(int id) const { return isMatch(m_condition, id); }
bool SkillLibraryList::isMatch(int condition, int id) const { return LibraryRules::skillMatches(condition, id); }
bool SkillLibraryList::validCheck(int id) const { return LibraryRules::skillFound(id); }
int SkillLibraryList::valueForSort(eOrder order, int id) const { return LibraryRules::skillSortValue(order, id); }
int SkillLibraryList::conditionNum() const { return LibraryRules::kSkillConditionNum; }
tovix2d::Node& SkillLibraryList::conditionButtonNode(int index) {
  return LibraryListWindow::tabButton(*this, "node_tab_skill", LibraryRules::kSkillButtons[index]);
}
void SkillLibraryList::setCondition(int condition, bool refresh) {
  m_condition = condition;
  LibraryListWindow::markCondition(*this, condition);
  sortByOrder(refresh);
}

FeatLibraryList::FeatLibraryList(std::vector<int> ids, std::string title, WindowBase* window)
    : LibraryListBase(std::move(ids), std::move(title), true, window, true) {
  sortByOrder(false);
}

tovix2d::RefPtr<FeatLibraryList> FeatLibraryList::create(std::vector<int> ids, const std::string& title,
                                                         WindowBase* window, bool /*unused*/) {
  return Tovix2dEx::createNode<FeatLibraryList>(std::move(ids), title, window);
}

void FeatLibraryList::initializeCallback() {
  LibraryListBase::initializeCallback();
  listWidget()->setCallbackOnDecideSingle(
      [this](const List::DecideSingleCallbackInfo& info) { toggle(static_cast<int>(info.index)); });
}

Tovix2dEx::CreatorHelper::InitializationParameter FeatLibraryList::initializationParameter() { return kScene; }
void FeatLibraryList::setSubTitle() { showSubTitle(*this, 9); }
LibraryListBase::SetupCallback FeatLibraryList::setupCallback() { return toggleSetup(*this, hasCheckBox()); }
std::string FeatLibraryList::itemName(int id) const { return LibraryRules::featName(id); }
bool FeatLibraryList::isMatch(int id) const { return isMatch(m_condition, id); }
bool FeatLibraryList::isMatch(int condition, int id) const { return LibraryRules::featMatches(condition, id); }
bool FeatLibraryList::validCheck(int id) const { return LibraryRules::featFound(id); }
int FeatLibraryList::valueForSort(eOrder order, int id) const { return LibraryRules::featSortValue(order, id); }
int FeatLibraryList::conditionNum() const { return LibraryRules::kFeatConditionNum; }
tovix2d::Node& FeatLibraryList::conditionButtonNode(int index) {
  return LibraryListWindow::tabButton(*this, "node_tab_tokusei", LibraryRules::kFeatButtons[index]);
}
void FeatLibraryList::setCondition(int condition, bool refresh) {
  m_condition = condition;
  LibraryListWindow::markCondition(*this, condition);
  sortByOrder(refresh);
}

}  // namespace MonsterSearchCondition
}  // namespace Menu
}  // namespace Corvane
