/*
 * Closes an online screen while its request is still unanswered and then lets the answer come.
 * Each test runs frames until the client turns busy, destroys the screen, and only then calls
 * open() and waits for the client to settle. The order matters: an answer that came before the
 * screen was gone would prove nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "App/MainQenBattle.h"
#include "App/StaticInstance.h"
#include "Corvane/Network/Menu/LiveQen.h"
#include "Corvane/Network/Menu/OnlineMenuFixture.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Network/Menu/WiFi/Battle/Top.h"
#include "Corvane/Network/Menu/WiFi/Shop/WiFiShopDownload.h"
#include "Corvane/Network/Qen.h"
#include "GameData/WiFiContext.h"

namespace {

using Corvane::Network::Qen;
using Corvane::Network::Menu::WiFi::Battle::QenBattleBasic;
using Corvane::Network::Menu::WiFi::Battle::Top;

// The online screens over the running service, whose config and shop answers wait until the
// test lets them go: a screen closed meanwhile must not be written into when they come (the
// sanitizers see a write into the freed screen).
class ScreensGoneTest : public OnlineMenuTest {
protected:
  static void SetUpTestSuite() { ASSERT_NO_FATAL_FAILURE(buildData("corvane-screens-gone-")); }
  void SetUp() override {
    OnlineMenuTest::SetUp();
    // Only the config and shop answers are held back. The login is not among them, so it can
    // settle before the test begins.
    live = std::make_unique<LiveQen>(
        std::vector<LiveQen::Answer>{{"corvane/getconfig", {{"Config", "\"pro\",0,0,1,1,0,1,0,0"}}, true},
                                     {"corvane/getshop", {{"Shop-Data", "5\n6"}}, true}},
        [this] { frame(); });
    ASSERT_TRUE(settled()) << "the login";
    ASSERT_TRUE(qen().isLoggedIn()) << qen().lastError().value_or(0);
  }
  void TearDown() override {
    Main::releaseQenBattleBasic();
    QenBattleBasic::setServices({});
    live.reset();
    OnlineMenuTest::TearDown();
  }
  Qen& qen() { return *live->qen; }
  bool settled() { return live->settled(); }

  std::unique_ptr<LiveQen> live;
};

TEST_F(ScreensGoneTest, TheTopClosedWhileItsConfigIsAskedForIsNotWrittenInto) {
  QenBattleBasic::setServices({nullptr, [] { return Qen::sharedOrNew(); }, {}, {}, {}});
  Main::createQenBattleBasic();
  ASSERT_TRUE(settled());
  WiFiContext::Construct();
  WiFiContext::msInstance->SetMode(WiFiDefs::MODE_MENU);
  tovix2d::RefPtr<Top> top = Top::create();
  manager->push(top.get());
  // The limit on frames keeps a screen that never sends its request from hanging the test; the
  // assertion after the loop then reports it.
  for (int i = 0; i < 60 && qen().isIdle(); ++i) {
    manager->update();
    frame();
  }
  ASSERT_FALSE(qen().isIdle()) << "the top asked for its config";
  top->manager().popAll();
  manager->popAll();
  frames(5);
  // This reference alone would keep the screen alive after both managers have dropped it, so it
  // has to go before the answer is released.
  top = nullptr;
  frames(5);
  live->open();
  EXPECT_TRUE(settled());
  WiFiContext::Destroy();
}

TEST_F(ScreensGoneTest, TheShopDownloadEndedWhileItsGoodsAreAskedForIsNotWrittenInto) {
  Corvane::Network::Menu::WiFi::Shop::WiFiShopDownload* download =
      Corvane::Network::Menu::WiFi::Shop::WiFiShopDownload::Create(live->qen);
  ASSERT_TRUE(settled()) << "its login";
  // The download sends nothing during its first second, so the limit must stay well above 30
  // frames.
  for (int i = 0; i < 120 && qen().isIdle(); ++i) {
    download->update();
    frame();
  }
  ASSERT_FALSE(qen().isIdle()) << "the download asked for the goods";
  // Destroy() ends the object behind the local pointer, which must not be used from here on.
  Corvane::Network::Menu::WiFi::Shop::WiFiShopDownload::Destroy();
  live->open();
  EXPECT_TRUE(settled());
}

}  // namespace
