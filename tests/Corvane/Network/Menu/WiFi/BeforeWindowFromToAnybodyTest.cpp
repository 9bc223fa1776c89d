/*
 * Drives the free and the ranked opponent search windows frame by frame, with scripted transports
 * and a test service in place of a network. A test opens a window on the manager, starts a search,
 * sets fields of scripts[0] to make the matching fail, connect, break off or raise an error, and
 * then reads the window's proc, the open notices and the shared connection. The scripts, the
 * service and the connection are shared state that outlives one search, so tests that loop over
 * cases put them back before the next case. The free search goes from a failed search to a wider
 * one and then to a computer opponent; the ranked tests cover the steps before the list is enabled
 * and what sets that search apart.
 */
#include "Corvane/Network/Menu/WiFi/Battle/BeforeWindowFromToAnybody.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Corvane/Menu/Button/BackKeyBase.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/Window/Modal/NodeHelp.h"
#include "Corvane/Network/Menu/Profile/Pages.h"
#include "Corvane/Network/Menu/BattleCommon/ScreenPicture.h"
#include "Corvane/Network/Menu/BattleCommon/ShowRuleWindow.h"
#include "Corvane/Network/Menu/BattleCommon/TeamSetupWindow.h"
#include "Corvane/Network/Menu/WiFi/Battle/BeforeWindowFromToAnybodyRank.h"
#include "Corvane/Network/Menu/WiFi/Battle/ConfirmEnemy.h"
#include "Corvane/Network/Menu/WiFi/Battle/ConfirmEnemyRank.h"
#include "Corvane/Network/Menu/WiFi/Battle/ShowProfileMineOrEnemy.h"
#include "Corvane/Network/Menu/WiFi/Ranking/Main.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameOnline.h"
#include "GameData/SynGameParty.h"
#include "Corvane/Network/Network.h"
#include "Corvane/Network/Menu/LiveQen.h"
#include "SearchFixture.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/base/AsyncTaskPool.h"

namespace {

using Corvane::Network::Menu::WiFi::Battle::BeforeWindowFromToAnybody;
using Corvane::Network::Menu::WiFi::Battle::BeforeWindowFromToAnybodyRank;
using Corvane::Network::Menu::WiFi::Battle::ConfirmEnemy;
using Corvane::Network::Menu::WiFi::Battle::ConfirmEnemyRank;
using Corvane::Network::Menu::WiFi::Battle::ShowProfileMineOrEnemy;
using Proc = BeforeWindowFromToAnybody::eProc;

// Fixture for the free search. open() must run before the other helpers, as they work on the
// window it leaves in the member below.
class AnybodySearchTest : public SearchTest {
protected:
  // The 30 frames, one second at 1/30 s, let the opening finish, so the list is enabled and the
  // proc is Idle when a test decides its first command.
  void open() {
    window = BeforeWindowFromToAnybody::create();
    manager->push(window.get());
    run(30);
  }
  void TearDown() override {
    // The fixture's own reference goes first, so the window is not kept alive by it while the base
    // class takes its state down.
    window = nullptr;
    SearchTest::TearDown();
  }
  // Start: the check under the connecting notice, then the search under its waiting box. Each
  // frame waits for the check's requests, as a client over a service takes real time.
  void startSearch() {
    // The command is decided directly instead of by a tap on its row. It takes effect only on an
    // idle window; during a search or the computer offer it is ignored.
    window->decideCommand(BeforeWindowFromToAnybody::SearchCommand);
    int frames = 0;
    while (window->getProc() != Proc::Searching) {
      tovix2d::AsyncTaskPool::getInstance()->settle();
      step();
      // The bound turns a search that never begins into a failure instead of an endless loop. A
      // fatal failure only returns from this helper, so callers wrap the call in
      // ASSERT_NO_FATAL_FAILURE to stop as well.
      ASSERT_LT(++frames, 200) << "no search, in " << window->getProc();
    }
    run(2);
  }
  // Nobody answers the search until the computer is offered.
  void reachComputerOffer() {
    // Leaves the computer offer, message 38, open for the caller to answer. The way there is Yes
    // to a wider search at message 36, then No to repeating it at message 37.
    ASSERT_NO_FATAL_FAILURE(startSearch());
    // Set once and left set, so the wider search fails as well. A caller that goes on to a search
    // that should keep running has to clear it first.
    scripts[0]->matchingFailed = true;
    run(3);
    ASSERT_TRUE(showing(30, 36));
    ASSERT_NO_FATAL_FAILURE(press(NoticeWindow::Yes));
    ASSERT_TRUE(showing(30, 37));
    ASSERT_NO_FATAL_FAILURE(press(NoticeWindow::No));
    ASSERT_TRUE(showing(30, 38));
  }
  // Takes the profile by value, so the shared sample masters stay intact. The changed kind makes
  // the record check reject the profile.
  static Profile brokenCheck(Profile p) {
    p.party.party_monster_infos[0].kind = 1999;
    return p;
  }
  // The same kind twice: the free battle's rule allows each kind once.
  static Profile brokenRule(Profile p) {
    p.party.party_monster_infos[1] = p.party.party_monster_infos[0];
    // A new uid keeps the two entries distinct monsters, so the repeated kind is what breaks the
    // rule and not a repeated uid.
    p.party.party_monster_infos[1].uid += 50;
    return p;
  }
  // strnlen bounds the read to the array, since a name that fills it would have no terminator.
  static std::string nameOf(const Profile& p) { return std::string(p.name, strnlen(p.name, sizeof(p.name))); }

