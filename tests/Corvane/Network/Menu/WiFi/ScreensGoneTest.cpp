#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "App/MainQenBattle.h"
#include "App/StaticInstance.h"
#include "Corvane/Network/Menu/OnlineMenuFixture.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Network/Menu/WiFi/Battle/Top.h"
#include "Corvane/Network/Menu/WiFi/Shop/WiFiShopDownload.h"
#include "Corvane/Network/Qen.h"
#include "GameData/SynGameOnline.h"
#include "GameData/WiFiContext.h"
#include "ServiceFixture.h"
#include "android/JniGlue.h"
#include "platform/android/JavaVmFixture.h"
#include "tovix2d/base/AsyncTaskPool.h"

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
    tovix2d::JniGlue::setJavaVM(&JavaVmFixture::vm());
    tovix2d::JniGlue::callStaticVoidMethod("com/harlo_vinte/qen/QEN", "setTrustedCertificate",
                                           service->certificatePath());
    tovix2d::JniGlue::callStaticVoidMethod("org/tovix2dx/cpp/AppActivity", "reset");
    std::memset(static_cast<void*>(SynGame_GetQenUserData()), 0, sizeof(QenUserData));
    Qen::LoginSettings s;
    s.url = service->baseUrl();
    s.titleCode = servicefixture::kTitleCode;
    s.clientKey = s.developmentClientKey = servicefixture::kClientKey;
    s.clientSecret = s.developmentClientSecret = servicefixture::kClientSecret;
    s.interfaceVersion = servicefixture::kInterfaceVersion;
    Qen::setLoginSettings(s);
    std::shared_future<void> opened = m_gate.get_future().share();
    struct Answer {
      const char* path;
      services::Fields fields;
      bool held;
    };
    const Answer answers[] = {
        {"corvane/getuserinfo", {{"Display-Friend-Code", "123456789"}, {"Support-Code", "S"}}, false},
        {"corvane/downloadmaster", {}, false},
        {"corvane/getconfig", {{"Config", "\"pro\",1,2,1,4,0,1,0,0"}}, true},
        {"corvane/getshop", {{"Shop-Data", "5\n6"}}, true}};
    for (const Answer& a : answers) {
      service->addCustomRequest(a.path, [opened, a](const services::Fields&, services::Fields& out,
                                                    services::RequestContext&) {
        if (a.held) opened.wait();
        out = a.fields;
        return std::string();
      });
    }
    qen = Qen::sharedOrNew();
    qen->initialize();
    ASSERT_TRUE(settled()) << "the login";
    ASSERT_TRUE(qen->isLoggedIn()) << qen->lastError().value_or(0);
  }
  void TearDown() override {
    open();
    settled();
    qen.reset();
    Qen::setLoginSettings({});
    tovix2d::JniGlue::callStaticVoidMethod("org/tovix2dx/cpp/AppActivity", "reset");
    OnlineMenuTest::TearDown();
  }

  void open() {
    if (m_open) return;
    m_open = true;
    m_gate.set_value();
  }
  // Frames until the client is idle.
  bool settled() {
    for (int i = 0; i < 2000 && !qen->isIdle(); ++i) {
      tovix2d::AsyncTaskPool::getInstance()->settle();
      frame();
    }
    return qen->isIdle();
  }

  servicefixture::RunningService service;
  std::shared_ptr<Qen> qen;  // the client another screen holds on to

private:
  std::promise<void> m_gate;
  bool m_open = false;
};

TEST_F(ScreensGoneTest, TheTopClosedWhileItsConfigIsAskedForIsNotWrittenInto) {
  QenBattleBasic::setServices({nullptr, [] { return Qen::sharedOrNew(); }, {}, {}, {}});
  Main::createQenBattleBasic();
  ASSERT_TRUE(settled());
  WiFiContext::Construct();
  WiFiContext::msInstance->SetMode(WiFiDefs::MODE_MENU);
  tovix2d::RefPtr<Top> top = Top::create();
  manager->push(top.get());
  for (int i = 0; i < 60 && qen->isIdle(); ++i) {
    manager->update();
    frame();
  }
  ASSERT_FALSE(qen->isIdle()) << "the top asked for its config";
  top->manager().popAll();
  manager->popAll();
  frames(5);
  top = nullptr;
  frames(5);
  open();
  EXPECT_TRUE(settled());
  WiFiContext::Destroy();
  Main::releaseQenBattleBasic();
  QenBattleBasic::setServices({});
}

TEST_F(ScreensGoneTest, TheShopDownloadEndedWhileItsGoodsAreAskedForIsNotWrittenInto) {
  Corvane::Network::Menu::WiFi::Shop::WiFiShopDownload* download =
      Corvane::Network::Menu::WiFi::Shop::WiFiShopDownload::Create(qen);
  ASSERT_TRUE(settled()) << "its login";
  for (int i = 0; i < 120 && qen->isIdle(); ++i) {
    download->update();
    frame();
  }
  ASSERT_FALSE(qen->isIdle()) << "the download asked for the goods";
  Corvane::Network::Menu::WiFi::Shop::WiFiShopDownload::Destroy();
  open();
  EXPECT_TRUE(settled());
}

}  // namespace
