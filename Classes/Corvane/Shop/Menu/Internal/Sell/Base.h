#pragma once

#include <cstdint>

#include "GameData/Item.h"

namespace Corvane {
namespace Shop {
namespace Menu {
namespace Internal {
namespace Sell {

// The shops' selling rules. Kept here until the town shops exist: only the price, which the
// tabbed lists show on their rows. Every shop pays the item table's sell price.
class Base {
public:
  static int32_t getSellPrice(int itemId) {
    const ITEMTBL_STRC* row = Item_GetItemInfo(itemId);
    return row != nullptr ? static_cast<int32_t>(row->sell_price) : 0;
  }
};

}  // namespace Sell
}  // namespace Internal
}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
