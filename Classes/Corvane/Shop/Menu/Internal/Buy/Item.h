#pragma once

#include "Corvane/Shop/Menu/Internal/Buy/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Shop {
namespace Menu {
namespace Internal {
namespace Buy {

// The buying list of a shop that sells items.
class Item : public Base {
public:
  static tovix2d::RefPtr<Item> create(SHOP_ITEM_TYPE type);

protected:
  explicit Item(SHOP_ITEM_TYPE type) : Base(type) {}
};

}  // namespace Buy
}  // namespace Internal
}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
