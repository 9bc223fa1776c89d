#pragma once

#include <cstdint>
#include <string>

#include "Corvane/KeyShop/Buy/Main.h"

namespace Corvane {
namespace KeyShop {
namespace Buy {

// The key shop's buying rules: the unit price, which rows can be bought, the refusals and the
// purchase.
class Base : public Main {
public:
  static constexpr int32_t kItemHaveMax = 999;

  // The item's price with item 28's fifth off, never below 1; no sell-price floor.
  static int32_t getBuyPrice(int item, SHOP_ITEM_TYPE type);
  // Pays count pieces at the unit price and adds them.
  void execBuy(int count, int item);
  // One piece at that price: a new weapon, or one more of the item.
  static void execBuy_price(int price, int item);
  // The most of the item one may hold through this shop: its own maximum, at most 999.
  static int32_t getItemHaveMax(int item);
  // Pieces the player may still take of the item; 0 when full.
  static int32_t getRoom(int item);
  // The most the number window offers: the room, and what the gold pays for.
  static int32_t getMostCount(int item, SHOP_ITEM_TYPE type);
  // Enough gold for one and room for one.
  bool canBuy(int item) const;

  bool canUseItemCallback(const Corvane::Menu::TwoColumnList::CanUseItemCallbackInfo& info) override;
  void decideCannotUseCallback(const Corvane::Menu::TwoColumnList::DecideCallbackInfo& info) override;
  void noticeWindow(const std::string& text);

  static std::string getTextItemOver();
  static std::string getTextGoldShortage();

protected:
  explicit Base(SHOP_ITEM_TYPE type) : Main(type) {}
};

}  // namespace Buy
}  // namespace KeyShop
}  // namespace Corvane
