#pragma once

#include <string>

#include "GameData/StoreParam.h"

namespace Corvane {
namespace Shop {
namespace Menu {
namespace Top {

// Which buying list the shop top's buy row opens.
enum class BuyList { None, Items, Weapons, Online };

// The shop item type of a field shop kind (200-231, 233, 234); false for any other kind.
bool getShopItemTypeOfKind(int shopKind, SHOP_ITEM_TYPE* type);
// The number of the shop's title message in group 4, file 42; 0 for a type without one (9).
int getTitleMessageNumber(SHOP_ITEM_TYPE type);
std::string getTextTitleName(SHOP_ITEM_TYPE type);
BuyList getBuyList(SHOP_ITEM_TYPE type);

}  // namespace Top
}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
