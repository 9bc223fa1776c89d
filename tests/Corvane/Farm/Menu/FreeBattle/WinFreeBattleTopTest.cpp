/*
 * Opens the free battle's top window and follows its rows into the screens behind them and back. A
 * fresh opening fills both sides and builds the rule table, whereas a return from a battle must
 * leave them untouched and just show them. The window, its sub-screens and the hand-over share one
 * free battle data object, which is why an edit made elsewhere shows on the pages after a
 * sub-screen closes. That object outlives the tests, so the fixture resets its rules on both sides
 * of a test.
 */
#include "Corvane/Farm/Menu/FreeBattle/WinFreeBattleTop.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "App/StaticInstance.h"
#include "Corvane/Battle/Menu/Rule/SelectWindow.h"
#include "Corvane/Farm/Menu/FreeBattle/FreeBattleData.h"
#include "Corvane/Farm/Menu/FreeBattle/FreeBattleGo.h"
#include "Corvane/Farm/Menu/FreeBattle/FreeBattleSetup.h"
#include "Corvane/Farm/Menu/FreeBattle/PageControl.h"
#include "Corvane/Farm/Menu/FreeBattle/Top.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "MonsterPlateFixture.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace {

namespace FB = Corvane::Farm::Menu::FreeBattle;
namespace Rule = Corvane::Battle::Menu::Rule;

// The top window on its own menu manager, over the sample scenes and messages.
class WinFreeBattleTopTest : public MonsterPlateTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-free-battle-top-", {"scenes", "fonts", "textures", "messages"}, &s_root));
  }
  void SetUp() override {
    MonsterPlateTest::SetUp();
    SynMsg_SetResident();
    manager = Corvane::Menu::Manager::create();
    StaticInstance::mSceneRenderTree->attach(Corvane::System::SceneRenderTree::eLAYER_2D, manager.get());
    // Two kept monsters form the game's party, and there is no standby unless a test adds one.
    keep(0, 1, 1);
    keep(1, 2, 2);
    setParty({1, 2});
    // The rule item survives an opening, so a value left by another test would change the name and
    // the table that are expected here.
    FB::getFreeBattleData().rules = Rule::Delivery{};
  }
  void TearDown() override {
    manager->popAll();
    manager->removeFromParent();
    manager = nullptr;
    FB::getFreeBattleData().rules = Rule::Delivery{};
    SynMsg_ReleaseResident();
    MonsterPlateTest::TearDown();
  }
  void run(int n) {
    for (int i = 0; i < n; ++i) {
      frame();
      manager->update();
    }
  }
  // With false the opening fills the sides and sets the rules; with true it keeps what is in the
  // free battle data, which the test must have filled itself.
  FB::WinFreeBattleTop& open(bool returning) {
    top = FB::WinFreeBattleTop::create(returning);
    manager->push(top);
    run(40);
    return *top;
  }
  // Needs at least one menu on the manager, since the index is the count less one.
  Corvane::Menu::Base* topMenu() { return manager->getMenu(manager->getMenuCount() - 1); }
  std::string label(const char* name) {
    return Tovix2dEx::child<tovix2d::Label>(top->nodeTree(), name).getString();
  }
  // The names of the rule sets follow each other from message 11, so item 1 is message 12.
  static std::string ruleName(int item) { return Corvane::Ui::Utils::message(4, 25, static_cast<unsigned short>(11 + item)); }

  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
  tovix2d::RefPtr<FB::WinFreeBattleTop> top;
};

TEST_F(WinFreeBattleTopTest, TheOpeningShowsTitleAndRuleSetAndHidesTheUnusedNodes) {
  open(false);
  EXPECT_EQ(label("lab_index01"), Corvane::Ui::Utils::message(4, 43, 0));
  EXPECT_EQ(label("lab_rule_name"), ruleName(0));
  for (const char* name : {"lab_index02", "spr_icon_tribe", "node_pager_left", "node_pager_right"}) {
    EXPECT_FALSE(Tovix2dEx::child(top->nodeTree(), name).isVisible()) << name;
  }
  EXPECT_EQ(FB::getFreeBattleData().allyParty[1].uid, 2u) << "the sides were filled";
  EXPECT_EQ(FB::FreeBattleGo::getBattleRule(FB::getFreeBattleData().rules.decideRuleTable), 0x12800023u);
  EXPECT_EQ(Main::SoundPlayer()->getBgmId(), 0x1000005u) << "the free battle's own music";
  std::vector<std::string> rows, expected;
  for (unsigned short n : {2, 3, 4, 5}) expected.push_back(Corvane::Ui::Utils::message(4, 43, n));
  Tovix2dEx::foreachChild<tovix2d::Label>(Tovix2dEx::child(top->nodeTree(), "node_list_view"),
                                          std::function<bool(tovix2d::Label&)>([&](tovix2d::Label& l) {
                                            // Labels with other texts are passed over, but order
                                            // and repetition still count, because matches are
                                            // collected as the walk meets them.
                                            for (const std::string& e : expected) {
                                              if (l.getString() == e) rows.push_back(e);
                                            }
                                            // Returning false lets the walk go on to the next
                                            // label.
                                            return false;
                                          }));
  EXPECT_EQ(rows, expected) << "start, opponent, own side, rules";
  // The music must still be running here, or the pause after closing would prove nothing.
  EXPECT_FALSE(Main::SoundPlayer()->isPause(SoundPlayer::kBgmHandle));
  top->setCloseProc();
  run(2);
  EXPECT_TRUE(Main::SoundPlayer()->isPause(SoundPlayer::kBgmHandle)) << "closing fades the music out";
}

