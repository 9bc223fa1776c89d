/*
 * Runs two connections against each other in one process, or one connection against packets put in
 * by hand, and checks match states, notices, error boxes and the battle's command exchange. A
 * script shared between the test and the transport sets what the transport reports, takes arriving
 * packets and counts closes. Nothing moves by itself: a test changes the script, then calls update
 * once per frame and reads the state. Services, screens, battle rule and game data hooks are
 * process-wide, so tests that change them put them back. The exchange tests at the end use the
 * connection held by Main instead of the fixture's pair.
 */
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <tuple>

#include "App/MainQenBattle.h"
#include "Battle/Btl.h"
#include "Battle/BtlGameDataHooks.h"
#include "Battle/BtlMain.h"
#include "Battle/Communication.h"
#include "Corvane/Network/Battle.h"
#include "Corvane/Network/BattleExchange.h"
#include "Corvane/Network/Menu/Screens.h"
#include "Corvane/Network/Menu/WiFi/Packet.h"
#include "FakeQen.h"
#include "GameData/EnmyKind.h"
#include "GameData/GameDataHooks.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameInit.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameOnline.h"
#include "GameData/SynGameParty.h"
#include "Math/Random.h"
#include "ScriptedTransport.h"
#include "tovix2d/base/Director.h"

namespace {

namespace WiFiBattle = Corvane::Network::Menu::WiFi::Battle;
namespace Packet = Corvane::Network::Menu::WiFi::Packet;
namespace NetMenu = Corvane::Network::Menu;
namespace Net = Corvane::Network::Battle;
using Connection = WiFiBattle::QenBattleBasic;
using Corvane::Network::QenBattle;

// The copy leaves out the terminating zero. The name still ends properly because p starts zeroed,
// provided the name is shorter than the array.
Corvane::OnlineForeignMaster::Data::Profile sampleProfile(const char* name) {
  Corvane::OnlineForeignMaster::Data::Profile p{};
  p.key_info.type = 4;
  std::memcpy(p.name, name, std::strlen(name));
  return p;
}

// Looks only at the three-part id of the text, not at the title. A box left open by an earlier
// step is therefore found as well, which is why tests that loop over cases dismiss theirs.
bool noticeOpen(int group, int file, int number) {
  for (const auto& n : NetMenu::openNotices()) {
    const NetMenu::MessageId& t = n->request().text;
    if (t.group == group && t.file == file && t.number == number) return true;
  }
  return false;
}

// Two connections whose scripted transports deliver to each other.
class QenBattleBasicTest : public ::testing::Test {
protected:
  // Connection 0 is Ann with number 100000200 and connection 1 is Bob with 100000100, so
  // connection 0 wins a draw that falls back on the player numbers.
  void SetUp() override {
    for (int i = 0; i < 2; ++i) {
      scripts[i] = std::make_shared<ScriptedTransport::Script>();
      clients[i] = std::make_shared<FakeQen::Client>(service, i == 0 ? "100000200" : "100000100");
      clients[i]->loggedIn = true;
    }
    scripts[0]->peer = scripts[1];
    scripts[1]->peer = scripts[0];
    for (int i = 0; i < 2; ++i) {
      // The factories are process-wide, so they are installed anew before each create() to give
      // each connection its own script and client. The captures are copies of the shared pointers
      // and stay valid after the loop has moved on.
      Connection::setServices({[s = scripts[i]] { return std::make_unique<ScriptedTransport>(s); },
                               [c = clients[i]] { return c; }, {}, {}, {}});
      connections[i] = Connection::create();
      connections[i]->getProfile(0) = sampleProfile(i == 0 ? "Ann" : "Bob");
    }
    // Both connections have their transport and client by now. Emptying the services keeps later
    // steps from using the last pair's factories by accident.
    Connection::setServices({});
    // At 60 frames a second, 60 updates count as one second. The fixed loop counts of 30, 60, 70
    // and 90 in the tests rely on this.
    frameRate(60);
  }
  // Connections go first, while their scripts and the director still exist. Then the cross links
  // between the scripts are undone, and the director is destroyed so that the next SetUp starts
  // with a new one.
  void TearDown() override {
    connections[0].reset();
    connections[1].reset();
    scripts[0]->peer.reset();
    scripts[1]->peer.reset();
    tovix2d::Director::destroyInstance();
  }

  // The engine's frame time from here on.
  static void frameRate(int fps) {
    // With a fixed step the frame time is the set interval and not the real time spent, so 30
    // gives 1/30 second per frame however fast the test runs. The single mainLoop pass comes after
    // the settings, so that it already works with them.
    tovix2d::Director* director = tovix2d::Director::getInstance();
    director->setAnimationInterval(1.0f / static_cast<float>(fps));
    director->setFixedStep(true);
    director->startAnimation();
    director->mainLoop();
  }

  // Puts the script back to connected and not finished first, because an earlier round may have
  // ended it. It can be called again on the same pair, and what a connection carries from match to
  // match, such as its draw bias, is kept.
  void startBoth() {
    for (int i = 0; i < 2; ++i) {
      scripts[i]->connected = true;
      scripts[i]->finish = QenBattle::FinishReason{0, false};
      connections[i]->startMatching(1, 50, 1000, "", 30, false);
    }
  }

  // Both draw their random value from the same seed.
  void frames(int n, unsigned seed = 777) {
    // Reseeding before every single update, not once per frame, keeps one side's draw from
    // shifting the other's. Both get the same raw value, so a draw is a tie unless a bias is
    // added. Connection 0 is updated first in a frame.
    for (int f = 0; f < n; ++f) {
      for (int i = 0; i < 2; ++i) {
        Vop::Random::SetSeed(seed);
        connections[i]->update();
      }
    }
  }

