/*
 * Runs the battle menu's scout, flee, tactics and formation sequences as a player would, through
 * panel touches, the back button, taps on nodes and the time limit. Each test creates a runner,
 * hands it the scene, a result function and the shared Objects, then starts it. The runner changes
 * the help text, the selectable plates and the target lines while it runs, and reports through the
 * result function when it ends. A recording status panel stands in for the real one, so tests can
 * raise touches and read back what the sequence asked of it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Battle/Btl.h"
#include "Battle/BtlMns.h"
#include "Battle/BtlSct.h"
#include "Corvane/Battle/Menu/FighterFixture.h"
#include "Corvane/Battle/Menu/Logic/EscapeSequence.h"
#include "Corvane/Battle/Menu/Logic/MemberSequence.h"
#include "Corvane/Battle/Menu/Logic/ScoutSequence.h"
#include "Corvane/Battle/Menu/Logic/SequenceFixture.h"
#include "Corvane/Battle/Menu/Logic/TacticsSequence.h"
#include "Corvane/Battle/Menu/Object/Formation.h"
#include "Corvane/Battle/Menu/Object/Tactics.h"
#include "Corvane/Menu/Formation/Window.h"
#include "Corvane/Menu/MonsterPlateFixture.h"
#include "Corvane/Menu/MonsterStatus/MainPageBase.h"
#include "Corvane/Ui/Utils.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/base/Director.h"

namespace {

namespace Logic = Corvane::Battle::Menu::Logic;
using Corvane::Battle::Menu::Object::Status;
using Corvane::Battle::Menu::Object::TextWindow;

// The forfeit rule (a flee loses the battle) asks first; no other rule bit does.
constexpr uint64_t kRuleConfirmEscape = 32;

// Gives each test an empty battle, a menu root, a help window and a back button in the scene,
// gathered in the Objects that the sequences work on. Tests seat just the fighters they need.
class BattleCommandSequencesTest : public MonsterPlateTest {
protected:
  // The sample data is built once for the whole suite and shared by its tests.
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-battle-sequences-", {"scenes", "fonts", "textures", "messages"}, &s_root));
  }
  // The base fixture comes first, since it provides the scene that the nodes are added to. The
  // monsters, the scouting state and the rule bits are global, so they are reset here and again in
  // TearDown.
  void SetUp() override {
    MonsterPlateTest::SetUp();
    SynMsg_SetResident();
    clearBattleMonsters();
    BtlSct_InitStart();
    Btl_SetRule(0);
    root = tovix2d::Node::create();
    scene->addChild(root.get());
    help = TextWindow::create();
    scene->addChild(help.get());
    objects.status = status;
    objects.menuRoot = root.get();
    objects.helpWindow = tovix2d::RefPtr<tovix2d::Node>(help.get());
    objects.backButton = Corvane::Menu::Button::Back::create();
    scene->addChild(objects.backButton.get());
  }
  // The nodes leave the scene and the references in objects are dropped before one more frame
  // runs. The resident messages and the base fixture are released only after that.
  void TearDown() override {
    objects.backButton->removeFromParent();
    help->removeFromParent();
    objects = Objects{};
    root->removeFromParent();
    frame();
    clearBattleMonsters();
    BtlSct_InitStart();
    Btl_SetRule(0);
    SynMsg_ReleaseResident();
    MonsterPlateTest::TearDown();
  }
  // The uid goes into the hand-over record, while HP and tactics belong to the battle slot. Tests
  // that give a formation or scouting order use distinct uids, so a mixed-up slot can be noticed.
  static BTLMNS& fighter(int side, int slot, uint32_t uid) {
    BTLMNS& m = seatFighter(side, slot);
    m.info->uid = uid;
    m.prm.hpmax = 50;
    m.prm.hp = 50;
    return m;
  }
  // Reads the text from the label inside the help window, so the tests compare what the player
  // would read.
  std::string helpText() const { return Tovix2dEx::child<tovix2d::Label>(*help, "lab_player").getString(); }

  using Objects = Logic::Objects;
  std::shared_ptr<RecordingStatus> status = std::make_shared<RecordingStatus>();
  tovix2d::RefPtr<tovix2d::Node> root;
  tovix2d::RefPtr<TextWindow> help;
  Objects objects;
};

// Anger closes scouting for the enemy in slot 0 but leaves that plate selectable: touching it
// leads to a refusal message instead of a result. Back from there returns to the choice and does
// not end the run, and slot 1 can still be chosen.
TEST_F(BattleCommandSequencesTest, ScoutingClosedForTheFirstEnemyRefusesOnlyItUntilBack) {
  fighter(0, 0, 1);
  fighter(1, 0, 10);
  fighter(1, 1, 11);
  // Slot 2 has a record but its exist mark stays 0, which tests that presence in battle, not the
  // record, makes a plate selectable.
  BtlMns_GetBtlMns(1, 2)->info = BtlMns_GetBtlMns(1, 1)->info;  // seated but not present
  BtlSct_SetAngry();
  std::vector<std::pair<bool, Logic::ScoutSequence::Result>> results;
  std::shared_ptr<Logic::ScoutSequence::Runner> runner = Logic::ScoutSequence::Runner::create();
  runner->setup(scene, [&](bool ok, const Logic::ScoutSequence::Result& r) { results.emplace_back(ok, r); }, objects);
  runner->start();
  EXPECT_EQ(helpText(), Corvane::Ui::Utils::message(1, 1, 25));
  EXPECT_TRUE(status->arrowsGray) << "the target lines grey while the enemy is chosen";
  EXPECT_FALSE(status->selectable(Status::Player, 0));
  EXPECT_TRUE(status->selectable(Status::Enemy, 0));
  EXPECT_FALSE(status->selectable(Status::Enemy, 2)) << "not present in battle";

  // The refusal is a step of its own inside the run, so no result may have been reported yet.
  status->touch(Status::Enemy, 0);
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(runner->currentSequence(), Logic::ScoutSequence::ScoutRefused);
  EXPECT_EQ(helpText(), Corvane::Ui::Utils::message(1, 4, 3));
  objects.backButton->callCancel();
  EXPECT_EQ(runner->currentSequence(), Logic::ScoutSequence::SelectScoutTarget);
  EXPECT_EQ(helpText(), Corvane::Ui::Utils::message(1, 1, 25));

  // An accepted target ends the run within the touch. The old lines are cleared before the
  // scouting lines are drawn; in the other order the new lines would be lost as well.
  status->touch(Status::Enemy, 1);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].first);
  EXPECT_TRUE(results[0].second.decided);
  EXPECT_EQ(results[0].second.target, 1);
  EXPECT_EQ(status->arrows, (std::vector<std::string>{"clear all", "scout>1"})) << "the scouting lines go to the chosen enemy";
  EXPECT_FALSE(status->arrowsGray);
  EXPECT_FALSE(help->isVisible());
  EXPECT_FALSE(runner->currentSequence().has_value());

  // Back in the choice cancels the run undecided.
  runner->start();
  objects.backButton->callCancel();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_FALSE(results[1].first);
  EXPECT_FALSE(results[1].second.decided);
}

// Without the rule bit a flee is decided at once, inside start(). With it a question opens, and
// "no" or the time limit gives an undecided result. In either case ok is true, unlike scouting,
// where backing out of the choice reports false.
TEST_F(BattleCommandSequencesTest, FleeingAsksOnlyUnderItsRuleAndNoOrTheTimeSaysNo) {
  std::vector<Logic::EscapeSequence::Result> results;
  std::shared_ptr<Logic::EscapeSequence::Runner> runner = Logic::EscapeSequence::Runner::create();
  runner->setup(scene, [&](bool ok, const Logic::EscapeSequence::Result& r) {
    EXPECT_TRUE(ok);
    results.push_back(r);
  }, objects);

  runner->start();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].decided);
  EXPECT_EQ(status->arrows, (std::vector<std::string>{"clear all"})) << "a decided flee clears the target lines";
  EXPECT_FALSE(runner->isAsking());
  // The time limit may be called when no question is open and must then add no second result.
  runner->timeLimit();
  EXPECT_EQ(results.size(), 1u) << "no question open: nothing happens";
  // Every other rule bit (the saved quick level's among them) decides at once too.
  Btl_SetRule(~kRuleConfirmEscape);
  runner->start();
  EXPECT_FALSE(runner->isAsking());
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[1].decided);
  // Drops the last entry so that the list holds one result again, and the counts below go on from
  // 1.
  results.pop_back();

  Btl_SetRule(kRuleConfirmEscape);
  runner->start();
  EXPECT_TRUE(runner->isAsking());
  EXPECT_FALSE(objects.backButton->isVisible());
  EXPECT_EQ(results.size(), 1u);
  // Emptied first, so that a clear call made by the time limit would be the only entry.
  status->arrows.clear();
  runner->timeLimit();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_FALSE(results[1].decided);
  EXPECT_TRUE(status->arrows.empty()) << "an undecided flee keeps the orders' lines";
  EXPECT_FALSE(runner->isAsking());
  frame();

  // No, and yes, pressed in the box.
  for (const char* button : {"node_btn_no", "node_btn_yes"}) {
    SCOPED_TRACE(button);
    runner->start();
    ASSERT_TRUE(runner->isAsking());
    frame();
    tovix2d::Node* node = Tovix2dEx::findChild(*scene, button);
    ASSERT_NE(node, nullptr);
    const size_t before = results.size();
    status->arrows.clear();
    tapNode(*node);
    ASSERT_EQ(results.size(), before + 1);
    EXPECT_EQ(results.back().decided, std::string(button) == "node_btn_yes");
    // Only a decided flee touches the target lines: after "yes" there is an entry, after "no" the
    // list stays empty.
    EXPECT_EQ(status->arrows.empty(), !results.back().decided);
    EXPECT_FALSE(runner->isAsking());
    // Lets some frames pass between one answer and the next question.
    frames(10);
  }
}

TEST_F(BattleCommandSequencesTest, TacticsReportEveryMemberAndIgnoreAPlateOutsideTheParty) {
  // The two members start with different tactics, 2 and 5, so the report shows which slot each
  // value came from.
  fighter(0, 0, 1).prm.tactics = 2;
  fighter(0, 1, 2).prm.tactics = 5;
  std::vector<Logic::TacticsSequence::Result> results;
  std::shared_ptr<Logic::TacticsSequence::Runner> runner = Logic::TacticsSequence::Runner::create();
  runner->setup(scene, [&](bool, const Logic::TacticsSequence::Result& r) { results.push_back(r); }, objects);
  runner->start();
  EXPECT_EQ(helpText(), Corvane::Ui::Utils::message(1, 1, 28));
  ASSERT_TRUE(status->callback);
  // A plate beyond the two members: no run step changes, nothing raised.
  status->callback(Status::Player, 3);
  EXPECT_EQ(runner->currentSequence(), Logic::TacticsSequence::SelectTacticsMember);
  objects.backButton->callCancel();
  ASSERT_EQ(results.size(), 1u);
  // Slots without a member are reported as -1, and backing out at once leaves every changed mark
  // false.
  EXPECT_EQ(results[0].tactics, (std::array<int32_t, 4>{2, 5, -1, -1}));
  EXPECT_EQ(results[0].changed, (std::array<bool, 4>{}));

  runner->start();
  status->touch(Status::Player, 1);
  EXPECT_EQ(runner->currentSequence(), Logic::TacticsSequence::EditTactics);
  // Back moves one step at a time: from the tactics window to the member choice, and from there
  // out of the run. Member 1 keeps its 5 because nothing was chosen in the window.
  objects.backButton->callCancel();
  EXPECT_EQ(runner->currentSequence(), Logic::TacticsSequence::SelectTacticsMember);
  objects.backButton->callCancel();
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[1].tactics[1], 5);
}

// A member under status 42 keeps its tactics; a choice in the window is reported as changed.
TEST_F(BattleCommandSequencesTest, ATacticsChoiceIsReportedChangedAndABoundMemberCannotBeTouched) {
  fighter(0, 0, 1).prm.tactics = 2;
  fighter(0, 1, 2).prm.tactics = 5;
  // Set before the run starts, since the selectable plates are checked right after start().
  BtlMns_GetBtlMns(0, 1)->sts.level[42] = 1;
  std::vector<Logic::TacticsSequence::Result> results;
  std::shared_ptr<Logic::TacticsSequence::Runner> runner = Logic::TacticsSequence::Runner::create();
  runner->setup(scene, [&](bool, const Logic::TacticsSequence::Result& r) { results.push_back(r); }, objects);
  // Cleared so that the lists compared further down hold only what this run adds.
  status->tactics.clear();
  status->arrows.clear();
  runner->start();
  EXPECT_TRUE(status->arrowsGray) << "the orders' lines grey while tactics are chosen";
  EXPECT_TRUE(status->selectable(Status::Player, 0));
  EXPECT_FALSE(status->selectable(Status::Player, 1));
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(status->selectable(Status::Enemy, i)) << "enemy plate " << i;
  // The first tap on a tactics plate selects it, the second decides; the second choice holds.
  for (const char* plateName : {"node_strategy04", "node_strategy02"}) {
    SCOPED_TRACE(plateName);
    status->touch(Status::Player, 0);
    ASSERT_EQ(runner->currentSequence(), Logic::TacticsSequence::EditTactics);
    // The named node is a holder, and the plate with the button is its first child.
    tovix2d::Node& plate = *Tovix2dEx::child(*root, plateName).getChildren().front();
    tapNode(Tovix2dEx::child(plate, "node_button_strategy"));
    tapNode(Tovix2dEx::child(plate, "node_button_strategy"));
    EXPECT_EQ(runner->currentSequence(), Logic::TacticsSequence::SelectTacticsMember);
  }
  // The plate names count from 1 and the tactics values from 0: node_strategy04 gives 3 and
  // node_strategy02 gives 1. Each choice is shown at once, before the run is over.
  EXPECT_EQ(status->tactics, (std::vector<std::string>{"0:0=3", "0:0=1"})) << "the plate shows each choice";
  EXPECT_EQ(status->arrows, (std::vector<std::string>{"clear 0", "clear 0"})) << "a new choice drops the member's order lines";
  objects.backButton->callCancel();
  EXPECT_FALSE(status->arrowsGray);
  ASSERT_EQ(results.size(), 1u);
  // Only the last choice is reported: member 0 went from 2 to 3 and then to 1. The bound member
  // still reports its 5 and is not marked as changed.
  EXPECT_EQ(results[0].tactics, (std::array<int32_t, 4>{1, 5, -1, -1}));
  EXPECT_EQ(results[0].changed, (std::array<bool, 4>{true, false, false, false}));
  BtlMns_GetBtlMns(0, 1)->sts.level[42] = 0;
}

// Pressing OK without moving anyone ends the run normally, so ok is true, but decided is false, so
// the caller can tell that there is no new order. The party comes back as uids in slot order, with
// 0 for an empty place.
TEST_F(BattleCommandSequencesTest, DecidingAnUnchangedFormationReportsTheUidsUndecided) {
  fighter(0, 0, 21);
  fighter(0, 1, 22);
  std::vector<Logic::MemberSequence::Result> results;
  std::shared_ptr<Logic::MemberSequence::Runner> runner = Logic::MemberSequence::Runner::create();
  runner->setup(scene, [&](bool ok, const Logic::MemberSequence::Result& r) {
    EXPECT_TRUE(ok);
    results.push_back(r);
  }, objects);
  runner->start();
  ASSERT_TRUE(runner->isRunning());
  EXPECT_TRUE(status->arrowsGray) << "the orders' lines grey under the formation";
  // The runner hands out its panel as a more general type; the cast fails the test early if
  // another kind of panel was opened.
  auto* panel = dynamic_cast<Corvane::Battle::Menu::Object::Formation*>(runner->panel());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->currentUid(), 21u);
  EXPECT_FALSE(panel->enableCloseButton());
  EXPECT_EQ(panel->getCloseButton(), nullptr) << "the scene's close is the field's; the battle leaves by its back button";
  // One frame and one update run before anything is measured, so the positions below are those of
  // the opened panel.
  frame();
  runner->update();
  tovix2d::Node& decide = Tovix2dEx::child(*panel->formationWindow(), "node_win_button", "node_btn_decision");
  // The rows and OK are laid out about the screen's centre: all of them on the screen.
  const tovix2d::Size screen = tovix2d::Director::getInstance()->getVisibleSize();
  for (const char* name : {"node_monster_plate_party01", "node_monster_plate_status01"}) {
    // Takes the point (0, 0) at the node's anchor into world coordinates, so it can be compared
    // with the screen size.
    const tovix2d::Vec2 at = Tovix2dEx::child(*panel->formationWindow(), name).convertToWorldSpaceAR(tovix2d::Vec2(0, 0));
    EXPECT_TRUE(at.x > 0 && at.x < screen.width && at.y > 0 && at.y < screen.height) << name << " at " << at.x << "," << at.y;
  }
  const tovix2d::Vec2 ok = decide.convertToWorldSpaceAR(tovix2d::Vec2(0, 0));
  EXPECT_TRUE(ok.x > 0 && ok.x < screen.width && ok.y > 0 && ok.y < screen.height) << "OK at " << ok.x << "," << ok.y;
  // The status page shows while a monster is current and must leave the rows and OK uncovered.
  ASSERT_NE(panel->statusPage(), nullptr);
  tovix2d::Node* page = panel->statusPage()->getRootNode();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(Tovix2dEx::isShowing(*page));
  // The page is measured by its background sprite and must lie fully inside the screen.
  const tovix2d::Rect pageBox = worldBox(Tovix2dEx::child(*page, "spr_win_bg"));
  EXPECT_TRUE(pageBox.getMinX() >= 0 && pageBox.getMaxX() <= screen.width && pageBox.getMinY() >= 0 &&
              pageBox.getMaxY() <= screen.height)
      << "page at " << pageBox.getMinX() << "," << pageBox.getMinY() << " to " << pageBox.getMaxX() << ","
      << pageBox.getMaxY();
  // Checks both windows and the OK button one by one, so that a failure names the part that is
  // covered.
  for (tovix2d::Node* part : {&Tovix2dEx::child(*panel->formationWindow(), "node_win_party"),
                              &Tovix2dEx::child(*panel->formationWindow(), "node_win_standby"), &decide}) {
    const tovix2d::Rect box = worldBox(*part);
    EXPECT_FALSE(pageBox.intersectsRect(box)) << "the status page lies over " << part->getName() << " at "
                                              << box.getMinX() << "," << box.getMinY();
  }
  tapNode(decide);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0].decided);
  EXPECT_EQ(results[0].party, (std::array<uint32_t, 4>{21, 22, 0, 0}));
  EXPECT_EQ(results[0].standby, (std::array<uint32_t, 4>{}));
  EXPECT_FALSE(status->arrowsGray);
  // Once the result is out the runner has let go of its panel, so the panel pointer taken above
  // must not be used any more.
  EXPECT_FALSE(runner->isRunning());
  EXPECT_EQ(runner->panel(), nullptr);
  frame();
}

// The panel shows the monster of the selected plate on the battle's status page; without a
// decide function its OK button is gone and a tap on it decides nothing.
TEST_F(BattleCommandSequencesTest, TheFormationPanelFollowsTheSelectedPlate) {
  fighter(0, 0, 21);
  fighter(0, 1, 22);
  // Declared before the runner, so the counter that the lambda refers to outlives this handle to
  // it.
  int reports = 0;
  std::shared_ptr<Logic::MemberSequence::Runner> runner = Logic::MemberSequence::Runner::create();
  runner->setup(scene, [&](bool, const Logic::MemberSequence::Result&) { ++reports; }, objects);
  runner->start();
  auto* panel = dynamic_cast<Corvane::Battle::Menu::Object::Formation*>(runner->panel());
  ASSERT_NE(panel, nullptr);
  frame();
  runner->update();
  Corvane::Menu::Formation::Window& window = *panel->formationWindow();
  // Selecting a plate only changes the window; the panel takes over the monster in the next
  // update, so every change here is followed by one before the uid is read.
  window.select(22);
  runner->update();
  EXPECT_EQ(panel->currentUid(), 22u);
  window.clearSelect();
  runner->update();
  // With no plate selected, the last monster stays current instead of falling back to none.
  EXPECT_EQ(panel->currentUid(), 22u) << "no selected plate keeps the monster shown";
  window.select(21);
  runner->update();
  EXPECT_EQ(panel->currentUid(), 21u);
  tovix2d::Node* stateTab = Tovix2dEx::findChild<tovix2d::Node>(*panel->statusPage()->getRootNode(), "node_tab_state_change");
  ASSERT_NE(stateTab, nullptr);
  EXPECT_TRUE(Tovix2dEx::isShowing(*stateTab)) << "the battle page has the status change tab";

  tovix2d::Node& decide = Tovix2dEx::child(window, "node_win_button", "node_btn_decision");
  EXPECT_TRUE(Tovix2dEx::isShowing(decide));
  // An empty function hides the button, and the tap that follows must neither report a result nor
  // end the run.
  panel->enableDecideButton({});
  EXPECT_FALSE(Tovix2dEx::isShowing(decide));
  tapNode(decide);
  EXPECT_EQ(reports, 0);
  // The run is still open when the test ends; the local runner handle goes out of scope before
  // TearDown takes the scene apart.
  EXPECT_TRUE(runner->isRunning());
  frame();
}

}  // namespace
