#pragma once

#include "Corvane/Shop/Menu/Internal/Sell/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Shop {
namespace Menu {
namespace Internal {
namespace Sell {

// The selling list of the items held.
class Item : public Base {
public:
  static tovix2d::RefPtr<Item> create(SHOP_ITEM_TYPE type);

protected:
  Item(SHOP_ITEM_TYPE type, bool weaponDetails) : Base(type, weaponDetails) {}
};

}  // namespace Sell
}  // namespace Internal
}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
