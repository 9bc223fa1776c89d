#pragma once

#include <vector>

#include "Corvane/Field/Menu/Library/Pager.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Action {

// The encyclopedia's action page: name, help and the skill sets that teach the action; steps over
// the found actions of the list it was opened from.
class Main : public Pager {
public:
  // number: the decided entry; numbers: the list's rows in display order, negative when not found.
  static tovix2d::RefPtr<Main> create(int number, std::vector<int> numbers);

protected:
  Main() = default;
};

}  // namespace Action
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
