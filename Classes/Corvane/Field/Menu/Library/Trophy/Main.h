#pragma once

#include <vector>

#include "Corvane/Menu/Blank.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Trophy {

// The encyclopedia's trophy page: the trophy's title and description in the message box on the
// front layer. The page itself reports back at its first update; the box stays until closed.
class Main : public Corvane::Menu::Blank {
public:
  // trophy must be in numbers, the trophy list's rows in display order.
  static tovix2d::RefPtr<Main> create(int trophy, std::vector<int> numbers);

  // Step to the previous or next obtained trophy of the list, wrapping, and show it.
  virtual void showPrevTrophy() = 0;
  virtual void showNextTrophy() = 0;
  virtual int currentTrophy() const = 0;

protected:
  Main() = default;
};

}  // namespace Trophy
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
