/*
 * Plays the search for an opponent by player ID, from the entry window over the ID input or the
 * recent opponents to the check, the search and the wait for the rule. The fixture keeps the
 * player's connection in Main's slot and a second one as the peer, both over scripted transports.
 * Each step() moves the clock, the connections, the menus and the picture by one frame, so a test
 * waits by counting frames. Failures and matches are brought about by changing the scripts or the
 * service's settings between steps.
 */
#include "Corvane/Network/Menu/WiFi/Battle/UseID.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/MainQenBattle.h"
#include "App/MainSlots.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Input/NameEditBox.h"
#include "Corvane/Menu/Input/SingleTextInput.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Network/FakeQen.h"
#include "Corvane/Network/Menu/BattleCommon/ScreenPicture.h"
#include "Corvane/Network/Menu/NoticeBoxes.h"
#include "Corvane/Network/Menu/OnlineMenuFixture.h"
#include "Corvane/Network/Menu/PeerConnections.h"
#include "Corvane/Network/Menu/Screens.h"
#include "Corvane/Network/Menu/WiFi/Battle/InputTextBox.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Network/Menu/WiFi/Battle/RuleSelect.h"
#include "Corvane/Network/Menu/WiFi/Battle/SearchID.h"
#include "Corvane/Network/Menu/WiFi/Battle/UseHistory.h"
#include "Corvane/Network/ScriptedTransport.h"
#include "Corvane/System/NGWord.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameOnline.h"
#include "Math/Random.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Menu::Window::NoticeWindow;
using Corvane::Network::Menu::WiFi::Battle::QenBattleBasic;
using Corvane::Network::Menu::WiFi::Battle::RuleSelect;
using Corvane::Network::Menu::WiFi::Battle::SearchID;
using Corvane::Network::Menu::WiFi::Battle::UseHistory;
using Corvane::Network::Menu::WiFi::Battle::UseID;
using Corvane::Network::Menu::WiFi::Battle::WaitRuleChildWindow;

