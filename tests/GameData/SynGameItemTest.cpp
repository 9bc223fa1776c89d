/*
 * Checks the gold, item-count and recently-got-list calls against the game data that the fixture
 * hands out through game(). Tests put a starting amount into that data, make their calls, then
 * compare both the answer and what is stored. A first add of an item reaches three places: the
 * count, the first-time record and a list, which starts at place 0 for ordinary items and at place
 * 12 for equipment. Expectations build on the calls before them, so their order matters.
 */
#include "GameData/SynGameItem.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "AccessFixture.h"
#include "GameData/SynGameEquip.h"

namespace {

constexpr int kPotion = 3;
// Above 255, so this number does not fit into the one byte of a list place.
constexpr int kSword = 700;

class SynGameItemTest : public AccessTest {
protected:
  void SetUp() override {
    AccessTest::SetUp();
    for (int item = 1; item < 400; ++item) setStackLimit(item, 99);
    makeWeapon(kSword);
    makeWeapon(40);
  }
  // Reads from place first up to the first 0, ten places at most, so a gap cuts the result short:
  // 4, 0, 0, 6 reads as just 4.
  static std::vector<int> list(int first) {
    std::vector<int> out;
    for (int i = first; i < first + 10 && game().item_record.getNew[i] != 0; ++i) {
      out.push_back(game().item_record.getNew[i]);
    }
    return out;
  }
};

TEST_F(SynGameItemTest, GoldStaysWithinZeroAndNineHundredNinetyNineThousand) {
  SynGame_SetGold(999990);
  EXPECT_EQ(SynGame_AddGold(20), 999999);
  EXPECT_EQ(SynGame_AddGold(-1000000), 0);
  SynGame_SetGold(1234);
  // The answer is the amount held before the call, while SynGame_AddGold answers the amount after
  // it.
  EXPECT_EQ(SynGame_SetGold(5), 1234);
  EXPECT_EQ(SynGame_GetGold(), 5);
  SynGame_SetGold(7);
  EXPECT_EQ(SynGame_HalfGold(), 3);
  EXPECT_EQ(SynGame_AddGold(INT_MAX), 999999) << "no overflow on the way";
  EXPECT_EQ(SynGame_AddGold(INT_MIN), 0);
  EXPECT_EQ(SynGame_SetGold(-50), 0);
  EXPECT_EQ(SynGame_GetGold(), 0);
  // Written straight into the data, because the calls above never leave a negative amount behind.
  game().player.gold = -9;
  EXPECT_EQ(SynGame_HalfGold(), 0);
}

TEST_F(SynGameItemTest, ItemCountsStopAtTheirLimitAndAtZero) {
  game().player.item[kPotion] = 98;
  EXPECT_EQ(SynGame_AddItem(kPotion, 2), 99) << "one past the limit";
  game().player.item[kPotion] = 98;
  EXPECT_EQ(SynGame_AddItem(kPotion, 5), 99);
  EXPECT_EQ(SynGame_AddItem(kPotion, -200), 0);
  EXPECT_EQ(SynGame_GetItemNum(kPotion), 0);
  EXPECT_EQ(SynGame_AddItem(-1, 5), 0);
  EXPECT_EQ(SynGame_AddItem(1024, 5), 0);
  EXPECT_EQ(SynGame_GetItemNum(1024), 0);
  EXPECT_EQ(SynGame_GetItemNum(-1), 0);
}

TEST_F(SynGameItemTest, RemovingAnItemNeverGotStillRecordsIt) {
  EXPECT_EQ(SynGame_AddItem(9, -1), 0);
  EXPECT_EQ(SynGame_GetNewItemRecord(9), 1);
  EXPECT_EQ(list(0), std::vector<int>{9});
}

TEST_F(SynGameItemTest, EquipmentIsAddedAsPiecesUpToAFullStock) {
  for (int i = 0; i < 98; ++i) ASSERT_NE(SynGame_AddEquip(40, 0, false), 0u);
  // The 98 pieces above leave room for two of the three, since the stock is full at 100. The
  // answer 0 therefore does not mean that nothing was added.
  EXPECT_EQ(SynGame_AddItem(kSword, 3), 0) << "the third piece finds no room";
  EXPECT_EQ(SynGame_GetItemNum(kSword), 2);
  EXPECT_EQ(SynGame_AddItem(kSword, 0), 0);
  EXPECT_EQ(SynGame_AddItem(kSword, -1), 0);
  EXPECT_EQ(SynGame_GetItemNum(kSword), 2);
}

TEST_F(SynGameItemTest, RecentlyGotListKeepsTheTenNewest) {
  for (int item = 1; item <= 11; ++item) EXPECT_EQ(SynGame_AddItem(item, 1), 1);
  EXPECT_EQ(list(0), (std::vector<int>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
  EXPECT_EQ(SynGame_CheckItemRanking(1), -1);
  EXPECT_EQ(SynGame_CheckItemRanking(11), 0);
  EXPECT_EQ(SynGame_CheckItemRanking(2), 9);
  SynGame_AddItem(5, 1);
  EXPECT_EQ(SynGame_CheckItemRanking(5), 6) << "an item already got is not entered again";

  EXPECT_EQ(SynGame_SubItemRanking(9), 9);
  EXPECT_EQ(list(0), (std::vector<int>{11, 10, 8, 7, 6, 5, 4, 3, 2}));
  EXPECT_EQ(SynGame_SubItemRanking(9), 0);
  EXPECT_EQ(SynGame_SubItemRanking(0), 0);
  EXPECT_EQ(SynGame_RegulateItemRanking(0), 9);
  EXPECT_EQ(list(12), std::vector<int>{}) << "ordinary items stay out of the equipment list";

  // Entering itself does not look for the item: only the first-time record keeps it single.
  EXPECT_EQ(SynGame_AddItemRanking(8), 10);
  // With 8 put in front of nine entries, it now stands at place 0 and again at place 3.
  EXPECT_EQ(list(0), (std::vector<int>{8, 11, 10, 8, 7, 6, 5, 4, 3, 2}));
}

TEST_F(SynGameItemTest, RankingLooksBehindAGapFromASave) {
  uint8_t* places = game().item_record.getNew;
  places[0] = 4;
  places[3] = 6;  // places 1 and 2 empty
  places[9] = 8;
  // The search goes on past empty places, so 6 is found behind the gap at place 3.
  EXPECT_EQ(SynGame_CheckItemRanking(4), 0);
  EXPECT_EQ(SynGame_CheckItemRanking(6), 3);
  EXPECT_EQ(SynGame_CheckItemRanking(8), 9);
  EXPECT_EQ(SynGame_CheckItemRanking(0), -1) << "an empty place is no item";
  EXPECT_EQ(SynGame_CheckItemRanking(5), -1);
}

TEST_F(SynGameItemTest, ItemNumbersAboveTwoHundredFiftyFiveStayOutOfTheOneByteList) {
  SynGame_AddItem(7, 1);
  EXPECT_EQ(SynGame_AddItem(300, 1), 1);
  EXPECT_EQ(SynGame_GetNewItemRecord(300), 1);
  EXPECT_EQ(list(0), std::vector<int>{7}) << "its low byte 44 would name another item";
  EXPECT_EQ(SynGame_CheckItemRanking(300), -1);
  EXPECT_EQ(SynGame_CheckItemRanking(44), -1);
  EXPECT_EQ(SynGame_AddItemRanking(300), 1);
}

TEST_F(SynGameItemTest, NewEquipmentEntersTheEquipmentList) {
  EXPECT_NE(SynGame_AddEquip(40, 0, false), 0u);
  EXPECT_EQ(list(12), std::vector<int>{40});
  EXPECT_EQ(list(0), std::vector<int>{});
  // The place is counted from the start of the equipment list, so 0 means place 12 of the array.
  EXPECT_EQ(SynGame_CheckItemRanking(40), 0);
  EXPECT_EQ(SynGame_SetNewItemRecord(40), 1);
}

TEST_F(SynGameItemTest, HaveCountsLookAtOccasionAndSellableBits) {
  itemRow(5).item_flag = 1;
  itemRow(6).item_flag = 2;
  game().player.item[5] = 1;
  game().player.item[6] = 2;
  game().player.item[7] = 3;
  // Counts different items, not pieces: 1 + 2 + 3 pieces still answer 3.
  EXPECT_EQ(SynGame_GetItemHaveNum(), 3);
  EXPECT_EQ(SynGame_GetItemHaveNum_occasion(0), 1);
  EXPECT_EQ(SynGame_GetItemHaveNum_occasion(1), 1);
  EXPECT_EQ(SynGame_GetItemHaveNum_occasion(2), 3);
  EXPECT_EQ(SynGame_IsSellItem(), 0);
  setSellable(8);
  // Item 8 may be sold but none is held, so there is still nothing to sell.
  EXPECT_EQ(SynGame_IsSellItem(), 0);
  setSellable(7);
  EXPECT_EQ(SynGame_IsSellItem(), 1);
  // Each occasion reads its own bit: a second item usable on occasion 1 only counts there.
  itemRow(9).item_flag = 2;
  game().player.item[9] = 1;
  EXPECT_EQ(SynGame_GetItemHaveNum_occasion(0), 1);
  EXPECT_EQ(SynGame_GetItemHaveNum_occasion(1), 2);
}

}  // namespace
