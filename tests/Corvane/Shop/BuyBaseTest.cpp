/*
 * Checks how the shop prices an item, limits how many can be bought, refuses a row and carries out
 * a purchase. The tests set table rows, stack limits, gold and held pieces, call the static
 * functions of Base, then read gold and stock back from the save. Prices depend on two shared
 * states, the half price flag and the held discount item, so a test must set both before it reads
 * a price.
 */
#include "Corvane/Shop/Menu/Internal/Buy/Base.h"

#include <gtest/gtest.h>

#include "AccessFixture.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"
#include "Tarno/Field/FieldForeignMaster.h"

namespace {

using Corvane::Shop::Menu::Internal::Buy::Base;

constexpr int kHerb = 10;
constexpr int kDiscount = 28;
constexpr int kSword = 700;

class BuyBaseTest : public AccessTest {
protected:
  void SetUp() override {
    AccessTest::SetUp();
    // The flag is a global that outlives a test, so it is cleared on both sides.
    gShopMasterHalfPrice = 0;
    setStackLimit(kHerb, 999);
    setStackLimit(kDiscount, 999);
    makeWeapon(kSword);
    itemRow(kSword).buy_price = 100;
  }
  void TearDown() override {
    gShopMasterHalfPrice = 0;
    AccessTest::TearDown();
  }
};

// The fifth is rounded down before it is taken off: 7 / 5 = 1 gives 6, while 3 / 5 = 0 leaves 3.
// The lower bound of 1 shows at a table price of 0, which stays 0 without the discount item.
TEST_F(BuyBaseTest, DiscountItemTakesAFifthOffButNeverBelowOne) {
  struct Case {
    uint32_t table;
    int32_t withDiscount;
  };
  const Case cases[] = {{10, 8}, {7, 6}, {3, 3}, {2, 2}, {1, 1}, {0, 1}};
  for (const Case& c : cases) {
    itemRow(kHerb).buy_price = c.table;
    // Takes back the piece the previous round added, so that the plain price is read with none
    // held.
    SynGame_AddItem(kDiscount, -1);
    EXPECT_EQ(Base::getBuyPrice(kHerb, SHOP_TYPE_ITEM_MAA), static_cast<int32_t>(c.table)) << c.table;
    SynGame_AddItem(kDiscount, 1);
    EXPECT_EQ(Base::getBuyPrice(kHerb, SHOP_TYPE_ITEM_MAA), c.withDiscount) << c.table;
  }
}

// A table price past the int range stays the highest price instead of turning negative.
TEST_F(BuyBaseTest, PricesPastTheIntRangeStayOutOfReach) {
  struct Case {
    uint32_t table;
    int32_t plain, withDiscount;
  };
  // The cap comes before the discount: each row becomes 2147483647, and a fifth of that,
  // 429496729, comes off.
  const Case cases[] = {{0x7FFFFFFFu, 2147483647, 1717986918},
                        {0x80000000u, 2147483647, 1717986918},
                        {0xFFFFFFFFu, 2147483647, 1717986918}};
  SynGame_SetGold(999999);
  for (const Case& c : cases) {
    itemRow(kHerb).buy_price = c.table;
    SynGame_AddItem(kDiscount, -1);
    EXPECT_EQ(Base::getBuyPrice(kHerb, SHOP_TYPE_ITEM_MAA), c.plain) << c.table;
    SynGame_AddItem(kDiscount, 1);
    EXPECT_EQ(Base::getBuyPrice(kHerb, SHOP_TYPE_ITEM_MAA), c.withDiscount) << c.table;
  }
}

TEST_F(BuyBaseTest, HalfPriceOnlyForEffectKind30InShop34WhileTheFlagIsSet) {
  itemRow(kHerb).buy_price = 25;
  itemRow(kHerb).effect_kind = 30;
  EXPECT_EQ(Base::getBuyPrice(kHerb, SHOP_TYPE_ITEM_W), 25);
  gShopMasterHalfPrice = 1;
  EXPECT_EQ(Base::getBuyPrice(kHerb, SHOP_TYPE_ITEM_W), 12) << "the odd half drops its remainder";
  EXPECT_EQ(Base::getBuyPrice(kHerb, SHOP_TYPE_ITEM_MAA), 25) << "other shops";
  // 25 / 2 = 12, then 12 / 5 = 2 comes off and leaves 10.
  SynGame_AddItem(kDiscount, 1);
  EXPECT_EQ(Base::getBuyPrice(kHerb, SHOP_TYPE_ITEM_W), 10) << "half first, then the fifth";
  // The flag is still set and the discount item still held, so only the fifth comes off: 25 - 5 =
  // 20.
  itemRow(kHerb).effect_kind = 29;
  EXPECT_EQ(Base::getBuyPrice(kHerb, SHOP_TYPE_ITEM_W), 20);
}

TEST_F(BuyBaseTest, RowsRefuseShortGoldFullStacksAndFullEquipment) {
  itemRow(kHerb).buy_price = 50;
  SynGame_SetGold(49);
  // Starts as true to prove that getRefusal writes the flag even when gold is the reason.
  bool equipFull = true;
  EXPECT_EQ(Base::getRefusal(kHerb, SHOP_TYPE_ITEM_MAA, &equipFull), Base::Refusal::GoldShortage);
  EXPECT_FALSE(equipFull);
  SynGame_SetGold(50);
  EXPECT_TRUE(Base::canBuy(kHerb, SHOP_TYPE_ITEM_MAA));
  SynGame_AddItem(kHerb, 999);
  EXPECT_FALSE(Base::canBuy(kHerb, SHOP_TYPE_ITEM_MAA));
  EXPECT_EQ(Base::getRefusal(kHerb, SHOP_TYPE_ITEM_MAA, nullptr), Base::Refusal::ItemOver);

  // Plenty of gold, so that only the equipment can stand in the way below.
  SynGame_SetGold(100000);
  EXPECT_TRUE(Base::canBuy(kSword, SHOP_TYPE_WEAPON_MAA));
  for (int i = 0; i < 100; ++i) ASSERT_NE(SynGame_AddEquip(kSword, 0, true), 0u);
  // Full equipment is told through the flag alone: the refusal stays None, so a caller must read
  // both.
  for (SHOP_ITEM_TYPE t : {SHOP_TYPE_WEAPON_MAA, SHOP_TYPE_WIFI}) {
    EXPECT_FALSE(Base::canBuy(kSword, t)) << t;
    EXPECT_EQ(Base::getRefusal(kSword, t, &equipFull), Base::Refusal::None) << "the stack itself has room";
    EXPECT_TRUE(equipFull);
  }
  EXPECT_EQ(Base::execBuy_price(100, kSword), 0);
  EXPECT_EQ(SynGame_GetGold(), 100000) << "no piece stored, nothing paid";
}

TEST_F(BuyBaseTest, RoomIsTheItemsOwnLimitMinusWhatIsHeld) {
  itemRow(kHerb).buy_price = 10;
  setStackLimit(kHerb, 20);
  SynGame_AddItem(kHerb, 15);
  SynGame_SetGold(100000);
  EXPECT_EQ(Base::getBuyRoom(kHerb, SHOP_TYPE_ITEM_MAA), 5);
  EXPECT_EQ(Base::getBuyMax(kHerb, SHOP_TYPE_ITEM_MAA), 5);
  // Asks for 9 with room for 5: the count is cut to the room and 5 * 10 gold is paid.
  EXPECT_EQ(Base::execBuy(9, kHerb, SHOP_TYPE_ITEM_MAA), 5);
  EXPECT_EQ(SynGame_GetGold(), 100000 - 50) << "only the stored pieces are paid";
  EXPECT_FALSE(Base::canBuy(kHerb, SHOP_TYPE_ITEM_MAA)) << "full at its own limit";

  // Now 35 / 10 = 3 is the tighter limit, as the stack has room for 979 more.
  SynGame_SetGold(35);
  setStackLimit(kHerb, 999);
  EXPECT_EQ(Base::getBuyMax(kHerb, SHOP_TYPE_ITEM_MAA), 3) << "no more than the gold pays for";
}

TEST_F(BuyBaseTest, OnlineWeaponsBecomeSeparateGradeZeroPieces) {
  SynGame_SetGold(1000);
  // The grade 2 piece held beforehand takes index 0 and one of the 100 places; the bought ones
  // follow at 1 to 3.
  SynGame_AddEquip(kSword, 2, false);
  EXPECT_EQ(Base::getBuyRoom(kSword, SHOP_TYPE_WIFI), 99);
  EXPECT_EQ(Base::execBuy(3, kSword, SHOP_TYPE_WIFI), 3);
  EXPECT_EQ(SynGame_GetGold(), 700);
  EXPECT_EQ(SynGame_GetEquipNum(kSword), 4);
  for (int n = 1; n < 4; ++n) EXPECT_EQ(SynGame_GetEquipGrade(SynGame_GetEquipInfoIndex(n)->uid), 0) << n;
}

TEST_F(BuyBaseTest, OnePiecePurchaseAnswersTheNewUidForAWeaponAndMinusOneOtherwise) {
  SynGame_SetGold(500);
  // The caller's price counts here, not the table's 100: 500 - 120 - 30 leaves 350.
  const int32_t uid = Base::execBuy_price(120, kSword);
  ASSERT_GT(uid, 0);
  EXPECT_EQ(SynGame_GetEquipItemId(static_cast<unsigned>(uid)), kSword);
  EXPECT_EQ(SynGame_GetEquipGrade(static_cast<unsigned>(uid)), 0);
  // Minus one still means bought; a purchase that stores nothing answers 0.
  EXPECT_EQ(Base::execBuy_price(30, kHerb), -1);
  EXPECT_EQ(SynGame_GetItemNum(kHerb), 1);
  EXPECT_EQ(SynGame_GetGold(), 350);
}

}  // namespace