// The screens' connection in Main's slot and a peer whose transports deliver to each other.
class UseIDTest : public OnlineMenuTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-use-id-", {"scenes", "fonts", "textures", "messages", "ngword"}, &s_root));
  }
  void SetUp() override {
    OnlineMenuTest::SetUp();
    Main::SetNGWord(Corvane::NGWord::create());
    // A test that needs online battles closed turns this off again before it opens the window.
    service.config.switch6 = true;  // online battles open
    net.create(false);
  }
  void TearDown() override {
    // The window is null where a test never opened it, as with the text box, or has let go of it
    // after it closed. Otherwise it closes over 30 frames while the connection still exists, and
    // only then are the connection and the word list released.
    if (window) window->setCloseProc();
    run(30);
    window = nullptr;
    net.release();
    Main::SetNGWord(nullptr);
    OnlineMenuTest::TearDown();
  }
  void open() {
    window = UseID::create();
    manager->push(window.get());
    run(30);
  }
  void step() {
    clock.step(1.0 / 30.0);
    // Seeding anew in each frame makes the draws within it independent of how many came before.
    // The own connection draws ahead of the peer, so this order and the seed settle who becomes
    // the parent; the match test counts on the peer's value being the higher.
    Vop::Random::SetSeed(777);
    if (QenBattleBasic* c = Main::qenBattleBasic()) c->update();
    // The peer stands still until startPeer(), so a test can look at the search while nobody
    // answers it.
    if (peerSearching) peer->update();
    manager->update();
    frame();
  }
  void run(int n) {
    for (int i = 0; i < n; ++i) step();
  }
  // Gives the topmost menu if it is a T, and null if there is no menu or another type lies on top.
  // A T covered by another menu is therefore not found.
  template <class T>
  T* top() const {
    const int n = manager->getMenuCount();
    return n == 0 ? nullptr : dynamic_cast<T*>(manager->getMenu(n - 1));
  }
  std::vector<NoticeWindow*> notices() { return NoticeBoxes::open(*scene); }
  static std::string text(NoticeWindow& w) { return NoticeBoxes::text(w); }
  // Types into the ID input and decides.
  void typeId(const std::string& typed) {
    window->choose(UseID::TypeId);
    run(5);
    Corvane::Menu::Input::SingleTextInput* input = nullptr;
    Tovix2dEx::foreachChild<Corvane::Menu::Input::SingleTextInput>(
        *window, [&](Corvane::Menu::Input::SingleTextInput& i) {
          input = &i;
          return true;
        });
    ASSERT_NE(input, nullptr);
    Corvane::Menu::Input::NameEditBox& edit = *input->getEditBox();
    edit.insertText(typed);
    // The keyboard closes and a frame passes before the button is tapped; the other tests with an
    // input keep the same order.
    edit.closeKeyboard();
    frame();
    tapNode(Tovix2dEx::child(*input, "node_btn_decision"));
    run(10);
  }
  // The connection's own notice with this text, if open.
  static std::shared_ptr<Corvane::Network::Menu::Notice> connectionNotice(int file, int number) {
    for (const auto& n : Corvane::Network::Menu::openNotices()) {
      const Corvane::Network::Menu::MessageId& t = n->request().text;
      // A notice can still be listed after it has closed, so isOpen() is asked too. The shared
      // pointer keeps the notice alive for a caller that closes it later.
      if (n->isOpen() && t.group == 4 && t.file == file && t.number == number) return n;
    }
    return nullptr;
  }
  // The pre-search check runs under the connecting notice before the search opens.
  void passCheck() {
    int frames = 0;
    bool connecting = false;
    while (top<SearchID>() == nullptr) {
      // Remembered over the frames, because the connecting notice has gone again by the time the
      // search is on top.
      connecting = connecting || connectionNotice(77, 10) != nullptr;
      step();
      // Gives up at the 200th frame instead of looping forever. A fatal failure leaves only this
      // helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
      ASSERT_LT(++frames, 200) << "no search";
    }
    EXPECT_TRUE(connecting);
    EXPECT_EQ(connectionNotice(77, 10), nullptr) << "closed with the check";
    run(5);
  }
  void addOpponent(const char* id, const char* name) {
    // The record starts zeroed and the copies bring no terminator, so id and name must each be
    // shorter than their field.
    NetworkHistory h{};
    std::memcpy(h.user_id, id, std::strlen(id));
    std::memcpy(h.user_name, name, std::strlen(name));
    SynGame_PushNetworkHistory(h);
  }
  void startPeer() {
    for (auto& s : scripts) s->connected = true;
    // The first argument is the battle kind: 3 is also what the own connection reports when it
    // searches by ID.
    peer->startMatching(3, 0, 0, "100000200", 180, false);
    peerSearching = true;
  }

  FakeQen::FrameClock clock;
  PeerConnections net;
  // These references name the slots inside net, so net has to be declared before them. They follow
  // a new net.create() by themselves. Index 0 is the player's side, the one that Main's connection
  // uses.
  FakeQen::Service& service = net.service;
  std::shared_ptr<ScriptedTransport::Script> (&scripts)[2] = net.scripts;
  std::shared_ptr<FakeQen::Client> (&clients)[2] = net.clients;
  std::unique_ptr<QenBattleBasic>& peer = net.peer;
  bool peerSearching = false;
  tovix2d::RefPtr<UseID> window;
};

TEST_F(UseIDTest, WithoutRecentOpponentsTheSecondCommandIsGreyAndDoesNothing) {
  ScreenPicture picture;
  open();
  picture.write("use_id");
  const int titles[] = {36, 44};
  for (int i = 0; i < 2; ++i) {
    auto* item = dynamic_cast<Corvane::Menu::Choice::Item::Basic*>(window->commands().getItems().at(i).get());
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->getTitleLabel(), nullptr);
    EXPECT_EQ(item->getTitleLabel()->getString(), Corvane::Ui::Utils::message(4, 24, titles[i])) << i;
  }
  // The first try goes through the grey row, which must refuse the decision itself. The second
  // calls choose() on the window and so passes the row by; the window has to refuse as well.
  window->commands().getItems().at(1)->decideRequest();
  run(10);
  EXPECT_EQ(manager->getMenuCount(), 1) << "the row takes no decision";
  window->choose(UseID::PickHistory);
  run(10);
  EXPECT_EQ(manager->getMenuCount(), 1);
  EXPECT_EQ(window->entryState(), UseID::EntryIdle);
}

