/*
 * Drives the online battle top and the result screen after a battle frame by frame against a fake
 * service, and checks window states, downloads, records, messages, sounds and the save. The top is
 * pushed on the fixture's manager and keeps a manager of its own, in which its windows and the
 * result stack up, so the helpers look there. The result tests reuse that set-up but push the
 * result screen straight on the fixture's manager, with a client whose ranked answer they choose.
 * Connection, context, battle kind, finish mode and save data are global, so a test sets them
 * before it opens a screen. To change the services, the connection is released, the services are
 * set and the connection is created again.
 */
#include "Corvane/Network/Menu/WiFi/Battle/Top.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "App/MainQenBattle.h"
#include "Corvane/Common/Menu/Result/WinLoseSuccessFailed.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Network/FakeQen.h"
#include "Corvane/Network/ScriptedTransport.h"
#include "Corvane/Network/QenResponse.h"
#include "Corvane/Network/Menu/BattleCommon/ScreenPicture.h"
#include "Corvane/Network/Menu/NoticeBoxes.h"
#include "Corvane/Network/Menu/OnlineMenuFixture.h"
#include "Corvane/Network/Menu/Screens.h"
#include "Corvane/Network/Menu/WiFi/Battle/AfterResult.h"
#include "Corvane/Network/Menu/WiFi/Battle/BeforeWindowFromToAnybodyRank.h"
#include "Corvane/Network/Menu/WiFi/Battle/Profile.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Network/Menu/WiFi/Battle/UseID.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/BackupOperator.h"
#include "GameData/SaveFolder.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameOnline.h"
#include "GameData/SynGameParty.h"
#include "GameData/VirtualSystem.h"
#include "GameData/WiFiContext.h"
#include "GameData/WiFiDanStage.h"
#include "Battle/BtlFin.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "App/MainSlots.h"
#include "SoundKit.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "services/Catalogue.h"
#include "services/Store.h"

namespace {

using Corvane::Network::Menu::WiFi::Battle::AfterResult;
using Corvane::Network::Menu::WiFi::Battle::BeforeWindowFromToAnybodyRank;
using Corvane::Network::Menu::WiFi::Battle::Profile;
using Corvane::Network::Menu::WiFi::Battle::QenBattleBasic;
using Corvane::Network::Menu::WiFi::Battle::Top;
using Corvane::Network::Menu::WiFi::Battle::TopHelper;
using Corvane::Network::Menu::WiFi::Battle::UseID;

// The history is a row of bits with the newest battle lowest: it moves left by one and takes a 1
// for a win, a 0 for a loss or a draw. So 0x2 with a win gives 0x5, and 0x3 with a loss gives 0x6.
// At 999 the count stays but the history still moves, and 0x8000 becomes 0 because its top bit
// leaves the 16 bits.
TEST(AfterResultRecordTest, AResultShiftsTheHistoryAndCountsUpToNineHundredNinetyNine) {
  struct Case {
    const char* name;
    int finishMode;
    WIFI_BTL_TYPE before;
    WIFI_BTL_TYPE after;
  };
  const Case cases[] = {
      {"win", 1, {3, 4, 5, 0x2}, {4, 4, 5, 0x5}},
      {"loss", 2, {3, 4, 5, 0x3}, {3, 5, 5, 0x6}},
      {"loss by giving up", 3, {3, 4, 5, 0x1}, {3, 5, 5, 0x2}},
      {"draw", 6, {3, 4, 5, 0x1}, {3, 4, 6, 0x2}},
      {"win at the cap", 1, {999, 0, 0, 0}, {999, 0, 0, 0x1}},
      {"loss at the cap", 2, {0, 999, 0, 0}, {0, 999, 0, 0}},
      {"draw at the cap", 6, {0, 0, 999, 0x8000}, {0, 0, 999, 0}},
  };
  for (const Case& c : cases) {
    // addResult changes the record in place, so it works on a copy of the constant case.
    WIFI_BTL_TYPE record = c.before;
    AfterResult::addResult(record, c.finishMode);
    EXPECT_EQ(record.win, c.after.win) << c.name;
    EXPECT_EQ(record.lose, c.after.lose) << c.name;
    EXPECT_EQ(record.draw, c.after.draw) << c.name;
    EXPECT_EQ(record.history, c.after.history) << c.name;
  }
}

// The top in the scene's place, over a service whose client the test logs in or not.
class TopTest : public OnlineMenuTest {
protected:
  static void SetUpTestSuite() { ASSERT_NO_FATAL_FAILURE(buildData("corvane-online-top-")); }
  void SetUp() override {
    OnlineMenuTest::SetUp();
    // With this switch off the top shows a closed notice instead of its buttons, so the tests
    // start with it on.
    service.config.switch6 = true;
    client = std::make_shared<FakeQen::Client>(service, "100000200");
    client->loggedIn = true;
    // The function hands out the same client object the test holds, so the test can log it out and
    // read its download count while the connection uses it. The services are set before the
    // connection is created on the next line.
    QenBattleBasic::setServices({nullptr, [c = client] { return c; }, {}, {}, {}});
    Main::createQenBattleBasic();
    // Ten bytes are the nine digits and the closing null.
    std::memcpy(SynGame_GetQenUserData()->friend_code_for_display, "123456789", 10);
    WiFiContext::Construct();
    // In this mode the top opens its window at once. MODE_AFTER_BATTLE, which some tests set
    // before opening, puts the result first.
    WiFiContext::msInstance->SetMode(WiFiDefs::MODE_MENU);
  }
  void TearDown() override {
    // The screens go first, the top's own windows before the top itself, and get five frames to
    // leave while the context and the connection still exist. The result tests never create a top,
    // hence the null check.
    if (top) top->manager().popAll();
    manager->popAll();
    run(5);
    top = nullptr;
    WiFiContext::Destroy();
    Main::releaseQenBattleBasic();
    // Empty services also let go of the client that the function above had captured, so nothing of
    // this test reaches the next one.
    QenBattleBasic::setServices({});
    OnlineMenuTest::TearDown();
  }
  void open() {
    top = Top::create();
    manager->push(top.get());
    run(5);
  }
  void step() {
    // Thirty steps make one second of the test's clock; the frame limits in the tests count in
    // these steps. Time moves before the update, so the menus see the new time in the same frame.
    clock.step(1.0 / 30.0);
    manager->update();
    frame();
  }
  void run(int n) {
    for (int i = 0; i < n; ++i) step();
  }
  // Gives the menu on top of the stack in the top's own manager, or null when the stack is empty
  // or its last menu has another type. A top must have been created.
  template <class T>
  T* topMenu() const {
    Corvane::Menu::Manager& m = top->manager();
    const int n = m.getMenuCount();
    return n == 0 ? nullptr : dynamic_cast<T*>(m.getMenu(n - 1));
  }
  // The top window lies at the bottom of the stack, under whatever its buttons open, so index 0
  // finds it even while another menu covers it. After a battle the result takes that place first,
  // and the cast then gives null.
  TopHelper* window() const {
    Corvane::Menu::Manager& m = top->manager();
    return m.getMenuCount() == 0 ? nullptr : dynamic_cast<TopHelper*>(m.getMenu(0));
  }
  // Searches by message id, with the group fixed at 4. The list can be asked at any frame: a
  // notice that is no longer open counts as absent. The returned pointer shares ownership, so a
  // test can close the notice later.
  static std::shared_ptr<Corvane::Network::Menu::Notice> notice(int file, int number) {
    for (const auto& n : Corvane::Network::Menu::openNotices()) {
      const Corvane::Network::Menu::MessageId& t = n->request().text;
      if (n->isOpen() && t.group == 4 && t.file == file && t.number == number) return n;
    }
    return nullptr;
  }
  // Steps until the window is both in its usable state and enabled, for at most 300 frames, ten
  // seconds of the test's clock. A failed ASSERT leaves just this helper, which is why callers
  // wrap it in ASSERT_NO_FATAL_FAILURE.
  void untilUsable() {
    int frames = 0;
    while (window() == nullptr || window()->state() != TopHelper::Usable || !window()->isEnable()) {
      step();
      ASSERT_LT(++frames, 300) << "the top never became usable";
    }
  }

