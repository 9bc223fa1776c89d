#include "Corvane/Title/Menu/PresentBox/PresentRules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "GameData/Item.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameOnline.h"

namespace {

using namespace Corvane::Title::Menu::Presents;

constexpr uint32_t kHerb = 5;       // storable, holds up to 99
constexpr uint32_t kLetter = 6;     // not storable as a present
constexpr uint32_t kSword = 100;    // equipment
constexpr uint32_t kOutfit = 1024 + 3;

Download present(const char* id, uint32_t item, uint32_t num, const char* header = "Gift", const char* body = "For you") {
  Download d{id, NetworkPresent{}};
  d.present.item_id = item;
  d.present.num = num;
  std::strncpy(d.present.message_header, header, sizeof d.present.message_header - 1);
  std::strncpy(d.present.message_body, body, sizeof d.present.message_body - 1);
  return d;
}

// A service whose answer the test gives.
class HeldService : public PresentService {
public:
  void notifyReceivedPresent(const std::vector<std::string>& ids, std::function<void(bool)> done) override {
    reported = ids;
    pending = std::move(done);
  }
  std::vector<std::string> reported;
  std::function<void(bool)> pending;
};

class PresentRulesTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    rows.assign(200, ITEMTBL_STRC{});
    auto storable = [&](uint32_t item) { reinterpret_cast<uint8_t*>(&rows[item])[34] = 1; };
    storable(kHerb);
    rows[kHerb].stack_limit = 99;
    rows[kLetter].stack_limit = 99;
    storable(kSword);
    rows[kSword].category = 7;
    Item_SetItemTbl(rows.data(), static_cast<int>(rows.size()));
  }
  void TearDown() override { Item_ReleaseItemTbl(); }

  static Box& box() { return *SynGame_GetNetworkPresentBox(); }
  static std::vector<int> used() {
    std::vector<int> slots;
    for (int i = 0; i < 128; ++i) {
      if (box().presents[i].item_id != 0) slots.push_back(i);
    }
    return slots;
  }

  std::vector<ITEMTBL_STRC> rows;
};

