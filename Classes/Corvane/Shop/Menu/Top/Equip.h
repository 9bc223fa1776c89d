#pragma once

#include "Corvane/Shop/Menu/Top/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Shop {
namespace Menu {
namespace Top {

// The prompt after a weapon row was decided: equip the weapon now, or only buy it.
class Equip : public Base {
public:
  static tovix2d::RefPtr<Equip> create(int item, int price);

protected:
  Equip() = default;
};

}  // namespace Top
}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
