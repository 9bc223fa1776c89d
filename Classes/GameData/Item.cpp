/*
 * Keeps a pointer to the item rows with their count and answers lookups by item number. The rows
 * are borrowed, not copied, so their owner has to keep them alive until the table is released or
 * replaced.
 */
#include "GameData/Item.h"

#include <algorithm>

namespace {

const ITEMTBL_STRC* sRows = nullptr;
int sCount = 0;
const ITEMTBL_STRC kEmptyRow = {};

}  // namespace

void Item_SetItemTbl(const ITEMTBL_STRC* rows, int count) {
  sRows = rows;
  sCount = rows != nullptr && count > 0 ? count : 0;
}

const ITEMTBL_STRC* Item_GetItemInfo(int item) {
  if (item < 0 || item >= sCount) return &kEmptyRow;
  return &sRows[item];
}

// A price of 3000000000 becomes 2147483647, while 500 stays 500.
int32_t Item_CapPrice(uint32_t price) { return static_cast<int32_t>(std::min<uint32_t>(price, INT32_MAX)); }

void Item_ReleaseItemTbl() {
  sRows = nullptr;
  sCount = 0;
}

bool Item_IsLoadedItemTbl() { return sRows != nullptr; }

bool Item_IsInItemTbl(int item) { return sRows != nullptr && item >= 0 && item < sCount; }

int Item_GetCategory0(int item) {
  if (item < 0 || item >= kItemIdNum) return 0;
  return Item_GetItemInfo(item)->category;
}

int Item_GetCategory1(int item) {
  if (item < 0 || item >= kItemIdNum) return 0;
  return Item_GetItemInfo(item)->category1;
}
