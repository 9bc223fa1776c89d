/*
 * Holds the fixed facts about shop types: which type a field shop kind stands for, which message
 * is its title and which buying list it opens. The functions keep no state. A shop's path starts
 * with getShopItemTypeOfKind, and the type it yields is the key for the other lookups.
 */
#include "Corvane/Shop/Menu/Top/ShopTable.h"

#include <iterator>

#include "Corvane/Ui/Utils.h"

namespace Corvane {
namespace Shop {
namespace Menu {
namespace Top {

namespace {

struct TitlePair {
  SHOP_ITEM_TYPE type;
  int message;
};

// Searched from the start; 6 and 7 are paired the other way round from their neighbours.
constexpr TitlePair kTitles[] = {
    {SHOP_TYPE_ITEM_MAA, 32},     {SHOP_TYPE_WEAPON_MAA, 33},      {SHOP_TYPE_MEAT_MAA, 34},
    {SHOP_TYPE_BOOK_MAA, 35},     {SHOP_TYPE_GENERAL_MAA, 36},     {SHOP_TYPE_HIGH_ITEM_MAA, 37},
    {SHOP_TYPE_HIGH_WEAPON_MAA, 39}, {SHOP_TYPE_HIGH_MEAT_MAA, 38}, {SHOP_TYPE_HIGH_BOOK_MAA, 40},
    {SHOP_TYPE_ITEM_ATA, 41},     {SHOP_TYPE_ITEM_ATB, 42},        {SHOP_TYPE_WEAPON_ATB, 43},
    {SHOP_TYPE_MATERIAL_ATB, 44}, {SHOP_TYPE_ITEM_BTA, 45},        {SHOP_TYPE_ITEM_BTB, 46},
    {SHOP_TYPE_WEAPON_BTB, 47},   {SHOP_TYPE_ITEM_BTC, 48},        {SHOP_TYPE_WEAPON_BTC, 49},
    {SHOP_TYPE_ITEM_CTA, 50},     {SHOP_TYPE_WEAPON_CTA, 51},      {SHOP_TYPE_ITEM_CTB, 52},
    {SHOP_TYPE_ITEM_CTD, 53},     {SHOP_TYPE_WEAPON_CTD, 54},      {SHOP_TYPE_ITEM_CTE, 55},
    {SHOP_TYPE_WEAPON_CTE, 56},   {SHOP_TYPE_ITEM_DTA, 57},        {SHOP_TYPE_ITEM_DTB, 58},
    {SHOP_TYPE_ITEM_DTC, 59},     {SHOP_TYPE_WEAPON_DTC, 60},      {SHOP_TYPE_ITEM_FTA, 61},
    {SHOP_TYPE_WEAPON_FTA, 62},   {SHOP_TYPE_WIFI, 63},            {SHOP_TYPE_MASTER, 64},
    {SHOP_TYPE_ITEM_W, 65},
};
// Stops the build when a title is added or dropped without this count being changed too.
static_assert(std::size(kTitles) == 34, "one title per town shop type");

}  // namespace

bool getShopItemTypeOfKind(int shopKind, SHOP_ITEM_TYPE* type) {
  // Valid types start at 0, so -1 can stand for a kind that matches nothing.
  int t = -1;
  // Kinds 200-205 are types 0-5, and 209-231 are types 10-32: 209 gives 209 - 199 = 10. Kinds
  // 206-208 break the run and are named one by one; 232 has no type.
  if (shopKind >= 200 && shopKind <= 205) t = shopKind - 200;
  else if (shopKind == 206) t = SHOP_TYPE_HIGH_MEAT_MAA;
  else if (shopKind == 207) t = SHOP_TYPE_HIGH_WEAPON_MAA;
  else if (shopKind == 208) t = SHOP_TYPE_HIGH_BOOK_MAA;
  else if (shopKind >= 209 && shopKind <= 231) t = shopKind - 199;
  else if (shopKind == 233) t = SHOP_TYPE_MASTER;
  else if (shopKind == 234) t = SHOP_TYPE_ITEM_W;
  if (t < 0) return false;
  // A null pointer is accepted, for a caller that only wants to know whether the kind is a shop.
  // On failure the target is left unwritten.
  if (type != nullptr) *type = static_cast<SHOP_ITEM_TYPE>(t);
  return true;
}

int getTitleMessageNumber(SHOP_ITEM_TYPE type) {
  // The first match wins, so a second entry for the same type would have no effect.
  for (const TitlePair& pair : kTitles) {
    if (pair.type == type) return pair.message;
  }
  return 0;
}

std::string getTextTitleName(SHOP_ITEM_TYPE type) {
  return Ui::Utils::message(4, 42, static_cast<unsigned short>(getTitleMessageNumber(type)));
}

// Weapon shops have to be listed here by name.
BuyList getBuyList(SHOP_ITEM_TYPE type) {
  switch (type) {
    case SHOP_TYPE_KEY_MAA: return BuyList::None;
    case SHOP_TYPE_WIFI: return BuyList::Online;
    case SHOP_TYPE_WEAPON_MAA:
    case SHOP_TYPE_HIGH_WEAPON_MAA:
    case SHOP_TYPE_WEAPON_ATB:
    case SHOP_TYPE_WEAPON_BTB:
    case SHOP_TYPE_WEAPON_BTC:
    case SHOP_TYPE_WEAPON_CTA:
    case SHOP_TYPE_WEAPON_CTD:
    case SHOP_TYPE_WEAPON_CTE:
    case SHOP_TYPE_WEAPON_DTC:
    case SHOP_TYPE_WEAPON_FTA: return BuyList::Weapons;
    // Any other type within the range sells items, so a new shop type lands here until it gets its
    // own case. Negative values and those from SHOP_TYPE_NUM upwards open no list.
    default: return type >= 0 && type < SHOP_TYPE_NUM ? BuyList::Items : BuyList::None;
  }
}

}  // namespace Top
}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