  FakeQen::FrameClock clock;
  FakeQen::Service service;
  std::shared_ptr<FakeQen::Client> client;
  tovix2d::RefPtr<Top> top;
};

TEST_F(TopTest, FromTheFieldTheTopShowsTheIdAndFourButtonsAfterTwoConfigurationDownloads) {
  open();
  ASSERT_NO_FATAL_FAILURE(untilUsable());
  ScreenPicture picture;
  run(30);
  picture.write("online_top");
  TopHelper* w = window();
  // The nine digits stored in SetUp are shown in groups of three.
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(w->nodeTree(), "lab_player_id").getString(), "123,456,789");
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(w->nodeTree(), "lab_your_id").getString(),
            Corvane::Ui::Utils::message(4, 77, 29));
  ASSERT_EQ(w->buttons().getItems().size(), 4u);
  // The window's own download, then the connection's check.
  EXPECT_EQ(client->configs, 2);
  EXPECT_EQ(notice(77, 10), nullptr) << "the connecting notice went with the check";
  EXPECT_EQ(top->mode(), Top::WaitEnd);
  EXPECT_EQ(::Main::SoundPlayer()->getBgmId(), 0x1000005u) << "the top's music";
}

// Online battles start from full health, without the field's statuses.
TEST_F(TopTest, TheTopHealsThePartyAndTheStandby) {
  // Two monsters are down and carry statuses 3 and 4. Their uids, 5 and 6, link the first to the
  // party and the second to the standby, so the healing has to cover both lists.
  MONSTER_INFO* kept = SynGame_GetAllMonsterInfo();
  for (unsigned i = 0; i < 2; ++i) {
    kept[i] = MONSTER_INFO{};
    kept[i].uid = 5 + i;
    kept[i].prm.death = 1;
    kept[i].prm.field_status = static_cast<decltype(kept[i].prm.field_status)>(3 + i);
  }
  SynGame_GetGameData()->player.party[0] = 5;
  SynGame_GetGameData()->player.standby[0] = 6;
  open();
  ASSERT_NO_FATAL_FAILURE(untilUsable());
  for (unsigned uid : {5u, 6u}) {
    EXPECT_EQ(SynGame_GetMonsterInfo(uid)->prm.death, 0) << uid;
    EXPECT_EQ(SynGame_GetMonsterInfo(uid)->prm.field_status, 0) << uid;
  }
}

TEST_F(TopTest, NotLoggedInTheConnectingNoticeStays) {
  client->loggedIn = false;
  open();
  // Four seconds are enough for a logged-in client to get past this state in the other tests; here
  // the count of 0 shows that no download starts before the login.
  run(120);
  ASSERT_NE(window(), nullptr);
  EXPECT_EQ(window()->state(), TopHelper::Connect);
  EXPECT_NE(notice(77, 10), nullptr);
  EXPECT_EQ(client->configs, 0);
  EXPECT_FALSE(window()->isEnable());
}

