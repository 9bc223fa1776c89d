#pragma once

#include <string>
#include <vector>

#include "Corvane/Menu/LibraryWindow.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {

// The encyclopedia's item list in its own window.
class ItemList : public LibraryWindow {
public:
  static tovix2d::RefPtr<ItemList> create(std::vector<int> ids, const std::string& title, bool flag);
  // Found items, positive, ascending.
  static std::vector<int> makeFoundItemsBySaveData();
  // Every item of the encyclopedia, ascending: +id found, -id not.
  static std::vector<int> makeItemsBySaveData();
  static std::vector<int> makeLibraryItemsBySaveData();

  virtual std::vector<int> getSortedList() const = 0;

protected:
  ItemList() = default;
};

}  // namespace Menu
}  // namespace Corvane
