#pragma once

#include <string>
#include <vector>

#include "Corvane/Menu/LibraryWindow.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {

// The encyclopedia's trophy list in its own window.
class TrophyList : public LibraryWindow {
public:
  static tovix2d::RefPtr<TrophyList> create(std::vector<int> ids, const std::string& title, bool flag);
  // Found trophies, positive, ascending.
  static std::vector<int> makeFoundTrophysBySaveData();
  // Every trophy of the encyclopedia, ascending: +id found, -id not.
  static std::vector<int> makeTrophysBySaveData();
  static std::vector<int> makeLibraryTrophysBySaveData();

  virtual std::vector<int> getSortedList() const = 0;

protected:
  TrophyList() = default;
};

}  // namespace Menu
}  // namespace Corvane
