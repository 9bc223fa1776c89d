/*
 * Tests the tactics window with real scene data: a tap on a strategy plate must reach the decide
 * callback once and be stored in the monster. The window is created from the fixture's monster and
 * battle record, added to the scene and then set up, and only after that tapped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Battle/BtlMns.h"
#include "Corvane/Battle/Menu/Object/Tactics.h"
#include "Corvane/Menu/MenuWidgetFixture.h"
#include "Corvane/Menu/MonsterStatus/MainPageBase.h"
#include "Corvane/Menu/TacticsSelect/Window.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"

namespace {

using Corvane::Battle::Menu::Object::Tactics;

class BattleTacticsWindowTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-battle-tactics-", {"scenes", "fonts", "textures", "param", "messages"}, &s_root));
  }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    // The resident messages are loaded after the base set-up and released in TearDown before the
    // base goes down.
    SynMsg_SetResident();
  }
  void TearDown() override {
    // The window is null if a test stopped before creating it.
    if (window) window->removeFromParent();
    window = nullptr;
    SynMsg_ReleaseResident();
    MenuWidgetTest::TearDown();
  }
  // Plate numbers start at 1 while tactics start at 0, so plate 3 stands for tactic 2.
  tovix2d::Node& plate(int k) {
    return *Tovix2dEx::child(*window, "node_strategy0" + std::to_string(k)).getChildren().front();
  }

  MONSTER_INFO monster{};
  BTLMNS battle{};
  tovix2d::RefPtr<Tactics> window;
};

TEST_F(BattleTacticsWindowTest, ADecisionReachesTheSequenceAndTheWindowHasNoCloseButton) {
  monster.uid = 7;
  monster.kind = 1;
  window = Tactics::create(monster, &battle);
  scene->addChild(window.get());
  window->setup();
  std::vector<int> decided;
  window->setDecideCallback([&decided](int t) { decided.push_back(t); });
  frame();
  EXPECT_EQ(Tovix2dEx::findChild(*window, "node_close"), nullptr);
  EXPECT_NE(window->createPage(), nullptr);
  // The second tap comes after a decision has been made and must not report another one.
  for (int touch = 0; touch < 2; ++touch) tapNode(Tovix2dEx::child(plate(3), "node_button_strategy"));
  EXPECT_EQ(decided, (std::vector<int>{2}));
  // The fixture's monster started with tactic 0, so the decision was written through to the object
  // given to create().
  EXPECT_EQ(monster.prm.tactics, 2);
}

}  // namespace