// The first text has only eight digits; the others have nine characters but a letter among them,
// in the middle, at the end or throughout. Length and content are thus tried apart.
TEST_F(UseIDTest, AnIdOtherThanNineDigitsIsDroppedSilently) {
  open();
  // Ten digits cannot be typed: the box holds nine.
  for (const char* typed : {"12345678", "1234a5678", "12345678a", "abcdefghi"}) {
    typeId(typed);
    EXPECT_EQ(window->entryState(), UseID::EntryIdle) << typed;
    EXPECT_EQ(manager->getMenuCount(), 1) << typed << ": no search";
    EXPECT_TRUE(notices().empty()) << typed;
    // The loop goes on with the same window, so it must take input again after each dropped text.
    EXPECT_TRUE(window->isEnable()) << typed;
  }
}

// The ID input has a decide and a return button: the player can leave it without typing.
TEST_F(UseIDTest, TheIdInputIsLeftByItsReturnButton) {
  open();
  window->choose(UseID::TypeId);
  run(5);
  Corvane::Menu::Input::SingleTextInput* input = nullptr;
  Tovix2dEx::foreachChild<Corvane::Menu::Input::SingleTextInput>(*window, [&](Corvane::Menu::Input::SingleTextInput& i) {
    input = &i;
    return true;
  });
  ASSERT_NE(input, nullptr);
  EXPECT_TRUE(Tovix2dEx::child(*input, "node_btn_decision").isVisible());
  EXPECT_TRUE(Tovix2dEx::child(*input, "node_btn_return").isVisible());
  // The centred decide button stays hidden while the pair of decide and return is on show.
  EXPECT_FALSE(Tovix2dEx::child(*input, "node_btn_decision_center").isVisible());
  input->getEditBox()->closeKeyboard();
  frame();
  tapNode(Tovix2dEx::child(*input, "node_btn_return"));
  run(10);
  // The input is looked for again from the window, since the pointer found before may no longer be
  // valid once the return button has closed it.
  bool stillOpen = false;
  Tovix2dEx::foreachChild<Corvane::Menu::Input::SingleTextInput>(*window, [&](Corvane::Menu::Input::SingleTextInput&) {
    stillOpen = true;
    return true;
  });
  EXPECT_FALSE(stillOpen) << "the input went";
  EXPECT_EQ(window->entryState(), UseID::EntryIdle);
  EXPECT_EQ(manager->getMenuCount(), 1) << "no search";
  EXPECT_TRUE(window->isEnable());
}

// The text box decides or returns by its two buttons; a text of spaces counts only where
// blanks are accepted.
TEST_F(UseIDTest, TheTextBoxHandsOnWhatWasDecidedAndNothingOnReturn) {
  using Corvane::Network::Menu::WiFi::Battle::InputTextBox;
  // An empty result means that no text may be handed on. Deciding three spaces gives the three
  // spaces where blanks are accepted and nothing where they are not; returning drops even a valid
  // "Bob".
  struct Case {
    const char* typed;
    bool blankAccepted;
    const char* button;
    std::optional<std::string> result;
  };
  const Case cases[] = {
      {"Bob", false, "node_btn_decision", std::string("Bob")},
      {"Bob", false, "node_btn_return", std::nullopt},
      {"   ", true, "node_btn_decision", std::string("   ")},
      {"   ", false, "node_btn_decision", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.blankAccepted ? " blank" : "") + " " + c.button);
    bool called = false;
    std::optional<std::string> got;
    InputTextBox::Config config;
    config.maxLength = 8;
    config.description = "Name";
    config.result = [&](const std::optional<Corvane::Menu::Input::SingleTextInput::ResultInfo>& r) {
      called = true;
      if (r) got = r->text;
    };
    tovix2d::RefPtr<InputTextBox> box = InputTextBox::create(config, false, c.blankAccepted);
    manager->push(box.get());
    run(20);
    ASSERT_NE(box->textInput(), nullptr);
    Corvane::Menu::Input::SingleTextInput& input = *box->textInput();
    EXPECT_TRUE(Tovix2dEx::child(input, "node_btn_return").isVisible());
    EXPECT_FALSE(Tovix2dEx::child(input, "node_btn_decision_center").isVisible());
    Corvane::Menu::Input::NameEditBox& edit = *input.getEditBox();
    edit.insertText(c.typed);
    edit.closeKeyboard();
    frame();
    tapNode(Tovix2dEx::child(input, c.button));
    run(20);
    EXPECT_EQ(got, c.result);
    // Whether the callback runs is checked only where a text is expected. In the other cases got
    // stays empty both when it is called without a value and when it is not called, and either
    // will do.
    if (c.result) {
      EXPECT_TRUE(called);
    }
    // The callback refers to called and got, which end with this pass, so the box is taken down
    // before the next one.
    manager->popAll();
    run(5);
  }
}