  tovix2d::RefPtr<BeforeWindowFromToAnybody> window;
};

TEST_F(AnybodySearchTest, TheWindowListsItsFourCommandsUnderItsTitle) {
  ScreenPicture picture;
  open();
  picture.write("search_anybody");
  EXPECT_EQ(window->titleName(), msg(24, 1));
  ASSERT_NE(window->getChoice(), nullptr);
  EXPECT_EQ(window->getChoice()->getItems().size(), 4u);
  // Row i carries message 6 + i of file 24, so the four rows read messages 6 to 9 in order.
  for (std::size_t i = 0; i < window->getChoice()->getItems().size(); ++i) {
    auto* row = dynamic_cast<Corvane::Menu::Choice::Item::Basic*>(window->getChoice()->getItems()[i].get());
    ASSERT_NE(row, nullptr) << i;
    EXPECT_EQ(row->getTitleLabel()->getString(), msg(24, 6 + static_cast<int>(i))) << i;
  }
  EXPECT_TRUE(window->isEnable());
  EXPECT_EQ(window->getProc(), Proc::Idle);
  EXPECT_FALSE(Tovix2dEx::child(window->nodeTree(), "node_btn_ranking").isVisible()) << "the ranked search's only";
}

TEST_F(AnybodySearchTest, CancelInTheWaitingBoxEndsTheMatchingAndEnablesTheList) {
  ScreenPicture picture;
  open();
  ASSERT_NO_FATAL_FAILURE(startSearch());
  picture.write("search_anybody_waiting");
  EXPECT_TRUE(showing(30, 15));
  // A decision while the search runs is ignored.
  window->decideCommand(BeforeWindowFromToAnybody::TeamSetupCommand);
  run(3);
  // Still one menu: had the team setup command been taken, its window would lie on top and the
  // count would be 2.
  EXPECT_EQ(manager->getMenuCount(), 1);
  EXPECT_EQ(connection().getMatchState(), QenBattleBasic::Matching);

  ASSERT_NO_FATAL_FAILURE(press(NoticeWindow::CancelCenter));
  EXPECT_EQ(window->getProc(), Proc::Idle);
  EXPECT_TRUE(window->isEnable());
  EXPECT_TRUE(notices().empty());
  // Only leaving the Matching state is asked for here; the state that follows is left open.
  EXPECT_NE(connection().getMatchState(), QenBattleBasic::Matching);
  EXPECT_GE(scripts[0]->closes, 1) << "the transport was let go";
}

// The history's win rate and the save's party power, unlike the record's counts and the
// party of the profile sent to the peer.
TEST_F(AnybodySearchTest, TheSearchAsksForAFreeBattleAtTheHistorysWinRateThenAWiderOne) {
  // The counts and the history are made to disagree on purpose. Five wins and two losses would
  // give about 71 percent, while the history gives 30, so the expected 30 shows which of them was
  // used.
  WIFI_BTL_TYPE* record = SynGame_GetWiFiAnybodyResult();
  record->win = 5;
  record->lose = 2;
  // 0x40B is 100 0000 1011 in binary. The low ten bits hold three ones, hence 30 percent; the one
  // at bit 10 lies outside them and would change the result if it were counted.
  record->history = 0x40B;  // three of the last ten won; a bit beyond them
  // A monster has to be in the save's party before the power is read, or the power could be 0 and
  // the comparison below would show nothing.
  ASSERT_EQ(SynGame_AddParty(SynGame_AddMonster(2, 0)), 1);
  const int power = static_cast<int>(Corvane::Network::Common::getTotalPartyPower());
  ASSERT_GT(power, 0);
  open();
  ASSERT_NO_FATAL_FAILURE(startSearch());
  using Asked = ScriptedTransport::Asked;
  // The free search asks with type 1; the ranked window answers 2 for its matching type.
  const auto kFree = static_cast<Corvane::Network::Qen::eMatchingType>(1);
  ASSERT_FALSE(scripts[0]->asked.empty());
  EXPECT_EQ(scripts[0]->asked.back(), (Asked{kFree, 30, power, "", false, 30}));
  scripts[0]->matchingFailed = true;
  run(3);
  ASSERT_TRUE(showing(30, 36));
  // Emptied so that the indexes below count from the first answer: asked[0] follows No and
  // asked[1] follows Yes.
  scripts[0]->asked.clear();
  // matchingFailed is still set, so the repeated search fails too and message 36 comes back for
  // the second answer.
  ASSERT_NO_FATAL_FAILURE(press(NoticeWindow::No));
  ASSERT_EQ(scripts[0]->asked.size(), 1u);
  EXPECT_EQ(scripts[0]->asked[0], (Asked{kFree, 30, power, "", false, 30})) << "the same search again";
  ASSERT_TRUE(showing(30, 36));
  ASSERT_NO_FATAL_FAILURE(press(NoticeWindow::Yes));
  ASSERT_EQ(scripts[0]->asked.size(), 2u);
  // Win rate and power stay the same for the wider search; the flag turns true and the last number
  // goes from 30 to 60.
  EXPECT_EQ(scripts[0]->asked[1], (Asked{kFree, 30, power, "", true, 60})) << "the wider search";
}

// The peer gone while the profiles are exchanged: its notice, then the window leaves with back.
TEST_F(AnybodySearchTest, ADisconnectionBeforeTheBattleLeavesWithBack) {
  open();
  ASSERT_NO_FATAL_FAILURE(startSearch());
  // No peer is started here, so the state reaches ExchangeProfile and stays there.
  scripts[0]->connected = true;  // matched, but no profile ever comes
  run(3);
  ASSERT_EQ(connection().getMatchState(), QenBattleBasic::ExchangeProfile);
  // The lost connection and its finish reason are both set before a frame runs, so the window
  // never sees one without the other.
  scripts[0]->connected = false;
  scripts[0]->finish = {ScriptedTransport::LostOpponent, true};
  run(3);
  ASSERT_TRUE(connection().isDisconnectedModalOpen());
  EXPECT_EQ(window->getProc(), Proc::Searching) << "nothing moves under the notice";
  // Closes the notices that are still open, in place of a player reading them.
  for (const auto& n : Corvane::Network::Menu::openNotices()) {
    if (n->isOpen()) n->close();
  }
  // No frame runs between closing the notice and this check, so it is the closing itself that
  // sends the window back.
  EXPECT_EQ(window->getProc(), Corvane::Menu::Base::Back);
}

// The error handling takes over; the waiting box goes as a cancel would, ending the matching.
TEST_F(AnybodySearchTest, AConnectionErrorWhileSearchingEndsTheMatching) {
  open();
  ASSERT_NO_FATAL_FAILURE(startSearch());
  ASSERT_TRUE(showing(30, 15));
  // Sets an error on the transport without breaking the connection off, unlike the disconnection
  // test above.
  scripts[0]->error = std::make_pair(-1, std::string("lost"));
  run(2);
  EXPECT_EQ(window->getProc(), Proc::Idle);
  // The remaining boxes are compared by text instead of expecting none, because a notice of the
  // error itself may be open.
  for (NoticeWindow* box : notices()) EXPECT_NE(text(*box), msg(30, 15)) << "the waiting box went";
}

TEST_F(AnybodySearchTest, ASearchWithoutOpponentOffersAWiderOneThenTheComputer) {
  open();
  ASSERT_NO_FATAL_FAILURE(startSearch());
  // Stays set for the whole test, so each search started by an answer below fails again and brings
  // up its question.
  scripts[0]->matchingFailed = true;
  run(3);
  ASSERT_TRUE(showing(30, 36));
  EXPECT_EQ(window->getProc(), Proc::NotFound);
  // No: the same search again, which fails again.
  ASSERT_NO_FATAL_FAILURE(press(NoticeWindow::No));
  EXPECT_TRUE(showing(30, 36));
  ASSERT_NO_FATAL_FAILURE(press(NoticeWindow::Yes));
  ASSERT_TRUE(showing(30, 37));
  EXPECT_EQ(window->getProc(), Proc::WideNotFound);
  // Yes: the wide search once more.
  ASSERT_NO_FATAL_FAILURE(press(NoticeWindow::Yes));
  ASSERT_TRUE(showing(30, 37));
  ASSERT_NO_FATAL_FAILURE(press(NoticeWindow::No));
  ASSERT_TRUE(showing(30, 38));
  // Declining the computer at message 38 ends the chain: no further question opens and the list is
  // enabled again.
  ASSERT_NO_FATAL_FAILURE(press(NoticeWindow::No));
  EXPECT_TRUE(notices().empty());
  EXPECT_EQ(window->getProc(), Proc::Idle);
  EXPECT_TRUE(window->isEnable());
  // Masters are asked for after a Yes to the computer offer, so a player who declines it causes no
  // request.
  EXPECT_TRUE(service.masterRequests.empty()) << "no master was fetched";
}

// The computer opponent's masters asked for through the shared client over a running service,
// whose answer waits: the window closed meanwhile is not written into (the sanitizers see it).
TEST_F(AnybodySearchTest, AWindowClosedWhileItsMastersAreAskedForIsNotWrittenInto) {
  // The login's getconfig is answered at once, while the getmaster answer is held back until
  // live.open(). The second argument lets the client advance this fixture's frames while it waits.
  LiveQen live({{"corvane/getconfig", {{"Config", "\"pro\",0,0,1,1,0,1,0,0"}}}, {"corvane/getmaster", {}, true}},
               [this] { frame(); });
  ASSERT_TRUE(live.settled()) << "the login";
  // The old connection is released before the services are replaced and a new one is created, so
  // the new connection is built with the live client. The transport is still scripts[0], which the
  // helpers go on steering.
  Main::releaseQenBattleBasic();
  QenBattleBasic::setServices({[s = scripts[0]] { return std::make_unique<ScriptedTransport>(s); },
                               [] { return Corvane::Network::Qen::sharedOrNew(); }, {}, {}, [this] { return own; }});
  Main::createQenBattleBasic();
  ASSERT_TRUE(live.settled());
  open();
  ASSERT_NO_FATAL_FAILURE(reachComputerOffer());
  tovix2d::RefPtr<NoticeWindow> offer(notices()[0]);
  // Tapped directly instead of through press(), so the loop below sees the frames after the tap
  // and can stop as soon as the wait begins.
  tapNode(Tovix2dEx::child(*offer, "node_btn_yes"));
  for (int i = 0; i < 60 && window->getProc() != Proc::ComputerWait; ++i) step();
  ASSERT_EQ(window->getProc(), Proc::ComputerWait);
  // Without a request under way the rest of the test would prove nothing, so this is a hard
  // condition.
  ASSERT_FALSE(live.qen->isIdle()) << "the masters are asked for";
  // The manager's reference and the fixture's both go while the answer is pending. Only then does
  // live.open() let the answer through, so it arrives after the window was given up.
  manager->popAll();
  window = nullptr;
  frames(5);
  live.open();
  EXPECT_TRUE(live.settled());
}

TEST_F(AnybodySearchTest, AComputerOpponentIsTakenNoEarlierThanOneSecond) {
  service.masters = s_masters;
  ScreenPicture picture;
  open();
  ASSERT_NO_FATAL_FAILURE(reachComputerOffer());
  window->decideCommand(BeforeWindowFromToAnybody::SearchCommand);  // ignored meanwhile
  // The reference keeps the box valid through the tap, even when the answer closes it.
  tovix2d::RefPtr<NoticeWindow> offer(notices()[0]);
  tapNode(Tovix2dEx::child(*offer, "node_btn_yes"));
  // Counts towards the limit of 200 until the wait is seen; then it starts again at 0 and measures
  // the wait alone.
  int frames = 2;
  bool announced = false;
  while (top<ConfirmEnemy>() == nullptr) {
    if (window->getProc() == Proc::ComputerWait && !announced) {
      announced = true;
      frames = 0;
    }
    // Halfway through the second: the question is gone by now and the announcement is still up.
    if (announced && frames == 15) {
      picture.write("search_anybody_computer");
      EXPECT_TRUE(showing(77, 10)) << "the question's box has gone";
      // Nothing to press: the box goes once the opponent is in.
      Tovix2dEx::foreachChild<tovix2d::Node>(*notices()[0], [](tovix2d::Node& n) {
        // rfind with position 0 is a starts-with test, so only nodes named as buttons are looked
        // at.
        bool seen = n.getName().rfind("node_btn_", 0) == 0;
        // A node may be visible by itself and still be hidden by a parent, so the whole chain up
        // to the root has to be visible for it to count as seen.
        for (const tovix2d::Node* p = &n; seen && p != nullptr; p = p->getParent()) seen = p->isVisible();
        EXPECT_FALSE(seen) << n.getName();
        // False lets the walk go on to the remaining nodes; true would end it.
        return false;
      });
    }
    step();
    ASSERT_LT(++frames, 200) << "no confirmation";
  }
  ASSERT_TRUE(announced);
  // The download answered at once; the box stays more than a second (30 frames of 1/30 s).
  EXPECT_GT(frames, 30);
  // The upper bound allows a few frames for the opening of the confirmation, yet catches a wait
  // that grew noticeably longer than a second.
  EXPECT_LE(frames, 33);
  ASSERT_EQ(service.masterRequests.size(), 1u);
  ASSERT_EQ(service.masterRequests[0].size(), 1u);
  EXPECT_EQ(service.masterRequests[0][0].minRank, 3) << "an empty party has no power stars";
  EXPECT_EQ(service.masterRequests[0][0].count, 20);
  EXPECT_TRUE(connection().isAiBattle());
  EXPECT_TRUE(connection().isPeerNpc());
  // Index 0 of the connection's profiles is the own side, index 1 the opponent.
  EXPECT_EQ(nameOf(connection().getProfile(1)), nameOf(s_masters[0]));
}

// The window takes the first downloaded master that passes both the record check and the rule. If
// there is none, it takes the first further master that passes the record check, without testing
// the rule. If that fails too, notice 47 opens.
TEST_F(AnybodySearchTest, TheComputerOpponentIsTheFirstMasterThatPassesTheRecordCheckAndTheRule) {
  // These copies have to outlive the table, because chosen points into their name arrays.
  const Profile a = s_masters[0], b = s_masters[1], c = s_masters[2];
  struct Case {
    const char* what;
    std::vector<Profile> masters;
    std::vector<Profile> further;
    const char* chosen;  // null: nobody to fight
  };
  // In the second case a and b both break the rule, so the further list decides: c comes first
  // there and is taken although it breaks the rule as well. In the fourth case b fails the record
  // check, so c follows it.
  const std::vector<Case> cases = {
      {"the first that keeps the rule", {brokenRule(a), b}, {c}, b.name},
      {"every master breaks the rule: the first further one, untested", {brokenRule(a), brokenRule(b)},
       {brokenRule(c), a}, c.name},
      {"a master failing the record check is passed over", {brokenCheck(a), b}, {c}, b.name},
      {"so is a further master", {brokenRule(a)}, {brokenCheck(b), c}, c.name},
      {"nothing downloaded", {}, {}, nullptr},
      {"nothing that passes the check", {brokenCheck(a)}, {brokenCheck(b)}, nullptr},
  };
  open();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    service.masters = k.masters;
    service.furtherMasters = k.further;
    ASSERT_NO_FATAL_FAILURE(reachComputerOffer());
    ASSERT_NO_FATAL_FAILURE(press(NoticeWindow::Yes));
    // 40 frames outlast the one second minimum of the computer wait, so the outcome is on screen.
    run(40);
    if (k.chosen != nullptr) {
      ConfirmEnemy* confirm = top<ConfirmEnemy>();
      ASSERT_NE(confirm, nullptr);
      EXPECT_EQ(nameOf(connection().getProfile(1)), k.chosen);
      EXPECT_TRUE(connection().isAiBattle());
      // Cleared before the confirmation closes, because closing starts a new search at once, and
      // that search has to keep running for its waiting box to be cancelled.
      scripts[0]->matchingFailed = false;
      confirm->setCloseProc();
      // The search starts again at once; cancel it.
      int frames = 0;
      while (window->getProc() != Proc::Searching) {
        step();
        ASSERT_LT(++frames, 200);
      }
      run(2);
      ASSERT_NO_FATAL_FAILURE(press(NoticeWindow::CancelCenter));
    } else {
      EXPECT_EQ(top<BeforeWindowFromToAnybody>(), window.get()) << "no confirmation";
      EXPECT_TRUE(showing(30, 47));
      EXPECT_EQ(window->getProc(), Proc::Idle);
      // The proc is already Idle here, yet the list stays disabled. Idle alone therefore does not
      // mean that commands can be chosen.
      EXPECT_FALSE(window->isEnable()) << "until the notice is read";
      ASSERT_NO_FATAL_FAILURE(press(NoticeWindow::Decision));
      EXPECT_TRUE(window->isEnable());
    }
    EXPECT_EQ(window->getProc(), Proc::Idle);
    scripts[0]->matchingFailed = false;
    // The mark belongs to the shared connection and would otherwise carry over into the next case.
    connection().setAiBattle(false);
  }
}

