#include "Corvane/Battle/Menu/Logic/Util.h"

#include "Battle/BtlItem.h"
#include "Battle/BtlSct.h"
#include "GameData/Item.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Logic {
namespace Util {
namespace {

// The effect kind (byte 42 of the item row) of meat.
constexpr int kEffectMeat = 30;

}  // namespace

bool isMeat(int item) {
  const ITEMTBL_STRC* row = Item_GetItemInfo(item);
  return row != nullptr && row->effect_kind == kEffectMeat;
}

bool checkScoutEnable() {
  if (BtlSct_CheckScoutEnable(false) != 0) return false;
  const int item = BtlItem_GetItemNo();
  return item == 0 || isMeat(item);
}

bool checkUseOtherThanMeet() {
  const int item = BtlItem_GetItemNo();
  return item != 0 && !isMeat(item);
}

}  // namespace Util
}  // namespace Logic
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
