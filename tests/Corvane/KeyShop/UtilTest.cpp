/*
 * Checks the shop's arithmetic without any screen: the steps of the rolling gold counter, the
 * buying price with and without item 28, the number of goods that can be bought, and the search
 * for a key that is no scenario key. The price tests write a small item table of edge cases and
 * clear the save before each test. Util::GetBuyPrice and Base::getBuyPrice run over nearly the
 * same items, so that their one difference, the sell price as a floor, stands out.
 */
#include "Corvane/KeyShop/Util.h"

#include "Corvane/KeyShop/Buy/Base.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "GameData/Item.h"
#include "GameData/KeyRule.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameKey.h"
#include "romgen/ItemTblWriter.h"

namespace Util = Corvane::KeyShop::Util;

namespace {

TEST(KeyShopUtilTest, GoldCounterStepsATenthAndEndsOnTheTarget) {
  struct Case {
    int target, shown, step;
  };
  // The step is a tenth of the distance, cut toward zero but at least 2 in size: 19 gives 1 and is
  // raised to 2, 30 gives 3. No distance at all counts as downward, so 5 from 5 gives -2.
  const Case cases[] = {{1000, 0, 100}, {15, 0, 2}, {0, 7, -2}, {5, 5, -2}, {-30, 0, -3}, {19, 0, 2}, {20, 0, 2}, {30, 0, 3}, {1, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.target << " from " << c.shown);
    EXPECT_EQ(Util::CalcAddGold(c.target, c.shown), c.step);
  }
  // A step that would pass the target ends on it: 5 - 2 = 3 is held at 5, and -28 - 3 = -31 at
  // -30.
  EXPECT_EQ(Util::UpdateGold(5, 5, -2), 5) << "no distance lands on the target";
  EXPECT_EQ(Util::UpdateGold(-30, -28, -3), -30) << "never past the target";
  EXPECT_EQ(Util::UpdateGold(1000, 0, 100), 100);

  int shown = 0;
  int frames = 0;
  // The limit of 1000 frames turns a counter that gets stuck into a failure instead of an endless
  // loop.
  while (shown != 999999 && frames < 1000) {
    shown = Util::UpdateGold(999999, shown, Util::CalcAddGold(999999, shown));
    ++frames;
  }
  EXPECT_EQ(shown, 999999);
  EXPECT_LT(frames, 200);
}

class KeyShopPriceTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The save is global, so items, keys and gold of an earlier test would otherwise carry over,
    // item 28 with its discount above all.
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    romgen::ItemTblWriter items(40);
    const struct {
      int item;
      uint32_t buy, sell;
    } rows[] = {{1, 10, 5}, {2, 10, 9}, {3, 7, 0}, {4, 1, 0}, {5, 0, 0}, {6, 0, 3}, {7, 2, 0}, {8, 50, 0},
                {9, 0x80000000u, 0}, {10, 0xFFFFFFFFu, 0xFFFFFFFFu}};
    for (const auto& r : rows) {
      romgen::ItemRow row;
      row.buyPrice = r.buy;
      row.sellPrice = r.sell;
      row.stackLimit = r.item == 8 ? 99 : 999;
      items.set(r.item, row);
    }
    romgen::ItemRow discount;
    discount.stackLimit = 999;
    items.set(28, discount);
    // Kept in a member because the table is handed over as a pointer into these bytes, which
    // therefore last until after TearDown().
    m_items = items.bytes();
    Item_SetItemTbl(reinterpret_cast<const ITEMTBL_STRC*>(m_items.data() + 8), 40);
  }
  void TearDown() override { Item_ReleaseItemTbl(); }
  std::vector<unsigned char> m_items;
};

