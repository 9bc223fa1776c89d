/*
 * Plays a match by player ID inside one process and follows the pre-battle host from its command
 * list to the change to the battle scene. The menus run on this side's connection while `peer`
 * acts as the opponent; scripted transports and a stepped clock take the place of network and
 * time. All progress comes from step(), so a test gives a command, sends a packet or alters the
 * transport, and then steps until the host's state shows the result. The two sides must be matched
 * before open() pushes the host, which SetUp() sees to.
 */
#include "Corvane/Network/Menu/WiFi/Battle/BeforeFromUseID.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "App/HudMenuManager.h"
#include "App/MainQenBattle.h"
#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Battle/Btl.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Network/FakeQen.h"
#include "Corvane/Network/Menu/BattleCommon/ScreenPicture.h"
#include "Corvane/Network/Menu/BattleCommon/ShowRuleWindow.h"
#include "Corvane/Network/Menu/BattleCommon/TeamSetupWindow.h"
#include "Corvane/Network/Menu/WiFi/Battle/BeforeWindowFromUseID.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Network/Menu/WiFi/Battle/ShowProfileMineOrEnemy.h"
#include "Corvane/Network/Menu/WiFi/Packet.h"
#include "Corvane/Network/Network.h"
#include "Corvane/Network/ScriptedTransport.h"
#include "Corvane/System/FadeManager.h"
#include "Corvane/System/NGWord.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameOnline.h"
#include "GameData/SynGameParty.h"
#include "GameData/WiFiContext.h"
#include "Corvane/Network/Menu/PeerConnections.h"
#include "MonsterListFixture.h"
#include "Scene/SceneManager.h"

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
    // Both sides start with the same values apart from the ID, and get ready only as step()
    // updates them in turn.
    Main::qenBattleBasic()->startMatching(3, 0, 0, "100000100", 180, false);
    peer->startMatching(3, 0, 0, "100000200", 180, false);
    int frames = 0;
    while (!Main::qenBattleBasic()->isReady() || !peer->isReady()) {
      step();
      // Stops a match that never comes about instead of looping forever. A fatal failure in
      // SetUp() also keeps the test body from running.
      ASSERT_LT(++frames, 200) << "no match";
    }
  }
  void TearDown() override {
    // The menus go first and get one step while the manager, the connections and the context still
    // exist. step() uses the manager, so it must not be called once that is set to null below.
    manager->popAll();
    step();
    host = nullptr;
    closeHudMenuManager(manager.get());
    manager = nullptr;
    WiFiContext::Destroy();
    // Only the start effect test in this suite sets a scene manager and makes a fade manager; both
    // are cleared for every test so that neither reaches the next one.
    Main::SetSceneManager(nullptr);
    StaticInstance::m_fade_manager.reset();
    net.release();
    StaticInstance::mSceneRenderTree->removeHudLayerFrom2DLayer();
    Main::SetNGWord(nullptr);
    MonsterListTest::TearDown();
  }
  void open() {
    host = BeforeFromUseID::create(kAgreed);
    manager->push(host.get());
    // Gives the host time to build its child manager and push the pre-battle window, which
    // window() then finds.
    run(40);
  }
  // One frame. The clock moves first, so all that is updated after it sees the new time. The fade
  // manager and this side's connection may be absent and are checked for. A long step moves the
  // time far ahead with a single update of each part.
  void step(double seconds = 1.0 / 30.0) {
    clock.step(seconds);
    if (StaticInstance::m_fade_manager) StaticInstance::m_fade_manager->update(1);
    if (QenBattleBasic* c = Main::qenBattleBasic()) c->update();
    peer->update();
    manager->update();
    frame();
  }
  void run(int n) {
    for (int i = 0; i < n; ++i) step();
  }
  // Index 0 is the bottom of the child stack, so this still finds the pre-battle window when
  // another one lies over it. Null before the host has a child manager, when the stack is empty,
  // or when the bottom menu is of another type.
  BeforeWindowFromUseID* window() const {
    Corvane::Menu::Manager* m = host->childManager();
    return m == nullptr || m->getMenuCount() == 0 ? nullptr : dynamic_cast<BeforeWindowFromUseID*>(m->getMenu(0));
  }
  // The first byte of a packet is its kind, so packets sent by this side are counted by that byte
  // alone, over the whole match. Empty ones are skipped before the byte is read.
  int partiesSent() const {
    const int8_t kind = Packet::WaitStartBattle().kind;
    return static_cast<int>(std::count_if(scripts[0]->sent.begin(), scripts[0]->sent.end(),
                                          [kind](const std::vector<int8_t>& b) { return !b.empty() && b[0] == kind; }));
  }
  // The peer's profile as this side holds it, under a name of its own.
  static void nameThePeer(const char* name) {
    // A reference to the array rather than a pointer, so that sizeof gives the size of the field.
    char (&field)[sizeof Main::qenBattleBasic()->getProfile(1).name] = Main::qenBattleBasic()->getProfile(1).name;
    std::memset(field, 0, sizeof field);
    // strncpy writes no end mark when the name fills the space, so the last byte is left out and
    // keeps the zero from memset.
    std::strncpy(field, name, sizeof field - 1);
  }
  // Steps until the condition holds, at most `limit` frames.
  template <class Condition>
  ::testing::AssertionResult runUntil(Condition condition, int limit) {
    // Asks before each step, so a condition that already holds costs no frame. With a limit of 30
    // it is asked at most 30 times. The host must be open, since the failure text reads its state.
    for (int i = 0; i < limit; ++i) {
      if (condition()) return ::testing::AssertionSuccess();
      step();
    }
    return ::testing::AssertionFailure() << "not within " << limit << " frames, host state " << host->hostState();
  }
  void peerSendsParty() {
    Packet::WaitStartBattle packet;
    // Each side holds itself as profile 0 and the other as profile 1, so this is the peer's own
    // party. Tests that use it call the peer's setupOwnProfile() first.
    packet.party.party = peer->getProfile(0).party;
    peer->sendWaitStartBattle(packet);
  }

  FakeQen::FrameClock clock;
  PeerConnections net;
  // These references point into `net`, so they must stay declared after it: members are
  // initialised in the order of their declaration. Index 0 is this side.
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
  // The peer's party has arrived by now, yet the window must neither move on nor show its box
  // before the player gets ready.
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
  // With the peer's party already received, a few frames after getting ready are enough to set up
  // the battle.
  ASSERT_EQ(window()->windowState(), BeforeWindowFromUseID::BattleSet);
  EXPECT_EQ(WiFiContext::msInstance->GetMode(), WiFiDefs::MODE_AFTER_BATTLE);
  EXPECT_EQ(Btl_GetRule(0), Corvane::Network::Common::getBattleRuleParam(kAgreed)) << "the agreed rule";
  int frames = 0;
  while (host->hostState() == BeforeFromUseID::WindowRuns) {
    step();
    ASSERT_LT(++frames, 200) << "the window never closed";
  }
  // Two seconds are 60 frames of 1/30 s. Four were stepped after the command, before this count
  // began, so at least 56 should be left.
  EXPECT_GT(frames, 55) << "the notice stays two seconds";
  EXPECT_EQ(host->hostState(), BeforeFromUseID::FadeIn);
}

