/*
 * Decides what a piece costs, how many may be taken and how the purchase is booked against the
 * player's gold and items. The list callbacks share canBuy()'s two conditions, gold and room, so a
 * refused row always fails one of them and gets the matching notice. The prices and counts are
 * worked out afresh from the game data on each call.
 */
#include "Corvane/KeyShop/Buy/Base.h"

#include <algorithm>

#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Item.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameItem.h"

namespace Corvane {
namespace KeyShop {
namespace Buy {

namespace {
constexpr int kDiscountItem = 28;
constexpr int kWeapon = 7;
}  // namespace

int32_t Base::getBuyPrice(int item, SHOP_ITEM_TYPE /*type*/) {
  const ITEMTBL_STRC* row = Item_GetItemInfo(item);
  if (row == nullptr) return 0;
  const int32_t price = Item_CapPrice(row->buy_price);
  // Holding one piece of the item is enough for the discount, and further pieces do not add to it.
  if (static_cast<int16_t>(SynGame_GetItemNum(kDiscountItem)) < 1) return price;
  // The division rounds down, so the player pays the remainder: 99 becomes 99 - 19 = 80, and 4
  // stays 4.
  const int32_t lowered = price - price / 5;
  return lowered > 1 ? lowered : 1;
}

int32_t Base::getItemHaveMax(int item) {
  // The count never passes the item's own maximum, so pieces beyond it would be paid and lost.
  const ITEMTBL_STRC* row = Item_GetItemInfo(item);
  // An unknown item gets a maximum of 0, hence no room, and canBuy() refuses it even though its
  // price is 0.
  const int32_t own = row != nullptr ? static_cast<int32_t>(row->stack_limit) : 0;
  return std::min(own, kItemHaveMax);
}

int32_t Base::getRoom(int item) {
  const int32_t room = getItemHaveMax(item) - static_cast<int16_t>(SynGame_GetItemNum(item));
  return room > 0 ? room : 0;
}

int32_t Base::getMostCount(int item, SHOP_ITEM_TYPE type) {
  const int32_t price = getBuyPrice(item, type);
  // Guards the division against a price of 0. With 1000 gold and a price of 300 this gives 3; a
  // room of 2 then lowers the answer to 2.
  const int32_t affordable = price != 0 ? SynGame_GetGold() / price : 0;
  return std::min(getRoom(item), affordable);
}

bool Base::canBuy(int item) const {
  return SynGame_GetGold() >= getBuyPrice(item, getShopItemType()) && getRoom(item) > 0;
}

bool Base::canUseItemCallback(const Corvane::Menu::TwoColumnList::CanUseItemCallbackInfo& info) {
  return canBuy(info.itemId);
}

void Base::decideCannotUseCallback(const Corvane::Menu::TwoColumnList::DecideCallbackInfo& info) {
  // Gold is tested first, so a player who lacks both gold and room is told about the gold.
  if (SynGame_GetGold() < getBuyPrice(info.itemId, getShopItemType())) {
    noticeWindow(getTextGoldShortage());
  } else if (getRoom(info.itemId) <= 0) {
    noticeWindow(getTextItemOver());
  }
}

void Base::noticeWindow(const std::string& text) {
  using Corvane::Menu::Window::NoticeWindow;
  Corvane::Menu::Utils::createNoticeWindowHelper(NoticeWindow::Standard, {NoticeWindow::Decision}, text, true);
}

void Base::execBuy(int count, int item) {
  // Multiplied in 64 bits, since 999 pieces at 3000000 would already pass the 32-bit range.
  const int64_t cost = static_cast<int64_t>(count) * getBuyPrice(item, getShopItemType());
  SynGame_SetGold(static_cast<int>(std::max<int64_t>(0, SynGame_GetGold() - cost)));
  SynGame_AddItem(item, static_cast<int16_t>(count));
}

void Base::execBuy_price(int price, int item) {
  SynGame_AddGold(-price);
  // Weapons are added as equipment, other categories as one more on the item count.
  if (Item_GetCategory0(item) == kWeapon) {
    SynGame_AddEquip(item, 0, false);
  } else {
    SynGame_AddItem(item, 1);
  }
}

std::string Base::getTextItemOver() { return Ui::Utils::message(4, 42, 6); }
std::string Base::getTextGoldShortage() { return Ui::Utils::message(4, 42, 7); }

}  // namespace Buy
}  // namespace KeyShop
}  // namespace Corvane
