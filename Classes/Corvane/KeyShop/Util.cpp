/*
 * Holds the key shop's gold counter arithmetic, its price rule and two key helpers. CalcAddGold()
 * and UpdateGold() work as a pair: the first gives a signed step, the second applies it and lands
 * on the target.
 */
#include "Corvane/KeyShop/Util.h"

#include <cstdlib>
#include <vector>

#include "GameData/Item.h"
#include "GameData/KeyName.h"
#include "GameData/KeyRule.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameKey.h"
#include "Script/MsgMacro.h"

namespace Corvane {
namespace KeyShop {
namespace Util {

namespace {
constexpr int kDiscountItem = 28;
constexpr int kNameUnits = 64;
}  // namespace

int32_t CalcAddGold(int32_t target, int32_t current) {
  // Widened: a distance between two gold counts may pass 32 bits.
  const int64_t distance = static_cast<int64_t>(target) - current;
  int64_t step = distance / 10;
  // A distance of 15 gives 1, raised to 2, and -7 gives 0, turned into -2. A distance of 0 also
  // gives -2, which UpdateGold() absorbs by returning the target.
  if (step > -2 && step < 2) step = distance >= 1 ? 2 : -2;
  if (step > INT32_MAX) step = INT32_MAX;
  if (step < INT32_MIN) step = INT32_MIN;
  return static_cast<int32_t>(step);
}

int32_t UpdateGold(int32_t target, int32_t current, int32_t step) {
  const int64_t distance = std::llabs(static_cast<int64_t>(target) - current);
  // From 100 to 103 with step 2, the first call gives 102; the remaining 1 is within the step, so
  // the next gives 103.
  if (distance > std::llabs(static_cast<int64_t>(step))) return static_cast<int32_t>(static_cast<int64_t>(current) + step);
  return target;
}

bool IsHaveQuestKey() {
  const int count = SynGame_GetKeyNum();
  const KEY_INFO* keys = SynGame_GetAllKeyInfo();
  if (count <= 0 || keys == nullptr) return false;
  for (int i = 0; i < count; ++i) {
    if (keys[i].type != Key::kScenario) return true;
  }
  return false;
}

int32_t GetBuyPrice(int item, SHOP_ITEM_TYPE /*type*/) {
  const ITEMTBL_STRC* row = Item_GetItemInfo(item);
  if (row == nullptr) return 0;
  int32_t price = Item_CapPrice(row->buy_price);
  if (static_cast<int16_t>(SynGame_GetItemNum(kDiscountItem)) >= 1) {
    // The integer division rounds the discount down: 99 loses 19 and costs 80.
    price -= price / 5;
    if (price <= 1) price = 1;
  }
  const int32_t floor = Item_CapPrice(row->sell_price);
  return price > floor ? price : floor;
}

void SetMsgToCustomKeyName(const KEY_INFO& key) {
  // The name writers want a whole text buffer; the macro takes the first 64 units.
  std::vector<char16_t> name(Key::kKeyTextUnits, 0);
  Key::MakeCustomKeyNameAddLevel(&key, false, false, name.data());
  SetMcrMesBuf16(name.data(), kNameUnits, 0);
}

}  // namespace Util
}  // namespace KeyShop
}  // namespace Corvane