TEST_F(BeforeFromUseIDTest, TimeUnderAPushedWindowCountsTowardsTheLimit) {
  open();
  // Holds the window itself, so its waited time can still be read after the host has let go of it.
  const tovix2d::RefPtr<BeforeWindowFromUseID> w(window());
  ASSERT_TRUE(w);
  w->decideCommand(BeforeWindowFromUseID::Rule);
  run(20);
  Corvane::Menu::Manager* m = host->childManager();
  ASSERT_EQ(m->getMenuCount(), 2);
  ASSERT_NE(dynamic_cast<Corvane::Network::Menu::BattleCommon::ShowRuleWindow*>(m->getMenu(1)), nullptr);
  // A single step as long as the whole limit, taken while the rule window lies on top. The
  // pre-battle window must not act on it yet, only count it.
  step(Corvane::Network::Common::timeoutLimitOfUseID());
  EXPECT_EQ(scripts[0]->closes, 0) << "nothing ends while the rule is shown";
  // Closing the rule window gives control back to the window below, which then finds its limit
  // passed. The frames before and after the long step bring the waited time above the limit.
  m->getMenu(1)->setCloseProc();
  run(30);
  EXPECT_GT(w->waitedSeconds(), Corvane::Network::Common::timeoutLimitOfUseID());
  EXPECT_GE(scripts[0]->closes, 1) << "the time-out ended the connection";
}

