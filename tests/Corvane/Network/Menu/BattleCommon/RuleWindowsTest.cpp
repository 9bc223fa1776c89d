/*
 * Plays the online rule screens as a player and a remote peer would: taps and queued packets go
 * in, and labels, sent packets and the menu stack are checked. The fixtures build on each other,
 * from bare windows to windows with a battle connection, and then to a connection over a scripted
 * transport and an in-memory service. The connection, its services and the last rule choice are
 * process-wide, so they are created and cleared in a fixed order. The menu manager does not step
 * the connection; tests that need its progress update it first in each frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Corvane/Battle/Menu/Rule/CustomButtonList.h"
#include "Corvane/Battle/Menu/Rule/Rule.h"
#include "App/HudMenuManager.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include <memory>
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/Menu/MenuWidgetFixture.h"
#include "Corvane/Network/FakeQen.h"
#include "Corvane/Network/Menu/NoticeBoxes.h"
#include "Corvane/Network/Menu/OnlineMenuFixture.h"
#include "Corvane/Network/ScriptedTransport.h"
#include "ScreenPicture.h"
#include "Corvane/Network/Menu/BattleCommon/RuleCustomWindow.h"
#include "Corvane/Network/Menu/BattleCommon/ShowRuleWindow.h"
#include "Corvane/Network/Menu/BattleCommon/RuleSelectWindow.h"
#include "Corvane/Network/Menu/WiFi/Battle/BeforeFromUseID.h"
#include "Corvane/Network/Menu/WiFi/Battle/QenBattleBasic.h"
#include "Corvane/Network/Menu/WiFi/Battle/RuleSelect.h"
#include "Corvane/Network/Menu/WiFi/Packet.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "App/MainQenBattle.h"
#include "tovix2d/base/SteadyClock.h"
#include <chrono>
#include <typeinfo>
#include "Corvane/Ui/Utils.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace {

using namespace Corvane::Battle::Menu::Rule;
using Corvane::Network::Menu::BattleCommon::RuleCustomWindow;
using Corvane::Network::Menu::BattleCommon::ShowRuleWindow;

// The numbers passed here are message indexes, not rule table values: rule(40) is the text of
// message 40 in this group.
std::string rule(int n) { return Corvane::Ui::Utils::message(4, 25, static_cast<unsigned short>(n)); }

// The order of these labels is the order of the expected values in the case tables below.
const char* const kValueLabels[] = {"lab_round_name", "lab_strategy_name", "lab_swap_name",
                                    "lab_family_name", "lab_time_name",    "lab_speed_name"};

// The online rule windows over the sample scenes and messages.
class OnlineRuleWindowTest : public OnlineMenuTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-online-rule-", {"scenes", "fonts", "textures", "messages", "sheets"}, &s_root));
  }
  void SetUp() override {
    OnlineMenuTest::SetUp();
    pack = std::make_unique<Corvane::Menu::Texture::ResidentTexturePack>();
  }
  void TearDown() override {
    OnlineMenuTest::TearDown();
    // The pack is dropped after the base class has finished, so it is still there while the base
    // takes down what it set up.
    pack.reset();
  }
  std::unique_ptr<Corvane::Menu::Texture::ResidentTexturePack> pack;
  // Pushes the window and runs 40 frames so that it is fully open. The caller must hold its own
  // reference, since only a raw pointer is passed.
  void open(Corvane::Menu::Base* window) {
    manager->push(window);
    for (int i = 0; i < 40; ++i) {
      manager->update();
      frame();
    }
  }
  // Finds the label by name below the given node. Where several rows reuse a name, pass the row's
  // node rather than the whole tree.
  static std::string shown(tovix2d::Node& tree, const char* label) {
    return Tovix2dEx::child<tovix2d::Label>(tree, label).getString();
  }

  Delivery delivery;
};

TEST_F(OnlineRuleWindowTest, TheRuleDisplayShowsSixRowsOfItsTable) {
  struct Case {
    RuleTable table;
    int kind;
    std::vector<int> values;
  };
  // Compare the second and third tables: item 1 going from 0 to 24 changes message 22 to 23, and
  // item 5 going from 28 to 27 changes 33 to 32. Item 6 picks the heading, with 0, 1 and 2 giving
  // 11, 12 and 13. Item 7 picks the speed text, 40 for 1 and 39 for 0.
  const std::vector<Case> cases = {
      {getAnybodyRuleTable(), 14, {20, 22, 25, 28, 33, 40}},
      {{23, 0, 25, 1, 0, 28, 0, 1}, 11, {20, 22, 26, 28, 33, 40}},
      {{23, 24, 25, 1, 0, 27, 1, 1}, 12, {20, 23, 26, 28, 32, 40}},
      {{22, 0, 36, 2, 0, 0, 2, 0}, 13, {21, 22, 24, 29, 31, 39}},
  };
  ScreenPicture picture;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    tovix2d::RefPtr<ShowRuleWindow> window = ShowRuleWindow::create(c.table);
    open(window.get());
    picture.write("rule_display_" + std::to_string(c.kind));
    tovix2d::Node& tree = window->nodeTree();
    EXPECT_EQ(shown(tree, "lab_crete"), rule(c.kind));
    for (size_t row = 0; row < 6; ++row) EXPECT_EQ(shown(tree, kValueLabels[row]), rule(c.values[row])) << row;
    EXPECT_EQ(shown(tree, "lab_speed01"), rule(38));
    // The display reuses a scene that also has a list and a button; both must be hidden, as there
    // is nothing to choose here.
    EXPECT_FALSE(Tovix2dEx::child(tree, "node_win_list").isVisible());
    EXPECT_FALSE(Tovix2dEx::child(tree, "node_win_button").isVisible());
    EXPECT_EQ(shown(tree, "lab_text"), Corvane::Ui::Utils::message(4, 30, 18));
    // Each case needs an empty stack, or the next window would open over this one.
    manager->popAll();
    frame();
  }
}

TEST_F(OnlineRuleWindowTest, TheTimeRowsFirstButtonCannotBeChosenAndTheSpeedIsSaved) {
  delivery.ruleItem = Custom;
  ScreenPicture picture;
  tovix2d::RefPtr<RuleCustomWindow> window = RuleCustomWindow::create(delivery);
  open(window.get());
  picture.write("rule_custom");
  tovix2d::Node& tree = window->nodeTree();
  // Button lists are numbered by row from 0, so 4 is the time and 5 the speed.
  CustomButtonList* time = window->buttonList(4);
  ASSERT_NE(time, nullptr);
  ASSERT_NE(window->buttonList(5), nullptr) << "the speed has a row";
  struct Row {
    const char* node;
    const char* title;
    int message;
  };
  // Five of the six rows name their title label alike, so each title is looked up inside its own
  // row's node.
  for (const Row& r : {Row{"node_list_round", "lab_index01", 3}, Row{"node_list_strategy", "lab_index02", 4},
                       Row{"node_list_swap", "lab_index02", 5}, Row{"node_list_family", "lab_index02", 6},
                       Row{"node_list_time", "lab_index02", 7}, Row{"node_list_speed", "lab_index02", 38}}) {
    EXPECT_EQ(shown(Tovix2dEx::child(tree, r.node), r.title), rule(r.message)) << r.node;
  }
  EXPECT_EQ(time->getSelectIndex(), -1) << "a saved time of 0 selects no button";
  EXPECT_EQ(window->buttonList(0)->getSelectIndex(), 0);

  auto button = [&](const char* row, const char* name) -> tovix2d::Node& {
    return Tovix2dEx::child(Tovix2dEx::child(tree, row), name);
  };
  tapNode(button("node_list_time", "node_btn01"));
  EXPECT_EQ(time->getSelectIndex(), -1);
  EXPECT_EQ(delivery.nowCursor.time, 0) << "the disabled button writes nothing";
  tapNode(button("node_list_time", "node_btn02"));
  tapNode(button("node_list_speed", "node_btn02"));
  EXPECT_EQ(time->getSelectIndex(), 1);
  EXPECT_EQ(shown(tree, "lab_time_name"), rule(32));
  EXPECT_EQ(shown(tree, "lab_speed_name"), rule(40));
  // Taps change nowCursor at once, while customCursor keeps its initial value until the decision
  // button is pressed.
  EXPECT_EQ(delivery.customCursor, Cursor{}) << "nothing kept before the save";

  tapNode(Tovix2dEx::child(tree, "node_btn_decision"));
  EXPECT_EQ(delivery.customCursor.time, 1);
  EXPECT_EQ(delivery.customCursor.speed, 1);
  // The second time button gives item 5 its 27 and the second speed button gives item 7 its 1;
  // item 6 is 2 for the custom rule. The other rows were not touched and hold the values of their
  // first choices.
  const RuleTable expected = {0, 0, 36, 0, 0, 27, 2, 1};
  EXPECT_EQ(delivery.nowRuleTable, expected);
  // The save also makes the window ask to be closed, without a separate back.
  EXPECT_EQ(window->getProc(), Corvane::Menu::Base::Back);
}

// --- the rule choice of a battle by player ID ---

namespace Packet = Corvane::Network::Menu::WiFi::Packet;
using Corvane::Menu::Window::NoticeWindow;
using Corvane::Network::Menu::BattleCommon::RuleSelectWindow;
using Corvane::Network::Menu::WiFi::Battle::BeforeFromUseID;
using Corvane::Network::Menu::WiFi::Battle::QenBattleBasic;
using Corvane::Network::Menu::WiFi::Battle::RuleSelect;
using Corvane::Network::Menu::WiFi::Battle::WaitRuleChildWindow;

// The rule windows of a battle by player ID, with a battle connection that has no transport.
class OnlineRuleChoiceTest : public OnlineRuleWindowTest {
protected:
  void SetUp() override {
    OnlineRuleWindowTest::SetUp();
    Main::createQenBattleBasic();
    // The last choice outlives its window and would carry over from an earlier test, so each test
    // starts from a default one.
    RuleSelect::lastChoice() = Delivery{};
  }
  void TearDown() override {
    // The windows send and receive through the connection, so they are popped and a frame is run
    // before it is released.
    manager->popAll();
    frame();
    Main::releaseQenBattleBasic();
    // Some tests override the clock; dropping the override here covers them even when an assertion
    // ends them early.
    tovix2d::SteadyClock::setNowForTesting(std::nullopt);
    OnlineRuleWindowTest::TearDown();
  }
  static QenBattleBasic& connection() { return *Main::qenBattleBasic(); }
  template <class T>
  static void peerSends(const RuleTable& table) {
    // Takes the same serialized form as a real packet and puts it in the receive queue. A window
    // notices it on its next update, not during this call.
    T packet;
    packet.rule = table;
    connection().queueReceivedPacket(Packet::serialize(packet));
  }
  void step(int n) {
    for (int i = 0; i < n; ++i) {
      manager->update();
      frame();
    }
  }
  // The rule choice pushed and slid in (it takes no tap before): its select window.
  RuleSelectWindow* openChoice(tovix2d::RefPtr<RuleSelect>& select) {
    // The caller's pointer keeps the choice alive. The returned select window belongs to that
    // choice, so hold it separately to use it after a pop.
    select = RuleSelect::create();
    manager->push(select.get());
    step(40);
    return select->selectWindow();
  }
  // Searches the whole stack, because the pre-battle window may stand above other menus; null
  // means that it was not pushed.
  BeforeFromUseID* pushedBeforeWindow() const {
    for (int32_t i = 0; i < manager->getMenuCount(); ++i) {
      if (auto* b = dynamic_cast<BeforeFromUseID*>(manager->getMenu(i))) return b;
    }
    return nullptr;
  }
};

TEST_F(OnlineRuleChoiceTest, TheChildShowsTheParentsChoiceAndADecisionWinsOverAChoiceOfTheSameFrame) {
  ScreenPicture picture;
  tovix2d::RefPtr<WaitRuleChildWindow> wait = WaitRuleChildWindow::create();
  open(wait.get());
  picture.write("rule_wait_child");
  tovix2d::Node& tree = wait->nodeTree();
  EXPECT_EQ(shown(tree, "lab_crete"), rule(11)) << "the standard rule until the parent says otherwise";
  EXPECT_FALSE(Tovix2dEx::child(tree, "node_win_list").isVisible());

  // Item 6 is 1 and item 5 is 27, hence heading 12 and time text 32 after a single frame.
  peerSends<Packet::CurrentRule>({23, 24, 25, 1, 0, 27, 1, 1});
  step(1);
  EXPECT_EQ(shown(tree, "lab_crete"), rule(12));
  EXPECT_EQ(shown(tree, "lab_time_name"), rule(32));

  peerSends<Packet::CurrentRule>({23, 24, 25, 1, 0, 27, 7, 1});  // a rule kind no window knows
  step(1);
  EXPECT_EQ(shown(tree, "lab_crete"), rule(12)) << "a table outside the rule values is dropped";

  const RuleTable custom = {22, 0, 36, 2, 0, 27, 2, 0};
  // Both packets are queued before one step, so they meet in the same frame. The first table alone
  // would turn the heading back to 11, so a heading still at 12 shows that it was passed over.
  peerSends<Packet::CurrentRule>({23, 0, 25, 1, 0, 28, 0, 1});
  peerSends<Packet::DecideRule>(custom);
  step(1);
  EXPECT_EQ(shown(tree, "lab_crete"), rule(12)) << "the decision wins; the current table is not shown";
  ASSERT_NE(pushedBeforeWindow(), nullptr);
  EXPECT_EQ(pushedBeforeWindow()->ruleTable(), custom);
  // process() leaves 0 when the connection is lost, as the transport tests below show; a decision
  // must not look like that.
  EXPECT_EQ(wait->process(), 0);
}

TEST_F(OnlineRuleChoiceTest, TheParentSendsEachChangeAndItsDecisionAndTheNextChoiceOpensOnTheLast) {
  tovix2d::RefPtr<RuleSelect> select;
  RuleSelectWindow* window = openChoice(select);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(select->delivery().ruleItem, Standard) << "the first choice of a run";
  EXPECT_EQ(select->delivery().nowCursor, getStandardCursor());
  EXPECT_EQ(shown(window->nodeTree(), "lab_speed_name"), rule(40)) << "six rows";

  // Selecting the row already tells the peer, before any decision, and updates the stored last
  // choice.
  window->ruleSetList()->select(Official, true);
  EXPECT_EQ(connection().getLastSentPacketName(), typeid(Packet::CurrentRule).name());
  EXPECT_EQ(RuleSelect::lastChoice().ruleItem, Official) << "kept at once";

  tapNode(Tovix2dEx::child(window->nodeTree(), "node_default"));
  EXPECT_EQ(connection().getLastSentPacketName(), typeid(Packet::DecideRule).name());
  step(40);
  ASSERT_NE(pushedBeforeWindow(), nullptr) << "the pre-battle window opens over the choice";
  EXPECT_EQ(pushedBeforeWindow()->ruleTable(), (RuleTable{23, 24, 25, 1, 0, 27, 1, 1}));
  EXPECT_EQ(manager->getMenuCount(), 2) << "the choice stays below it";

  manager->popAll();
  step(2);
  // A second choice is built from the stored last choice alone; the first one has been popped by
  // now.
  tovix2d::RefPtr<RuleSelect> again = RuleSelect::create();
  manager->push(again.get());
  step(40);
  EXPECT_EQ(again->delivery().ruleItem, Official);
  EXPECT_EQ(again->selectWindow()->selectedRow(), Official);
}

// Each preset shows its own six values on the choice and carries its own table to the battle.
TEST_F(OnlineRuleChoiceTest, EachPresetShowsItsValuesAndTheDecisionCarriesItsTable) {
  struct Case {
    uint32_t kind;
    int values[6];
    RuleTable table;
  };
  const Case cases[] = {
      {Standard, {20, 22, 26, 28, 33, 40}, {23, 0, 25, 1, 0, 28, 0, 1}},
      {Official, {20, 23, 26, 28, 32, 40}, {23, 24, 25, 1, 0, 27, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Without this reset the second pass would open on whatever the first one stored.
    RuleSelect::lastChoice() = Delivery{};
    tovix2d::RefPtr<RuleSelect> select;
    RuleSelectWindow* window = openChoice(select);
    ASSERT_NE(window, nullptr);
    // The choice opens on the standard row, so that preset needs no selection of its own.
    if (c.kind != Standard) window->ruleSetList()->select(c.kind, true);
    step(2);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(shown(window->nodeTree(), kValueLabels[i]), rule(c.values[i])) << kValueLabels[i];
    tapNode(Tovix2dEx::child(window->nodeTree(), "node_default"));
    step(40);
    ASSERT_NE(pushedBeforeWindow(), nullptr);
    EXPECT_EQ(pushedBeforeWindow()->ruleTable(), c.table);
    manager->popAll();
    step(2);
  }
}

// The player taps the custom row where it shows, beside the hint: the row takes it, the peer
// is told, and the decision carries the custom rule's first choices, every member change
// allowed and no time limit.
TEST_F(OnlineRuleChoiceTest, ATapOnTheCustomRowPicksItAndTheDecisionCarriesItsFirstChoices) {
  tovix2d::RefPtr<RuleSelect> select;
  RuleSelectWindow* window = openChoice(select);
  ASSERT_NE(window, nullptr);
  // Rows are indexed by the same constants as ruleItem, so Custom finds the custom row.
  const tovix2d::Node* row = window->ruleSetList()->getItems().at(Custom)->getRootNode();
  ASSERT_NE(row, nullptr);
  tapNode(*row);
  step(2);
  EXPECT_EQ(select->delivery().ruleItem, Custom) << "the tap reached the row";
  EXPECT_EQ(connection().getLastSentPacketName(), typeid(Packet::CurrentRule).name());
  EXPECT_EQ(manager->getMenuCount(), 1) << "one tap picks the row; the custom editor waits for a second";

  tapNode(Tovix2dEx::child(window->nodeTree(), "node_default"));
  EXPECT_EQ(connection().getLastSentPacketName(), typeid(Packet::DecideRule).name());
  step(40);
  ASSERT_NE(pushedBeforeWindow(), nullptr);
  // No button was touched, so item 5 stays 0, where a chosen second time button would have made it
  // 27.
  EXPECT_EQ(pushedBeforeWindow()->ruleTable(), (RuleTable{0, 0, 36, 0, 0, 0, Custom, 0}));
}

// The custom row's button shows its caption picture alone: the label's "OK" beside it would draw
// over the word. The other rows' buttons keep their labels.
TEST_F(OnlineRuleChoiceTest, TheCustomRowsButtonSaysOneWord) {
  tovix2d::RefPtr<RuleSelect> select;
  RuleSelectWindow* window = openChoice(select);
  ASSERT_NE(window, nullptr);
  for (uint32_t row : {Standard, Official, Custom}) {
    tovix2d::Node* root = window->ruleSetList()->getItems().at(row)->getRootNode();
    ASSERT_NE(root, nullptr);
    tovix2d::Node& focus = Tovix2dEx::child(*root, "node_btn_decision", "node_focus");
    const bool changed = row == Custom;
    // The caption sprite has a texture on the custom row alone, and the label is visible on
    // exactly the other rows, so no button shows both or neither.
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Sprite>(focus, "spr_txt").getTexture() != nullptr, changed) << "row " << row;
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(focus, "lab_txt").isVisible(), !changed) << "row " << row;
  }
  // A caption picture that cannot be read leaves the label its word.
  auto* standard = dynamic_cast<Corvane::Menu::Choice::Item::TwoTap*>(window->ruleSetList()->getItems().at(Standard).get());
  ASSERT_NE(standard, nullptr);
  // The named picture does not exist, so the change must fail without hiding the label; otherwise
  // the button would be blank.
  standard->changeButtonText(Corvane::Menu::Choice::Item::TwoTap::Decision, "btn_txt_none_such.png");
  EXPECT_TRUE(Tovix2dEx::child<tovix2d::Label>(*standard->getRootNode(), "node_btn_decision", "node_focus", "lab_txt").isVisible());
}

// The choice's hint stands in the front layer: it steps aside while the custom editor is open
// and comes back with the choice.
TEST_F(OnlineRuleChoiceTest, TheHintLeavesTheCustomEditorUncovered) {
  tovix2d::RefPtr<RuleSelect> select;
  RuleSelectWindow* window = openChoice(select);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->hint(), nullptr);
  EXPECT_TRUE(window->hint()->isVisible());
  // The choice runs its own menu manager. The editor is counted there, while the outer manager
  // still sees a single menu.
  Corvane::Menu::Manager* inner = window->getMenuManager();
  ASSERT_NE(inner, nullptr);
  tovix2d::Node* custom = window->ruleSetList()->getItems().at(Custom)->getRootNode();
  // The first tap only picks the row; the row's own decision button, tapped next, opens the
  // editor.
  tapNode(*custom);
  step(2);
  tapNode(Tovix2dEx::child(*custom, "node_btn_decision"));
  step(40);
  ASSERT_EQ(inner->getMenuCount(), 2) << "the custom editor opened";
  EXPECT_FALSE(window->hint()->isVisible());
  // Entry 1 is the editor, above the choice at 0. Asking it to go back stands in for the player's
  // back button.
  inner->getMenu(1)->setBackProc();
  step(40);
  ASSERT_EQ(inner->getMenuCount(), 1) << "the editor closed";
  EXPECT_TRUE(window->hint()->isVisible());
}

TEST_F(OnlineRuleChoiceTest, BackAlwaysAsksAndYesLeavesOnlyAfterTheNoticeAndTheTransportsEnd) {
  ScreenPicture picture;
  tovix2d::RefPtr<RuleSelect> select = RuleSelect::create();
  manager->push(select.get());
  step(40);
  RuleSelectWindow& window = *select->selectWindow();
  picture.write("rule_select");
  // This only asks for a back; the question opens during the frames that follow.
  window.setBackProc();
  step(20);
  EXPECT_EQ(window.step(), RuleSelectWindow::EndQuestion);
  ASSERT_NE(window.endQuestion(), nullptr);
  picture.write("rule_select_end_question");
  tapNode(Tovix2dEx::child(*window.endQuestion(), "node_btn_no"));
  step(20);
  EXPECT_EQ(window.step(), RuleSelectWindow::Selecting);
  EXPECT_EQ(window.endQuestion(), nullptr);
  EXPECT_EQ(manager->getMenuCount(), 1) << "back never closes it directly";

  window.setBackProc();
  step(20);
  ASSERT_NE(window.endQuestion(), nullptr);
  tapNode(Tovix2dEx::child(*window.endQuestion(), "node_btn_yes"));
  step(1);
  EXPECT_EQ(window.step(), RuleSelectWindow::Disconnecting);
  // 21 frames have now passed since the tap, less than the 30 that make up a second here; the next
  // 20 bring it to 41, past the limit.
  step(20);
  EXPECT_EQ(window.step(), RuleSelectWindow::Disconnecting) << "the notice stays at least a second";
  step(20);
  EXPECT_NE(window.step(), RuleSelectWindow::Disconnecting);
  step(60);
  EXPECT_EQ(manager->getMenuCount(), 0) << "no transport: ended at once";
}

TEST_F(OnlineRuleChoiceTest, YesRecordsTheMatchAsBrokenOffAndTheTransportEndsAfterTheRecord) {
  FakeQen::Service service;
  auto client = std::make_shared<FakeQen::Client>(service, "100000200");
  client->loggedIn = true;
  auto script = std::make_shared<ScriptedTransport::Script>();
  script->connected = true;
  script->finish.hasFinished = false;  // matched with the peer
  // Its destructor clears the services on every way out, including an ASSERT that returns early,
  // so later tests do not get this client and transport.
  struct ResetServices {
    ~ResetServices() { QenBattleBasic::setServices({}); }
  } resetServices;
  // The connection from SetUp has no transport. It is released before the services are set, and
  // the new one is then built with them.
  Main::releaseQenBattleBasic();
  QenBattleBasic::setServices({[script] { return std::make_unique<ScriptedTransport>(script); },
                               [client] { return client; }, {}, {}, {}});
  Main::createQenBattleBasic();
  // The online top steps the connection each frame.
  auto frameWithConnection = [this] {
    // The connection goes first, so the windows react to its new state within the same frame.
    connection().update();
    manager->update();
    frame();
  };
  tovix2d::RefPtr<RuleSelect> select = RuleSelect::create();
  manager->push(select.get());
  for (int i = 0; i < 40; ++i) frameWithConnection();
  RuleSelectWindow& window = *select->selectWindow();
  window.setBackProc();
  for (int i = 0; i < 20; ++i) frameWithConnection();
  ASSERT_NE(window.endQuestion(), nullptr);
  tapNode(Tovix2dEx::child(*window.endQuestion(), "node_btn_yes"));
  int frames = 0;
  // The bound of 100 frames turns a window that never moves on into a failure instead of an
  // endless loop.
  while (window.step() != RuleSelectWindow::WaitTransportEnd) {
    frameWithConnection();
    ASSERT_LT(++frames, 100) << "the disconnecting notice never ended";
  }
  EXPECT_TRUE(connection().isConnectingWindowOpen()) << "the record runs under the connecting notice";
  EXPECT_EQ(script->closes, 0) << "the transport stays until the record is made";
  frames = 0;
  while (manager->getMenuCount() != 0) {
    frameWithConnection();
    ASSERT_LT(++frames, 200) << "the window never left";
  }
  // Leaving at the rule choice is recorded exactly once, and as a draw.
  EXPECT_EQ(client->recorded, std::vector<Corvane::Network::Qen::eBattleResult>{Corvane::Network::Qen::BATTLE_RESULT_DRAW});
  EXPECT_GE(script->closes, 1);
  EXPECT_TRUE(connection().isTransportEnded());
  EXPECT_FALSE(connection().isConnectingWindowOpen());
  // frames was set back to 0 when the wait for the transport began, so it measures the connecting
  // notice alone.
  EXPECT_GE(frames, 30) << "the connecting notice stays its second, 30 frames";
}

// A connection over a transport the test scripts, matched with the peer.
class OnlineRuleTransportTest : public OnlineRuleChoiceTest {
protected:
  void SetUp() override {
    // The base class creates a connection without a transport, which is then replaced by one built
    // from the scripted services.
    OnlineRuleChoiceTest::SetUp();
    client = std::make_shared<FakeQen::Client>(service, "100000200");
    client->loggedIn = true;
    script->connected = true;
    Main::releaseQenBattleBasic();
    // The lambdas capture copies of the shared pointers, so the services keep the script and
    // client alive on their own until TearDown clears them.
    QenBattleBasic::setServices({[s = script] { return std::make_unique<ScriptedTransport>(s); },
                                 [c = client] { return c; }, {}, {}, {}});
    Main::createQenBattleBasic();
  }
  void TearDown() override {
    // The base class pops the windows and releases the connection while the services are still
    // set; they are cleared only afterwards.
    OnlineRuleChoiceTest::TearDown();
    QenBattleBasic::setServices({});
  }
  // The online top steps the connection each frame.
  void stepWithConnection(int n) {
    for (int i = 0; i < n; ++i) {
      connection().update();
      manager->update();
      frame();
    }
  }
  // Matched, the profiles on their way, as on the rule choice.
  void matched() {
    connection().startMatching(3, 0, 0, "100000100", 180, false);
    stepWithConnection(2);
    // A fatal assertion returns from this helper only, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_GE(connection().getMatchState(), QenBattleBasic::ExchangeProfile);
  }
  // The peer goes with that reason; the connection's notice closes once the transport ended.
  void peerGoes(Corvane::Network::QenBattle::eFinishReason reason) {
    // Changes the script alone; the connection learns of the end when it is next stepped.
    script->connected = false;
    script->finish = Corvane::Network::QenBattle::FinishReason{reason, true};
  }

  // Declared before client, which holds a reference to it: members are destroyed in reverse order,
  // so the service goes last.
  FakeQen::Service service;
  std::shared_ptr<FakeQen::Client> client;
  std::shared_ptr<ScriptedTransport::Script> script = std::make_shared<ScriptedTransport::Script>();
};

// A peer that left on its own is told and waits for a touch; any other end leaves at once.
TEST_F(OnlineRuleTransportTest, TheChildToldThePeerLeftWaitsForATouchElseLeavesAtOnce) {
  struct Case {
    Corvane::Network::QenBattle::eFinishReason reason;
    bool told;
  };
  for (const Case& c : {Case{Corvane::Network::QenBattle::LostOpponent, true},
                        Case{Corvane::Network::QenBattle::LostSelf, false},
                        Case{Corvane::Network::QenBattle::ClosedByOwner, false}}) {
    SCOPED_TRACE(c.reason);
    // The previous pass left the script with the peer gone, so it is put back before a new match.
    script->connected = true;
    script->finish = {};
    tovix2d::RefPtr<WaitRuleChildWindow> wait = WaitRuleChildWindow::create();
    open(wait.get());
    ASSERT_NO_FATAL_FAILURE(matched());
    peerGoes(c.reason);
    int frames = 0;
    while (wait->process() == 0) {
      stepWithConnection(1);
      ASSERT_LT(++frames, 200) << "the disconnection never reached the window";
    }
    // 1 means that the notice is up and waits for a touch, 2 that the window leaves without one.
    EXPECT_EQ(wait->process(), c.told ? 1 : 2);
    stepWithConnection(3);
    const std::vector<NoticeWindow*> boxes = NoticeBoxes::open(*scene);
    bool shown = false;
    // Other notices may be open at the same time, so the text is searched for among all of them.
    for (NoticeWindow* b : boxes) shown = shown || NoticeBoxes::text(*b) == Corvane::Ui::Utils::message(4, 77, 11);
    EXPECT_EQ(shown, c.told);
    if (c.told) {
      EXPECT_EQ(manager->getMenuCount(), 1) << "the notice waits";
      // Press and release fall in separate frames, so the window sees both halves of the touch.
      down(1, tovix2d::Vec2(375, 300));
      stepWithConnection(1);
      up(1, tovix2d::Vec2(375, 300));
      stepWithConnection(2);
    }
    for (int i = 0; i < 40 && manager->getMenuCount() != 0; ++i) stepWithConnection(1);
    EXPECT_EQ(manager->getMenuCount(), 0) << "the window left";
    manager->popAll();
    stepWithConnection(2);
    // This connection has seen its match end, so the next case gets a new one.
    Main::releaseQenBattleBasic();
    Main::createQenBattleBasic();
  }
}

TEST_F(OnlineRuleTransportTest, APeerLostWhileTheParentChoosesLeavesTheChoiceAtOnce) {
  tovix2d::RefPtr<RuleSelect> select = RuleSelect::create();
  manager->push(select.get());
  stepWithConnection(40);
  // Held past its pop, to look at it afterwards.
  tovix2d::RefPtr<RuleSelectWindow> window(select->selectWindow());
  ASSERT_NE(window, nullptr);
  ASSERT_NO_FATAL_FAILURE(matched());
  // The child window reports this same reason and waits for a touch; the parent's choice must
  // leave without any input.
  peerGoes(Corvane::Network::QenBattle::LostOpponent);
  int frames = 0;
  while (manager->getMenuCount() != 0) {
    stepWithConnection(1);
    ASSERT_LT(++frames, 200) << "the choice stayed";
  }
  EXPECT_EQ(window->endQuestion(), nullptr) << "no question asked";
}

// Ten minutes on the rule choice or its wait end the match through the connection's time-out;
// the parent's count stops once its transport has ended.
TEST_F(OnlineRuleTransportTest, TenMinutesOnTheRuleEndTheMatchThroughTheTimeOut) {
  struct Case {
    const char* name;
    bool parent;
    bool transportEnded;
    bool timedOut;
  };
  const Case cases[] = {
      {"child", false, false, true},
      {"parent", true, false, true},
      {"parent without a transport", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const tovix2d::SteadyClock::TimePoint start{};
    // The clock stands still from here on, so the opening frames take no time. It is set before
    // the match and the window begin, so that both count from start.
    tovix2d::SteadyClock::setNowForTesting(start);
    script->connected = true;
    script->finish = {};
    // Without a match the transport is never running, which is the ended state that this case
    // needs.
    if (!c.transportEnded) {
      ASSERT_NO_FATAL_FAILURE(matched());
    }
    tovix2d::RefPtr<Corvane::Menu::Base> window;
    if (c.parent) {
      // The temporary pointer lives until the end of the statement, so the window is already held
      // as a Base when the temporary lets go.
      window = tovix2d::RefPtr<Corvane::Menu::Base>(RuleSelect::create().get());
    } else {
      window = tovix2d::RefPtr<Corvane::Menu::Base>(WaitRuleChildWindow::create().get());
    }
    manager->push(window.get());
    stepWithConnection(40);
    ASSERT_EQ(connection().getState(), Corvane::Network::Menu::ErrorInterface::ErrorNone);
    // 590 and 601 seconds lie on either side of the 600 second limit. The two frames after each
    // jump let the window and the connection notice the new time.
    tovix2d::SteadyClock::setNowForTesting(start + std::chrono::seconds(590));
    stepWithConnection(2);
    EXPECT_EQ(connection().getState(), Corvane::Network::Menu::ErrorInterface::ErrorNone) << "before ten minutes";
    tovix2d::SteadyClock::setNowForTesting(start + std::chrono::seconds(601));
    stepWithConnection(2);
    EXPECT_EQ(connection().getState() != Corvane::Network::Menu::ErrorInterface::ErrorNone, c.timedOut);
    manager->popAll();
    stepWithConnection(2);
    // The next pass sets its own start, and the connection is rebuilt because a timed-out one
    // keeps its error state.
    tovix2d::SteadyClock::setNowForTesting(std::nullopt);
    Main::releaseQenBattleBasic();
    Main::createQenBattleBasic();
  }
}

TEST_F(OnlineRuleChoiceTest, TheRuleTimeIsUpAfterTenMinutes) {
  const tovix2d::SteadyClock::TimePoint start{};
  // The limit itself is still within time: 600 seconds sharp gives false, and one millisecond more
  // gives true.
  tovix2d::SteadyClock::setNowForTesting(start + std::chrono::seconds(600));
  EXPECT_FALSE(Corvane::Network::Menu::WiFi::Battle::isRuleTimeUp(start));
  tovix2d::SteadyClock::setNowForTesting(start + std::chrono::milliseconds(600001));
  EXPECT_TRUE(Corvane::Network::Menu::WiFi::Battle::isRuleTimeUp(start));
}

}  // namespace