// Returning after a battle keeps the sides and the rule set as they were and shows its name.
TEST_F(WinFreeBattleTopTest, ReturningKeepsSidesAndRulesAndNamesTheRuleSet) {
  FB::FreeBattleData& data = FB::getFreeBattleData();
  FB::setupFreeBattleData();
  // The rule item is changed without rebuilding the table, so the two differ. The window has to
  // take the name from the item and still leave the table alone.
  data.rules.ruleItem = Rule::Official;
  // A fresh opening would copy uid 2 back into this slot, so an empty slot afterwards shows that
  // the sides were not filled again.
  data.enemyParty[1].uid = 0;
  const Rule::RuleTable decided = data.rules.decideRuleTable;
  open(true);
  EXPECT_EQ(label("lab_rule_name"), ruleName(1));
  EXPECT_EQ(data.enemyParty[1].uid, 0u);
  EXPECT_EQ(data.rules.decideRuleTable, decided) << "the table the battle starts with is left alone";
  // An item outside the three rule sets leaves the name as it is.
  data.rules.ruleItem = Rule::Anybody;
  // The item has no name to show, so the label must still read as item 1 and not as some
  // neighbouring message.
  top->updateRuleName();
  EXPECT_EQ(label("lab_rule_name"), ruleName(1));
}

// The rule row opens the selection over the free battle's rules; confirming another rule set
// makes it the battle's table, names it on the top window, and the top window takes input again.
TEST_F(WinFreeBattleTopTest, TheRuleRowChangesTheBattleRulesAndTheirName) {
  open(false);
  top->decideRow(FB::WinFreeBattleTop::Rule);
  // The top window is shut to input as soon as the row is decided, before a frame has run, so a
  // second tap cannot open another window.
  EXPECT_FALSE(top->isEnable());
  run(40);
  ASSERT_EQ(manager->getMenuCount(), 2);
  auto* select = dynamic_cast<Rule::SelectWindow*>(topMenu());
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(select->selectedRow(), 0);
  // Chooses the row in the selection; the tap on the default button below is what confirms it.
  select->changeRuleCommonProc(Rule::Official);
  tapNode(Tovix2dEx::child(select->nodeTree(), "node_default"));
  run(40);
  ASSERT_EQ(manager->getMenuCount(), 1);
  FB::FreeBattleData& data = FB::getFreeBattleData();
  EXPECT_EQ(data.rules.ruleItem, Rule::Official);
  EXPECT_EQ(FB::FreeBattleGo::getBattleRule(data.rules.decideRuleTable), 0xB800023u);
  EXPECT_EQ(label("lab_rule_name"), ruleName(1));
  EXPECT_TRUE(top->isEnable());
}

// Kinds of the plates on a page's row, 0 for an empty slot.
std::vector<int> plateKinds(FB::PartyMain& page, const char* row) {
  std::vector<int> kinds;
  for (int i = 1; i <= 4; ++i) {
    tovix2d::Node& holder = Tovix2dEx::child(page.nodeTree(), row, "node_monster_plate_0" + std::to_string(i));
    // Stays 0 when the holder has no plate, which is how an empty slot is reported.
    int kind = 0;
    Tovix2dEx::foreachChild<Corvane::Menu::MonsterPlate>(holder, std::function<bool(Corvane::Menu::MonsterPlate&)>(
                                                                     [&](Corvane::Menu::MonsterPlate& plate) {
                                                                       kind = plate.monsterPlateInfo().field->kind;
                                                                       // Ends the walk at the first plate, as a holder
                                                                       // shows one monster.
                                                                       return true;
                                                                     }));
    kinds.push_back(kind);
  }
  return kinds;
}