TEST_F(BeforeFromUseIDTest, EachCommandOpensItsWindowWithTheRightSidesProfile) {
  nameThePeer("Bob");
  open();
  struct Case {
    BeforeWindowFromUseID::eCommand command;
    const char* what;
    const char* profileName;  // empty: not a profile window
  };
  const std::string own(Main::qenBattleBasic()->getProfile(0).name);
  // If both names were equal, the profile cases below could not tell the two sides apart.
  ASSERT_NE(own, "Bob");
  const Case cases[] = {
      {BeforeWindowFromUseID::TeamSetup, "team set-up", ""},
      {BeforeWindowFromUseID::Rule, "rules", ""},
      {BeforeWindowFromUseID::EnemyProfile, "the opponent's profile", "Bob"},
      {BeforeWindowFromUseID::OwnProfile, "the own profile", own.c_str()},
  };
  std::vector<std::string> titles;
  for (const auto& item : window()->getChoice()->getItems()) {
    // A row of another type or without a title becomes "?", so it shows up in the comparison of
    // the lists instead of as a null access.
    auto* row = dynamic_cast<Corvane::Menu::Choice::Item::Basic*>(item.get());
    titles.push_back(row != nullptr && row->getTitleLabel() != nullptr ? row->getTitleLabel()->getString() : "?");
  }
  const std::vector<std::string> expected = {
      Corvane::Ui::Utils::message(4, 24, 55), Corvane::Ui::Utils::message(4, 24, 7),
      Corvane::Ui::Utils::message(4, 24, 8), Corvane::Ui::Utils::message(4, 31, 46),
      Corvane::Ui::Utils::message(4, 24, 9)};
  EXPECT_EQ(titles, expected) << "get ready, team set-up, rules, the opponent, the own profile";
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const tovix2d::RefPtr<BeforeWindowFromUseID> w(window());
    ASSERT_TRUE(w);
    w->decideCommand(k.command);
    run(20);
    Corvane::Menu::Manager* m = host->childManager();
    ASSERT_EQ(m->getMenuCount(), 2);
    Corvane::Menu::Base* pushed = m->getMenu(1);
    switch (k.command) {
      case BeforeWindowFromUseID::TeamSetup:
        EXPECT_NE(dynamic_cast<Corvane::Network::Menu::BattleCommon::TeamSetupWindow*>(pushed), nullptr);
        break;
      case BeforeWindowFromUseID::Rule:
        EXPECT_NE(dynamic_cast<Corvane::Network::Menu::BattleCommon::ShowRuleWindow*>(pushed), nullptr);
        break;
      // Both profile commands open the same kind of window, so the name it holds is what shows
      // whether the right side was passed.
      default: {
        auto* shown = dynamic_cast<Corvane::Network::Menu::WiFi::Battle::ShowProfileMineOrEnemy*>(pushed);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(std::string(shown->getProfile().name), k.profileName);
        break;
      }
    }
    pushed->setCloseProc();
    run(30);
    // Must hold before the next case, which expects its own window to be the second one on the
    // stack.
    ASSERT_EQ(m->getMenuCount(), 1) << "back on the pre-battle window";
  }
  EXPECT_EQ(partiesSent(), 0) << "no command but get ready sends the party";
}