TEST_F(UseIDTest, ATypedIdSearchesUnderAPlaceholderAndAMissingPlayerLeadsBack) {
  open();
  typeId("123456789");
  ASSERT_NO_FATAL_FAILURE(passCheck());
  SearchID* search = top<SearchID>();
  ASSERT_NE(search, nullptr);
  // A typed ID brings no name with it, so the label shows a fixed text. An opponent picked from
  // the history is shown by name instead.
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(search->nodeTree(), "lab_name_01").getString(),
            Corvane::Ui::Utils::message(4, 24, 49));
  EXPECT_EQ(Main::qenBattleBasic()->getBattleKind(), 3) << "matched as a battle by player ID";
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(search->nodeTree(), "lab_id_01").getString(), "123,456,789");
  ASSERT_EQ(notices().size(), 1u);
  EXPECT_EQ(text(*notices()[0]), Corvane::Ui::Utils::message(4, 30, 15));
  EXPECT_TRUE(NoticeBoxes::busy(*notices()[0])) << "the search's box shows its waiting figure";

  // The service knows no such player.
  scripts[0]->matchingFailed = true;
  scripts[0]->error = std::make_pair(-303, std::string("not found"));
  run(3);
  ASSERT_EQ(notices().size(), 1u);
  EXPECT_EQ(text(*notices()[0]), Corvane::Ui::Utils::message(4, 24, 52));
  // The way back starts only when the player closes the box; the entry is then idle and could
  // search again.
  notices()[0]->close();
  run(30);
  EXPECT_EQ(top<UseID>(), window.get());
  EXPECT_EQ(window->entryState(), UseID::EntryIdle);
}

TEST_F(UseIDTest, CancelWhileSearchingLeadsBackToTheIdleEntry) {
  open();
  typeId("123456789");
  ASSERT_NO_FATAL_FAILURE(passCheck());
  ASSERT_EQ(notices().size(), 1u);
  // The cancel button sits in the search's own notice, the single box open at this point.
  tapNode(Tovix2dEx::child(*notices()[0], "node_btn_cancel_center"));
  run(30);
  EXPECT_EQ(top<UseID>(), window.get());
  EXPECT_EQ(window->entryState(), UseID::EntryIdle);
  EXPECT_TRUE(notices().empty()) << "no not-found box after a cancel";
  EXPECT_GE(scripts[0]->closes, 1) << "the search was given up";
}

// A banned word in the own profile is told first; the search follows once the notice closes.
TEST_F(UseIDTest, ABannedOwnNameIsToldBeforeTheSearch) {
  // Main's connection is made again with a profile of its own. The net is renewed first, so that
  // the callbacks copy the new script and client, and the services are set before
  // createQenBattleBasic() builds the connection that uses them.
  net.release();
  net.create(false);
  Main::releaseQenBattleBasic();
  QenBattleBasic::setServices({[s = scripts[0]] { return std::make_unique<ScriptedTransport>(s); },
                               [c = clients[0]] { return c; }, {}, {},
                               [] {
                                 Corvane::OnlineForeignMaster::Data::Profile p{};
                                 // The profile is zeroed above, which leaves the copied name
                                 // terminated.
                                 std::memcpy(p.name, "ばか", std::strlen("ばか"));
                                 return p;
                               }});
  Main::createQenBattleBasic();
  open();
  typeId("123456789");
  run(3);
  EXPECT_EQ(window->entryState(), UseID::EntryNGWordNotice);
  ASSERT_EQ(notices().size(), 1u);
  EXPECT_EQ(text(*notices()[0]), Corvane::Ui::Utils::message(4, 77, 31));
  // A second's worth of frames passes with the notice open to show that time alone does not start
  // the search; only closing it does.
  run(30);
  EXPECT_EQ(top<SearchID>(), nullptr) << "no search while the notice is up";
  notices()[0]->close();
  ASSERT_NO_FATAL_FAILURE(passCheck());
  EXPECT_NE(top<SearchID>(), nullptr);
}

