#include "Corvane/Menu/LibraryListWindow.h"

#include "Corvane/Field/Menu/Library/Helper.h"

namespace Corvane {
namespace Menu {
namespace LibraryListWindow {

std::vector<int> build(Build mode, const Scan& scan) {
  const bool allPositive = mode == Build::Library && Field::Menu::Library::Helper::isLibraryAllFree();
  std::vector<int> ids;
  ids.reserve(scan.reserve);
  for (int id = scan.first; id < scan.end; ++id) {
    if (scan.exists && !scan.exists(id)) break;
    if (!scan.belongs(id)) continue;
    const bool found = scan.found(id);
    if (mode == Build::Found && !found) continue;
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

}  // namespace LibraryListWindow
}  // namespace Menu
}  // namespace Corvane
