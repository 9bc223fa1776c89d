/*
 * Exercises the shop table singleton: loading a table by shop kind, asking whether an item is sold
 * at a rank, marking goods as new, and mapping shop kinds to event flag numbers. The fixture
 * creates the instance and writes one 16-entry table before a test, then destroys the instance
 * after it. Queries answer from the table last read, so a test calls ReadTbl first. The shop's
 * rank and the rank already seen are kept in event number flags, so they outlive a table that is
 * read again.
 */
#include <gtest/gtest.h>

#include "AccessFixture.h"
#include "GameData/StoreParam.h"
#include "GameData/SynGameFlag.h"
#include "romgen/StoreTblWriter.h"

namespace {

// An entry is a mask in which bit n means "sold at rank n"; rank 2, for example, is 1u << 2 = 4.
constexpr unsigned kRank0 = 1u << 0;
constexpr unsigned kRank1 = 1u << 1;
constexpr unsigned kRank2 = 1u << 2;
constexpr unsigned kRank3 = 1u << 3;

class StoreParamTest : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    StoreParam::create();
    // The table covers items 0 to 15. Items not set below count as not sold at any rank, which the
    // check of item 5 relies on.
    romgen::StoreTblWriter w(16);
    w.set(1, kRank0 | kRank1 | kRank2 | kRank3);
    w.set(2, kRank0 | kRank2);
    w.set(3, kRank2 | kRank3);
    // The stored value is 0xF8. Its upper four bits are filled so that a rank of 4 or more would
    // wrongly read as sold if the lookup did not stop at rank 3.
    w.set(4, 0xF0 | kRank3);
    m_files.write("StoreTbl_ITEM_MAA.bin", w.bytes());
  }
  void TearDown() override {
    StoreParam::destroy();
    AccessTest::TearDown();
  }
  // Dereferences the instance, so it may be called only between create and destroy.
  static StoreParam& store() { return *StoreParam::get(); }
};

TEST_F(StoreParamTest, TheInstanceIsMadeOnceAndGoneAfterDestroy) {
  StoreParam* first = StoreParam::get();
  ASSERT_NE(first, nullptr);
  // A second create must keep the existing instance, or pointers already taken from get would
  // dangle.
  StoreParam::create();
  EXPECT_EQ(StoreParam::get(), first);
  StoreParam::destroy();
  EXPECT_EQ(StoreParam::get(), nullptr);
  // Destroying when no instance exists has to be harmless. The create after it leaves an instance
  // for TearDown, as SetUp did.
  StoreParam::destroy();
  StoreParam::create();
}

TEST_F(StoreParamTest, EntriesTellTheRanksAtWhichAnItemIsSold) {
  ASSERT_TRUE(store().ReadTbl(SHOP_TYPE_ITEM_MAA));
  EXPECT_EQ(store().GetItemNum(), 16);
  EXPECT_EQ(store().GetType(), SHOP_TYPE_ITEM_MAA);
  struct Case {
    int item;
    bool sold[4];
  };
  // Traced for item 2: its mask is binary 0101, so ranks 0 and 2 answer true while ranks 1 and 3
  // answer false.
  for (const Case& c :
       {Case{1, {true, true, true, true}}, Case{2, {true, false, true, false}}, Case{3, {false, false, true, true}},
        Case{4, {false, false, false, true}}, Case{5, {false, false, false, false}}}) {
    for (int rank = 0; rank < 4; ++rank) EXPECT_EQ(store().CheckItemLv(c.item, rank), c.sold[rank]) << c.item;
  }
  EXPECT_FALSE(store().CheckItemLv(4, 4)) << "the high bits play no part";
  // With 16 entries the last valid item is 15, so 16 is the first one outside and -1 lies below
  // the range; both read as not sold.
  EXPECT_FALSE(store().CheckItemLv(16, 0));
  EXPECT_FALSE(store().CheckItemLv(-1, 0));
  EXPECT_EQ(store().GetParam(16), nullptr);
  ASSERT_NE(store().GetParam(2), nullptr);
  EXPECT_EQ(*store().GetParam(2), kRank0 | kRank2);
  EXPECT_TRUE(store().ReleaseTbl());
  EXPECT_FALSE(store().ReleaseTbl());
  EXPECT_EQ(store().GetItemNum(), 0);
}

// The shop is at rank 2 and was last seen at rank 1. Item 3 is sold from rank 2 on, so it is new;
// item 1 was already sold at rank 0, so it is not.
TEST_F(StoreParamTest, GoodsOfAHigherRankAreNewUntilTheShopIsSeen) {
  SynGame_SetEvtNumFlg(StoreParam::GetStoreRankEvtNo(SHOP_TYPE_ITEM_MAA), 2);
  SynGame_SetEvtNumFlg(StoreParam::GetStoreOpenEvtNo(SHOP_TYPE_ITEM_MAA), 1);
  ASSERT_TRUE(store().ReadTbl(SHOP_TYPE_ITEM_MAA));
  EXPECT_EQ(store().GetStoreRank(), 2);
  EXPECT_TRUE(store().CheckNewItem(3));
  EXPECT_FALSE(store().CheckNewItem(1));
  // Stores the current rank, 2, as the seen rank in flag 79, after which nothing at rank 2 counts
  // as new.
  store().SetOpenEvtFlg();
  EXPECT_FALSE(store().CheckNewItem(3));
  EXPECT_EQ(SynGame_GetEvtNumFlg(79), 2);
  ASSERT_TRUE(store().ReadTbl(SHOP_TYPE_ITEM_MAA));
  EXPECT_FALSE(store().CheckNewItem(3)) << "the seen rank is kept in the flag";
}

