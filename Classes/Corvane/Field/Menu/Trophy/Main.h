#pragma once

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Trophy {

// The modal window of a trophy just earned: its name, its description and its rank icon. It
// has no buttons; the field's trophy pop-up closes it through its process state.
class Main : public Corvane::Menu::Base {
public:
  static tovix2d::RefPtr<Main> create(unsigned trophy);

protected:
  Main() = default;
};

}  // namespace Trophy
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
