#pragma once

#include <vector>

#include "Corvane/Field/Menu/Library/Pager.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Feature {

// The encyclopedia's trait page: name and help (with the companion trait once it is open) and the
// kinds that have the trait; steps over the found traits of the list it was opened from.
class Main : public Pager {
public:
  // number: the decided entry; numbers: the list's rows in display order, negative when not found.
  static tovix2d::RefPtr<Main> create(int number, std::vector<int> numbers);

protected:
  Main() = default;
};

}  // namespace Feature
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
