#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Corvane/Battle/Menu/Rule/CustomButtonList.h"
#include "Corvane/Battle/Menu/Rule/Rule.h"
#include "App/HudMenuManager.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/Menu/MenuWidgetFixture.h"
#include "Corvane/Network/Menu/OnlineMenuFixture.h"
#include "ScreenPicture.h"
#include "Corvane/Network/Menu/BattleCommon/RuleCustomWindow.h"
#include "Corvane/Network/Menu/BattleCommon/ShowRuleWindow.h"
#include "Corvane/Ui/Utils.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace {

using namespace Corvane::Battle::Menu::Rule;
using Corvane::Network::Menu::BattleCommon::RuleCustomWindow;
using Corvane::Network::Menu::BattleCommon::ShowRuleWindow;

std::string rule(int n) { return Corvane::Ui::Utils::message(4, 25, static_cast<unsigned short>(n)); }

const char* const kValueLabels[] = {"lab_round_name", "lab_strategy_name", "lab_swap_name",
                                    "lab_family_name", "lab_time_name",    "lab_speed_name"};

// The online rule windows over the sample scenes and messages.
class OnlineRuleWindowTest : public OnlineMenuTest {
protected:
  static void SetUpTestSuite() { ASSERT_NO_FATAL_FAILURE(buildData("corvane-online-rule-")); }
  void open(Corvane::Menu::Base* window) {
    manager->push(window);
    for (int i = 0; i < 40; ++i) {
      manager->update();
      frame();
    }
  }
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
    EXPECT_FALSE(Tovix2dEx::child(tree, "node_win_list").isVisible());
    EXPECT_FALSE(Tovix2dEx::child(tree, "node_win_button").isVisible());
    EXPECT_EQ(shown(tree, "lab_text"), Corvane::Ui::Utils::message(4, 30, 18));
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
  CustomButtonList* time = window->buttonList(4);
  ASSERT_NE(time, nullptr);
  ASSERT_NE(window->buttonList(5), nullptr) << "the speed has a row";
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
  EXPECT_EQ(delivery.customCursor, Cursor{}) << "nothing kept before the save";

  tapNode(Tovix2dEx::child(tree, "node_btn_decision"));
  EXPECT_EQ(delivery.customCursor.time, 1);
  EXPECT_EQ(delivery.customCursor.speed, 1);
  const RuleTable expected = {0, 0, 36, 0, 0, 27, 2, 1};
  EXPECT_EQ(delivery.nowRuleTable, expected);
  EXPECT_EQ(window->getProc(), Corvane::Menu::Base::Back);
}

}  // namespace
