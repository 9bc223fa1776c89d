#pragma once

#include "Corvane/Blacksmith/Menu/Top/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Blacksmith {
namespace Menu {
namespace Top {

// The blacksmith's top: forge a weapon, or change what the monsters wear.
class Main : public Base {
public:
  enum Row : unsigned { Forge = 0, Equip = 1 };
  static tovix2d::RefPtr<Main> create();

protected:
  Main() = default;
};

}  // namespace Top
}  // namespace Menu
}  // namespace Blacksmith
}  // namespace Corvane
