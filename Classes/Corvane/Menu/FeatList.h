#pragma once

#include <string>
#include <vector>

#include "Corvane/Menu/LibraryWindow.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {

// The encyclopedia's trait list in its own window.
class FeatList : public LibraryWindow {
public:
  static tovix2d::RefPtr<FeatList> create(std::vector<int> ids, const std::string& title, bool flag);
  // Found traits, positive, ascending.
  static std::vector<int> makeFoundFeatsBySaveData();
  // Every trait of the encyclopedia, ascending: +id found, -id not.
  static std::vector<int> makeFeatsBySaveData();
  static std::vector<int> makeLibraryFeatsBySaveData();
  // The traits of the kinds that have joined, at step 1 and plus 100, each once, ascending and
  // positive: they count as found whether met or not.
  static std::vector<int> makeFoundFeatsByMonsterSaveData();

protected:
  FeatList() = default;
};

}  // namespace Menu
}  // namespace Corvane