TEST_F(TopTest, WithBattlesClosedTheNoticeLeadsToTheField) {
  service.config.switch6 = false;
  open();
  std::shared_ptr<Corvane::Network::Menu::Notice> closed;
  int frames = 0;
  // The loop keeps the notice it finds, since the test has to close it itself below.
  while (!(closed = notice(77, 23))) {
    step();
    ASSERT_LT(++frames, 300) << "no notice";
  }
  EXPECT_EQ(closed->request().title.file, 77);
  EXPECT_EQ(closed->request().title.number, 22);
  // The window waits in its check while the notice is open. Closing the notice is what empties the
  // top's manager, so the order of these steps matters.
  EXPECT_EQ(window()->state(), TopHelper::TestConfig);
  EXPECT_EQ(notice(77, 10), nullptr) << "the connecting notice closed first";
  closed->close();
  run(30);
  EXPECT_EQ(top->manager().getMenuCount(), 0) << "the top window closed";
  EXPECT_EQ(top->mode(), Top::WaitEnd);
}

TEST_F(TopTest, BackFromTheProfileNothingIsDownloadedBackFromABattleWindowTheConfigurationIs) {
  open();
  ASSERT_NO_FATAL_FAILURE(untilUsable());
  // Opening has already cost two downloads, so the checks below compare with this count rather
  // than with fixed numbers.
  const int before = client->configs;
  window()->press(TopHelper::OwnProfile);
  run(20);
  ASSERT_NE(topMenu<Profile>(), nullptr);
  topMenu<Profile>()->setCloseProc();
  // The profile leaves once its own ranking request and its connecting notice allow.
  int frames = 0;
  // One menu left means the top window alone, as it stays at index 0 under the profile.
  while (top->manager().getMenuCount() > 1) {
    step();
    ASSERT_LT(++frames, 200) << "the profile never closed";
  }
  run(10);
  EXPECT_EQ(window()->state(), TopHelper::Usable);
  EXPECT_EQ(client->configs, before) << "no download after the profile";

  window()->press(TopHelper::ById);
  run(20);
  ASSERT_NE(topMenu<UseID>(), nullptr);
  // In this state the window still has its way back to go, and that way repeats both downloads and
  // reads the player id again.
  EXPECT_EQ(window()->state(), TopHelper::Resume);
  // A new ID meanwhile (the first sign-in gave one) shows on the way back.
  std::memcpy(SynGame_GetQenUserData()->friend_code_for_display, "987654321", 10);
  topMenu<UseID>()->setCloseProc();
  ASSERT_NO_FATAL_FAILURE(untilUsable());
  EXPECT_EQ(client->configs, before + 2) << "the window's download and the check's again";
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(window()->nodeTree(), "lab_player_id").getString(), "987,654,321");
}

TEST_F(TopTest, AfterARankedBattleTheTopChecksUnseenAndOpensTheRankedSearchByItself) {
  // This switch reaches the ranked search through the check's configuration and shows there as the
  // ranking button, looked for below.
  service.config.switch8 = true;
  WiFiContext::msInstance->SetMode(WiFiDefs::MODE_AFTER_BATTLE);
  // Kind 2 is a ranked battle. The mode and the kind are set before open(), whose five frames
  // already bring up the result.
  Main::qenBattleBasic()->setBattleKind(2);
  open();
  ASSERT_NE(topMenu<AfterResult>(), nullptr) << "the result comes first";
  EXPECT_EQ(window(), nullptr);
  // The result is not the subject here: it leaves as it would after its save.
  topMenu<AfterResult>()->setCloseProc();
  int frames = 0;
  while (topMenu<BeforeWindowFromToAnybodyRank>() == nullptr) {
    step();
    // The window can be in the manager's list before it hangs in the scene, so its state is looked
    // at once it has a parent.
    if (window() != nullptr && window()->getParent() != nullptr) {
      EXPECT_FALSE(window()->isVisible()) << "the top stays out of sight";
      EXPECT_NE(window()->state(), TopHelper::Connect) << "no download of its own";
    }
    ASSERT_LT(++frames, 300) << "no ranked search";
  }
  EXPECT_EQ(client->configs, 1) << "only the check's";
  EXPECT_EQ(window()->state(), TopHelper::Resume);
  run(30);
  EXPECT_TRUE(Tovix2dEx::child(topMenu<BeforeWindowFromToAnybodyRank>()->nodeTree(), "node_btn_ranking").isVisible())
      << "the search has the ranked flag of the check's configuration";
  // Left once its explanation was read, the search is not opened again: the top shows its buttons.
  BeforeWindowFromToAnybodyRank* ranked = topMenu<BeforeWindowFromToAnybodyRank>();
  frames = 0;
  while (ranked->getState() != BeforeWindowFromToAnybodyRank::Ready) {
    // The search is not ready until its explanation has been confirmed, so each frame taps the
    // decision button of whatever notice boxes are open.
    for (auto* box : NoticeBoxes::open(*scene)) tapNode(Tovix2dEx::child(*box, "node_btn_decision"));
    step();
    ASSERT_LT(++frames, 300) << "the ranked search never became ready";
  }
  ranked->setCloseProc();
  ASSERT_NO_FATAL_FAILURE(untilUsable());
  run(10);
  EXPECT_EQ(top->manager().getMenuCount(), 1);
  EXPECT_TRUE(window()->isVisible());
  // The kind is back to 0, so the ranked search does not open by itself a second time.
  EXPECT_EQ(Main::qenBattleBasic()->getBattleKind(), 0);
}

