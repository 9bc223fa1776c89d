#include "Corvane/Network/Menu/WiFi/Battle/BeforeFromUseID.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "App/HudMenuManager.h"
#include "App/MainQenBattle.h"
#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Battle/Btl.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Network/FakeQen.h"
#include "Corvane/Network/Menu/BattleCommon/ScreenPicture.h"
#include "Corvane/Network/Menu/BattleCommon/ShowRuleWindow.h"
#include "Corvane/Network/Menu/WiFi/Battle/BeforeWindowFromUseID.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Network/Menu/WiFi/Packet.h"
#include "Corvane/Network/Network.h"
#include "Corvane/Network/ScriptedTransport.h"
#include "Corvane/System/NGWord.h"
#include "Corvane/System/SceneRenderTree.h"
#include "GameData/SynGameParty.h"
#include "GameData/WiFiContext.h"
#include "Corvane/Network/Menu/PeerConnections.h"
#include "MonsterListFixture.h"

namespace {

using Corvane::Network::Menu::WiFi::Battle::BeforeFromUseID;
using Corvane::Network::Menu::WiFi::Battle::BeforeWindowFromUseID;
using Corvane::Network::Menu::WiFi::Battle::QenBattleBasic;
namespace Packet = Corvane::Network::Menu::WiFi::Packet;

// A rule the free battle never uses: five rounds, tactics only, one swap, one of each kind.
const Corvane::Battle::Menu::Rule::RuleTable kAgreed = {21, 23, 25, 28, 0, 31, 13, 39};

// The host on the game's menu layer with a connection matched to a peer by player ID.
class BeforeFromUseIDTest : public MonsterListTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-before-use-id-", {"scenes", "fonts", "textures", "messages", "ngword"}, &s_root));
  }
  void SetUp() override {
    MonsterListTest::SetUp();
    Main::SetNGWord(Corvane::NGWord::create());
    keep(0, 1, 1);
    SynGame_AddParty(1);
    StaticInstance::mSceneRenderTree->addHudLayerTo2DLayer();
    manager = createHudMenuManager();
    service.config.switch6 = true;
    net.create(true);
    WiFiContext::Construct();
    WiFiContext::msInstance->SetMode(WiFiDefs::MODE_MENU);
    Main::qenBattleBasic()->startMatching(3, 0, 0, "100000100", 180, false);
    peer->startMatching(3, 0, 0, "100000200", 180, false);
    int frames = 0;
    while (!Main::qenBattleBasic()->isReady() || !peer->isReady()) {
      step();
      ASSERT_LT(++frames, 200) << "no match";
    }
  }
  void TearDown() override {
    manager->popAll();
    step();
    host = nullptr;
    closeHudMenuManager(manager.get());
    manager = nullptr;
    WiFiContext::Destroy();
    net.release();
    StaticInstance::mSceneRenderTree->removeHudLayerFrom2DLayer();
    Main::SetNGWord(nullptr);
    MonsterListTest::TearDown();
  }
  void open() {
    host = BeforeFromUseID::create(kAgreed);
    manager->push(host.get());
    run(40);
  }
  void step(double seconds = 1.0 / 30.0) {
    clock.step(seconds);
    if (QenBattleBasic* c = Main::qenBattleBasic()) c->update();
    peer->update();
    manager->update();
    frame();
  }
  void run(int n) {
    for (int i = 0; i < n; ++i) step();
  }
  BeforeWindowFromUseID* window() const {
    Corvane::Menu::Manager* m = host->childManager();
    return m == nullptr || m->getMenuCount() == 0 ? nullptr : dynamic_cast<BeforeWindowFromUseID*>(m->getMenu(0));
  }
  int partiesSent() const {
    const int8_t kind = Packet::WaitStartBattle().kind;
    return static_cast<int>(std::count_if(scripts[0]->sent.begin(), scripts[0]->sent.end(),
                                          [kind](const std::vector<int8_t>& b) { return !b.empty() && b[0] == kind; }));
  }
  void peerSendsParty() {
    Packet::WaitStartBattle packet;
    packet.party.party = peer->getProfile(0).party;
    peer->sendWaitStartBattle(packet);
  }

  FakeQen::FrameClock clock;
  PeerConnections net;
  FakeQen::Service& service = net.service;
  std::shared_ptr<ScriptedTransport::Script> (&scripts)[2] = net.scripts;
  std::shared_ptr<FakeQen::Client> (&clients)[2] = net.clients;
  std::unique_ptr<QenBattleBasic>& peer = net.peer;
  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
  tovix2d::RefPtr<BeforeFromUseID> host;
};

TEST_F(BeforeFromUseIDTest, GetReadySendsThePartyOncePerCheckAndThePeersPartySetsUpTheAgreedBattle) {
  peer->setupOwnProfile();
  open();
  ASSERT_NE(window(), nullptr);
  ScreenPicture picture;
  run(60);
  picture.write("before_use_id");
  // A party that comes before the waiting box waits in the received list.
  peerSendsParty();
  run(5);
  EXPECT_EQ(window()->windowState(), BeforeWindowFromUseID::Waiting);
  EXPECT_FALSE(window()->hasWaitingBox());

  window()->decideCommand(BeforeWindowFromUseID::Ready);
  step();
  EXPECT_EQ(partiesSent(), 1);
  // Decisions of a disabled window go nowhere: no second party.
  window()->decideCommand(BeforeWindowFromUseID::Ready);
  run(3);
  EXPECT_EQ(partiesSent(), 1);
  picture.write("before_use_id_ready");
  ASSERT_EQ(window()->windowState(), BeforeWindowFromUseID::BattleSet);
  EXPECT_EQ(WiFiContext::msInstance->GetMode(), WiFiDefs::MODE_AFTER_BATTLE);
  EXPECT_EQ(Btl_GetRule(0), Corvane::Network::Common::getBattleRuleParam(kAgreed)) << "the agreed rule";
  int frames = 0;
  while (host->hostState() == BeforeFromUseID::WindowRuns) {
    step();
    ASSERT_LT(++frames, 200) << "the window never closed";
  }
  EXPECT_GT(frames, 55) << "the notice stays two seconds";
  EXPECT_EQ(host->hostState(), BeforeFromUseID::FadeIn);
}

TEST_F(BeforeFromUseIDTest, TimeUnderAPushedWindowCountsTowardsTheLimit) {
  open();
  const tovix2d::RefPtr<BeforeWindowFromUseID> w(window());
  ASSERT_TRUE(w);
  w->decideCommand(BeforeWindowFromUseID::Rule);
  run(20);
  Corvane::Menu::Manager* m = host->childManager();
  ASSERT_EQ(m->getMenuCount(), 2);
  ASSERT_NE(dynamic_cast<Corvane::Network::Menu::BattleCommon::ShowRuleWindow*>(m->getMenu(1)), nullptr);
  step(Corvane::Network::Common::timeoutLimitOfUseID());
  EXPECT_EQ(scripts[0]->closes, 0) << "nothing ends while the rule is shown";
  m->getMenu(1)->setCloseProc();
  run(30);
  EXPECT_GT(w->waitedSeconds(), Corvane::Network::Common::timeoutLimitOfUseID());
  EXPECT_GE(scripts[0]->closes, 1) << "the time-out ended the connection";
}

}  // namespace