// Kinds of the sample tables whose stats alone give the party its power.
Corvane::OnlineForeignMaster::Data::Profile partyOfStat(int stat) {
  // Value-initialised, so the slots that are not filled below stay zero and count as empty.
  Corvane::OnlineForeignMaster::Data::Profile p{};
  p.key_info.type = 4;
  std::strcpy(p.name, "Ann");
  // Zero gives a party without monsters, the case of no stars at all.
  if (stat == 0) return p;
  // Four different kinds, so the free battle's rule of one of each kind is kept.
  const int16_t kinds[4] = {2, 11, 21, 33};
  for (int i = 0; i < 4; ++i) {
    MONSTER_INFO& m = p.party.party_monster_infos[i];
    m.uid = static_cast<uint32_t>(10 + i);
    m.kind = kinds[i];
    m.prm.level = 50;
    // Current and maximum values are set alike and the level is fixed, so the parties of two cases
    // differ in stat alone.
    m.prm.hpmax = m.prm.hp = static_cast<int16_t>(stat);
    m.prm.mpmax = m.prm.mp = static_cast<int16_t>(stat);
    m.prm.attack = m.prm.defense = m.prm.quick = m.prm.wise = static_cast<int16_t>(stat);
  }
  return p;
}

TEST_F(AnybodySearchTest, TheMastersAskedForFollowThePartysPowerStars) {
  struct Case {
    int stat;
    int stars;
    int asked;
  };
  // The rank asked for is the stars plus 3, held at 7: 0 stars ask for 3, 3 stars for 6, 4 stars
  // for 7, and 5 stars for 7 again instead of 8.
  const Case cases[] = {{0, 0, 3}, {150, 1, 4}, {300, 3, 6}, {500, 4, 7}, {999, 5, 7}};
  service.masters = s_masters;
  open();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.stat);
    // Set before the search starts, so the request is worked out from this case's party.
    own = partyOfStat(k.stat);
    // The stars are checked on their own first. If the power formula changes, the test stops here
    // instead of blaming the request.
    ASSERT_EQ(Corvane::OnlineForeignMaster::Data::SaveAccessor::Party(own.party).rank(), k.stars);
    service.masterRequests.clear();
    ASSERT_NO_FATAL_FAILURE(reachComputerOffer());
    ASSERT_NO_FATAL_FAILURE(press(NoticeWindow::Yes));
    ASSERT_EQ(service.masterRequests.size(), 1u);
    ASSERT_EQ(service.masterRequests[0].size(), 1u);
    const auto& r = service.masterRequests[0][0];
    EXPECT_EQ(r.minRank, k.asked);
    // Both ends of the range are the same, so masters of exactly one rank are asked for.
    EXPECT_EQ(r.maxRank, k.asked);
    EXPECT_EQ(r.count, 20);
    run(40);
    ASSERT_NE(top<ConfirmEnemy>(), nullptr);
    // As the closed confirmation leads straight into a new search, the failure has to be cleared
    // before it, or that search would end in message 36.
    scripts[0]->matchingFailed = false;
    top<ConfirmEnemy>()->setCloseProc();
    int frames = 0;
    while (window->getProc() != Proc::Searching) {
      step();
      ASSERT_LT(++frames, 200);
    }
    run(2);
    ASSERT_NO_FATAL_FAILURE(press(NoticeWindow::CancelCenter));
    connection().setAiBattle(false);
  }
}

