/*
 * Builds library lists in which tapping a row toggles it, with everything that depends on the kind
 * of entry taken from a set of rules. The rules supply the sub title, the tab nodes, the matching
 * and the sort values, while the list itself keeps only the chosen condition. The row buttons and
 * the list widget's decide event end in the same toggle call, so a pick behaves alike whichever
 * way it arrives.
 */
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

// The base's row set-up, then both row buttons toggle the row.
LibraryListBase::SetupCallback toggleSetup(ToggleLibraryList& list, bool checkBox) {
  // The list is captured by reference, so the callback may only run while the list is alive.
  return [&list, checkBox](const List::ItemCallbackInfo& info) {
    auto* row = dynamic_cast<LibraryTwoTap*>(info.item.get());
    // A row of another type, or an index past the ids, is left without set-up and without tap
    // handlers.
    if (row == nullptr || info.index >= list.ids().size()) return;
    const int index = static_cast<int>(info.index);
    list.setupItem(*row, index);
    // The index is copied because the handler runs on a later tap, when info is gone. It names a
    // row position, not an id.
    auto tap = [&list, index](const Button::CallbackInfo&) { list.toggle(index); };
    row->setCallbackTap(LibraryTwoTap::Decision, tap);
    if (checkBox) {
      row->setCheckBox();
      row->setCallbackTap(LibraryTwoTap::Cancel, tap);
    }
  };
}

}  // namespace

ToggleLibraryList::ToggleLibraryList(std::vector<int> ids, std::string title, WindowBase* window, const Rules& rules)
    : LibraryListBase(std::move(ids), std::move(title), true, window, true), m_rules(rules) {
  // The rules and the condition are already set when this body runs, so overrides of this class
  // that the sort reaches can read both.
  sortByOrder(false);
}

void ToggleLibraryList::initializeCallback() {
  LibraryListBase::initializeCallback();
  listWidget()->setCallbackOnDecideSingle(
      [this](const List::DecideSingleCallbackInfo& info) { toggle(static_cast<int>(info.index)); });
}

Tovix2dEx::CreatorHelper::InitializationParameter ToggleLibraryList::initializationParameter() { return kScene; }

void ToggleLibraryList::setSubTitle() {
  tovix2d::Node& plate = Tovix2dEx::child(nodeTree(), "node_win_plate");
  plate.setVisible(true);
  Tovix2dEx::child<tovix2d::Label>(plate, "lab_category").setString(Ui::Utils::message(18, 0, m_rules.subTitle));
}

LibraryListBase::SetupCallback ToggleLibraryList::setupCallback() { return toggleSetup(*this, hasCheckBox()); }

tovix2d::Node& ToggleLibraryList::conditionButtonNode(int index) {
  // The index goes straight into the rules' buttons, so it must be below their number.
  return LibraryListWindow::tabButton(*this, m_rules.typeNode, m_rules.buttons[index]);
}

void ToggleLibraryList::setCondition(int condition, bool refresh) {
  // Stored before the sort, because the one-argument isMatch reads m_condition and would otherwise
  // still answer for the previous tab.
  m_condition = condition;
  LibraryListWindow::markCondition(*this, condition);
  sortByOrder(refresh);
}

SkillLibraryList::SkillLibraryList(std::vector<int> ids, std::string title, WindowBase* window)
    : ToggleLibraryList(std::move(ids), std::move(title), window, LibraryRules::kSkill) {}

tovix2d::RefPtr<SkillLibraryList> SkillLibraryList::create(std::vector<int> ids, const std::string& title,
                                                           WindowBase* window, bool /*unused*/) {
  return Tovix2dEx::createNode<SkillLibraryList>(std::move(ids), title, window);
}

FeatLibraryList::FeatLibraryList(std::vector<int> ids, std::string title, WindowBase* window)
    : ToggleLibraryList(std::move(ids), std::move(title), window, LibraryRules::kFeat) {}

tovix2d::RefPtr<FeatLibraryList> FeatLibraryList::create(std::vector<int> ids, const std::string& title,
                                                         WindowBase* window, bool /*unused*/) {
  return Tovix2dEx::createNode<FeatLibraryList>(std::move(ids), title, window);
}

}  // namespace MonsterSearchCondition
}  // namespace Menu
}  // namespace Corvane
