#include "Corvane/Shop/Menu/Internal/Sell/Base.h"

#include <algorithm>

#include "App/StaticInstance.h"
#include "Corvane/Shop/Menu/Internal/Buy/Base.h"
#include "GameData/Item.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameItem.h"
#include "Tarno/Field/FieldMain.h"

namespace Corvane {
namespace Shop {
namespace Menu {
namespace Internal {
namespace Sell {

namespace {

constexpr int64_t kGoldMax = 999999;

void addGold(int64_t amount) {
  SynGame_SetGold(static_cast<int>(std::min(kGoldMax, SynGame_GetGold() + std::max<int64_t>(0, amount))));
}

}  // namespace

int32_t Base::getSellPrice(int item) {
  const ITEMTBL_STRC* row = Item_GetItemInfo(item);
  return row != nullptr ? static_cast<int32_t>(row->sell_price) : 0;
}

bool Base::canSell(int item) {
  const ITEMTBL_STRC* row = Item_GetItemInfo(item);
  return row != nullptr && (row->discard_flag & 1) != 0;
}

int Base::getSellMax(int item, unsigned equipUid) {
  if (Buy::Base::isWeapon(item)) return SynGame_GetEquipUsed(equipUid) != 0 ? 0 : 1;
  return std::max(0, SynGame_GetFreeItemNum(item));
}

void Base::execSell(int32_t count, int32_t item, unsigned equipUid) {
  if (count <= 0) return;
  if (Buy::Base::isWeapon(item)) {
    // A weapon is one piece; a uid that is gone pays nothing.
    if (!SynGame_DelEquip(equipUid)) return;
    addGold(getSellPrice(item));
  } else {
    const int held = static_cast<int16_t>(SynGame_GetItemNum(item));
    const int sold = std::min<int>(count, std::max(0, held));
    if (sold == 0) return;
    SynGame_AddItem(item, static_cast<short>(-sold));
    addGold(static_cast<int64_t>(sold) * getSellPrice(item));
  }
  if (FieldMain* field = StaticInstance::mFieldMain.get()) field->setReserveAutoSaveContinue(true);
}

void Base::execSellWorn(int32_t item, unsigned equipUid) {
  if (SynGame_GetEquipInfo(equipUid) == nullptr || equipUid == 0) return;
  SynGame_RemoveEquip(equipUid);
  addGold(getSellPrice(item));
  SynGame_DelEquip(equipUid);
}

}  // namespace Sell
}  // namespace Internal
}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
