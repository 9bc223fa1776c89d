#pragma once

#include "Corvane/Menu/Blank.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace AutoCoupling {

// The automatic breeding menu the field opens as its shop: it owns the tables for as long as it
// is open and stores the record once the party is confirmed (menu choice 1, else 0).
class Main : public Corvane::Menu::Blank {
public:
  static tovix2d::RefPtr<Main> create();

protected:
  Main() = default;
};

}  // namespace AutoCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