TEST_F(BeforeFromUseIDTest, GetReadySendsTheOwnPartyNotTheOpponents) {
  using Corvane::OnlineForeignMaster::Data::Party;
  // The opponent's party as this side holds it, unlike the own one.
  Party& theirs = Main::qenBattleBasic()->getProfile(1).party;
  // Fills the opponent's party with a byte pattern, so that sending the wrong side's party gives
  // different bytes. The memcmp further down makes sure the two really differ.
  std::memset(static_cast<void*>(&theirs), 0x21, sizeof theirs);
  open();
  ASSERT_NE(window(), nullptr);
  window()->decideCommand(BeforeWindowFromUseID::Ready);
  run(3);
  Packet::WaitStartBattle got;
  // Read at the peer's end, so this checks what arrived and not merely what was handed over for
  // sending.
  ASSERT_TRUE(peer->receiveWaitStartBattle(got));
  const Party& own = Main::qenBattleBasic()->getProfile(0).party;
  ASSERT_NE(std::memcmp(&own, &theirs, sizeof own), 0);
  EXPECT_EQ(std::memcmp(&got.party.party, &own, sizeof own), 0) << "the own party went to the peer";
}

TEST_F(BeforeFromUseIDTest, TheClosedWindowNotesTheOpponentThenTheStartEffectLeadsToTheBattleScene) {
  Main::SetSceneManager(std::make_unique<Vop::SceneManager>());
  StaticInstance::m_fade_manager = Corvane::System::FadeManager::create();
  // A live reference to the fade: each check below reads its state at that moment. The fade
  // manager is made first, before the fade is fetched.
  const Corvane::Common::GameFade& fade = *StaticInstance::GetGameFadeMain();
  peer->setupOwnProfile();
  nameThePeer("Bob");
  open();
  ASSERT_NE(window(), nullptr);
  window()->decideCommand(BeforeWindowFromUseID::Ready);
  step();
  // Here the peer's party comes after this side is ready, the other order from the first test, and
  // must lead to the same place.
  peerSendsParty();
  ASSERT_TRUE(runUntil([this] { return host->hostState() == BeforeFromUseID::FadeIn; }, 200));
  EXPECT_EQ(fade.getColor(), 0x000000FFu) << "the window left under black";
  // Entry 0 is checked for null first, since its name is read on the next line.
  ASSERT_NE(SynGame_GetNetworkHistory(0), nullptr);
  EXPECT_EQ(std::string(SynGame_GetNetworkHistory(0)->user_name), "Bob") << "the opponent among the recent ones";
  ASSERT_TRUE(runUntil([this] { return host->hostState() == BeforeFromUseID::Effect; }, 30));
  EXPECT_TRUE(fade.isEnd());
  EXPECT_TRUE(fade.isClear()) << "the start effect plays in the clear";
  EXPECT_FALSE(Main::SceneManager()->IsChanging());
  int effectFrames = 0;
  // The counter goes up each time the condition is asked, once per frame. The limit is one minute
  // of stepped time; more than 30 frames, about a second, shows that the effect was not skipped.
  ASSERT_TRUE(runUntil(
      [this, &effectFrames] {
        ++effectFrames;
        return host->hostState() == BeforeFromUseID::FadeOut;
      },
      60 * 30))
      << "the start effect ends";
  EXPECT_GT(effectFrames, 30) << "the start effect plays out first";
  EXPECT_FALSE(Main::SceneManager()->IsChanging()) << "the battle waits for the fade";
  // The scene change may be asked for only during the fade-out, after the effect; the checks
  // before this one make sure it did not come earlier.
  ASSERT_TRUE(runUntil([] { return Main::SceneManager()->IsChanging(); }, 30)) << "the battle scene is asked for";
  EXPECT_TRUE(fade.isEnd());
  EXPECT_EQ(fade.getColor(), 0xFFFFFFFFu) << "the battle begins from white";
}

TEST_F(BeforeFromUseIDTest, ALostOpponentSendsTheHostBack) {
  open();
  ASSERT_NE(window(), nullptr);
  // The lost connection and its reason are set together, before the next step, so this side never
  // sees one without the other.
  scripts[0]->connected = false;
  scripts[0]->finish = Corvane::Network::QenBattle::FinishReason{Corvane::Network::QenBattle::LostOpponent, true};
  ASSERT_TRUE(runUntil([this] { return host->hostState() == BeforeFromUseID::Left; }, 5 * 30));
  // Reaching Left comes before the host is off the stack, so it gets another second to go. The
  // fixture's own pointer keeps the host alive after that.
  run(30);
  EXPECT_EQ(manager->getMenuCount(), 0) << "the host went back";
}

}  // namespace
