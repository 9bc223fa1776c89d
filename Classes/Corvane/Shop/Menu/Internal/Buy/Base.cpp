/*
 * Holds the buying rules and carries out the purchase. The greyed state of a row, its refusal box
 * and the number window's maximum all rest on getBuyPrice and getBuyRoom, so a change to either
 * reaches them together. A decided row opens the number window, whose callback runs execBuy and
 * then refreshes the screen. The static methods keep no state of their own and read gold and stock
 * from the save at each call.
 */
#include "Corvane/Shop/Menu/Internal/Buy/Base.h"

#include <algorithm>

#include "App/StaticInstance.h"
#include "Corvane/Menu/Se.h"
#include "GameData/Item.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameItem.h"
#include "Tarno/Field/FieldForeignMaster.h"
#include "Tarno/Field/FieldMain.h"

namespace Corvane {
namespace Shop {
namespace Menu {
namespace Internal {
namespace Buy {

namespace {

constexpr int kDiscountItem = 28;
constexpr int kHalfPriceEffectKind = 30;
constexpr int kWeaponCategory = 7;

// The count is read as a signed 16-bit value, so 65535 would count as -1.
int heldCount(int item) { return static_cast<int16_t>(SynGame_GetItemNum(item)); }

void reserveAutoSave() {
  if (FieldMain* field = StaticInstance::mFieldMain.get()) field->setReserveAutoSaveContinue(true);
}

}  // namespace

bool Base::isWeapon(int item) { return Item_GetCategory0(item) == kWeaponCategory; }

// The half price comes first and the fifth off second. A capped price of 99 becomes 49 when
// halved, and with item 28 held 49 - 9 = 40.
int32_t Base::getBuyPrice(int item, SHOP_ITEM_TYPE type) {
  const ITEMTBL_STRC* row = Item_GetItemInfo(item);
  if (row == nullptr) return 0;
  int32_t price = Item_CapPrice(row->buy_price);
  if (type == SHOP_TYPE_ITEM_W && row->effect_kind == kHalfPriceEffectKind && gShopMasterHalfPrice != 0) {
    price /= 2;
  }
  if (static_cast<int16_t>(SynGame_GetItemNum(kDiscountItem)) < 1) return price;
  const int32_t lowered = price - price / 5;
  // The floor of 1 belongs to the discount alone; without item 28 a price of 0 is returned as 0,
  // which getBuyMax allows for.
  return lowered > 1 ? lowered : 1;
}

Base::Refusal Base::getRefusal(int item, SHOP_ITEM_TYPE type, bool* equipmentFull) {
  const bool fullEquip = isWeapon(item) && SynGame_GetEquipNum() >= kEquipHaveMax;
  // Written before the first return, so the caller gets it with every refusal. It can be true
  // together with Refusal::None, which is why canBuy tests both.
  if (equipmentFull != nullptr) *equipmentFull = fullEquip;
  if (SynGame_GetGold() < getBuyPrice(item, type)) return Refusal::GoldShortage;
  if (heldCount(item) >= kItemHaveMax) return Refusal::ItemOver;
  // An item whose own limit is below 999 is as full at that limit: a number window with no
  // room would take nothing.
  if (!isWeapon(item) && getBuyRoom(item, type) <= 0) return Refusal::ItemOver;
  return Refusal::None;
}

bool Base::canBuy(int item, SHOP_ITEM_TYPE type) {
  bool fullEquip = false;
  return getRefusal(item, type, &fullEquip) == Refusal::None && !fullEquip;
}

int Base::getBuyRoom(int item, SHOP_ITEM_TYPE type) {
  if (type == SHOP_TYPE_WIFI && isWeapon(item)) return std::max(0, kEquipHaveMax - SynGame_GetEquipNum());
  const ITEMTBL_STRC* row = Item_GetItemInfo(item);
  if (row == nullptr) return 0;
  const int limit = std::min<int>(row->stack_limit, kItemHaveMax);
  // With a limit of 20 and 18 held the room is 2; holding more than the limit gives 0, not a
  // negative room.
  return std::max(0, limit - heldCount(item));
}

int Base::getBuyMax(int item, SHOP_ITEM_TYPE type) {
  const int room = getBuyRoom(item, type);
  const int32_t price = getBuyPrice(item, type);
  // A price of 0 would divide by zero below, so only the room limits it. Otherwise room 10, gold
  // 500 and price 120 give min(10, 4) = 4.
  if (price <= 0) return room;
  return std::min(room, SynGame_GetGold() / price);
}

int Base::execBuy(int32_t count, int32_t item, SHOP_ITEM_TYPE type) {
  if (count <= 0) return 0;
  // Read before anything is stored, because buying item 28 itself would lower the price worked out
  // afterwards.
  const int32_t price = getBuyPrice(item, type);
  int stored = 0;
  if (isWeapon(item)) {
    for (int i = 0; i < count; ++i) {
      if (SynGame_AddEquip(item, 0, true) == 0) break;
      ++stored;
    }
  } else {
    const int before = heldCount(item);
    const int after = SynGame_AddItem(item, static_cast<short>(std::min<int32_t>(count, kItemHaveMax)));
    // The gain is measured, not assumed: with 995 held and 999 after asking for 10, only 4 are
    // paid for.
    stored = std::max(0, after - before);
  }
  const int64_t cost = static_cast<int64_t>(stored) * price;
  SynGame_SetGold(static_cast<int>(std::max<int64_t>(0, SynGame_GetGold() - cost)));
  if (stored > 0) reserveAutoSave();
  return stored;
}

void Base::decideCallback(const Corvane::Menu::TwoColumnList::DecideCallbackInfo& info) {
  Corvane::Menu::Se::playDecide();
  const int item = info.itemId;
  const SHOP_ITEM_TYPE type = getShopItemType();
  numericalSelectWindow(
      item, Corvane::Menu::NumericalSelectWindow::Data(1, getBuyMax(item, type), 1, 0, getBuyPrice(item, type)));
  // The maximum was fixed when the window opened, and execBuy itself does not compare the count
  // with the gold.
  getNumericalWindow()->setCallbackDecided([this, item](int32_t count) {
    execBuy(count, item);
    refreshStatus();
    getList()->hideDescription();
  });
}

bool Base::canUseItemCallback(const Corvane::Menu::TwoColumnList::CanUseItemCallbackInfo& info) {
  return canBuy(info.itemId, getShopItemType());
}

void Base::decideCannotUseCallback(const Corvane::Menu::TwoColumnList::DecideCallbackInfo& info) {
  bool equipmentFull = false;
  const Refusal refusal = getRefusal(info.itemId, getShopItemType(), &equipmentFull);
  if (refusal == Refusal::GoldShortage) {
    noticeWindow(getTextGoldShortage());
    return;
  }
  if (refusal == Refusal::ItemOver) noticeWindow(getTextItemOver());
  if (equipmentFull) noticeWindow(getTextItemOver());
}

int32_t Base::execBuy_price(int32_t price, int32_t item) {
  if (isWeapon(item)) {
    const unsigned uid = SynGame_AddEquip(item, 0, true);
    if (uid != 0) SynGame_SetGold(SynGame_GetGold() - price);
    return static_cast<int32_t>(uid);
  }
  SynGame_SetGold(SynGame_GetGold() - price);
  SynGame_AddItem(item, 1);
  reserveAutoSave();
  return -1;
}

}  // namespace Buy
}  // namespace Internal
}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