TEST_F(TopTest, TheButtonsReadInTheirOrderAndTheCopyButtonSaysTheIdWasCopied) {
  open();
  ASSERT_NO_FATAL_FAILURE(untilUsable());
  struct Case {
    TopHelper::eButton button;
    int file;
    int number;
  };
  const Case cases[] = {{TopHelper::ById, 24, 36}, {TopHelper::Anybody, 24, 1}, {TopHelper::Ranked, 24, 2},
                        {TopHelper::OwnProfile, 7, 0}};
  const auto& items = window()->buttons().getItems();
  ASSERT_EQ(items.size(), 4u);
  for (const Case& c : cases) {
    // The button's enum value is also its index in the item list, so this checks the order as well
    // as the text.
    auto* item = dynamic_cast<Corvane::Menu::Choice::Item::Basic*>(items[static_cast<std::size_t>(c.button)].get());
    ASSERT_NE(item, nullptr) << c.button;
    EXPECT_EQ(item->getTitleLabel()->getString(), Corvane::Ui::Utils::message(4, c.file, c.number)) << c.button;
  }
  // The notice must be absent before the tap, or finding it afterwards would prove nothing.
  EXPECT_EQ(notice(74, 46), nullptr);
  tapNode(Tovix2dEx::child(window()->nodeTree(), "node_btn_copy"));
  run(2);
  EXPECT_NE(notice(74, 46), nullptr);
}

// A silent transport error is no error the connection shows, yet the window stops.
TEST_F(TopTest, ATransportErrorHaltsTheTopWindow) {
  // The script is shared between the test and the transport made from it, so an error set later
  // reaches a transport that is already in use.
  auto script = std::make_shared<ScriptedTransport::Script>();
  Main::releaseQenBattleBasic();
  QenBattleBasic::setServices(
      {[script] { return std::make_unique<ScriptedTransport>(script); }, [c = client] { return c; }, {}, {}, {}});
  Main::createQenBattleBasic();
  open();
  ASSERT_NO_FATAL_FAILURE(untilUsable());
  // The error comes once the top is usable, so the login and both downloads have gone through
  // without it.
  script->error = std::make_pair(-303, std::string());
  run(3);
  EXPECT_EQ(window()->state(), TopHelper::Halted);
  window()->press(TopHelper::ById);
  run(5);
  EXPECT_EQ(topMenu<UseID>(), nullptr) << "no button answers";
}

TEST_F(TopTest, AnErrorModalConfirmedInTheBattleSkipsTheResultAndOpensTheTopAgain) {
  WiFiContext::msInstance->SetMode(WiFiDefs::MODE_AFTER_BATTLE);
  // The way back to the top goes on once the online top is the scene.
  struct Restore {
    // The screens are global. The destructor puts the kept ones back even when a failed ASSERT
    // leaves the test early.
    Corvane::Network::Menu::Screens kept = Corvane::Network::Menu::screens();
    ~Restore() { Corvane::Network::Menu::setScreens(kept); }
  } restore;
  Corvane::Network::Menu::Screens screens = restore.kept;
  screens.isOnlineTopCurrent = [] { return true; };
  Corvane::Network::Menu::setScreens(screens);
  QenBattleBasic* c = Main::qenBattleBasic();
  c->createSuspendErrorModal();
  std::shared_ptr<Corvane::Network::Menu::Notice> modal = notice(30, 57);
  ASSERT_NE(modal, nullptr);
  modal->close();
  // Pushed here instead of through open(), whose five frames would pass unchecked: the loop makes
  // sure in every frame from the first that no result appears.
  top = Top::create();
  manager->push(top.get());
  int frames = 0;
  while (window() == nullptr) {
    step();
    ASSERT_EQ(topMenu<AfterResult>(), nullptr) << "no result";
    ASSERT_LT(++frames, 300) << "the top window never opened";
  }
  EXPECT_TRUE(WiFiContext::msInstance->GetSuspendFlag());
  EXPECT_EQ(top->mode(), Top::WaitEnd);
}

// A client whose ranked record answers with the points the test sets.
class RankedClient : public FakeQen::Client {
public:
  using FakeQen::Client::Client;
  // Set this before the result opens. It replaces the whole response, so a field left at its
  // default arrives that way too.
  Corvane::Network::Qen::RecordResultResponse answer;
  void recordAIResult(RecordResultResponse& response, eBattleResult result) override {
    // The base call runs first so that the fake still handles the record; its response is then
    // overwritten.
    FakeQen::Client::recordAIResult(response, result);
    response = answer;
  }
};

// The result screen after a battle of a kind, on the connection of the top's tests.
class AfterResultTest : public TopTest {
protected:
  void SetUp() override {
    TopTest::SetUp();
    ranked = std::make_shared<RankedClient>(service, "100000200");
    ranked->loggedIn = true;
    // The base set-up has already made a connection with the plain client, so it is released and
    // made again with this one.
    Main::releaseQenBattleBasic();
    QenBattleBasic::setServices({nullptr, [c = ranked] { return c; }, {}, {}, {}});
    Main::createQenBattleBasic();
    // Profile 1 is the opponent's; six bytes are the name and its closing null. The records and
    // win counts below lie in global save data and start from zero so that the tests can expect
    // exact numbers.
    std::memcpy(Main::qenBattleBasic()->getProfile(1).name, "Rival", 6);
    *SynGame_GetWiFiAnybodyResult() = WIFI_BTL_TYPE{};
    *SynGame_GetWiFiFriendResult() = WIFI_BTL_TYPE{};
    own().number_of_won = 0;
    own().danbattle_of_won = 0;
  }
  // A reference into the save data itself: writing through it changes what the result screen reads
  // and counts up.
  static Corvane::OnlineForeignMaster::Data::Profile& own() {
    return Corvane::OnlineForeignMaster::Data::SaveAccessor::Root().profile();
  }
  // Opens the result of a battle of that kind and finish mode; runs to the result message.
  void openResult(int kind, int finishMode) {
    // Kind 1 is a free battle, 2 a ranked one and 3 a battle by player id. Kind and finish mode
    // are in place before the result is created. As an AI battle, its ranked record goes through
    // recordAIResult, which the client above answers.
    Main::qenBattleBasic()->setBattleKind(kind);
    Main::qenBattleBasic()->setAiBattle(true);
    BtlFin_SetFinMode(static_cast<uint8_t>(finishMode));
    result = AfterResult::create();
    manager->push(result.get());
    int frames = 0;
    // The records are already updated when this step is reached, so tests read them right after
    // this helper. It gives up after 600 frames, twenty seconds of the test's clock.
    while (result->step() != AfterResult::ResultMessage) {
      step();
      ASSERT_LT(++frames, 600) << "no result message";
    }
  }
  void touch() {
    // The finger goes down in one frame and up in the next, so a touch takes two frames.
    down(1, tovix2d::Vec2(375, 300));
    step();
    up(1, tovix2d::Vec2(375, 300));
    step();
  }
  void step() {
    // Unlike the base step, this one also updates the connection and the sound player. It hides
    // the base function instead of overriding it, so untilUsable and the base TearDown still use
    // the base step. The connection is asked for anew each frame and may be null.
    if (QenBattleBasic* c = Main::qenBattleBasic()) c->update();
    TopTest::step();
    ::Main::SoundPlayer()->update();
  }
  // Repeated here because the base run would call the base step and leave out the connection and
  // the sounds.
  void run(int n) {
    for (int i = 0; i < n; ++i) step();
  }

