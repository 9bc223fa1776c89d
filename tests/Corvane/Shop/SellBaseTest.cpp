/*
 * Runs the static sale calls of Base straight on the game's item, equipment and gold data, with no
 * screen open. The fixture makes a stackable item worth 7 gold and a weapon worth 300 sellable,
 * and the expected totals follow from those two prices. Items go by count, while a weapon goes by
 * the uid of one piece.
 */
#include "Corvane/Shop/Menu/Internal/Sell/Base.h"

#include <gtest/gtest.h>

#include "AccessFixture.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameMonster.h"

namespace {

using Corvane::Shop::Menu::Internal::Sell::Base;

constexpr int kHerb = 10;
constexpr int kSword = 700;

class SellBaseTest : public AccessTest {
protected:
  void SetUp() override {
    AccessTest::SetUp();
    setStackLimit(kHerb, 999);
    setSellable(kHerb);
    itemRow(kHerb).sell_price = 7;
    makeWeapon(kSword);
    setSellable(kSword);
    itemRow(kSword).sell_price = 300;
  }
};

TEST_F(SellBaseTest, ItemsOfferTheWholeCountAndTheLastPieceEmptiesTheRow) {
  EXPECT_TRUE(Base::canSell(kHerb));
  EXPECT_FALSE(Base::canSell(kHerb + 1));
  SynGame_AddItem(kHerb, 12);
  EXPECT_EQ(Base::getSellMax(kHerb, 0), 12);
  Base::execSell(5, kHerb, 0);
  // 5 × 7 = 35; the other seven then add 49, which gives the 84 below.
  EXPECT_EQ(SynGame_GetGold(), 35);
  EXPECT_EQ(SynGame_GetItemNum(kHerb), 7);
  Base::execSell(7, kHerb, 0);
  EXPECT_EQ(SynGame_GetItemNum(kHerb), 0);
  EXPECT_EQ(SynGame_GetGold(), 84);
  Base::execSell(3, kHerb, 0);
  EXPECT_EQ(SynGame_GetGold(), 84) << "nothing held, nothing paid";
}

TEST_F(SellBaseTest, SaleAboveTheGoldCeilingLosesTheSurplus) {
  SynGame_SetGold(999990);
  SynGame_AddItem(kHerb, 3);
  Base::execSell(3, kHerb, 0);
  // 999990 + 3 × 7 would be 1000011, so 12 gold are lost at the ceiling.
  EXPECT_EQ(SynGame_GetGold(), 999999);
}

TEST_F(SellBaseTest, UnwornWeaponSellsOnePieceAndAWornOneGoesThroughTheConfirmation) {
  const unsigned monster = SynGame_AddMonster(1, 0);
  const unsigned loose = SynGame_AddEquip(kSword, 0, false);
  const unsigned worn = SynGame_AddEquip(kSword, 1, false);
  SynGame_SetEquip(monster, worn);
  EXPECT_EQ(Base::getSellMax(kSword, loose), 1);
  // A worn piece offers 0, so the ordinary sale has nothing to sell; execSellWorn is the way for
  // it.
  EXPECT_EQ(Base::getSellMax(kSword, worn), 0);

  Base::execSellWorn(kSword, worn);
  EXPECT_EQ(SynGame_GetGold(), 300) << "paid once";
  EXPECT_EQ(SynGame_GetEquipInfo(worn), nullptr);
  EXPECT_EQ(SynGame_GetMonsterInfo(monster)->prm.equip_info.uid, 0u) << "taken off its wearer";
  ASSERT_NE(SynGame_GetEquipInfo(loose), nullptr) << "only that piece";

  Base::execSell(1, kSword, loose);
  EXPECT_EQ(SynGame_GetGold(), 600);
  EXPECT_EQ(SynGame_GetEquipNum(kSword), 0);
  // The uid now names no piece, so the sale must stop before it pays.
  Base::execSell(1, kSword, loose);
  EXPECT_EQ(SynGame_GetGold(), 600) << "a piece already sold pays nothing";
}

}  // namespace
