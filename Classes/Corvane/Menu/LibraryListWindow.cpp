/*
 * Builds signed id lists by scanning an id range, and supplies what library list nodes share: the
 * sub-title, the switch of condition and the look of an entry row. A scan brings its own tests as
 * callbacks, so one loop serves different data tables.
 */
#include "Corvane/Menu/LibraryListWindow.h"

#include "Corvane/Field/Menu/Library/Helper.h"
#include "Corvane/Menu/Choice/Item/LibraryTwoTap.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Ui/Utils.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Menu {
namespace LibraryListWindow {

std::vector<int> build(Build mode, const Scan& scan) {
  const bool allPositive = mode == Build::Library && Field::Menu::Library::Helper::isLibraryAllFree();
  std::vector<int> ids;
  ids.reserve(scan.reserve);
  for (int id = scan.first; id < scan.end; ++id) {
    // Asked first, so belongs() and found() are not called for the id that ends the scan.
    if (scan.exists && !scan.exists(id)) break;
    if (!scan.belongs(id)) continue;
    const bool found = scan.found(id);
    if (mode == Build::Found && !found) continue;
    // Signed mode turns an unfound 12 into -12, while Library mode with everything open keeps 12.
    // In Found mode just found ids get this far.
    ids.push_back(found || allPositive ? id : -id);
  }
  return ids;
}

tovix2d::Node& tabButton(Tovix2dEx::CreatorHelper& list, const char* typeNode, const char* button) {
  return Tovix2dEx::child(Tovix2dEx::child(list.nodeTree(), typeNode), button);
}

void markCondition(LibraryListBase& list, int condition) {
  for (int i = 0; i < list.conditionNum(); ++i) {
    Tovix2dEx::child(list.conditionButtonNode(i), "node_tab_select").setVisible(i == condition);
  }
}

void Node::setSubTitle() {
  tovix2d::Node& plate = Tovix2dEx::child(nodeTree(), "node_win_plate");
  Tovix2dEx::child<tovix2d::Label>(plate, "lab_category").setString(Ui::Utils::message(18, 0, m_subTitle));
  plate.setVisible(true);
}

void Node::setCondition(int condition, bool refresh) {
  // Must be set before sorting, as the comparator works with condition().
  m_condition = condition;
  markCondition(*this, condition);
  sortByOrder(refresh);
}

void Node::initEntryRow(Choice::Item::LibraryTwoTap& row, int id, const std::string& icon) {
  using Row = Choice::Item::LibraryTwoTap;
  row.setTitleRightOfIcon(itemName(id), 2);
  row.setEnable(id > 0, false);
  row.m_decideSeId = Se::None;
  row.setBtn(Row::Decision, true);
  if (!icon.empty()) row.setGeneralIcon(icon);
  row.setVisible(Row::Icon01, id > 0);
}

}  // namespace LibraryListWindow
}  // namespace Menu
}  // namespace Corvane
