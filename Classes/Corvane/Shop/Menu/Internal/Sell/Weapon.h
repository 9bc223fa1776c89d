#pragma once

#include "Corvane/Shop/Menu/Internal/Sell/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Shop {
namespace Menu {
namespace Internal {
namespace Sell {

// The selling list of the pieces of equipment held, worn or not, with the plate of the chosen one.
class Weapon : public Base {
public:
  static tovix2d::RefPtr<Weapon> create(SHOP_ITEM_TYPE type);

protected:
  Weapon(SHOP_ITEM_TYPE type, bool weaponDetails) : Base(type, weaponDetails) {}
};

}  // namespace Sell
}  // namespace Internal
}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
