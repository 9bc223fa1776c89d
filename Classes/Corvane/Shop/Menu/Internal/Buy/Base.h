#pragma once

#include <cstdint>

#include "Corvane/Shop/Menu/Internal/Base.h"
#include "GameData/StoreParam.h"

namespace Corvane {
namespace Shop {
namespace Menu {
namespace Internal {
namespace Buy {

// The town shops' buying rules: unit price, whether a row can be bought, the quantity room
// and the two ways a purchase changes the save. The buying lists derive from it; the tabbed
// rows and the equip prompt call the static rules.
class Base : public Internal::Base {
public:
  enum class Refusal { None, GoldShortage, ItemOver };

  // Answers the unit price of the item in a shop of that type (signed, remainders dropped).
  static int32_t getBuyPrice(int item, SHOP_ITEM_TYPE type);
  // Whether the row can be bought now. The refusal is the first box a greyed row's decide
  // shows; unless the gold is short, a full equipment stock adds a second one.
  static bool canBuy(int item, SHOP_ITEM_TYPE type);
  static Refusal getRefusal(int item, SHOP_ITEM_TYPE type, bool* equipmentFull);
  // The most that can still be carried: the item's own limit (at most 999) minus what is
  // held, for a weapon in the online shop the free equipment places.
  static int getBuyRoom(int item, SHOP_ITEM_TYPE type);
  // The number window's maximum: the room, and no more than the gold pays for.
  static int getBuyMax(int item, SHOP_ITEM_TYPE type);
  // Buys count pieces at this shop's price; pays only for what the save took. Answers the
  // count stored.
  static int execBuy(int32_t count, int32_t item, SHOP_ITEM_TYPE type);
  // Buys one piece for price: a weapon answers its new equipment uid (0 when the stock is
  // full, and then nothing is paid) and reserves nothing; any other item answers -1.
  static int32_t execBuy_price(int32_t price, int32_t item);

  // This shop's purchase of count pieces.
  int execBuy(int32_t count, int32_t item) { return execBuy(count, item, getShopItemType()); }

  bool canUseItemCallback(const Corvane::Menu::TwoColumnList::CanUseItemCallbackInfo& info) override;
  // The refusal box of a greyed row, and a second one for a full equipment stock.
  void decideCannotUseCallback(const Corvane::Menu::TwoColumnList::DecideCallbackInfo& info) override;
  // Asks how many, up to what the room and the gold allow, and buys that many.
  void decideCallback(const Corvane::Menu::TwoColumnList::DecideCallbackInfo& info) override;

  static bool isWeapon(int item);
  static int getItemHaveMax() { return kItemHaveMax; }
  static int getEquipHaveMax() { return kEquipHaveMax; }

protected:
  explicit Base(SHOP_ITEM_TYPE type) : Internal::Base(type) {}

private:
  static constexpr int kItemHaveMax = 999;
  static constexpr int kEquipHaveMax = 100;
};

}  // namespace Buy
}  // namespace Internal
}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
