/*
 * Checks the panel that shows one key and slides in and out. make() puts a panel into the scene
 * and fills it from a key record, and row() reaches the labels the tests read. The slide test
 * drives slideUpdate() with state numbers, runs frames so that the movement can finish, and sends
 * touches in between. Key names need the resident messages and their hooks, so the fixture sets
 * these up before a panel is made.
 */
#include "Corvane/Field/Menu/Door/QuestKeyPanel.h"

#include <chrono>
#include <string>

#include "Corvane/Field/Menu/Door/KeyName.h"
#include "EveryKeySave.h"
#include "MenuWidgetFixture.h"
#include "Script/MsgHooks.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/base/Clock.h"

namespace Door = Corvane::Field::Menu::Door;
using Door::QuestKeyPanel;

namespace {

class QuestKeyPanelTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-quest-panel-", {"scenes", "fonts", "messages", "keys"}, &s_root));
  }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(1700000000));
    SynMsg_SetResident();
    ConnectMessageHooks();
  }
  void TearDown() override {
    // The panel leaves the scene and is let go before the messages and the scene are taken down.
    if (panel) panel->removeFromParent();
    panel = nullptr;
    SynMsg_ReleaseResident();
    tovix2d::Clock::setNowForTesting(std::nullopt);
    MenuWidgetTest::TearDown();
  }
  QuestKeyPanel& make(const KEY_INFO* key) {
    panel = QuestKeyPanel::create();
    // Added just when create() left it without a parent, so a panel that already has one is not
    // added twice.
    if (panel->getParent() == nullptr) scene->addChild(panel.get());
    panel->setupKeyInfo(key);
    return *panel;
  }
  tovix2d::Node& row() { return Tovix2dEx::child(*panel, "node_list_key"); }
  // Press and release get a frame each, so the panel sees them as separate steps; one touch takes
  // two frames.
  void touch() {
    down(7, tovix2d::Vec2(375, 667));
    frame();
    up(7, tovix2d::Vec2(375, 667));
    frame();
  }
  tovix2d::RefPtr<QuestKeyPanel> panel;
};

TEST_F(QuestKeyPanelTest, SitsThirtyPointsAboveItsScenePlaceAndShowsTheKey) {
  const EveryKeySave s = EveryKeySave::make();
  QuestKeyPanel& p = make(SynGame_GetKeyInfo(s.bronze));
  tovix2d::RefPtr<QuestKeyPanel> plain = QuestKeyPanel::create();
  EXPECT_FLOAT_EQ(p.getPositionY(), 30.0f + 0.0f) << "the scene places the panel at the origin";
  EXPECT_TRUE(row().isVisible());
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(row(), "lab_index").getString(), Door::makeKeyName(SynGame_GetKeyInfo(s.bronze)));
  EXPECT_FALSE(Tovix2dEx::child<tovix2d::Label>(row(), "lab_value").getString().empty());
  EXPECT_TRUE(Tovix2dEx::child(row(), "lab_level").isVisible());
  EXPECT_FALSE(Tovix2dEx::child(row(), "spr_icon_star").isVisible());
}

TEST_F(QuestKeyPanelTest, PostGameKeyShowsNoLevelAndNoLevelShowsEmpty) {
  const EveryKeySave s = EveryKeySave::make();
  SynGame_GetKeyInfo(s.postGame)->clear = 1;
  make(SynGame_GetKeyInfo(s.postGame));
  EXPECT_FALSE(Tovix2dEx::child(row(), "lab_level").isVisible());
  EXPECT_FALSE(Tovix2dEx::child(row(), "lab_value").isVisible());
  EXPECT_TRUE(Tovix2dEx::child(row(), "spr_icon_star").isVisible());
  // This key has level 0, which shows as an empty text and not as "0".
  make(SynGame_GetKeyInfo(s.oddMaterial));
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(row(), "lab_value").getString(), "");
}

TEST_F(QuestKeyPanelTest, TouchDuringSlideInIsTakenAndALaterOneSlidesOut) {
  const EveryKeySave s = EveryKeySave::make();
  QuestKeyPanel& p = make(SynGame_GetKeyInfo(s.silver));
  // States 0 and 3 are refused and leave the slide-in undone; 4 is accepted and starts it.
  for (int state : {0, 3}) EXPECT_FALSE(p.slideUpdate(state)) << state;
  ASSERT_FALSE(p.isSlideInDone());
  EXPECT_TRUE(p.slideUpdate(4));
  touch();
  EXPECT_FALSE(p.isSlideOutDone());
  // Thirty frames are enough for a slide to end, here and after the second touch.
  frames(30);
  ASSERT_TRUE(p.isSlideInDone());
  EXPECT_FALSE(p.isSlideOutDone()) << "the early touch did nothing";
  // The slide-in is over and state 5 is accepted, so the next touch counts and sends the panel
  // out.
  EXPECT_TRUE(p.slideUpdate(5));
  touch();
  frames(30);
  EXPECT_TRUE(p.isSlideOutDone());
}

}  // namespace
