#pragma once

#include <cstdint>

#include "GameData/KeyRecords.h"
#include "GameData/StoreParam.h"

namespace Corvane {
namespace KeyShop {
namespace Util {

// The step by which a shown gold count moves towards its target this frame: a tenth of the
// distance, at least 2.
int32_t CalcAddGold(int32_t target, int32_t current);
// The shown count after one step; it never passes the target.
int32_t UpdateGold(int32_t target, int32_t current, int32_t step);
// At least one held key is not a scenario key.
bool IsHaveQuestKey();
// The key shop's price with item 28's fifth off, never below the item's sell price.
int32_t GetBuyPrice(int item, SHOP_ITEM_TYPE type);
// The custom key's name with its level into message macro 0.
void SetMsgToCustomKeyName(const KEY_INFO& key);

}  // namespace Util
}  // namespace KeyShop
}  // namespace Corvane