TEST_F(AnybodySearchTest, AFoundOpponentOpensTheConfirmationAndADeclineSearchesAgainAtOnce) {
  open();
  ASSERT_NO_FATAL_FAILURE(startSearch());
  startPeer();
  int frames = 0;
  while (top<ConfirmEnemy>() == nullptr) {
    step();
    ASSERT_LT(++frames, 120) << "no confirmation";
  }
  EXPECT_EQ(window->getProc(), Proc::Found);
  EXPECT_EQ(nameOf(connection().getProfile(1)), "Bob");
  EXPECT_FALSE(connection().isAiBattle());
  EXPECT_EQ(connection().getMatchState(), QenBattleBasic::BattleSetup);
  // The number of closes before the decline. A larger number afterwards shows that the matched
  // transport was closed and not reused for the new search.
  const int matchings = static_cast<int>(scripts[0]->closes);
  top<ConfirmEnemy>()->setCloseProc();
  frames = 0;
  while (window->getProc() != Proc::Searching) {
    step();
    ASSERT_LT(++frames, 200) << "no new search";
  }
  EXPECT_GT(scripts[0]->closes, matchings) << "the old transport was let go first";
  EXPECT_EQ(connection().getMatchState(), QenBattleBasic::Matching);
  // The list must not be open for a command while the new search runs.
  EXPECT_FALSE(window->isEnable() && window->getProc() == Proc::Idle);
}