TEST_F(UseIDTest, APickedOpponentIsSearchedByNameAndAMatchOpensTheChildsRuleWait) {
  addOpponent("100000100", "Bob");
  open();
  window->choose(UseID::PickHistory);
  run(20);
  UseHistory* history = top<UseHistory>();
  ASSERT_NE(history, nullptr);
  // The handler is called with the newest record directly, in place of a tap on its row.
  history->onSelectHistory(*SynGame_GetNetworkHistory(0));
  ASSERT_NO_FATAL_FAILURE(passCheck());
  SearchID* search = top<SearchID>();
  ASSERT_NE(search, nullptr);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(search->nodeTree(), "lab_name_01").getString(), "Bob");

  startPeer();
  int frames = 0;
  // The test for an empty list comes first, as it guards the access to element 0.
  while (notices().empty() || text(*notices()[0]) != Corvane::Ui::Utils::message(4, 24, 51)) {
    step();
    ASSERT_LT(++frames, 60) << "no match";
  }
  NoticeWindow* success = notices()[0];
  EXPECT_THROW(success->setEnableButton(NoticeWindow::Decision, true), std::out_of_range) << "only the cancel button";
  // The cancel button is tapped although the match is made: the notice must stay for its full time
  // and the match must stand.
  tapNode(Tovix2dEx::child(*success, "node_btn_cancel_center"));
  int shown = 2;
  while (!notices().empty() && shown < 200) {
    step();
    ++shown;
  }
  // At 30 frames a second the count has to lie from 61 to 69, which is about 2.03 to 2.3 seconds.
  // The loop's limit of 200 ends the wait if the notice never closes, and the upper bound then
  // fails.
  EXPECT_GT(shown, 60) << "a little over two seconds, whatever is tapped";
  EXPECT_LT(shown, 70);
  run(30);
  // The peer drew the higher value: this side waits for its rule.
  ASSERT_EQ(Main::qenBattleBasic()->getParentFlag(), std::optional<bool>(false));
  EXPECT_NE(top<WaitRuleChildWindow>(), nullptr) << "the child's rule wait";
  std::vector<NoticeWindow*> waiting = notices();
  ASSERT_EQ(waiting.size(), 1u);
  EXPECT_EQ(text(*waiting[0]), Corvane::Ui::Utils::message(4, 24, 58));
  EXPECT_TRUE(NoticeBoxes::busy(*waiting[0])) << "the rule wait shows its waiting figure";
  // The side that is not the parent gets no rule choice of its own.
  EXPECT_EQ(top<RuleSelect>(), nullptr);
  EXPECT_EQ(window->entryState(), UseID::EntryMatched);
}

TEST_F(UseIDTest, WithOnlineBattlesClosedTheCheckTellsSoAndTheEntryCloses) {
  service.config.switch6 = false;
  open();
  typeId("123456789");
  int frames = 0;
  std::shared_ptr<Corvane::Network::Menu::Notice> closed;
  // The notice found is kept, because the test has to close it itself before the entry goes.
  while (!(closed = connectionNotice(77, 23))) {
    step();
    ASSERT_LT(++frames, 200) << "no notice";
  }
  EXPECT_EQ(top<SearchID>(), nullptr) << "no search";
  EXPECT_EQ(top<UseID>(), window.get());
  closed->close();
  run(30);
  EXPECT_EQ(manager->getMenuCount(), 0) << "the entry closed";
  // The window has closed already; with the pointer null, TearDown() does not ask it to close a
  // second time.
  window = nullptr;
}

}  // namespace