  // Whether the kit started that sound since its log was last cleared.
  static bool played(uint32_t id) {
    // One local copy of the log, so that begin and end belong to the same vector.
    const std::vector<uint32_t> ids = soundkit::startedIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }

  // The text of the one message box on screen.
  std::string shown() {
    const std::vector<Corvane::Menu::Window::NoticeWindow*> boxes = NoticeBoxes::open(*scene);
    // With no box or several, the count comes back as text, such as "2 boxes", so a failed
    // comparison tells what was on screen.
    return boxes.size() == 1 ? NoticeBoxes::text(*boxes[0]) : std::to_string(boxes.size()) + " boxes";
  }

  std::shared_ptr<RankedClient> ranked;
  tovix2d::RefPtr<AfterResult> result;
};

TEST_F(AfterResultTest, AFreeWinCountsInTheFreeRecordAndTheMastersWinsAndTheMessageWaitsForATouch) {
  // The log is emptied before the result opens, so the jingle found below belongs to this result.
  crikit::clearCalls();
  openResult(1, 1);
  run(3);
  EXPECT_TRUE(played(0x1000027)) << "the win jingle with the result";
  EXPECT_EQ(SynGame_GetWiFiAnybodyResult()->win, 1);
  EXPECT_EQ(SynGame_GetWiFiAnybodyResult()->history, 1);
  EXPECT_EQ(SynGame_GetWiFiFriendResult()->win, 0);
  EXPECT_EQ(own().number_of_won, 1u);
  EXPECT_EQ(own().danbattle_of_won, 0u);
  EXPECT_EQ(shown(), "You won against Rival!");
  ScreenPicture picture;
  // Five seconds without a touch; the message must not leave by itself.
  run(150);
  picture.write("after_result");
  EXPECT_EQ(result->step(), AfterResult::ResultMessage) << "no touch, no step";
  EXPECT_TRUE(result->hasMessage());
  touch();
  run(3);
  // The save may already be further on after these frames, so the check relies on the order of the
  // steps in the enum. A free battle has no points message in between.
  EXPECT_GE(result->step(), AfterResult::Saving);
}

TEST_F(AfterResultTest, TheBannerShowsTheResultOfTheFinishMode) {
  namespace R = Corvane::Common::Menu::Result;
  struct Case {
    int finishMode;
    R::eDispType type;
  };
  for (const Case& c : {Case{1, R::Win}, Case{2, R::Lose}, Case{3, R::Lose}, Case{6, R::Draw}}) {
    openResult(1, c.finishMode);
    const R::WinLoseSuccessFailed* banner = nullptr;
    for (const auto& child : result->getChildren()) {
      // The banner is found among the result's children by its type.
      if (auto* b = dynamic_cast<const R::WinLoseSuccessFailed*>(&*child)) banner = b;
    }
    ASSERT_NE(banner, nullptr) << c.finishMode;
    EXPECT_EQ(banner->getDispType(), c.type) << c.finishMode;
    // The result is taken down and given three frames to leave before the next one opens in the
    // same scene.
    manager->popAll();
    run(3);
  }
}

TEST_F(AfterResultTest, ABattleByPlayerIdUpdatesNoRecord) {
  for (int finishMode : {1, 2, 6}) {
    openResult(3, finishMode);
    EXPECT_EQ(SynGame_GetWiFiAnybodyResult()->history, 0) << finishMode;
    EXPECT_EQ(SynGame_GetWiFiFriendResult()->history, 0) << finishMode;
    // A loss or a draw moves a 0 into an empty history and leaves it 0, so the history alone would
    // not show a counted loss. The counts are read as well.
    EXPECT_EQ(SynGame_GetWiFiFriendResult()->win + SynGame_GetWiFiFriendResult()->lose, 0) << finishMode;
    EXPECT_EQ(own().number_of_won, 0u) << finishMode;
    manager->popAll();
    run(3);
  }
}