TEST_F(AnybodySearchTest, TheOtherCommandsOpenTheirWindowsOverTheList) {
  open();
  struct Case {
    BeforeWindowFromToAnybody::eCommand command;
    // A function for each case, because the window type is a template argument of top() and cannot
    // be stored in the table as a value.
    std::function<bool()> opened;
  };
  const Case cases[] = {
      {BeforeWindowFromToAnybody::TeamSetupCommand,
       [this] { return top<Corvane::Network::Menu::BattleCommon::TeamSetupWindow>() != nullptr; }},
      {BeforeWindowFromToAnybody::RuleCommand,
       [this] { return top<Corvane::Network::Menu::BattleCommon::ShowRuleWindow>() != nullptr; }},
      {BeforeWindowFromToAnybody::ProfileCommand, [this] { return top<ShowProfileMineOrEnemy>() != nullptr; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.command);
    window->decideCommand(k.command);
    run(30);
    EXPECT_TRUE(k.opened());
    EXPECT_FALSE(window->isEnable());
    // The last menu is the one on top. Sending it back must leave the same search window
    // underneath, enabled and idle.
    manager->getMenu(manager->getMenuCount() - 1)->setBackProc();
    run(30);
    EXPECT_EQ(top<BeforeWindowFromToAnybody>(), window.get());
    EXPECT_TRUE(window->isEnable());
    EXPECT_EQ(window->getProc(), Proc::Idle);
  }
}

// The profile of one side before a battle.
TEST_F(AnybodySearchTest, TheProfileWindowShowsTheSideItIsGivenWithItsHelp) {
  Profile rival = s_masters[1];
  // A level of its own, so the label read below can only have come from the profile handed to
  // create().
  rival.party.party_monster_infos[0].prm.level = 37;
  struct Case {
    Corvane::Battle::Menu::Object::Status::eSide side;
    int title;
    int help;
  };
  ScreenPicture picture;
  for (const Case& k : {Case{Corvane::Battle::Menu::Object::Status::Player, 9, 60},
                        Case{Corvane::Battle::Menu::Object::Status::Enemy, 57, 61}}) {
    SCOPED_TRACE(k.side);
    tovix2d::RefPtr<ShowProfileMineOrEnemy> w = ShowProfileMineOrEnemy::create(k.side, rival);
    manager->push(w.get());
    run(30);
    if (k.side == Corvane::Battle::Menu::Object::Status::Enemy) picture.write("profile_opponent_before_battle");
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*w->header(), "lab_index01").getString(), msg(24, k.title));
    ASSERT_NE(w->helpBox(), nullptr);
    // The help lies in its place under the profile.
    const tovix2d::Rect help = worldBox(VOP_REF_OF_THROW(w->helpBox()->getTopNode()));
    const tovix2d::Rect slot = worldBox(Tovix2dEx::child(w->nodeTree(), "node_win_help"));
    // Centres are compared, with one unit of tolerance for rounding, so the box may differ in size
    // from its slot.
    EXPECT_NEAR(help.getMidX(), slot.getMidX(), 1.0f);
    EXPECT_NEAR(help.getMidY(), slot.getMidY(), 1.0f);
    EXPECT_GE(help.getMinY(), 0.0f);
    bool helped = false;
    // Returning true ends the walk at the first label with the expected text. The flag also keeps
    // the result for the check after it.
    Tovix2dEx::foreachChild<tovix2d::Label>(*w->helpBox(), [&](tovix2d::Label& l) {
      helped = helped || l.getString() == msg(24, k.help);
      return helped;
    });
    EXPECT_TRUE(helped) << "the help reads message " << k.help;
    EXPECT_EQ(w->getDataType(), k.side == Corvane::Battle::Menu::Object::Status::Player
                                    ? Corvane::Network::Menu::Profile::MainData::Own
                                    : Corvane::Network::Menu::Profile::MainData::Opponent);
    tovix2d::Node& page = w->profilePages()->partyPage()->nodeTree();
    if (k.side == Corvane::Battle::Menu::Object::Status::Enemy) {
      EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(page, "node_monster_status_01"), "lab_value_level")
                  .getString(),
              "37")
        << "levels are shown";
    }
    int closes = 0;
    // Each successful cast adds one, so the sum is the number of close buttons among the direct
    // children.
    for (tovix2d::Node* n : w->getChildren()) closes += dynamic_cast<Corvane::Menu::Button::Close*>(n) != nullptr;
    EXPECT_EQ(closes, 0);
    manager->popAll();
    run(2);
  }
}

