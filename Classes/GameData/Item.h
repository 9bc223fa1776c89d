#pragma once

#include <cstddef>
#include <cstdint>

// One row of the item table "ItemTbl.bin", row i for item i.
struct ITEMTBL_STRC {
  uint32_t buy_price;
  uint32_t sell_price;
  uint16_t name_sort_id;
  uint16_t weapon_sort_id;
  uint16_t kind_sort_id;
  uint8_t unused14[10];
  uint16_t effect_no;
  int16_t equip_attack;
  uint8_t equip_defense;
  uint8_t equip_quick;
  uint8_t equip_wise;
  uint8_t equip_hpmax;
  uint8_t equip_mpmax;
  uint8_t unused33[2];
  uint8_t icon_kind;
  uint8_t break_rate;
  uint8_t unused37;
  uint8_t discard_flag;  // bit 1: cannot be thrown away
  uint8_t unused39;
  uint16_t stack_limit;  // most that can be carried
  uint8_t effect_kind;
  int8_t effect_sub;
  uint8_t value_min;   // also the first built-in equipment effect
  uint8_t value_max;   // also the second built-in equipment effect
  uint8_t category;
  uint8_t category1;
  uint8_t item_flag;
  uint8_t unused49;
  uint8_t range;
  uint8_t toler_kind;
  uint8_t unused52;
  uint8_t toler_tbl;
  uint8_t unused54[2];
};
static_assert(sizeof(ITEMTBL_STRC) == 56, "item row");
static_assert(offsetof(ITEMTBL_STRC, name_sort_id) == 8, "item row");
static_assert(offsetof(ITEMTBL_STRC, stack_limit) == 40, "item row");
static_assert(offsetof(ITEMTBL_STRC, kind_sort_id) == 12, "item row");
static_assert(offsetof(ITEMTBL_STRC, effect_no) == 24, "item row");
static_assert(offsetof(ITEMTBL_STRC, equip_attack) == 26, "item row");
static_assert(offsetof(ITEMTBL_STRC, equip_defense) == 28, "item row");
static_assert(offsetof(ITEMTBL_STRC, equip_mpmax) == 32, "item row");
static_assert(offsetof(ITEMTBL_STRC, icon_kind) == 35, "item row");
static_assert(offsetof(ITEMTBL_STRC, break_rate) == 36, "item row");
static_assert(offsetof(ITEMTBL_STRC, discard_flag) == 38, "item row");
static_assert(offsetof(ITEMTBL_STRC, effect_kind) == 42, "item row");
static_assert(offsetof(ITEMTBL_STRC, effect_sub) == 43, "item row");
static_assert(offsetof(ITEMTBL_STRC, value_min) == 44, "item row");
static_assert(offsetof(ITEMTBL_STRC, value_max) == 45, "item row");
static_assert(offsetof(ITEMTBL_STRC, category) == 46, "item row");
static_assert(offsetof(ITEMTBL_STRC, category1) == 47, "item row");
static_assert(offsetof(ITEMTBL_STRC, item_flag) == 48, "item row");
static_assert(offsetof(ITEMTBL_STRC, range) == 50, "item row");
static_assert(offsetof(ITEMTBL_STRC, toler_kind) == 51, "item row");
static_assert(offsetof(ITEMTBL_STRC, toler_tbl) == 53, "item row");

constexpr int kItemIdNum = 1024;

// The item rows handed over by the battle tables. The count is kept so that item numbers
// from saves and peers can be checked: one outside the rows reads as an empty row.
void Item_SetItemTbl(const ITEMTBL_STRC* rows, int count);
const ITEMTBL_STRC* Item_GetItemInfo(int item);
// A table price as the shops count it: one past the int range reads as its maximum, so it stays
// out of reach instead of turning negative (and paying the buyer).
int32_t Item_CapPrice(uint32_t price);
void Item_ReleaseItemTbl();
bool Item_IsLoadedItemTbl();
// True for a number that names a row of the loaded table.
bool Item_IsInItemTbl(int item);
int Item_GetCategory0(int item);
int Item_GetCategory1(int item);