  FakeQen::FrameClock clock;
  FakeQen::Service service;
  // Index 0 and 1 mean the same side in all three arrays. A connection owns its transport, so the
  // script is the test's only handle on it.
  std::shared_ptr<ScriptedTransport::Script> scripts[2];
  std::shared_ptr<FakeQen::Client> clients[2];
  std::unique_ptr<Connection> connections[2];
};

// Three matches on the same pair show the bias moving. With raw value R, the first is R against R
// and number 100000200 beats 100000100. The loser b then has R+100 against R and wins, which
// clears its bias and gives 100 to a for the third match.
TEST_F(QenBattleBasicTest, EqualRandomValuesMakeTheGreaterPlayerNumberTheParentAndTheChildsNextValueIs100Higher) {
  startBoth();
  frames(4);
  Connection& a = *connections[0];
  Connection& b = *connections[1];
  ASSERT_EQ(a.getMatchState(), Connection::Ready);
  ASSERT_EQ(b.getMatchState(), Connection::Ready);
  EXPECT_EQ(a.getOwnSyncRand(), b.getOwnSyncRand()) << "the same draw";
  EXPECT_EQ(a.getPeerPlayerNumber(), 100000100u);
  ASSERT_TRUE(a.getParentFlag().has_value());
  ASSERT_TRUE(b.getParentFlag().has_value());
  EXPECT_TRUE(*a.getParentFlag()) << "200 > 100";
  EXPECT_FALSE(*b.getParentFlag());
  EXPECT_EQ(a.getRandomSeed(), std::optional<uint32_t>(a.getOwnSyncRand()));
  EXPECT_EQ(b.getRandomSeed(), a.getRandomSeed()) << "both seed with the parent's value";
  EXPECT_EQ(std::string(b.peerProfile().name), "Ann");

  const uint32_t first = a.getOwnSyncRand();
  startBoth();
  frames(4);
  ASSERT_EQ(b.getMatchState(), Connection::Ready);
  EXPECT_EQ(b.getOwnSyncRand(), first + 100) << "the child's bias";
  EXPECT_EQ(a.getOwnSyncRand(), first) << "the parent's bias went back to 0";
  EXPECT_TRUE(*b.getParentFlag()) << "now the greater value";
  EXPECT_EQ(a.getRandomSeed(), b.getRandomSeed());
  startBoth();
  frames(4);
  EXPECT_EQ(a.getOwnSyncRand(), first + 100) << "a lost the last draw";
  EXPECT_EQ(b.getOwnSyncRand(), first) << "b won it: its bias is 0 again";
}

// The draw compares the random values, and on a tie the player numbers, as unsigned numbers.
TEST_F(QenBattleBasicTest, TheDrawComparesValuesAndPlayerNumbersUnsigned) {
  // frames() seeds with 777 as well, so this call yields in advance the value connection 0 will
  // draw. The cases can then build an exact tie or a peer value derived from it.
  Vop::Random::SetSeed(777);
  const uint32_t own = static_cast<uint32_t>(Vop::Random::Rand());
  struct Case {
    const char* what;
    uint32_t peerValue;
    std::optional<uint32_t> ownNumber;
    bool parent;
  };
  // Read as signed, a number with the top bit set is negative and would lose, while unsigned it is
  // at least 0x80000000. The last two cases tie on the value and compare own number 0x90000000,
  // then 100, with the peer's 100000100, which gives parent, then child.
  const Case cases[] = {
      {"a peer value past the sign bit", 0x80000000u | own, std::nullopt, false},
      {"a tie, own number past the sign bit", own, 0x90000000u, true},
      {"a tie, own number below the peer's", own, 100u, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Connection& a = *connections[0];
    a.setOwnPlayerNumberForTesting(c.ownNumber);
    startBoth();
    // This value is queued ahead of the one connection 1 will send. Values are read in order, so
    // the prepared one decides the draw.
    Packet::RandSync first;
    first.value = c.peerValue;
    scripts[0]->arriving.push_back(Packet::serialize(first));
    frames(4);
    ASSERT_EQ(a.getOwnSyncRand(), own);
    ASSERT_EQ(a.getPeerSyncRand(), c.peerValue);
    ASSERT_TRUE(a.getParentFlag().has_value());
    EXPECT_EQ(*a.getParentFlag(), c.parent);
    EXPECT_EQ(a.getRandomSeed(), std::optional<uint32_t>(c.parent ? own : c.peerValue));
    // Fresh connections for the next draw: the bias starts at 0 again.
    TearDown();
    SetUp();
  }
}

// The states advance one per frame: ExchangeProfile after the first, SyncRandom after the second,
// and the value is read in the third. The profile step must pass over the early packet without
// discarding it, or the peer value would be connection 1's own draw instead of 5.
TEST_F(QenBattleBasicTest, ARandSyncBeforeTheProfileWaitsForSyncRandom) {
  startBoth();
  Packet::RandSync early;
  early.value = 5;
  scripts[0]->arriving.push_back(Packet::serialize(early));
  frames(1);
  EXPECT_EQ(connections[0]->getMatchState(), Connection::ExchangeProfile);
  frames(1);
  EXPECT_EQ(connections[0]->getMatchState(), Connection::SyncRandom);
  frames(1);
  EXPECT_EQ(connections[0]->getPeerSyncRand(), 5u) << "the early value, kept queued, decides";
}

// Four frames are enough for Ready when logged in. Without login the state stays at SyncRandom and
// no parent is chosen. One frame after the login completes the draw, so nothing else was missing
// in the meantime.
TEST_F(QenBattleBasicTest, TheRandomValueIsTakenOnlyWhileTheClientIsLoggedIn) {
  clients[0]->loggedIn = false;
  startBoth();
  frames(4);
  EXPECT_EQ(connections[0]->getMatchState(), Connection::SyncRandom);
  EXPECT_FALSE(connections[0]->getParentFlag().has_value());
  clients[0]->loggedIn = true;
  frames(1);
  EXPECT_EQ(connections[0]->getMatchState(), Connection::Ready);
}

TEST_F(QenBattleBasicTest, ASearchEndingWithAnErrorLeavesTheMatchIdle) {
  Connection& a = *connections[0];
  // Marks the transport as not finished, so that the first update stays in Matching and the
  // failure set below is what ends the search.
  scripts[0]->finish = QenBattle::FinishReason{0, false};
  a.startMatching(1, 50, 1000, "", 30, false);
  a.update();
  ASSERT_EQ(a.getMatchState(), Connection::Matching);
  scripts[0]->matchingFailed = true;
  scripts[0]->error = std::make_pair(-10002, std::string("\n\nfailed"));
  a.update();
  EXPECT_TRUE(a.hasSearchError());
  EXPECT_EQ(a.getMatchState(), Connection::Idle);
}

// Left while the transport was still busy with the search: a match it makes meanwhile is closed
// as well once the disconnect notice was readable.
TEST_F(QenBattleBasicTest, AMatchMadeAfterLeavingABusySearchIsClosedAgain) {
  Connection& a = *connections[0];
  scripts[0]->finish = QenBattle::FinishReason{0, false};
  // With closeEnds off, a close is only counted and does not end the transport. The test can so
  // watch the second close and then report the end itself through finish.
  scripts[0]->closeEnds = false;
  scripts[0]->busy = true;
  a.startMatching(1, 50, 1000, "", 30, false);
  a.update();
  a.disconnect();
  ASSERT_EQ(a.getMatchState(), Connection::Disconnecting);
  EXPECT_EQ(scripts[0]->closes, 1);
  scripts[0]->busy = false;
  scripts[0]->connected = true;
  // 30 updates are half a second, too early for the second close. The 40 that follow bring the
  // total to 70, past the 60 that make a second.
  for (int i = 0; i < 30; ++i) a.update();
  EXPECT_EQ(scripts[0]->closes, 1) << "not before the notice was up a second";
  for (int i = 0; i < 40; ++i) a.update();
  EXPECT_EQ(scripts[0]->closes, 2);
  // Only now does the transport report that it ended. Until then the connection has to stay in
  // Disconnecting.
  scripts[0]->finish = QenBattle::FinishReason{QenBattle::ClosedByOwner, true};
  for (int i = 0; i < 70 && a.getMatchState() != Connection::Idle; ++i) a.update();
  EXPECT_EQ(a.getMatchState(), Connection::Idle);
}

// The notices count seconds by the engine's frame time, whatever the frame rate.
class NoticeSecondsTest : public QenBattleBasicTest, public ::testing::WithParamInterface<int> {};

// Ready is left because the script reports an end with LostOpponent and no error. That path shows
// the notice and leaves the error state at ErrorNone, and the callback runs only when the notice
// has had its second.
TEST_P(NoticeSecondsTest, EndedInReadyWithoutErrorShowsThePeerLostNoticeAndRunsTheCallbackAtLeastASecondLater) {
  const int fps = GetParam();
  frameRate(fps);
  startBoth();
  frames(4);
  Connection& a = *connections[0];
  ASSERT_EQ(a.getMatchState(), Connection::Ready);
  int called = 0;
  a.setDisconnectedCallback([&called] { ++called; });
  scripts[0]->connected = false;
  scripts[0]->finish = QenBattle::FinishReason{QenBattle::LostOpponent, true};
  a.update();
  EXPECT_EQ(a.getMatchState(), Connection::Disconnecting);
  EXPECT_TRUE(noticeOpen(4, 77, 44));
  EXPECT_TRUE(a.isDisconnectedModalOpen());
  // Starts at 1 because the update that opened the notice counts as a frame. The accepted range is
  // 60 to 62 at 60 frames a second and 30 to 32 at 30. The bound of 200 only stops the loop if the
  // callback never comes.
  int n = 1;
  while (called == 0 && n < 200) {
    a.update();
    ++n;
  }
  EXPECT_EQ(called, 1);
  EXPECT_GE(n, fps) << "a second of frames";
  EXPECT_LE(n, fps + 2);
  EXPECT_EQ(a.getMatchState(), Connection::Idle);
  EXPECT_FALSE(noticeOpen(4, 77, 44));
  EXPECT_EQ(a.getState(), NetMenu::ErrorInterface::ErrorNone);
}

// Two rates are needed to tell seconds from frames: a wait of a fixed 60 frames would pass at 60
// but give 60 at 30 frames a second, where 32 is the most allowed.
INSTANTIATE_TEST_SUITE_P(FrameRates, NoticeSecondsTest, ::testing::Values(60, 30));

// Two codes are kept apart. getTransportErrorCode gives what the transport reported in every case
// here, while getErrorCode stays 0 unless a box is raised. For -303 that makes -303 and 0, for
// -10002 it makes -10002 twice and the state becomes ErrorDisconnect.
TEST_F(QenBattleBasicTest, SilentErrorCodesRaiseNoModalButAreStillReported) {
  struct Case {
    int code;
    bool modal;
  };
  for (const Case& c : {Case{-303, false}, Case{-30001, false}, Case{-10002, true}}) {
    startBoth();
    scripts[0]->error = std::make_pair(c.code, std::string("\n\nfailed"));
    // Clears the error state so that what is checked after the update comes from this case's code.
    connections[0]->setState(NetMenu::ErrorInterface::ErrorNone);
    connections[0]->update();
    EXPECT_EQ(connections[0]->getTransportErrorCode(), c.code);
    EXPECT_EQ(connections[0]->getErrorCode(), c.modal ? c.code : 0);
    EXPECT_EQ(connections[0]->getState() == NetMenu::ErrorInterface::ErrorDisconnect, c.modal) << c.code;
    if (c.modal) {
      ASSERT_TRUE(connections[0]->networkErrorWindow());
      const NetMenu::NoticeRequest& r = connections[0]->networkErrorWindow()->request();
      // The transport's own message is carried behind the fixed text as its tail, so the box shows
      // both.
      EXPECT_EQ(r.textTail, "\n\nfailed");
      EXPECT_EQ(std::make_tuple(r.type, r.title.group, r.title.file, r.title.number), std::make_tuple(1, 4, 77, 15));
      EXPECT_EQ(std::make_tuple(r.text.group, r.text.file, r.text.number), std::make_tuple(4, 24, 53));
    }
    scripts[0]->error.reset();
  }
}

// The base is 15 seconds with bit 27 of the rule set and 30 without it. Value 5 under that bit
// gives 15 + 2*5 + 15 = 40, and value 0 without it gives 30 + 0 + 15 = 45.
TEST_F(QenBattleBasicTest, CommandWaitIsTheRuleBasePlusTwiceTheFifthValuePlus15) {
  struct Case {
    uint64_t rule;
    int value;
    float seconds;
  };
  const Case cases[] = {{1ull << 27, 5, 40.0f}, {1ull << 27, 0, 30.0f}, {0, 0, 45.0f}, {0, 5, 55.0f}};
  for (const Case& c : cases) {
    Btl_SetRule(c.rule);
    Corvane::Network::Qen::Config config;
    config.matchingPollInterval = c.value;
    connections[0]->setConfig(config);
    EXPECT_FLOAT_EQ(connections[0]->getCommandWaitSeconds(), c.seconds) << c.rule << "/" << c.value;
  }
  // The rule is global to the battle code, so it goes back to 0 for the tests that follow.
  Btl_SetRule(0);
}

// The pre-search check opens the connecting notice with the window sound, which is left out
// while a window sound already plays; a notice asked for without sound plays none.
TEST_F(QenBattleBasicTest, TheConnectingNoticePlaysTheWindowSoundUnlessOneAlreadyPlays) {
  struct Case {
    bool byCheck;
    bool soundPlaying;
    int sounds;
  };
  // The check asks for the sound, so it plays once when the screen is quiet and not at all while
  // another one plays. The direct call passes false and stays silent even though nothing else
  // plays.
  const Case cases[] = {{true, false, 1}, {true, true, 0}, {false, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.byCheck ? "the check" : "asked without sound") + (c.soundPlaying ? ", a sound plays" : ""));
    int sounds = 0;
    NetMenu::Screens screens;
    screens.playOpenWindow = [&sounds] { ++sounds; };
    screens.isWindowSoundPlaying = [&c] { return c.soundPlaying; };
    NetMenu::setScreens(screens);
    Connection& a = *connections[0];
    if (c.byCheck) {
      a.checkBeforeSearch(nullptr, [] {});
      a.update();
    } else {
      a.openConnectingWindow(false);
    }
    EXPECT_TRUE(a.isConnectingWindowOpen());
    EXPECT_EQ(sounds, c.sounds);
    // Cancelling stops the check but leaves the notice up. It has to be shown for a second before
    // closeConnectingWindow agrees to close it, hence the 70 updates.
    a.cancelCheckBeforeSearch();
    for (int i = 0; i < 70; ++i) a.update();
    EXPECT_TRUE(a.closeConnectingWindow());
    // The callbacks refer to locals of this loop round and must not outlive it.
    NetMenu::setScreens({});
  }
}

// Either state is held for as long as isOnlineTopCurrent answers false, shown by 30 updates
// without a change. Once it answers true, two updates finish the move. ErrorToTop restores the
// team setup, fades in and ends in ErrorNone, while ErrorToField calls backField without a fade
// and ends in ErrorDone.
TEST_F(QenBattleBasicTest, ToTopAndToFieldWaitWhileTheBattleSceneIsCurrent) {
  bool onlineTop = false;
  int restoredTop = 0;
  int backToField = 0;
  NetMenu::Screens screens;
  screens.isOnlineTopCurrent = [&onlineTop] { return onlineTop; };
  screens.restoreTeamSetup = [&restoredTop] { ++restoredTop; };
  screens.backField = [&backToField] { ++backToField; };
  std::vector<std::pair<bool, int>> fades;
  screens.startFade = [&fades](bool out, int frames) { fades.emplace_back(out, frames); };
  NetMenu::setScreens(screens);
  for (auto state : {NetMenu::ErrorInterface::ErrorToTop, NetMenu::ErrorInterface::ErrorToField}) {
    Connection& a = *connections[0];
    a.setState(state);
    fades.clear();
    onlineTop = false;
    for (int i = 0; i < 30; ++i) a.update();
    EXPECT_EQ(a.getState(), state) << "the battle scene is current";
    onlineTop = true;
    a.update();
    a.update();
    if (state == NetMenu::ErrorInterface::ErrorToTop) {
      EXPECT_EQ(a.getState(), NetMenu::ErrorInterface::ErrorNone);
      // The counters are not reset between the rounds. A value of 1 therefore also shows that the
      // 30 waiting updates did not trigger the step early.
      EXPECT_EQ(restoredTop, 1);
      EXPECT_EQ(fades, (std::vector<std::pair<bool, int>>{{false, 10}})) << "the top fades back in";
    } else {
      EXPECT_EQ(a.getState(), NetMenu::ErrorInterface::ErrorDone);
      EXPECT_EQ(backToField, 1);
      EXPECT_TRUE(fades.empty());
    }
  }
  NetMenu::setScreens({});
}

// Each error box that leads to the field names its own error; closing it fades out towards the field.
TEST_F(QenBattleBasicTest, EachFieldBoundErrorBoxNamesItsErrorAndItsCloseFadesOut) {
  std::vector<std::pair<bool, int>> fades;
  NetMenu::Screens screens;
  screens.startFade = [&fades](bool out, int frames) { fades.emplace_back(out, frames); };
  NetMenu::setScreens(screens);
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*open)(Connection&);
    int title[3];
    int text[3];
  };
  const Case cases[] = {
      {"time-out", [](Connection& c) { c.timeoutError(); }, {4, 77, 16}, {4, 24, 59}},
      {"save", [](Connection& c) { c.saveError(); }, {4, 31, 39}, {4, 24, 56}},
      {"version", [](Connection& c) { c.updateVersionCancel(); }, {4, 77, 19}, {4, 77, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Connection& a = *connections[0];
    // Starts each case from ErrorNone, since the previous one ended in ErrorToField.
    a.setState(NetMenu::ErrorInterface::ErrorNone);
    fades.clear();
    c.open(a);
    EXPECT_EQ(a.getState(), NetMenu::ErrorInterface::ErrorDisconnect);
    auto box = a.networkErrorWindow();
    ASSERT_TRUE(box);
    const NetMenu::NoticeRequest& r = box->request();
    EXPECT_EQ(std::vector<int>({r.title.group, r.title.file, r.title.number, r.text.group, r.text.file, r.text.number}),
              std::vector<int>({c.title[0], c.title[1], c.title[2], c.text[0], c.text[1], c.text[2]}));
    // Closing the box is what moves the state on from ErrorDisconnect. The fade recorded here goes
    // out (true), and the list holding exactly one entry shows that opening the box started none.
    box->close();
    EXPECT_EQ(a.getState(), NetMenu::ErrorInterface::ErrorToField);
    EXPECT_EQ(fades, (std::vector<std::pair<bool, int>>{{true, 10}}));
  }
  NetMenu::setScreens({});
}

// The second call comes while the state is ErrorWindow and must change nothing: a new box would
// replace the held one, and the one the player sees would no longer be the one returned. Closing
// the box leads to ErrorToTop.
TEST_F(QenBattleBasicTest, OwnLostConnectionInBattleGoesToTheTopAfterItsNoticeCloses) {
  Connection& a = *connections[0];
  a.setDisconnectionMyselfErrorForBattle();
  EXPECT_EQ(a.getState(), NetMenu::ErrorInterface::ErrorWindow);
  ASSERT_TRUE(a.networkErrorWindow());
  EXPECT_EQ(a.networkErrorWindow()->request().text.number, 45);
  auto first = a.networkErrorWindow();
  a.setDisconnectionMyselfErrorForBattle();
  EXPECT_EQ(a.networkErrorWindow(), first) << "only from ErrorNone";
  first->close();
  EXPECT_EQ(a.getState(), NetMenu::ErrorInterface::ErrorToTop);
}

// Holding a box and having it open are separate matters. A second modal changes which box
// networkErrorWindow returns but leaves the first on screen. The connection still closes both when
// it is destroyed, so the test keeps its own pointers to look at them afterwards.
TEST_F(QenBattleBasicTest, ASecondErrorModalReplacesTheHeldOneAndTheConnectionTakesItsBoxesAlong) {
  Connection& a = *connections[0];
  a.createNetworkErrorModal();
  auto first = a.networkErrorWindow();
  ASSERT_TRUE(first);
  a.setNetworkErrorWindow(first);
  EXPECT_TRUE(first->isOpen()) << "the same window is kept";
  a.createNetworkErrorModal();
  auto second = a.networkErrorWindow();
  EXPECT_NE(second, first);
  EXPECT_TRUE(first->isOpen()) << "the earlier box stays until closed";
  connections[0].reset();
  EXPECT_FALSE(first->isOpen());
  EXPECT_FALSE(second->isOpen());
  first->close();  // its callback went with the connection
}

TEST_F(QenBattleBasicTest, APeerProfileFailingTheRecordCheckEndsTheMatchAsALostPeer) {
  startBoth();
  Connection& a = *connections[0];
  int lost = 0;
  a.setDisconnectedCallback([&lost] { ++lost; });
  a.update();
  ASSERT_EQ(a.getMatchState(), Connection::ExchangeProfile);
  // Removes whatever is queued so that the refused profile is the first one read.
  scripts[0]->arriving.clear();
  Packet::ProfileData bad;
  bad.profile = sampleProfile("Eve");
  // This value fails the record check. The check runs before anything is stored, so afterwards the
  // name is still empty and the player number still 0.
  bad.profile.fame_point = 1000000;
  bad.playerNumber = 100000300;
  scripts[0]->arriving.push_back(Packet::serialize(bad));
  a.update();
  EXPECT_EQ(a.getMatchState(), Connection::Disconnecting);
  EXPECT_EQ(std::string(a.peerProfile().name), "") << "the refused profile reaches no profile";
  EXPECT_EQ(a.getPeerPlayerNumber(), 0u);
  EXPECT_EQ(scripts[0]->closes, 1);
  EXPECT_TRUE(noticeOpen(4, 77, 44));
  // The lost callback waits for the notice's second, so up to 70 updates are allowed. The match
  // then ends like any lost peer, with no error state left.
  for (int i = 0; i < 70 && lost == 0; ++i) a.update();
  EXPECT_EQ(lost, 1);
  EXPECT_EQ(a.getMatchState(), Connection::Idle);
  EXPECT_EQ(a.getState(), NetMenu::ErrorInterface::ErrorNone);
}

// The filter is installed after the connections were created and is still used, so it is looked up
// when a profile is taken. The fake one overwrites the first letter, which turns Bob into *ob, and
// the history entry gets the filtered name too.
TEST_F(QenBattleBasicTest, APeerProfileIsFilteredForBannedWordsAndThePeerGoesToTheRecentOpponents) {
  int filtered = 0;
  Connection::setServices({{}, {}, {}, [&filtered](Corvane::OnlineForeignMaster::Data::Profile& p) {
                             ++filtered;
                             p.name[0] = '*';
                             return false;
                           }, {}});
  startBoth();
  frames(2);
  Connection::setServices({});
  Connection& a = *connections[0];
  EXPECT_EQ(filtered, 2) << "both sides filter the profile they took";
  EXPECT_EQ(std::string(a.peerProfile().name), "*ob");
  EXPECT_TRUE(a.filterPeerProfileWords() == false) << "no filter set: nothing replaced";

  a.pushHistory();
  // Entry 0 is the latest push, as the second part shows by reading index 0 again after another
  // match.
  ASSERT_GE(SynGame_GetEnableNetworkHistoryNum(), 1);
  const NetworkHistory* entry = SynGame_GetNetworkHistory(0);
  EXPECT_EQ(std::string(entry->user_id), "100000100");
  EXPECT_EQ(std::string(entry->user_name, 3), "*ob");

  // A short player number goes in with its leading zeros.
  connections[1]->setOwnPlayerNumberForTesting(4321);
  startBoth();
  frames(2);
  a.pushHistory();
  // The number is padded to nine digits, so 4321 becomes 000004321. The new match is needed first,
  // because the peer's number reaches this side with the profile exchange.
  EXPECT_EQ(std::string(SynGame_GetNetworkHistory(0)->user_id), "000004321");
}

// The peer's custom monster takes the custom kind the own side leaves free, and while the battle
// is set up the game state gives it the peer's own personality, not the player's record of it.
TEST_F(QenBattleBasicTest, ThePeersCustomMonsterTakesTheFreeCustomKindAndKeepsItsOwnPersonality) {
  struct Case {
    int ownKind;  // 0: no custom monster of the player's
    int peerPartyKind;
    int peerStandbyKind;
  };
  // Kinds 705 and 706 are the two custom kinds, and the peer arrives with one in its party and the
  // other on standby. If the player owns 705, both of the peer's become 706, and the reverse for
  // 706. If the player owns neither, the peer's stay as they came.
  const Case cases[] = {{0, 705, 706}, {705, 706, 706}, {706, 705, 705}};
  // Btl_FillGameDataHooks overwrites the global hooks, so the earlier set is copied first and put
  // back at the end.
  const GameDataHooks kept = g_gameDataHooks;
  Btl_FillGameDataHooks();
  for (const Case& c : cases) {
    SCOPED_TRACE("own kind " + std::to_string(c.ownKind));
    SynGame_Init();
    // The personality kind is the record's character added to 1110 for kind 705 and to 1117 for
    // 706. The player's records so give 1111 and 1119, and the peer's character 4 gives 1114 or
    // 1121, so that a mix-up of the two sides is visible.
    SynGame_GetGameData()->custommonster_param[0].character = 1;
    SynGame_GetGameData()->custommonster_param[1].character = 2;
    if (c.ownKind != 0) SynGame_AddParty(SynGame_AddMonster(c.ownKind, 0));
    // The fixture's own pair will not do here: the personality lookup follows the connection held
    // by Main, as the return to 1119 after its release shows.
    Main::createQenBattleBasic();
    Connection& a = *Main::qenBattleBasic();
    Corvane::OnlineForeignMaster::Data::Profile peer = sampleProfile("Bob");
    peer.party.party_monster_infos[0].kind = 705;
    peer.party.party_monster_infos[2].kind = 12;
    peer.party.standby_monster_infos[1].kind = 706;
    peer.custom_param.character = 4;
    a.setPeerProfile(peer);
    EXPECT_FALSE(a.isPeerCustomMonsterKind(c.peerPartyKind)) << "only once the battle is set up";
    EXPECT_EQ(EnmyKind_GetKindToPersonalityKind(706), 1119) << "the player's own record before it";

    // This is the step that rewrites the peer's kinds and makes the lookup answer with the peer's
    // character. Before it the profile is stored but has no effect on the game state.
    a.beginBattleSetup();
    const auto& party = a.getProfile(1).party;
    EXPECT_EQ(party.party_monster_infos[0].kind, c.peerPartyKind);
    EXPECT_EQ(party.standby_monster_infos[1].kind, c.peerStandbyKind);
    EXPECT_EQ(party.party_monster_infos[2].kind, 12) << "no custom monster: unchanged";
    EXPECT_TRUE(a.isPeerCustomMonsterKind(c.peerPartyKind));
    EXPECT_EQ(EnmyKind_GetKindToPersonalityKind(c.peerPartyKind), 4 + (c.peerPartyKind == 705 ? 1110 : 1117));
    if (c.ownKind != 0) {
      EXPECT_FALSE(a.isPeerCustomMonsterKind(c.ownKind));
      EXPECT_EQ(EnmyKind_GetKindToPersonalityKind(c.ownKind), c.ownKind == 705 ? 1111 : 1119);
    }
    Main::releaseQenBattleBasic();
    EXPECT_EQ(EnmyKind_GetKindToPersonalityKind(706), 1119) << "without the connection, the player's own";
  }
  g_gameDataHooks = kept;
  SynGame_Init();
}

TEST_F(QenBattleBasicTest, TheOwnProfileComesFromTheSaveWholeOrOnlyItsPartyAndAFreshClientIsTakenOnReset) {
  Corvane::OnlineForeignMaster::Data::Profile saved = sampleProfile("Saved");
  saved.party.party_monster_infos[0].uid = 77;
  saved.custom_param.kind = 3;
  int made = 0;
  Connection::setServices({[&made, s = scripts[0]] {
                             ++made;
                             return std::make_unique<ScriptedTransport>(s);
                           },
                           [c = clients[1]] { return c; }, {}, {}, [saved] { return saved; }});
  Connection& a = *connections[0];
  // Copies the party and the custom monster out of the saved profile and keeps the name, so Ann
  // remains. setupOwnProfile below takes the whole profile.
  a.setupOwnParty();
  EXPECT_EQ(std::string(a.getProfile(0).name), "Ann") << "only the party and the custom monster";
  EXPECT_EQ(a.getProfile(0).party.party_monster_infos[0].uid, 77u);
  EXPECT_EQ(a.getProfile(0).custom_param.kind, 3);
  // Zeroed so that the 77 found after setupOwnProfile must have been written by that call and not
  // by the earlier one.
  a.getProfile(0).party.party_monster_infos[0].uid = 0;
  a.setupOwnProfile();
  EXPECT_EQ(std::string(a.getProfile(0).name), "Saved");
  EXPECT_EQ(a.getProfile(0).party.party_monster_infos[0].uid, 77u);
  // Index 0 is the own profile and 1 the peer's. Anything past that throws.
  EXPECT_THROW(a.getProfile(2), std::out_of_range);

  a.resetClient();
  Connection::setServices({});
  // The count started after the connection already had its transport, so 1 means that resetClient
  // made exactly one and the profile calls made none. clients[1] is offered instead of the
  // original clients[0] to show that the client is fetched again.
  EXPECT_EQ(made, 1) << "a new transport";
  EXPECT_EQ(a.getClient(), clients[1]) << "the shared client taken again";
}

TEST_F(QenBattleBasicTest, ThePreSearchCheckRunsExactlyOneActionAndHoldsTheMatchMeanwhile) {
  struct Case {
    bool open;
    bool withClose;
    bool started;
    bool disabledNotice;
  };
  // With the service open, the search starts. With it closed, the outcome depends on the close
  // callback: if there is one, the notice is shown and the search does not start, and if there is
  // none, the search starts anyway.
  const Case cases[] = {{true, true, true, false}, {false, true, false, true}, {false, false, true, false}};
  for (const Case& c : cases) {
    Connection& a = *connections[0];
    service.config.switch6 = c.open;
    int closed = 0;
    int started = 0;
    startBoth();
    std::function<void()> close;
    if (c.withClose) close = [&closed] { ++closed; };
    a.checkBeforeSearch(close, [&started] { ++started; });
    // n counts the updates after which the check was still running. The loop ends when the check
    // is over, when it rests in CheckDisabled waiting for the player, or after 200 updates as a
    // stop.
    int n = 0;
    do {
      a.update();
      if (a.isCheckActive()) {
        EXPECT_EQ(a.getMatchState(), Connection::Matching) << "the match stands still";
      }
    } while (a.isCheckActive() && ++n < 200 && a.getCheckState() != Connection::CheckDisabled);
    EXPECT_EQ(started, c.started ? 1 : 0) << c.open << c.withClose;
    EXPECT_EQ(a.getConfig().switch6, c.open);
    EXPECT_EQ(noticeOpen(4, 77, 23), c.disabledNotice);
    if (c.started) {
      EXPECT_GE(n, 61) << "the connecting notice stays a second";
      EXPECT_FALSE(a.isConnectingWindowOpen());
      EXPECT_FALSE(a.isCheckActive());
    } else {
      EXPECT_TRUE(a.isCheckActive()) << "until cancelled";
      for (const auto& notice : NetMenu::openNotices()) {
        if (notice->request().text.number == 23) notice->close();
      }
      // Closing the notice runs the close callback, yet the check stays active until it is
      // cancelled. Only then may the match go on.
      EXPECT_EQ(closed, 1);
      a.cancelCheckBeforeSearch();
      a.update();
      EXPECT_FALSE(a.isCheckActive());
      EXPECT_EQ(started, 0);
      EXPECT_FALSE(a.closeConnectingWindow()) << "not yet shown a second";
      for (int i = 0; i < 60; ++i) a.update();
      EXPECT_TRUE(a.closeConnectingWindow());
    }
  }
  // One configuration request for each of the three cases, so a check neither reuses an old answer
  // nor asks twice.
  EXPECT_EQ(clients[0]->configs, 3);
}

TEST_F(QenBattleBasicTest, AResultIsRecordedAtTheServiceByItsKindThenTheConnectionEnds) {
  struct Case {
    bool ai;
    int kind;
    bool disconnect;
    std::vector<Corvane::Network::Qen::eBattleResult> recorded;
    std::vector<Corvane::Network::Qen::eBattleResult> aiRecorded;
    bool won = true;
  };
  using Q = Corvane::Network::Qen;
  // Against a person the result goes to recorded, and a disconnect with kind 1 counts as a draw.
  // Against the AI only kind 2 is recorded, in a list of its own, and a disconnect there records
  // nothing. The rows without a last value use the default, a win.
  const Case cases[] = {
      {false, 1, false, {Q::BATTLE_RESULT_WIN}, {}},
      {false, 1, true, {Q::BATTLE_RESULT_DRAW}, {}},
      {true, 1, false, {}, {}},
      {true, 2, false, {}, {Q::BATTLE_RESULT_WIN}},
      {true, 2, true, {}, {}},
      {false, 2, false, {Q::BATTLE_RESULT_LOSE}, {}, false},
      {true, 2, false, {}, {Q::BATTLE_RESULT_LOSE}, false},
  };
  EXPECT_FALSE(connections[0]->isResultRecorded()) << "nothing recorded yet";
  for (const Case& c : cases) {
    clients[0]->recorded.clear();
    clients[0]->aiRecorded.clear();
    startBoth();
    EXPECT_FALSE(connections[0]->isResultRecorded()) << "a new match has no result yet";
    frames(4);
    Connection& a = *connections[0];
    ASSERT_EQ(a.getMatchState(), Connection::Ready);
    a.setBattleKind(c.kind);
    a.setAiBattle(c.ai);
    if (c.disconnect) {
      a.recordDisconnectResult();
    } else {
      a.recordBattleResult(c.won, false);
    }
    EXPECT_TRUE(a.isConnectingWindowOpen());
    EXPECT_FALSE(a.isResultRecorded());
    // Called while the result is still being recorded, where a time-out must not cut the
    // connection. The next update then reaches WaitRecord and the result is at the service.
    a.timeoutAbort();
    EXPECT_NE(a.getMatchState(), Connection::Disconnecting) << "no time-out while recording";
    a.update();
    EXPECT_EQ(a.getMatchState(), Connection::WaitRecord);
    EXPECT_EQ(clients[0]->recorded, c.recorded);
    EXPECT_EQ(clients[0]->aiRecorded, c.aiRecorded);
    // The connection ends by itself after recording. Only in Idle does isResultRecorded turn true
    // and the connecting notice disappear.
    for (int i = 0; i < 200 && a.getMatchState() != Connection::Idle; ++i) a.update();
    EXPECT_EQ(a.getMatchState(), Connection::Idle);
    EXPECT_TRUE(a.isResultRecorded());
    EXPECT_FALSE(a.isConnectingWindowOpen());
  }
}

TEST_F(QenBattleBasicTest, ATimeOutInReadyDisconnectsAndItsModalFollowsTheDisconnectNotice) {
  // The transport may end during the close call or some time later, and the time-out box must
  // appear in both cases. If it ends at once, Idle is reached inside timeoutAbort without a single
  // update.
  for (bool endsAtOnce : {false, true}) {
    connections[0]->setState(NetMenu::ErrorInterface::ErrorNone);
    startBoth();
    frames(4);
    Connection& a = *connections[0];
    ASSERT_EQ(a.getMatchState(), Connection::Ready);
    scripts[0]->closeEnds = endsAtOnce;
    a.timeoutAbort();
    if (!endsAtOnce) {
      EXPECT_EQ(a.getMatchState(), Connection::Disconnecting);
      EXPECT_TRUE(noticeOpen(4, 30, 19));
      // 90 updates are a second and a half, so the disconnect notice has had its time. The
      // time-out box still waits, because the transport has not reported its end.
      for (int i = 0; i < 90; ++i) a.update();
      EXPECT_FALSE(noticeOpen(4, 24, 59)) << "not before the transport has ended";
      scripts[0]->finish = QenBattle::FinishReason{QenBattle::ClosedByOwner, true};
      a.update();
      EXPECT_FALSE(noticeOpen(4, 30, 19));
    }
    EXPECT_EQ(a.getMatchState(), Connection::Idle);
    EXPECT_TRUE(noticeOpen(4, 24, 59)) << "the time-out is never lost; ends at once: " << endsAtOnce;
    EXPECT_EQ(a.getState(), NetMenu::ErrorInterface::ErrorDisconnect);
    // Without this the box would still be open in the second round, and the check for it would
    // pass even if no new one came.
    a.networkErrorWindow()->dismiss();
    scripts[0]->closeEnds = true;
  }
}

// --- the battle's command exchange over the connection ---

class ExchangeTest : public QenBattleBasicTest {
protected:
  // The base goes first because it creates the scripts and clients. The connection in Main is then
  // built on script and client 0, and Net::init follows once it exists. The type and rule set on
  // the battle side are global and go back to 0 in TearDown.
  void SetUp() override {
    QenBattleBasicTest::SetUp();
    Communication::BattleAllClear();
    Communication::Initialize();
    Btl_SetBtlType(2);
    auto script = scripts[0];
    auto client = clients[0];
    Connection::setServices({[script] { return std::make_unique<ScriptedTransport>(script); },
                             [client] { return client; }, {}, {}, {}});
    Main::createQenBattleBasic();
    Connection::setServices({});
    Net::init();
    script->connected = true;
    script->finish = QenBattle::FinishReason{0, false};
  }
  void TearDown() override {
    // Releases the connection in Main while its script and the director still exist. The base
    // TearDown, which destroys the director, has to come last.
    Main::releaseQenBattleBasic();
    Communication::Finalize();
    Btl_SetBtlType(0);
    Btl_SetRule(0);
    Net::suspendTimeReset();
    QenBattleBasicTest::TearDown();
  }
  Connection& online() { return *Main::qenBattleBasic(); }
  // Puts a command from the peer into the transport. The tactic only serves as a tag, so that a
  // test can tell which command came out.
  void arrives(uint8_t tactic) {
    Packet::BattleCommand p;
    p.command.command_kind = 2;
    p.command.scout_party = -1;
    p.command.slot_tactics[0] = tactic;
    scripts[0]->arriving.push_back(Packet::serialize(p));
  }
};

// A command passes three stages: updateConnectionAllFrame takes it from the transport,
// recvBattlePacket moves one into the exchange's queue, and getDataVS hands the oldest to the
// engine. Filling the queue completely before the first getDataVS shows that waiting commands are
// neither overwritten nor reordered.
TEST_F(ExchangeTest, CommandsReceivedBeforeTheEngineAsksComeOutInTheirOrder) {
  // More than a duel ever has in flight: none is dropped.
  constexpr int kArrived = 12;
  for (int i = 1; i <= kArrived; ++i) arrives(static_cast<uint8_t>(i));
  Net::updateConnectionAllFrame();
  for (int i = 1; i <= kArrived; ++i) EXPECT_TRUE(Net::recvBattlePacket()) << i;
  EXPECT_FALSE(Net::recvBattlePacket());
  Communication::BTL_TRANSCMD got{};
  for (int i = 1; i <= kArrived; ++i) {
    ASSERT_TRUE(Net::getDataVS(got)) << i;
    EXPECT_EQ(got.slot_tactics[0], i);
  }
  EXPECT_FALSE(Net::getDataVS(got));
}

// A flooding peer grows nothing past the bound: from there on the computer plays it.
TEST_F(ExchangeTest, APeerFarAheadOfTheEngineIsPlayedByTheComputer) {
  online().setPeerNpc(false);
  // 64 commands fill the queue exactly and the peer still counts as a player. Number 65 is not
  // taken, and both the connection and the communication state switch the opponent to the
  // computer.
  for (int i = 1; i <= 64; ++i) arrives(static_cast<uint8_t>(i));
  Net::updateConnectionAllFrame();
  for (int i = 1; i <= 64; ++i) ASSERT_TRUE(Net::recvBattlePacket()) << i;
  EXPECT_FALSE(online().isPeerNpc()) << "64 kept";
  arrives(65);
  Net::updateConnectionAllFrame();
  EXPECT_FALSE(Net::recvBattlePacket());
  EXPECT_TRUE(online().isPeerNpc());
  EXPECT_TRUE(Communication::IsEnemyIsNpc());
}

// Net::init has to empty the queue of taken commands. Otherwise command 2 would come out first in
// the next battle and every later command would be one behind.
TEST_F(ExchangeTest, ACommandLeftAtABattlesEndIsNotTheNextBattlesFirst) {
  arrives(1);
  arrives(2);
  Net::updateConnectionAllFrame();
  ASSERT_TRUE(Net::recvBattlePacket());
  ASSERT_TRUE(Net::recvBattlePacket());
  Communication::BTL_TRANSCMD got{};
  ASSERT_TRUE(Net::getDataVS(got));
  // The battle ends with command 2 untaken; the next one starts.
  Net::init();
  EXPECT_FALSE(Net::getDataVS(got));
  arrives(3);
  Net::updateConnectionAllFrame();
  ASSERT_TRUE(Net::recvBattlePacket());
  ASSERT_TRUE(Net::getDataVS(got));
  EXPECT_EQ(got.slot_tactics[0], 3);
}

TEST_F(ExchangeTest, ATurnTakesKindFourFromEitherSideAndKindFiveOnlyFromThePeer) {
  struct Case {
    int own, peer;
    int kind;      // the turn's command kind afterwards
    bool cleared;  // both command slots emptied
  };
  // A peer's change to monsters it does not hold is read as orders.
  const Case cases[] = {{2, 2, 2, true}, {4, 2, 4, false}, {2, 4, 4, false}, {5, 2, 5, true}, {2, 5, 2, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.own) + " " + std::to_string(c.peer));
    Communication::BattleAllClear();
    online().setPeerNpc(false);
    BtlMain_SetCmdKind(static_cast<unsigned char>(c.own));
    Communication::CommandSend(false);
    Packet::BattleCommand p;
    p.command.command_kind = static_cast<uint8_t>(c.peer);
    p.command.scout_party = -1;
    scripts[0]->arriving.push_back(Packet::serialize(p));
    Net::updateConnectionAllFrame();
    // Puts ten seconds in the background on the count before the exchange, so that the 0 read
    // afterwards shows the completed turn cleared it.
    Net::suspendStart();
    clock.step(10.0);
    Net::suspendEnd();
    ASSERT_TRUE(Net::updateConnection()) << "both commands are there";
    EXPECT_EQ(Net::getSuspendTime(), 0.0f) << "background counts from the last exchange";
    EXPECT_EQ(BtlMain_GetCmdKind(), c.kind);
    EXPECT_EQ(Communication::BtlSubMenu_GetWlessCmdKind(0) == 0, c.cleared);
    EXPECT_EQ(Communication::BtlSubMenu_GetWlessCmdKind(1) == 0, c.cleared);
  }
}