TEST_F(PresentRulesTest, IdenticalPresentsShareASlotAndCountsStopAt999) {
  const auto ids = mergePresents(box(), {present("a", kHerb, 500), present("b", kHerb, 400), present("c", kHerb, 5000),
                                         present("d", kHerb, 1, "Gift", "Other text"), present("e", kHerb, 1, "Other")});
  EXPECT_EQ(ids, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(used(), (std::vector<int>{125, 126, 127}));  // from the last empty slot back
  EXPECT_EQ(box().presents[127].num, 999u);
  EXPECT_EQ(rowType(box().presents[127]), 3);
  EXPECT_EQ(box().presents[126].num, 1u);
  EXPECT_EQ(rowType(box().presents[126]), 2);
  box().presents[126].num = 998;
  EXPECT_EQ(rowType(box().presents[126]), 2);
  box().presents[126].num = 999;
  EXPECT_EQ(rowType(box().presents[126]), 3);
}

TEST_F(PresentRulesTest, WhatIsStoredAndWhatIsReported) {
  SynGame_SetClothesFlg(SynGame_GetClothesIdFromItemId(static_cast<int>(kOutfit)));
  struct Case {
    const char* name;
    Download download;
    bool stored;
    bool reported;
    uint32_t num;
  };
  const Case cases[] = {
      {"item", present("i", kHerb, 3), true, true, 3},
      {"not storable", present("l", kLetter, 3), false, true, 0},
      {"owned outfit", present("o", kOutfit, 2), false, true, 0},
      {"new outfit", present("n", kOutfit + 1, 2), true, true, 1},
      {"outside the table", present("x", 150 + 200, 1), false, false, 0},
      {"beyond any table", present("y", 0x80000000u, 1), false, false, 0},
      {"no count", present("z", kHerb, 0), false, false, 0},
      {"negative count", present("m", kHerb, 0xFFFFFFFFu), false, false, 0},
      {"unreadable", present("u", 0, 1), false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::memset(static_cast<void*>(&box()), 0, sizeof(Box));
    EXPECT_EQ(mergePresents(box(), {c.download}).size(), c.reported ? 1u : 0u);
    EXPECT_EQ(used().size(), c.stored ? 1u : 0u);
    EXPECT_EQ(box().presents[127].num, c.num);
  }
}

TEST_F(PresentRulesTest, APresentWithoutRoomStaysOnTheService) {
  for (NetworkPresent& slot : box().presents) {
    slot.item_id = kLetter;
    slot.num = 1;
  }
  box().presents[40] = present("", kHerb, 1).present;
  EXPECT_EQ(mergePresents(box(), {present("full", kSword, 1), present("same", kHerb, 2)}),
            (std::vector<std::string>{"same"}));
  EXPECT_EQ(box().presents[40].num, 3u);
}

TEST_F(PresentRulesTest, ANotifyErrorRestoresTheBoxUnsaved) {
  box().presents[3] = present("", kHerb, 7).present;
  const Box before = box();
  for (bool error : {true, false}) {
    SCOPED_TRACE(error);
    HeldService service;
    int saves = 0;
    PresentStore store(service, [&] { return ++saves, 0; });
    store.start({present("p1", kHerb, 2), present("p2", kSword, 1)});
    EXPECT_EQ(service.reported, (std::vector<std::string>{"p1", "p2"}));
    EXPECT_FALSE(store.isEnd());
    service.pending(error);
    EXPECT_TRUE(store.isEnd());
    EXPECT_EQ(store.hadError(), error);
    EXPECT_EQ(saves, error ? 0 : 1);
    EXPECT_EQ(std::memcmp(&box(), &before, sizeof(Box)) == 0, error);
  }
  EXPECT_EQ(box().presents[3].num, 9u);
}

TEST_F(PresentRulesTest, AStoreGoneBeforeTheAnswerKeepsNothing) {
  const Box before = box();
  HeldService service;
  {
    PresentStore store(service, [] { return 0; });
    store.start({present("p1", kHerb, 2)});
  }
  EXPECT_EQ(std::memcmp(&box(), &before, sizeof(Box)), 0);
  service.pending(false);  // the late answer reaches nothing
  EXPECT_EQ(std::memcmp(&box(), &before, sizeof(Box)), 0);
}

TEST_F(PresentRulesTest, ReceiveAllKeepsWhatFindsNoRoom) {
  for (int i = 0; i < 100; ++i) SynGame_AddEquip(static_cast<int>(kSword), 3, false);
  ASSERT_EQ(SynGame_GetEquipNum(), 100);
  SynGame_AddItem(static_cast<int>(kHerb), 90);
  box().presents[0] = present("", kSword, 2).present;
  box().presents[1] = present("", kHerb, 20).present;
  box().presents[2] = present("", kOutfit, 1).present;
  EXPECT_TRUE(receiveAll(box()));  // the stock is full: 4/67/3, then 4/67/4
  EXPECT_EQ(box().presents[0].num, 2u);
  EXPECT_EQ(box().presents[1].num, 11u);  // 9 fitted under the limit of 99
  EXPECT_EQ(SynGame_GetItemNum(static_cast<int>(kHerb)), 99);
  EXPECT_EQ(box().presents[2].item_id, 0u);
  EXPECT_NE(SynGame_IsClothesFlg(SynGame_GetClothesIdFromItemId(static_cast<int>(kOutfit))), 0);

  SynGame_DelEquip(1);
  SynGame_DelEquip(2);
  SynGame_DelEquip(3);
  EXPECT_FALSE(receiveAll(box()));
  EXPECT_EQ(box().presents[0].item_id, 0u);
  EXPECT_EQ(SynGame_GetEquipNum(), 99);
  EXPECT_EQ(box().presents[1].num, 11u);
}

}  // namespace
