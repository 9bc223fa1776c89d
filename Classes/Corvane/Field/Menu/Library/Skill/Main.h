#pragma once

#include <vector>

#include "Corvane/Field/Menu/Library/Pager.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Skill {

// The encyclopedia's skill-set page: the set's levels, a help notice for a tapped row and the
// kinds that have it; steps over the found sets of the list it was opened from.
class Main : public Pager {
public:
  // number: the decided set; numbers: the list's rows in display order, negative when not found.
  static tovix2d::RefPtr<Main> create(int number, std::vector<int> numbers);

protected:
  Main() = default;
};

}  // namespace Skill
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