TEST_F(ExchangeTest, ARefusedSendHandsTheOpponentToTheAIUnlessOwnSideLostTheConnection) {
  struct Case {
    int32_t reason;
    bool finished;
    bool ai;
  };
  // A connection that is down goes to the AI whether it has no finish reason yet or has lost the
  // opponent. With LostSelf the opponent is still a player, because it is the own side that
  // dropped out.
  const Case cases[] = {{0, false, true}, {QenBattle::LostSelf, true, false}, {QenBattle::LostOpponent, true, true}};
  for (const Case& c : cases) {
    Communication::BattleAllClear();
    online().setPeerNpc(false);
    scripts[0]->connected = false;
    scripts[0]->finish = QenBattle::FinishReason{c.reason, c.finished};
    scripts[0]->sent.clear();
    Communication::BTL_TRANSCMD own{};
    Net::sendBattlePacket(own);
    EXPECT_EQ(online().isPeerNpc(), c.ai) << c.reason;
    EXPECT_EQ(Communication::IsEnemyIsNpc(), c.ai) << c.reason;
  }
  // An AI-played opponent: later turns build and send nothing.
  scripts[0]->connected = true;
  scripts[0]->finish = QenBattle::FinishReason{0, false};
  online().setPeerNpc(true);
  BtlMain_SetCmdKind(2);
  Communication::CommandSend(false);
  Net::updateConnection();
  EXPECT_TRUE(scripts[0]->sent.empty());
}