TEST_F(AfterResultTest, ARankedStageDropPlaysItsJingleWithThePointsMessage) {
  WiFiDanStage::SetResult(0, WiFiDanStage::kWin, 120u);
  WiFiDanStage::ReserveLose();
  // The answer's stage point is the total after the change: 120 stored points less 30 make 90, and
  // 90 is what the save must hold.
  ranked->answer.stagePoint = 90;
  ranked->answer.changePoint = -30;
  openResult(2, 2);
  EXPECT_EQ(own().danbattle_of_won, 0u);
  WIFI_DAN_STAGE now{};
  WiFiDanStage::GetDanStage(&now);
  EXPECT_EQ(now.point, 90u);
  EXPECT_EQ(now.dan_stage, 2);
  EXPECT_EQ(SynGame_GetWiFiAnybodyResult()->lose, 0) << "the ranked record only";
  // Checked before the touch, so the jingle found afterwards can only have come with the points
  // message.
  EXPECT_FALSE(::Main::SoundPlayer()->checkPlayMe()) << "no jingle with the result";
  touch();
  run(2);
  EXPECT_EQ(result->step(), AfterResult::PointsMessage);
  EXPECT_TRUE(result->hasMessage());
  EXPECT_TRUE(::Main::SoundPlayer()->checkPlayMe()) << "the stage jingle with the points";
  EXPECT_EQ(shown(), "You lost 30 rank points\nand fell to Silver Stage.");
}

