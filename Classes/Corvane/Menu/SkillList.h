#pragma once

#include <string>
#include <vector>

#include "Corvane/Menu/LibraryWindow.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {

// The encyclopedia's skill list in its own window.
class SkillList : public LibraryWindow {
public:
  static tovix2d::RefPtr<SkillList> create(std::vector<int> ids, const std::string& title, bool flag);
  // Found skills, positive, ascending.
  static std::vector<int> makeFoundSkillsBySaveData();
  // Every skill of the encyclopedia, ascending: +id found, -id not.
  static std::vector<int> makeSkillsBySaveData();
  static std::vector<int> makeLibrarySkillsBySaveData();

  virtual std::vector<int> getSortedList() const = 0;

protected:
  SkillList() = default;
};

}  // namespace Menu
}  // namespace Corvane
