#include "Corvane/Title/Menu/PresentBox/PresentRules.h"

#include "Corvane/Title/Menu/PresentBox/UpdatePresentBox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameData/Item.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameOnline.h"
#include "GameData/SynGamePlayer.h"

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

// A client whose requests have run by the next poll; the presents it serves by id.
class ScriptedClient : public Corvane::Title::Menu::PresentClient {
public:
  bool isIdle() const override { return !busy; }
  void initialize() override { ++logins; }
  int lastError() const override { return error; }
  std::string errorMessage() const override { return error != 0 ? "E" + std::to_string(error) : ""; }
  void downloadPresentCondition(std::shared_ptr<std::vector<Corvane::Title::Menu::PresentCondition>> into) override {
    error = conditionError;
    *into = conditions;
  }
  void downloadPresent(const std::string& id, std::shared_ptr<NetworkPresent> into) override {
    requested.push_back(id);
    for (const Download& d : served) {
      if (d.id == id) *into = d.present;
    }
  }
  void notifyReceivedPresent(const std::vector<std::string>& ids) override {
    reported = ids;
    error = notifyError;
    busy = busyOnNotify;
  }

  bool busy = false;
  bool busyOnNotify = false;
  int logins = 0;
  int error = 0;
  int conditionError = 0;
  int notifyError = 0;
  std::vector<Corvane::Title::Menu::PresentCondition> conditions;
  std::vector<Download> served;
  std::vector<std::string> requested;
  std::vector<std::string> reported;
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
  using Corvane::Title::Menu::UpdatePresentBox;
  box().presents[3] = present("", kHerb, 7).present;
  const Box before = box();
  for (int error : {-5, 0}) {
    SCOPED_TRACE(error);
    ScriptedClient client;
    client.notifyError = error;
    client.conditions = {{"p1", 0, 0, 0}, {"p2", 0, 0, 0}};
    client.served = {present("p1", kHerb, 2), present("p2", kSword, 1)};
    int saves = 0;
    auto updater = UpdatePresentBox::create(client, [&] { return ++saves, 0; });
    for (int i = 0; i < 10 && !updater->isEnd(); ++i) updater->step();
    EXPECT_TRUE(updater->isEnd());
    EXPECT_EQ(client.reported, (std::vector<std::string>{"p1", "p2"}));
    EXPECT_EQ(updater->isServerError(), error != 0);
    EXPECT_EQ(saves, error != 0 ? 0 : 1);
    EXPECT_EQ(std::memcmp(&box(), &before, sizeof(Box)) == 0, error != 0);
  }
  EXPECT_EQ(box().presents[3].num, 9u);
}

TEST_F(PresentRulesTest, AnUpdaterGoneBeforeTheAnswerKeepsNothing) {
  using Corvane::Title::Menu::UpdatePresentBox;
  const Box before = box();
  ScriptedClient client;
  client.busyOnNotify = true;
  client.conditions = {{"p1", 0, 0, 0}};
  client.served = {present("p1", kHerb, 2)};
  auto updater = UpdatePresentBox::create(client, [] { return 0; });
  for (int i = 0; i < 5; ++i) updater->step();
  ASSERT_EQ(client.reported, (std::vector<std::string>{"p1"}));
  EXPECT_NE(std::memcmp(&box(), &before, sizeof(Box)), 0);
  updater.reset();
  EXPECT_EQ(std::memcmp(&box(), &before, sizeof(Box)), 0);
}

TEST_F(PresentRulesTest, OnlyPresentsWhoseConditionHoldsAreFetched) {
  using Corvane::Title::Menu::UpdatePresentBox;
  SynGame_SetEvtNumFlg(4, 7);
  SynGame_SetEvtBitFlg(9, 1);
  SynGame_GetSystemInfo()->play_time = 3600;
  ScriptedClient client;
  client.conditions = {
      {"always", 0, 0, 0},   {"num ok", 1, 4, 7},    {"num low", 1, 4, 8},    {"bit on", 2, 9, 1},
      {"bit off", 2, 9, 0},  {"played", 3, 3600, 0}, {"not yet", 3, 3601, 0}, {"never", 4, 0, 0},
      {"unknown", 99, 0, 0}, {"no joined", 6, 12, 0}, {"unset bit off", 2, 10, 0}, {"unset bit on", 2, 10, 1},
  };
  int saves = 0;
  auto updater = UpdatePresentBox::create(client, [&] { return ++saves, 0; });
  for (int i = 0; i < 20 && !updater->isEnd(); ++i) updater->step();
  EXPECT_EQ(client.logins, 1);
  EXPECT_EQ(client.requested, (std::vector<std::string>{"always", "num ok", "bit on", "played", "unset bit off"}));
  EXPECT_TRUE(client.reported.empty());  // what came back was unreadable (item 0)
  EXPECT_EQ(saves, 1);

  ScriptedClient failing;
  failing.conditionError = -150;
  auto failed = UpdatePresentBox::create(failing, [&] { return ++saves, 0; });
  failed->step();
  failed->step();
  EXPECT_TRUE(failed->isEnd());
  EXPECT_TRUE(failed->isConnectionError());
  EXPECT_FALSE(failed->isServerError());
  EXPECT_EQ(failed->getErrorMessage(), "E-150");
  EXPECT_EQ(saves, 1);

  // Only the codes -199 to -100 are the connection's; the title hides those at its first update.
  struct Case {
    int code;
    bool connection;
  };
  for (const Case& c : {Case{-100, true}, Case{-199, true}, Case{-99, false}, Case{-200, false}}) {
    SCOPED_TRACE(c.code);
    ScriptedClient scripted;
    scripted.conditionError = c.code;
    auto ended = UpdatePresentBox::create(scripted, [&] { return ++saves, 0; });
    ended->step();
    ended->step();
    ASSERT_TRUE(ended->isEnd());
    EXPECT_EQ(ended->isConnectionError(), c.connection);
    EXPECT_EQ(ended->isServerError(), !c.connection);
  }
  EXPECT_EQ(saves, 1);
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

  // Full only past 99: the hundredth piece still comes in.
  box().presents[0] = present("", kSword, 2).present;
  EXPECT_TRUE(receiveAll(box()));
  EXPECT_EQ(SynGame_GetEquipNum(), 100);
  EXPECT_EQ(box().presents[0].num, 1u);
}

}  // namespace