// Two new players' first ranked battle, recorded with the service's own catalogue: before it
// each side's profile shows the points the service holds, and each side's result reads as the
// change from them (the loser stays on the stage it stood on).
TEST_F(AfterResultTest, ARankedResultOfTwoPlayersAtStakeReadsAsTheChangeFromTheServicesPoints) {
  services::Store store(":memory:");
  // The battle lasts longer than the shortest duel, so the service moves points.
  int64_t clock = 1700000000;
  // The service reads its time through a reference to the local clock, which here hides the
  // fixture's one. Adding to it moves the service's time, while the frames go on with the
  // fixture's clock.
  services::Catalogue catalogue{[&clock] { return clock; }};
  struct Side {
    const char* code;
    const char* peerName;
    int finishMode;
    const char* result;  // "Battle-Result" as the client sends it
    const char* shownAfter;
    services::Fields answer;
  };
  Side sides[] = {
      {"100000301", "Sable", 1, "1", "You gained 30 rank points\nand reached Gold Stage 2!", {}},
      {"100000302", "Wren", 2, "2", "You lost 30 rank points\nand fell to Silver Stage.", {}},
  };
  // Both have held points long enough to have them at stake; the save starts where the service is.
  constexpr int32_t kHeld = 120;
  // Sends one request as the given side, whose code tells the service which player asks. The reply
  // goes into out and the error text is returned.
  const auto ask = [&](const Side& side, const std::string& path, const services::Fields& in, services::Fields& out) {
    services::RequestContext context{side.code, store};
    return catalogue.handle(path, in, out, context);
  };
  // Puts the points in both places that hold them, the profile and the stage data, works out the
  // stage from them and clears the ranked record. Setup comes last, on the finished data.
  const auto newPlayer = [](int32_t points) {
    SynGame_GetSaveData()->wifi_data.dan_stage_info = WIFI_DAN_STAGE{};
    SynGame_GetSaveData()->wifi_data.anybody_dan_result = WIFI_BTL_TYPE{};
    own().stage_point = points;
    SynGame_GetSaveData()->wifi_data.dan_stage_info.point = points;
    SynGame_GetSaveData()->wifi_data.dan_stage_info.dan_stage =
        static_cast<uint8_t>(WiFiDanStage::calcDanStageFromPoint(points));
    WiFiDanStage::Setup();
  };
  services::Fields wish{{"Type", "2"},      {"Display-Friend-Code", ""}, {"Expand-Search", "0"},
                        {"Time-Out", "30"}, {"Battle-Name", "ranked"}};
  std::string requestId;
  for (Side& side : sides) {
    ASSERT_TRUE(store.addUser(side.code, side.code));
    store.moveStagePoint(side.code, kHeld, 0);
    store.markStakeSince(side.code, clock - services::RankedRule::kDay);
    // What the profile shows before the battle is what the service holds.
    newPlayer(kHeld);
    services::Fields mine;
    ASSERT_EQ(ask(side, "corvane/getmyranking", {}, mine), "");
    const std::string row = mine.at("Ranking-Result");
    WIFI_DAN_STAGE shown{};
    WiFiDanStage::GetDanStage(&shown);
    // Takes the text after the last comma without the row's closing character. A row ending in
    // ",120]" gives "120".
    EXPECT_EQ(std::to_string(own().stage_point), row.substr(row.rfind(',') + 1, row.size() - row.rfind(',') - 2))
        << side.code;
    EXPECT_EQ(shown.point, own().stage_point);
    services::Fields wished;
    ASSERT_EQ(ask(side, "corvane/requestrival", wish, wished), "");
    // The second side's id replaces the first one's. That is the request made when both are
    // waiting, and it is used below to ask for the match as the second side.
    requestId = wished.at("Request-Id");
  }
  services::Fields matched;
  ASSERT_EQ(ask(sides[1], "corvane/getmatchingid", {{"Request-Id", requestId}}, matched), "");
  const std::string row = matched.at("Matching-Id");
  ASSERT_FALSE(row.empty());
  // The row starts with a quoted id: the first quote is skipped and the text up to the next one is
  // taken. A row that starts with "ab" in quotes finds the second quote at 3 and takes two
  // characters.
  const std::string matchingId = row.substr(1, row.find('"', 1) - 1);
  // The clock is changed before the thread starts; afterwards both calls just read it.
  clock += 2 * services::RankedRule::kShortestDuelSeconds;
  // Both record at once, as both clients do at the battle's end; the win waits for the loss.
  std::string errors[2];
  // The winner's call needs a thread of its own: made in turn on one thread, it would wait for a
  // loss that could only be recorded after it returned. Each call writes its own error and its own
  // answer.
  std::thread first([&] {
    errors[0] = ask(sides[0], "corvane/recordresult", {{"Matching-Id", matchingId}, {"Battle-Result", sides[0].result}, {"AI", "2"}},
                    sides[0].answer);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the winner's record first, waiting
  errors[1] = ask(sides[1], "corvane/recordresult", {{"Matching-Id", matchingId}, {"Battle-Result", sides[1].result}, {"AI", "2"}},
                  sides[1].answer);
  // The errors are checked after the join. An ASSERT before it could leave the test with the
  // thread still joinable, and destroying such a thread ends the program.
  first.join();
  for (std::size_t i = 0; i < 2; ++i) {
    Side& side = sides[i];
    SCOPED_TRACE(side.code);
    ASSERT_EQ(errors[i], "");
    // One save plays both players in turn, so it goes back to 120 points before each result.
    newPlayer(kHeld);
    WiFiDanStage::ReserveLose();
    const auto bytes = [](const std::string& text) { return Corvane::Network::QenResponse::Bytes(text.begin(), text.end()); };
    ranked->answer = {};
    // The service's text goes through the client's own reading of the two fields, so the result
    // screen gets what a real answer would give it.
    Corvane::Network::QenResponse::resultPoints(bytes(side.answer.at("Stage-Point")), bytes(side.answer.at("Change-Point")),
                                                ranked->answer);
    // The copy below brings no closing null, and "Wren" is shorter than the "Sable" before it:
    // without the clearing the name would read "Wrene".
    std::memset(Main::qenBattleBasic()->getProfile(1).name, 0, sizeof Main::qenBattleBasic()->getProfile(1).name);
    std::memcpy(Main::qenBattleBasic()->getProfile(1).name, side.peerName, std::strlen(side.peerName));
    Main::qenBattleBasic()->getProfile(1).stage_point = 0;
    openResult(2, side.finishMode);
    touch();
    run(2);
    EXPECT_EQ(result->step(), AfterResult::PointsMessage);
    EXPECT_EQ(shown(), side.shownAfter);
    WIFI_DAN_STAGE now{};
    WiFiDanStage::GetDanStage(&now);
    // The service sends the points and the change apart, and the save holds their sum: 120 with a
    // change of -30 is saved as 90.
    EXPECT_EQ(now.point, static_cast<uint32_t>(std::stoi(side.answer.at("Stage-Point")) +
                                                std::stoi(side.answer.at("Change-Point"))))
        << "the save holds the service's points";
    manager->popAll();
    run(3);
  }
}

// A ranked result's two messages by the service's answer. The service answers a change of 0
// for a match that moved no points (too short, the same two again within the day, nothing at
// stake), and that reads as no change, not as a gain.
TEST_F(AfterResultTest, ARankedResultTellsTheOutcomeThenTheChangeTheServiceAnswered) {
  struct Case {
    int finishMode;
    uint32_t stored;
    int32_t stagePoint;
    // Empty when the answer has no change at all, which must read the same as a change of 0.
    std::optional<int32_t> changePoint;
    const char* resultLine;  // first line of the result message
    const char* pointsLine;  // first line of the points message
    bool jingle;             // a stage jingle with the points (checked where no win jingle plays)
  };
  // The last row alone moves to another stage, from 480 to 510 points. Its line has no full stop
  // because the message goes on with the stage on the next line; 420 to 450 and 450 to 420 stay
  // within one stage.
  const Case cases[] = {
      {2, 450, 420, -30, "You lost the ranked battle against Rival", "You lost 30 rank points.", false},
      {3, 450, 420, -30, "You lost the ranked battle against Rival", "You lost 30 rank points.", false},
      {6, 450, 450, 0, "The ranked battle against Rival", "Your rank points did not change.", false},
      {2, 450, 450, 0, "You lost the ranked battle against Rival", "Your rank points did not change.", false},
      {2, 450, 450, std::nullopt, "You lost the ranked battle against Rival", "Your rank points did not change.", false},
      {1, 450, 450, 0, "You won the ranked battle against Rival", "Your rank points did not change.", false},
      {1, 420, 450, 30, "You won the ranked battle against Rival", "You gained 30 rank points.", false},
      {1, 480, 510, 30, "You won the ranked battle against Rival", "You gained 30 rank points", true},
  };
  // Without a line break, find gives npos and the whole text is returned.
  const auto firstLine = [](const std::string& text) { return text.substr(0, text.find('\n')); };
  // The opponent stands elsewhere than the player: the result names the opponent's stage.
  Main::qenBattleBasic()->getProfile(1).stage_point = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.finishMode) + " " + std::to_string(c.stored) + " -> " + std::to_string(c.stagePoint));
    WiFiDanStage::SetResult(0, WiFiDanStage::kWin, c.stored);
    WiFiDanStage::ReserveLose();
    ranked->answer = {};
    ranked->answer.stagePoint = c.stagePoint;
    ranked->answer.changePoint = c.changePoint;
    // Both counts go back to zero for each row, so a ranked win must read exactly 1.
    own().number_of_won = 0;
    own().danbattle_of_won = 0;
    crikit::clearCalls();
    openResult(2, c.finishMode);
    EXPECT_EQ(firstLine(shown()), c.resultLine);
    // The stage comes from the opponent's 200 points, so it is the same in every row while the
    // player's own points lie between 420 and 510.
    EXPECT_NE(shown().find("(Gold Stage 3)"), std::string::npos) << shown();
    EXPECT_EQ(own().danbattle_of_won, c.finishMode == 1 ? 1u : 0u) << "a ranked win counts as a ranked one";
    EXPECT_EQ(own().number_of_won, 0u);
    EXPECT_EQ(played(0x1000027), c.finishMode == 1) << "the win jingle only for a win";
    // Cleared a second time, so the checks below see just the sounds that came with the points
    // message and not the win jingle.
    crikit::clearCalls();
    touch();
    run(2);
    EXPECT_EQ(result->step(), AfterResult::PointsMessage);
    EXPECT_EQ(firstLine(shown()), c.pointsLine);
    if (c.finishMode != 1) {
      EXPECT_EQ(::Main::SoundPlayer()->checkPlayMe(), c.jingle);
    }
    run(3);
    const bool gain = c.changePoint.value_or(0) > 0;
    EXPECT_EQ(played(0x1000023), c.jingle && gain) << "the stage-up jingle";
    EXPECT_EQ(played(0x100002F), c.jingle && !gain) << "the stage-down jingle";
    manager->popAll();
    run(3);
  }
}

