/*
 * Checks the lookup tables behind the town shops without any screen. One step turns the kind of a
 * field shop into a shop item type, and the others turn that type into the title's message number
 * and the buying list to open. The expected values are written out row by row, so a shifted or
 * swapped entry shows up with its own number.
 */
#include "Corvane/Shop/Menu/Top/ShopTable.h"

#include <gtest/gtest.h>

namespace {

using namespace Corvane::Shop::Menu::Top;

TEST(ShopTableTest, FieldShopKindsGiveTheirShopItemTypes) {
  struct Case {
    int kind;
    int type;  // -1: no town shop
  };
  // The type is not simply the kind less 200: 206 gives 7 and 207 gives 6, and 220 jumps to 21.
  // Kind 232 is a gap between two shops, while 199 and 235 lie just outside the range.
  const Case cases[] = {{200, 0}, {205, 5}, {206, 7}, {207, 6}, {208, 8}, {209, 10}, {220, 21},
                        {231, 32}, {232, -1}, {233, 33}, {234, 34}, {199, -1}, {235, -1}, {241, -1}};
  for (const Case& c : cases) {
    SHOP_ITEM_TYPE type = SHOP_TYPE_NUM;
    EXPECT_EQ(getShopItemTypeOfKind(c.kind, &type), c.type >= 0) << c.kind;
    // The type is compared only where a shop is found; for the other kinds the return value alone
    // counts.
    if (c.type >= 0) {
      EXPECT_EQ(type, c.type) << c.kind;
    }
  }
}

TEST(ShopTableTest, TitlesAndBuyListsFollowTheType) {
  struct Case {
    SHOP_ITEM_TYPE type;
    int title;
    BuyList list;
  };
  // The key shop is the one row with title 0 and no buying list.
  const Case cases[] = {
      {SHOP_TYPE_ITEM_MAA, 32, BuyList::Items},        {SHOP_TYPE_WEAPON_MAA, 33, BuyList::Weapons},
      {SHOP_TYPE_HIGH_WEAPON_MAA, 39, BuyList::Weapons}, {SHOP_TYPE_HIGH_MEAT_MAA, 38, BuyList::Items},
      {SHOP_TYPE_KEY_MAA, 0, BuyList::None},           {SHOP_TYPE_WEAPON_FTA, 62, BuyList::Weapons},
      {SHOP_TYPE_WIFI, 63, BuyList::Online},           {SHOP_TYPE_MASTER, 64, BuyList::Items},
      {SHOP_TYPE_ITEM_W, 65, BuyList::Items},          {SHOP_TYPE_MATERIAL_ATB, 44, BuyList::Items},
      {SHOP_TYPE_MEAT_MAA, 34, BuyList::Items},        {SHOP_TYPE_BOOK_MAA, 35, BuyList::Items},
      {SHOP_TYPE_GENERAL_MAA, 36, BuyList::Items},     {SHOP_TYPE_HIGH_ITEM_MAA, 37, BuyList::Items},
      {SHOP_TYPE_HIGH_BOOK_MAA, 40, BuyList::Items},   {SHOP_TYPE_ITEM_ATA, 41, BuyList::Items},
      {SHOP_TYPE_ITEM_ATB, 42, BuyList::Items},        {SHOP_TYPE_WEAPON_ATB, 43, BuyList::Weapons},
      {SHOP_TYPE_ITEM_BTA, 45, BuyList::Items},        {SHOP_TYPE_ITEM_BTB, 46, BuyList::Items},
      {SHOP_TYPE_WEAPON_BTB, 47, BuyList::Weapons},    {SHOP_TYPE_ITEM_BTC, 48, BuyList::Items},
      {SHOP_TYPE_WEAPON_BTC, 49, BuyList::Weapons},    {SHOP_TYPE_ITEM_CTA, 50, BuyList::Items},
      {SHOP_TYPE_WEAPON_CTA, 51, BuyList::Weapons},    {SHOP_TYPE_ITEM_CTB, 52, BuyList::Items},
      {SHOP_TYPE_ITEM_CTD, 53, BuyList::Items},        {SHOP_TYPE_WEAPON_CTD, 54, BuyList::Weapons},
      {SHOP_TYPE_ITEM_CTE, 55, BuyList::Items},        {SHOP_TYPE_WEAPON_CTE, 56, BuyList::Weapons},
      {SHOP_TYPE_ITEM_DTA, 57, BuyList::Items},        {SHOP_TYPE_ITEM_DTB, 58, BuyList::Items},
      {SHOP_TYPE_ITEM_DTC, 59, BuyList::Items},        {SHOP_TYPE_WEAPON_DTC, 60, BuyList::Weapons},
      {SHOP_TYPE_ITEM_FTA, 61, BuyList::Items},
  };
  for (const Case& c : cases) {
    // Both lookups run on the same row, so a type's title and list are checked together.
    EXPECT_EQ(getTitleMessageNumber(c.type), c.title) << c.type;
    EXPECT_EQ(getBuyList(c.type), c.list) << c.type;
  }
}

}  // namespace