// Fixture for the ranked search. Its open() runs no frames, unlike the free fixture's, because the
// tests watch the window's states from the very first frame.
class RankSearchTest : public SearchTest {
protected:
  void TearDown() override {
    window = nullptr;
    SearchTest::TearDown();
  }
  void open(bool ranking) {
    window = BeforeWindowFromToAnybodyRank::create(ranking);
    manager->push(window.get());
  }
  // Until the list is ready, with the list's state on every frame before.
  void runToReady(bool* enabledBefore) {
    int frames = 0;
    while (window->getState() != BeforeWindowFromToAnybodyRank::Ready) {
      // The state is sampled before the step, so the frame on which the list turns ready is not
      // counted as one before it. Once set, the flag stays set; null skips the sampling.
      if (enabledBefore != nullptr) *enabledBefore = *enabledBefore || window->isEnable();
      step();
      ASSERT_LT(++frames, 300) << "not ready";
    }
    run(2);
  }
  tovix2d::RefPtr<BeforeWindowFromToAnybodyRank> window;
};

TEST_F(RankSearchTest, TheExplanationShowsOncePerSaveAndOnlyWithTheRankingFlag) {
  struct Case {
    bool ranking;
    bool flagBefore;
    bool explained;
  };
  // Ranking with the flag clear explains, ranking with the flag set does not, and without ranking
  // nothing is explained even though the flag is clear.
  const Case cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
  ScreenPicture picture;
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.ranking << k.flagBefore);
    // The flag lives in the game data and not in the window, so each case writes it, also to clear
    // what the case before left set.
    SynGame_SetEvtBitFlg(1842, k.flagBefore ? 1 : 0);
    open(k.ranking);
    int frames = 0;
    bool shown = false;
    while (window->getState() != BeforeWindowFromToAnybodyRank::Ready) {
      // The explanation has to be dismissed from inside this loop, since the window does not
      // become ready before that. The shown flag makes sure it is pressed once only.
      if (!shown && window->getState() == BeforeWindowFromToAnybodyRank::Explanation && !notices().empty()) {
        shown = true;
        run(20);
        picture.write("search_rank_explanation");
        EXPECT_TRUE(showing(80, 5));
        EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*notices()[0], "lab_index").getString(), msg(80, 0));
        EXPECT_FALSE(window->isEnable());
        ASSERT_NO_FATAL_FAILURE(press(NoticeWindow::Decision));
      }
      step();
      ASSERT_LT(++frames, 300) << "not ready";
    }
    EXPECT_EQ(shown, k.explained);
    // Ranking leaves the flag set, whether it explained now or earlier. The third case has
    // neither, so its flag must still be clear.
    EXPECT_EQ(SynGame_GetEvtBitFlg(1842) != 0, k.flagBefore || k.ranking);
    run(2);
    EXPECT_TRUE(window->isEnable());
    EXPECT_EQ(Tovix2dEx::child(window->nodeTree(), "node_btn_ranking").isVisible(), k.ranking);
    EXPECT_EQ(window->titleName(), msg(24, 2));
    if (k.ranking && k.explained) picture.write("search_rank");
    manager->popAll();
    window = nullptr;
    run(2);
  }
}