TEST_F(AfterResultTest, TheMastersWinCountsStopAtTheirTop) {
  struct Case {
    int kind;
    // A pointer to the member lets one loop check both win counts.
    uint32_t Corvane::OnlineForeignMaster::Data::Profile::*count;
  };
  for (const Case& c : {Case{1, &Corvane::OnlineForeignMaster::Data::Profile::number_of_won},
                        Case{2, &Corvane::OnlineForeignMaster::Data::Profile::danbattle_of_won}}) {
    // This is the largest value 32 bits hold; one more win would wrap it round to 0.
    own().*c.count = 4294967295u;
    openResult(c.kind, 1);
    EXPECT_EQ(own().*c.count, 4294967295u) << c.kind;
    manager->popAll();
    run(3);
  }
}

// The save box stays a second; a save that fails shows the connection's save error and the
// result stays on screen.
TEST_F(AfterResultTest, TheSaveBoxStaysASecondAndAFailedSaveShowsTheSaveError) {
  ASSERT_EQ(StaticInstance::mBackupOperator, nullptr) << "the save fails without a save device";
  openResult(1, 2);
  touch();
  int frames = 0;
  while (result->step() != AfterResult::SaveBox) {
    step();
    ASSERT_LT(++frames, 30) << "no save";
  }
  EXPECT_EQ(::Main::SoundPlayer()->getBgmId(), 0x1000005u) << "the top's music with the save box";
  EXPECT_EQ(shown(), Corvane::Ui::Utils::message(4, 69, 4));
  // Thirty frames are the full second. After 27 the box must still be up, and the 5 further frames
  // below take it past that second.
  run(27);
  EXPECT_TRUE(result->hasMessage()) << "the save box still up before a second";
  EXPECT_EQ(notice(24, 56), nullptr);
  run(5);
  EXPECT_FALSE(result->hasMessage());
  ASSERT_NE(notice(24, 56), nullptr) << "the save error";
  run(3);
  EXPECT_EQ(result->step(), AfterResult::SaveBox);
  EXPECT_NE(result->getProc(), Corvane::Menu::Base::Close) << "the result stays";
}

// A good save: the set-up kept before the battle is back from the start, the save holds the
// data from before the battle, and the result closes on the data after it.
TEST_F(AfterResultTest, AGoodSaveWritesThePreBattleDataAndClosesOnTheStateAfterIt) {
  SaveFolder folder;
  RoomyDevice disk;
  StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(disk);
  // Four monsters with uids 1 to 4, so that each line-up below is known by its uid: 1 and 2 before
  // everything, 3 for the online set-up, 4 for the battle.
  for (uint32_t uid = 1; uid <= 4; ++uid) keepMonster(static_cast<int>(uid - 1), {uid, 30, 100, 10, 20});
  SynGame_AddParty(1);
  SynGame_AddParty(2);
  VirtualSystem::Init();
  // Copy 0 keeps the whole data with party 1 and 2. It must be taken before the party is cleared,
  // since this is what the save has to hold in the end.
  VirtualSystem::CopyData(0);
  // The online set-up the battle was fought with, then the battle's own line-up.
  SynGame_ClearPartyAndStandby();
  SynGame_AddParty(3);
  VirtualSystem::CopyTeamSetup(1);
  SynGame_ClearPartyAndStandby();
  SynGame_AddParty(4);
  openResult(1, 1);
  EXPECT_EQ(SynGame_GetPartyMonsterUid(0), 3u) << "the set-up before the battle";
  touch();
  int frames = 0;
  while (result->getProc() != Corvane::Menu::Base::Close) {
    step();
    ASSERT_LT(++frames, 90) << "the result never closed";
  }
  EXPECT_EQ(notice(24, 56), nullptr);
  EXPECT_EQ(SynGame_GetPartyMonsterUid(0), 3u) << "the state after the battle is back";
  EXPECT_EQ(SynGame_GetWiFiAnybodyResult()->win, 1);
  // A second operator reads the save back from the same device. Loading replaces the live data, so
  // the checks on the state after the battle come before it.
  ASSERT_EQ(BackupOperator(disk).LoadSaveData(), 0);
  EXPECT_EQ(SynGame_GetPartyMonsterUid(0), 1u) << "the save holds the data from before the battle";
  EXPECT_EQ(SynGame_GetPartyMonsterUid(1), 2u);
  EXPECT_EQ(SynGame_GetWiFiAnybodyResult()->win, 1) << "with the result";
  VirtualSystem::Finalize();
  // The operator is static and would outlive the local device. The failed-save test also expects
  // to find none.
  StaticInstance::mBackupOperator.reset();
}

// The answer is left at its defaults, so it carries no stage point. The result must not write that
// over the 400 points already stored, even for a loss.
TEST_F(AfterResultTest, ARankedAnswerWithoutAStagePointKeepsTheStoredPoints) {
  WiFiDanStage::SetResult(0, WiFiDanStage::kWin, 400u);
  ranked->answer = {};
  openResult(2, 2);
  WIFI_DAN_STAGE now{};
  WiFiDanStage::GetDanStage(&now);
  EXPECT_EQ(now.point, 400u);
}

}  // namespace
