#pragma once

#include <string>
#include <vector>

#include "Corvane/Menu/LibraryWindow.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {

// The encyclopedia's action list in its own window.
class ActionList : public LibraryWindow {
public:
  static tovix2d::RefPtr<ActionList> create(std::vector<int> ids, const std::string& title, bool flag);
  // Found actions, positive, ascending.
  static std::vector<int> makeFoundActionsBySaveData();
  // Every action of the encyclopedia, ascending: +id found, -id not.
  static std::vector<int> makeActionsBySaveData();
  static std::vector<int> makeLibraryActionsBySaveData();

  virtual std::vector<int> getSortedList() const = 0;

protected:
  ActionList() = default;
};

}  // namespace Menu
}  // namespace Corvane