TEST_F(ExchangeTest, APeerPacketRefusedInTheBattleHandsTheOpponentToTheAIAndACutOneIsOnlyDropped) {
  Packet::BattleCommand command;
  Packet::Bytes cut = Packet::serialize(command);
  // Ten bytes are too few for a battle command, so it cannot be read. It is dropped without ending
  // anything.
  cut.resize(10);
  Packet::WaitStartBattle party;
  party.party.custom.kind = 9;
  struct Case {
    Packet::Bytes bytes;
    bool refused;
  };
  // A damaged packet costs one read and nothing more. A packet that can be read but whose content
  // fails the check closes the transport once and gives the opponent to the AI, with no lost-peer
  // notice since the battle continues.
  const Case cases[] = {{cut, false}, {Packet::serialize(party), true}};
  for (std::size_t i = 0; i < 2; ++i) {
    const Case& c = cases[i];
    Communication::BattleAllClear();
    online().setPeerNpc(false);
    scripts[0]->connected = true;
    scripts[0]->finish = QenBattle::FinishReason{0, false};
    scripts[0]->closes = 0;
    scripts[0]->arriving.push_back(c.bytes);
    if (!c.refused) arrives(3);  // behind the cut one
    Net::updateConnectionAllFrame();
    if (!c.refused) {
      EXPECT_FALSE(Net::recvBattlePacket()) << "the cut command is dropped";
      EXPECT_TRUE(Net::recvBattlePacket()) << "a second read finds the one behind it";
    } else {
      Packet::WaitStartBattle got;
      EXPECT_FALSE(online().receiveWaitStartBattle(got));
      EXPECT_EQ(online().peerProfile().custom_param.kind, 0) << "the refused party reaches no profile";
    }
    EXPECT_EQ(online().isPeerNpc(), c.refused) << i;
    EXPECT_EQ(Communication::IsEnemyIsNpc(), c.refused) << i;
    EXPECT_EQ(scripts[0]->closes, c.refused ? 1 : 0) << i;
    EXPECT_FALSE(noticeOpen(4, 77, 44)) << "the battle goes on";
  }
}

