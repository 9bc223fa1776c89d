#pragma once

#include <cstdint>

#include "GameData/Item.h"
#include "GameData/StoreParam.h"
#include "GameData/SynGameItem.h"

namespace Corvane {
namespace Shop {
namespace Menu {
namespace Internal {
namespace Buy {

// The shops' buying rules. Kept here until the town shops exist: only the unit price, which the
// tabbed lists show on their rows.
class Base {
public:
  // The item table's price; holding item 28 takes a fifth off (never below 1). The roaming
  // masters' half price waits for the field's masters.
  static int32_t getBuyPrice(int itemId, SHOP_ITEM_TYPE /*type*/) {
    const ITEMTBL_STRC* row = Item_GetItemInfo(itemId);
    if (row == nullptr) return 0;
    const int32_t price = static_cast<int32_t>(row->buy_price);
    if (static_cast<int16_t>(SynGame_GetItemNum(kDiscountItem)) < 1) return price;
    const int32_t lowered = price - price / 5;
    return lowered > 1 ? lowered : 1;
  }

private:
  static constexpr int kDiscountItem = 28;
};

}  // namespace Buy
}  // namespace Internal
}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