TEST_F(StoreParamTest, AFileWithoutTheMagicOrWithTooFewEntriesGivesNoTable) {
  std::vector<unsigned char> bytes = romgen::StoreTblWriter(16).bytes();
  struct Case {
    const char* what;
    std::vector<unsigned char> file;
  };
  std::vector<unsigned char> noMagic = bytes;
  // The magic takes the first four bytes, so changing byte 3 spoils its last character and leaves
  // the rest valid.
  noMagic[3] = 'X';
  std::vector<unsigned char> longCount = bytes;
  // Byte 4 belongs to the entry count: the file now claims 17 entries but holds data for 16.
  longCount[4] = 17;
  // The cuts end the file inside the header: 6 bytes leave the count incomplete, and 4 bytes leave
  // nothing behind the magic.
  const Case cases[] = {{"no magic", noMagic},
                        {"count past the file", longCount},
                        {"header cut", cut(bytes, 6)},
                        {"magic only", cut(bytes, 4)},
                        {"empty", {}}};
  for (const Case& c : cases) {
    m_files.write("StoreTbl_WEAPON_MAA.bin", c.file);
    EXPECT_FALSE(store().ReadTbl(SHOP_TYPE_WEAPON_MAA)) << c.what;
    EXPECT_EQ(store().GetItemNum(), 0) << c.what;
    EXPECT_FALSE(store().CheckItemLv(0, 0)) << c.what;
    EXPECT_FALSE(store().ReleaseTbl()) << c.what;
  }
  EXPECT_FALSE(store().ReadTbl(SHOP_TYPE_MEAT_MAA)) << "no file";
  // Shop kinds run from 0 to 34, so 35 and -1 are the nearest values outside.
  EXPECT_FALSE(store().ReadTbl(35));
  EXPECT_FALSE(store().ReadTbl(-1));
}

// This kind fills its table from the shop record in the game data instead of a file. ReadTbl
// therefore answers false even though the table can be queried afterwards.
TEST_F(StoreParamTest, TheOnlineShopSellsTheGoodsOfTheOnlineShopRecord) {
  SHOP_INFO& shop = game().shop_info;
  shop.item_list[0] = 5;
  shop.item_list[1] = 700;
  // Lies past the 1024 entries of the table, so it must be ignored rather than written out of
  // bounds.
  shop.item_list[2] = 5000;
  // A non-zero flag shows that the online shop takes no rank from it: the rank still reads 0.
  SynGame_SetEvtNumFlg(76, 3);
  EXPECT_FALSE(store().ReadTbl(SHOP_TYPE_WIFI));
  EXPECT_EQ(store().GetItemNum(), 1024);
  EXPECT_EQ(store().GetStoreRank(), 0);
  EXPECT_TRUE(store().CheckItemLv(5, 0));
  EXPECT_TRUE(store().CheckItemLv(700, 0));
  EXPECT_TRUE(store().CheckItemLv(0, 0)) << "empty slots of the list name item 0";
  EXPECT_FALSE(store().CheckItemLv(6, 0));
  EXPECT_FALSE(store().CheckItemLv(5, 1));
  EXPECT_FALSE(store().ReleaseTbl()) << "no file was held";
  EXPECT_EQ(store().GetItemNum(), 0);
}

TEST_F(StoreParamTest, FlagNumbersOfTheShopKinds) {
  struct Case {
    int kind;
    int rank;
    int seen;
  };
  for (const Case& c : {Case{0, 45, 79}, Case{13, 43, 44}, Case{18, 62, 96}, Case{32, 76, 110}, Case{34, 78, 112},
                        Case{35, 0, 0}, Case{-1, 0, 0}}) {
    EXPECT_EQ(StoreParam::GetStoreRankEvtNo(c.kind), c.rank) << c.kind;
    EXPECT_EQ(StoreParam::GetStoreOpenEvtNo(c.kind), c.seen) << c.kind;
  }
  // Past the material shop (13) the rank flags run on from 45 and each seen flag is 34 later.
  for (int kind = 0; kind <= 34; ++kind) {
    if (kind == 13) continue;
    // Kind 13 is left out of the run without a gap: kind 12 gives 45 + 12 = 57 and kind 14 gives
    // 44 + 14 = 58.
    const int rank = kind < 13 ? 45 + kind : 44 + kind;
    EXPECT_EQ(StoreParam::GetStoreRankEvtNo(kind), rank) << kind;
    EXPECT_EQ(StoreParam::GetStoreOpenEvtNo(kind), rank + 34) << kind;
  }
  // Flags 78 and 112 are the rank and seen flags of kind 34. Both are set so that the rank of 0
  // below cannot come from empty flags.
  SynGame_SetEvtNumFlg(78, 2);
  SynGame_SetEvtNumFlg(112, 1);
  m_files.write("StoreTbl_ITEM_W.bin", romgen::StoreTblWriter(4).bytes());
  ASSERT_TRUE(store().ReadTbl(SHOP_TYPE_ITEM_W));
  EXPECT_EQ(store().GetStoreRank(), 0) << "this shop has no rank of its own";
}

}  // namespace