TEST_F(ExchangeTest, BackgroundEndsABattleOnlyUnderTheTimeUpRule) {
  struct Case {
    uint64_t rule;
    double away;
    bool ends;
    bool peerNpc = false;
  };
  // The limit is 40 seconds with bit 28 of the rule and 25 with bit 27, and reaching it exactly
  // already ends the battle: 39.9 does not, 40.0 does. With neither bit 100 seconds change
  // nothing, nor do 60 seconds when the computer plays the peer.
  const Case cases[] = {{0, 100.0, false},         {1ull << 28, 39.9, false}, {1ull << 28, 40.0, true},
                        {1ull << 27, 24.9, false}, {1ull << 27, 25.0, true},  {1ull << 27, 60.0, false, true}};
  for (const Case& c : cases) {
    Btl_SetRule(c.rule);
    online().setPeerNpc(c.peerNpc);
    scripts[0]->closes = 0;
    scripts[0]->connected = true;
    scripts[0]->finish = QenBattle::FinishReason{0, false};
    online().setState(NetMenu::ErrorInterface::ErrorNone);
    // Drops the time counted in the previous case. Background time adds up until it is reset, so
    // 39.9 would otherwise start from what was left over.
    Net::suspendTimeReset();
    Net::suspendStart();
    clock.step(c.away);
    Net::suspendEnd();
    Net::updateSuspend();
    EXPECT_EQ(online().getState() == NetMenu::ErrorInterface::ErrorWindow, c.ends) << c.rule << " " << c.away;
    EXPECT_EQ(scripts[0]->closes, c.ends ? 1 : 0);
    EXPECT_EQ(noticeOpen(4, 30, 57), c.ends);
    // An error box left open would make the notice check of the next case find it.
    if (online().networkErrorWindow()) online().networkErrorWindow()->dismiss();
  }
}

// isParent also answers false for a child, so a false here does not mean that a draw took place.
// hasConnection tells that the connection itself is there.
TEST_F(ExchangeTest, TheParentIsKnownOnlyOnceTheConnectionDecided) {
  EXPECT_FALSE(Net::isParent());
  EXPECT_TRUE(Net::hasConnection());
}

}  // namespace
