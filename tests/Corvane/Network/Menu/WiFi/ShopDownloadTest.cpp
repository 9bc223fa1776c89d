/*
 * Steps the shop download through its whole course: the login, a second under a notice, the
 * requests for the goods and the time, a result box, then the storing and the save. The client
 * answers only on finish(), so a test decides in which frame a reply arrives. The goods are stored
 * when the result box closes, so the record is compared before and after close(). That record is
 * global, and marker values such as 99 show whether it was touched.
 */
#include "Corvane/Network/Menu/WiFi/Shop/WiFiShopDownload.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <tuple>
#include <vector>

#include "App/StaticInstance.h"
#include "Corvane/Menu/Modal/Help.h"
#include "Corvane/Menu/SaveLoad/AutoSave.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Network/Menu/NoticeBoxes.h"
#include "Corvane/Network/Menu/OnlineMenuFixture.h"
#include "Corvane/Network/Menu/StepQen.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Item.h"
#include "GameData/SynGameOnline.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Menu::Window::NoticeWindow;
using Corvane::Network::Menu::WiFi::Shop::WiFiShopDownload;

// Records the saves asked for; each runs for two updates.
class RecordingAutoSave final : public Corvane::Menu::SaveLoad::AutoSave {
public:
  void run(bool noWrite, float seconds, bool force, bool exportField) override {
    ++runs;
    // The save counts as running until update() has been called twice, which gives a test time to
    // see the download waiting for it.
    left = 2;
    asked = {noWrite, seconds, force, exportField};
  }
  bool isRunAutoSave() const override { return left > 0; }
  void update() override {
    if (left > 0) --left;
  }
  int runs = 0;
  int left = 0;
  // Holds the arguments of the last run() in their order, so one comparison covers them all.
  std::tuple<bool, float, bool, bool> asked{};
};

class ShopDownloadTest : public OnlineMenuTest {
protected:
  static void SetUpTestSuite() { ASSERT_NO_FATAL_FAILURE(buildData("corvane-shop-download-")); }
  void SetUp() override {
    OnlineMenuTest::SetUp();
    setenv("TZ", "UTC", 1);
    tzset();
    // With 64 entries, the valid item numbers end at 63. The table uses the vector's own storage,
    // so the vector must not be resized while it is installed.
    m_items.assign(64, ITEMTBL_STRC{});
    Item_SetItemTbl(m_items.data(), static_cast<int>(m_items.size()));
    auto save = std::make_unique<RecordingAutoSave>();
    // The raw pointer is taken before ownership moves to StaticInstance, and it is valid only
    // until TearDown() resets that slot.
    autoSave = save.get();
    StaticInstance::s_auto_save = std::move(save);
    client = std::make_shared<StepQen>();
  }
  void TearDown() override {
    WiFiShopDownload::Destroy();
    StaticInstance::s_auto_save.reset();
    Item_ReleaseItemTbl();
    OnlineMenuTest::TearDown();
  }
  // One frame of the script command.
  void step(int n = 1) {
    // The download runs before the save, so a save requested in a step already uses up one of its
    // two updates in that step.
    for (int i = 0; i < n; ++i) {
      download->update();
      autoSave->update();
      frame();
    }
  }
  std::vector<NoticeWindow*> notices() { return NoticeBoxes::open(*scene); }
  // The texts of the downloading notices on screen.
  std::vector<std::string> helps() {
    std::vector<std::string> texts;
    Tovix2dEx::foreachChild<Corvane::Menu::Modal::Help>(*scene, [&](Corvane::Menu::Modal::Help& h) {
      texts.push_back(Tovix2dEx::child<tovix2d::Label>(h, "lab_text").getString());
      return false;
    });
    return texts;
  }
  static std::string text(NoticeWindow& w) { return NoticeBoxes::text(w); }
  // Logged in, past the first second and both requests answered.
  void runToOutcome() {
    download = WiFiShopDownload::Create(client);
    // The three finish() calls answer the login, the goods and the time in that order. The step
    // after each answer lets the download notice it and go on, and the 31 steps carry it past the
    // first second.
    client->finish();
    step(31);
    client->finish();
    step();
    client->finish();
    step();
  }

  std::vector<ITEMTBL_STRC> m_items;
  RecordingAutoSave* autoSave = nullptr;
  std::shared_ptr<StepQen> client;
  WiFiShopDownload* download = nullptr;
};

TEST_F(ShopDownloadTest, NothingIsAskedInTheFirstSecondThenTheGoodsAreStoredAndSaved) {
  SHOP_INFO* shop = SynGame_GetShopInfo();
  // 99 is in neither the reply nor an emptied slot, so a slot that still holds it was not written.
  std::fill(std::begin(shop->item_list), std::end(shop->item_list), 99u);
  shop->firstGetTime.year = 2020;
  client->shop = {12, 0, 7};
  client->serverTime = 0;

  download = WiFiShopDownload::Create(client);
  EXPECT_EQ(WiFiShopDownload::Create(), download) << "the running download is kept";
  EXPECT_EQ(client->requests, std::vector<std::string>{"login"});
  client->finish();
  step(29);
  EXPECT_EQ(client->requests, std::vector<std::string>{"login"}) << "under a second: only the notice";
  EXPECT_EQ(helps(), std::vector<std::string>{Corvane::Ui::Utils::message(13, 7, 4)});
  step(2);
  ASSERT_EQ(client->requests.size(), 2u);
  EXPECT_EQ(client->requests[1], "shop");
  client->finish();
  step();
  EXPECT_EQ(client->requests.back(), "time");
  EXPECT_TRUE(helps().empty()) << "the downloading notice goes with the time request";
  client->finish();
  step();
  std::vector<NoticeWindow*> boxes = notices();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(text(*boxes[0]), Corvane::Ui::Utils::message(13, 7, 2));
  EXPECT_EQ(shop->item_list[0], 99u) << "nothing is stored before the box closes";

  // Closing the box stores the goods at once, without another step. The zero between 12 and 7
  // keeps its place, and the 29 slots after them are cleared.
  boxes[0]->close();
  EXPECT_EQ(shop->item_list[0], 12u);
  EXPECT_EQ(shop->item_list[1], 0u);
  EXPECT_EQ(shop->item_list[2], 7u);
  for (int i = 3; i < 32; ++i) EXPECT_EQ(shop->item_list[i], 0u) << i;
  EXPECT_EQ(shop->firstGetTime.year, 2020) << "a server time of 0 keeps the date";
  // This step requests the save and leaves one of its two updates, so the download is still
  // waiting. The four steps below are enough for the save to end and the download to see it.
  step();
  EXPECT_EQ(autoSave->runs, 1);
  EXPECT_EQ(autoSave->asked, std::make_tuple(false, 0.0f, false, true));
  EXPECT_FALSE(download->IsFinished()) << "the save still runs";
  step(4);
  EXPECT_TRUE(download->IsFinished());
  EXPECT_EQ(download->GetErrorCode(), 0);
}