TEST_F(KeyShopPriceTest, BuyPriceTakesAFifthOffWithItem28ButNotBelowTheSellPrice) {
  struct Case {
    int item;
    int plain, discounted;
  };
  // A fifth of 7 is 1.4 and 1 comes off, leaving 6. Item 2 would fall to 8 but is held at its sell
  // price of 9, and item 6 costs 3 even undiscounted. With the discount a price of 0 becomes 1.
  // Prices past the int range are first cut to 2147483647.
  const Case cases[] = {{1, 10, 8}, {2, 10, 9}, {3, 7, 6}, {4, 1, 1}, {5, 0, 1}, {6, 3, 3}, {7, 2, 2},
                        {9, 2147483647, 1717986918}, {10, 2147483647, 2147483647}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(Util::GetBuyPrice(c.item, SHOP_TYPE_KEY_MAA), c.plain);
  }
  // The plain prices must all be read before this, since the item lowers every price asked for
  // afterwards.
  SynGame_AddItem(28, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(Util::GetBuyPrice(c.item, SHOP_TYPE_KEY_MAA), c.discounted);
  }
}

TEST_F(KeyShopPriceTest, BuyingScreenPriceHasNoSellPriceFloor) {
  using Corvane::KeyShop::Buy::Base;
  struct Case {
    int item;
    int plain, discounted;
  };
  // Differs from the table above where the sell price was the floor: item 2 falls to 8, item 6 is
  // 0 and then 1, and item 10 is discounted like item 9.
  const Case cases[] = {{1, 10, 8}, {2, 10, 8}, {3, 7, 6}, {4, 1, 1}, {5, 0, 1}, {6, 0, 1}, {7, 2, 2},
                        {9, 2147483647, 1717986918}, {10, 2147483647, 1717986918}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(Base::getBuyPrice(c.item, SHOP_TYPE_KEY_MAA), c.plain);
  }
  SynGame_AddItem(28, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    EXPECT_EQ(Base::getBuyPrice(c.item, SHOP_TYPE_KEY_MAA), c.discounted);
  }
}

TEST_F(KeyShopPriceTest, BuyingOffersTheRoomUnderTheItemsOwnMaximumAndWhatTheGoldPays) {
  using Corvane::KeyShop::Buy::Base;
  struct Case {
    const char* what;
    int item, held, gold;
    int most;
  };
  // The smaller of the room and what the gold pays: 999 - 990 = 9 against 500 / 10 = 50 gives 9,
  // and 35 / 10 gives 3. A price of 0 yields 0 rather than a division by zero.
  const Case cases[] = {
      {"990 held, gold for 50", 1, 990, 500, 9},
      {"gold for 3", 1, 0, 35, 3},
      {"999 held", 1, 999, 500, 0},
      {"free goods", 5, 0, 500, 0},
      {"its own maximum is 99", 8, 95, 999999, 4},
      {"a price past the int range", 9, 0, 999999, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the item first, because the cases share one save and several use item 1.
    SynGame_AddItem(c.item, static_cast<short>(-999));
    SynGame_AddItem(c.item, static_cast<short>(c.held));
    SynGame_SetGold(c.gold);
    EXPECT_EQ(Base::getMostCount(c.item, SHOP_TYPE_KEY_MAA), c.most);
  }
}

TEST_F(KeyShopPriceTest, QuestKeyIsAnyKeyButAScenarioKey) {
  EXPECT_FALSE(Util::IsHaveQuestKey());
  SynGame_AddKey(Key::kScenario, 0);
  SynGame_AddKey(Key::kScenario, 0);
  EXPECT_FALSE(Util::IsHaveQuestKey());
  const unsigned special = SynGame_AddKey(Key::kSpecial, 0);
  EXPECT_TRUE(Util::IsHaveQuestKey()) << "a special key is no scenario key either";
  // Deleting the key must turn the answer back, so it has to come from the keys held now.
  ASSERT_TRUE(SynGame_DelKey(special));
  EXPECT_FALSE(Util::IsHaveQuestKey());
  SynGame_AddKey(Key::kCustom, 1);
  EXPECT_TRUE(Util::IsHaveQuestKey());
}

}  // namespace
