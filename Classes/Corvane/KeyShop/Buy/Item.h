#pragma once

#include "Corvane/KeyShop/Buy/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace KeyShop {
namespace Buy {

// The buying screen the key shop's top opens, always with shop item type 9.
class Item : public Base {
public:
  static tovix2d::RefPtr<Item> create(SHOP_ITEM_TYPE type);

protected:
  explicit Item(SHOP_ITEM_TYPE type) : Base(type) {}
};

}  // namespace Buy
}  // namespace KeyShop
}  // namespace Corvane