TEST_F(ShopDownloadTest, TheServerTimeGivesTheDate) {
  client->shop = {5};
  client->serverTime = 1767323096;  // 2026-01-02 03:04:56 UTC, a Friday
  // Every byte starts as 0x7F, so a part of the date that is not written shows up as a wrong
  // value.
  std::memset(&SynGame_GetShopInfo()->firstGetTime, 0x7F, sizeof(DateTimeParameters));
  runToOutcome();
  ASSERT_EQ(notices().size(), 1u);
  notices()[0]->close();
  const DateTimeParameters& d = SynGame_GetShopInfo()->firstGetTime;
  EXPECT_EQ(d.year, 2026);
  EXPECT_EQ(d.month, 1);
  EXPECT_EQ(d.day, 2);
  // The days of the week count from Sunday as 0, which makes Friday 5.
  EXPECT_EQ(d.week, 5);
  EXPECT_EQ(d.hour, 3);
  EXPECT_EQ(d.minute, 4);
  EXPECT_EQ(d.second, 56);
  // The day of the week is a whole word, and the milliseconds are cleared.
  for (uint8_t byte : d.reserved_9) EXPECT_EQ(byte, 0);
  EXPECT_EQ(d.milliSecond, 0);
}

TEST_F(ShopDownloadTest, NoGoodsOrAClientErrorLeaveTheRecordAndReportOne) {
  struct Case {
    std::vector<unsigned int> shop;
    std::optional<int> error;
    std::string text;
    std::string title;  // of the error box only
  };
  // An empty list and a list of zeros both count as no goods. The client's error -300 is shown
  // without its sign, as "code 300".
  const Case cases[] = {
      {{}, std::nullopt, Corvane::Ui::Utils::message(13, 7, 6), ""},
      {{0, 0}, std::nullopt, Corvane::Ui::Utils::message(13, 7, 6), ""},
      {{4}, -300, Corvane::Ui::Utils::message(13, 7, 7) + "\n\ncode 300", Corvane::Ui::Utils::message(4, 77, 15)},
  };
  for (const Case& c : cases) {
    SHOP_INFO* shop = SynGame_GetShopInfo();
    std::fill(std::begin(shop->item_list), std::end(shop->item_list), 99u);
    client = std::make_shared<StepQen>();
    client->shop = c.shop;
    download = WiFiShopDownload::Create(client);
    client->finish();
    step(31);
    // By now the request for the goods is open, so the failure strikes that request and not the
    // login.
    client->failNext = c.error;
    client->finish();
    step();
    client->finish();
    step();
    std::vector<NoticeWindow*> boxes = notices();
    ASSERT_EQ(boxes.size(), 1u) << c.text;
    EXPECT_EQ(text(*boxes[0]), c.text);
    if (!c.title.empty()) {
      EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*boxes[0], "lab_index").getString(), c.title);
    }
    boxes[0]->close();
    step(3);
    EXPECT_TRUE(download->IsFinished()) << c.text;
    EXPECT_EQ(download->GetErrorCode(), 1) << c.text;
    EXPECT_EQ(shop->item_list[0], 99u) << c.text;
    EXPECT_EQ(autoSave->runs, 0) << c.text;
    // After a failed request nothing more is asked.
    EXPECT_EQ(client->requests.size(), c.error ? 2u : 3u) << c.text;
    // Create() returns a download that is still there, so without this the next case would go on
    // with the old one and its old client.
    WiFiShopDownload::Destroy();
    frame();
  }
}

TEST_F(ShopDownloadTest, TheRecordKeepsThirtyTwoGoodsOfTheItemTable) {
  std::vector<uint32_t> list;
  for (uint32_t i = 1; i <= 40; ++i) list.push_back(i);
  list[3] = 64;           // one past the table
  list[4] = 0xFFFFFFFFu;  // far beyond it
  // The list is stored directly, without a download or a client. Numbers outside the table become
  // 0 in their own slot and the rest do not move up, so slot 31 still holds 32, and the last eight
  // of the 40 are dropped.
  WiFiShopDownload::SetShopList(list, 0);
  const SHOP_INFO* shop = SynGame_GetShopInfo();
  EXPECT_EQ(shop->item_list[0], 1u);
  EXPECT_EQ(shop->item_list[3], 0u);
  EXPECT_EQ(shop->item_list[4], 0u);
  EXPECT_EQ(shop->item_list[31], 32u) << "the first 32 are kept";
  EXPECT_EQ(shop->service_end, 0) << "nothing is written past the goods";
}

}  // namespace