TEST_F(RankSearchTest, TheListStaysDisabledUntilTheOwnRankIsInAndTheNoticeWasShownASecond) {
  // With the flag set the explanation is skipped and cannot add frames to the count below.
  SynGame_SetEvtBitFlg(1842, 1);
  open(true);
  bool enabledBefore = false;
  int frames = 0;
  bool connecting = false;
  while (window->getState() != BeforeWindowFromToAnybodyRank::Ready) {
    // Collected over the frames, because the connecting notice is gone again by the time the list
    // is ready.
    connecting = connecting || connection().isConnectingWindowOpen();
    enabledBefore = enabledBefore || window->isEnable();
    step();
    ++frames;
    ASSERT_LT(frames, 300);
  }
  EXPECT_TRUE(connecting);
  EXPECT_FALSE(enabledBefore) << "the opening's end does not enable it";
  EXPECT_GT(frames, 30) << "the connecting notice stays a second";
  run(1);
  EXPECT_TRUE(window->isEnable());
  EXPECT_FALSE(connection().isConnectingWindowOpen());
}

// A failed fetch of the own rank is no rank of 0: the stored one stays and the window goes on.
TEST_F(RankSearchTest, AFailedOwnRankFetchKeepsTheStoredRank) {
  SynGame_SetEvtBitFlg(1842, 1);
  // Any value other than 0 would do: a failed fetch taken as a rank of 0 would overwrite it.
  Corvane::OnlineForeignMaster::Data::SaveAccessor::Root().profile().ranking = 77;
  // Has to be set before the window opens, since the rank is fetched on the way to Ready.
  clients[0]->failNext = 1;
  open(true);
  ASSERT_NO_FATAL_FAILURE(runToReady(nullptr));
  EXPECT_EQ(Corvane::OnlineForeignMaster::Data::SaveAccessor::Root().profile().ranking, 77u);
}