// The pages show both sides, the same kept monster on both; an edit of a side shows when the
// window above it closes.
TEST_F(WinFreeBattleTopTest, ThePagesShowBothSidesAndFollowTheirEdits) {
  // The kind of 7 differs from the uid of 3, so a page that showed the wrong number would be
  // noticed.
  keep(2, 3, 7);
  ASSERT_GE(SynGame_AddStandby(3), 0);
  open(false);
  std::vector<FB::PartyMain*> pages;
  Tovix2dEx::foreachChild<FB::PartyMain>(top->nodeTree(), std::function<bool(FB::PartyMain&)>([&](FB::PartyMain& p) {
                                           pages.push_back(&p);
                                           return false;
                                         }));
  ASSERT_EQ(pages.size(), 2u);
  const std::vector<int> party{1, 2, 0, 0}, standby{7, 0, 0, 0}, none{0, 0, 0, 0};
  // Page 0 pairs the two parties and page 1 the two standbys. The single standby monster appears
  // as the opponent's party on page 0 and as the own standby on page 1, while the opponent's
  // standby is empty.
  EXPECT_EQ(plateKinds(*pages[0], "node_party_ally"), party);
  EXPECT_EQ(plateKinds(*pages[0], "node_party_enemy"), standby) << "the opponent copies the standby";
  EXPECT_EQ(plateKinds(*pages[1], "node_party_ally"), standby) << "the same monster on both sides";
  EXPECT_EQ(plateKinds(*pages[1], "node_party_enemy"), none);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(pages[0]->nodeTree(), "node_party_enemy", "lab_index").getString(),
            Corvane::Ui::Utils::message(4, 43, 32));

  // The side is edited directly while the top window is open. The plates need not follow until the
  // set-up above has closed, when the kinds go from 7 to 2.
  FB::getFreeBattleData().enemyParty[0] = FB::getFreeBattleData().allyParty[1];
  top->decideRow(FB::WinFreeBattleTop::SetupEnemy);
  run(40);
  ASSERT_EQ(manager->getMenuCount(), 2);
  topMenu()->setBackProc();
  run(40);
  ASSERT_EQ(manager->getMenuCount(), 1);
  EXPECT_EQ(plateKinds(*pages[0], "node_party_enemy"), (std::vector<int>{2, 0, 0, 0}));
}

// Rows 1 and 2 set up the opponent's and the own side; row 0 starts the battle.
TEST_F(WinFreeBattleTopTest, TheRowsOpenTheirScreens) {
  struct Case {
    int row;
    int side;  // -1: the start menu
    unsigned short title;
  };
  // The title is a message number for the two set-up rows; the start row opens no titled screen,
  // so its 0 is not read.
  const Case cases[] = {{FB::WinFreeBattleTop::SetupEnemy, FB::FreeBattleSetup::Enemy, 3},
                        {FB::WinFreeBattleTop::SetupAlly, FB::FreeBattleSetup::Ally, 4},
                        {FB::WinFreeBattleTop::Start, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    open(false);
    top->decideRow(c.row);
    // The new menu is counted right after the decision, without a round in between, so the row has
    // to push it at once.
    ASSERT_EQ(manager->getMenuCount(), 2);
    if (c.side < 0) {
      EXPECT_NE(dynamic_cast<FB::FreeBattleGo*>(topMenu()), nullptr);
      EXPECT_TRUE(Main::SoundPlayer()->isPause(SoundPlayer::kBgmHandle)) << "the music fades out before the battle";
    } else {
      auto* setup = dynamic_cast<FB::FreeBattleSetup*>(topMenu());
      ASSERT_NE(setup, nullptr);
      EXPECT_EQ(setup->titleName(), Corvane::Ui::Utils::message(4, 43, c.title)) << "the side's own title";
      run(40);
      std::vector<std::string> rows;
      for (const auto& item : setup->getChoice()->getItems()) {
        auto* row = dynamic_cast<Corvane::Menu::Choice::Item::Basic*>(item.get());
        // A row without a title is recorded as an empty string, not left out, so that it shows up
        // as a difference in the comparison.
        rows.push_back(row != nullptr && row->getTitleLabel() != nullptr ? row->getTitleLabel()->getString() : "");
      }
      std::vector<std::string> expected;
      // The numbers are in the order of the rows on the screen, which is not their numerical
      // order.
      for (unsigned short n : {16, 17, 9, 8}) expected.push_back(Corvane::Ui::Utils::message(4, 43, n));
      EXPECT_EQ(rows, expected) << "organize, favourites, equipment, tactics";
    }
    // Clears the menus of this case, because the next one opens a new top window and expects a
    // count of 2 again.
    manager->popAll();
    run(2);
  }
}

// Behind the windows stands the menus' backdrop, its wallpaper filling the screen.
TEST_F(WinFreeBattleTopTest, TheBackgroundIsTheBackdropScene) {
  // The backdrop is created by itself, without a manager, because its scene tree is ready after
  // create().
  tovix2d::RefPtr<FB::Top> background = FB::Top::create(false);
  tovix2d::Node* wallpaper = Tovix2dEx::findChild(background->nodeTree(), "spr_wallpaper");
  ASSERT_NE(wallpaper, nullptr);
  EXPECT_FLOAT_EQ(wallpaper->getContentSize().width, 750.0f);
  EXPECT_FLOAT_EQ(wallpaper->getContentSize().height, 1334.0f);
}

}  // namespace