TEST_F(RankSearchTest, TheRankingBoardSharesOneRankingDataAndTheSearchIsRanked) {
  SynGame_SetEvtBitFlg(1842, 1);
  open(true);
  ASSERT_NO_FATAL_FAILURE(runToReady(nullptr));
  EXPECT_EQ(window->rankingData(), nullptr);
  const Corvane::Network::Menu::WiFi::Ranking::Data* first = nullptr;
  for (int i = 0; i < 2; ++i) {
    window->pressRankingButton();
    run(5);
    ASSERT_NE(top<Corvane::Network::Menu::WiFi::Ranking::Main>(), nullptr);
    ASSERT_NE(window->rankingData(), nullptr);
    // The first round remembers the address and the second compares with it, so a board that made
    // its own data on reopening would fail.
    if (i == 0) first = window->rankingData();
    EXPECT_EQ(window->rankingData(), first) << "made once";
    // If this press opened a second board, the single back below would uncover the first one and
    // not the search window.
    window->pressRankingButton();  // disabled under the board: nothing
    top<Corvane::Network::Menu::WiFi::Ranking::Main>()->setBackProc();
    run(40);
    ASSERT_EQ(top<BeforeWindowFromToAnybodyRank>(), window.get());
  }
  EXPECT_EQ(window->getMatchingType(), 2);
  EXPECT_EQ(window->getMatchingWaitMessage(), msg(30, 63));
  // The temporary reference lives until the end of the expression, so the raw pointer is valid for
  // the cast.
  EXPECT_NE(dynamic_cast<ConfirmEnemyRank*>(window->createConfirmEnemy().get()), nullptr);
}

}  // namespace
