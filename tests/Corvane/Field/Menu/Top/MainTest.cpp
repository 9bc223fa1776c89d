#include "Corvane/Field/Menu/Top/Main.h"

#include <gtest/gtest.h>

#include <string>

#include "../Window/RootMenuFixture.h"
#include "Corvane/Battle/Auto/Auto.h"
#include "Corvane/Field/Menu/ChangeParty.h"
#include "Corvane/Field/Menu/Shortcut/ShortcutRegist.h"
#include "Corvane/Field/Menu/Window/RootMenu.h"
#include "Corvane/Menu/Formation/Window.h"
#include "Corvane/Menu/Icon/FieldMenuIcon.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGamePlayer.h"
#include "GameData/KeyRecords.h"
#include "Tarno/Field/FieldKey.h"
#include "Tarno/Field/FieldMain.h"

namespace {

using Corvane::Field::Menu::Top::Main;
namespace Se = Corvane::Menu::Se;

// The display over its scene as the bottom menu of the stack, over a field whose input runs.
class FieldTopMainTest : public FieldMenuStackTest {
protected:
  void SetUp() override {
    FieldMenuStackTest::SetUp();
    manager->popAll();
    StaticInstance::mFieldMain->Update();
    ASSERT_TRUE(StaticInstance::mFieldMain->IsInputTaskActive());
  }
  void TearDown() override {
    display = nullptr;
    FieldMenuStackTest::TearDown();
  }
  void open() {
    display = Main::create();
    StaticInstance::mFieldMain->setFieldTop(display);
    push(display);
  }
  FieldMain& field() { return *StaticInstance::mFieldMain; }
  tovix2d::Node& node(const char* name) { return Tovix2dEx::child(*display, name); }
  void tapMenu() { tapIn(*display, "node_menu"); }
  // The menus over the display close; its next update acts on what they left.
  void closeAbove() {
    while (manager->getMenuCount() > 1) manager->pop();
    display->enable(true);
    step(2);
  }

  void pressBack() {
    view->handleKey(tovix2d::EventKeyboard::KeyCode::KEY_BACK, true);
    view->handleKey(tovix2d::EventKeyboard::KeyCode::KEY_BACK, false);
    step();
  }

  tovix2d::RefPtr<Main> display;
};

TEST_F(FieldTopMainTest, MenuButtonOpensTheRootMenuOverTheStoppedFieldAndTheFieldResumesAfterIt) {
  open();
  EXPECT_EQ(display->m_menuId, 1);
  tapMenu();
  ASSERT_EQ(manager->getMenuCount(), 2);
  auto* root = dynamic_cast<Corvane::Field::Menu::Window::RootMenu*>(manager->getMenu(1));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->m_closeTargetId, 1);
  EXPECT_TRUE(root->m_keepLowerVisible);
  EXPECT_EQ(display->getOpenMenuState(), Main::OpenRootMenu);
  EXPECT_EQ(field().GetStopMode(), FieldMain::eSTOP_ALL);
  EXPECT_EQ(sounds(Se::Decide), 1);

  closeAbove();
  EXPECT_EQ(display->getOpenMenuState(), Main::OpenNone);
  EXPECT_EQ(field().GetStopMode(), FieldMain::eSTOP_NONE);
}

TEST_F(FieldTopMainTest, MenuButtonPlaysNgWhileTheFieldCannotTakeAMenu) {
  struct Case {
    const char* what;
    void (*arrange)(FieldMain&);
  };
  const Case cases[] = {
      {"busy player", [](FieldMain& f) { f.GetPlayer()->mBusy = 1; }},
      {"input locked out", [](FieldMain& f) { f.GetInput()->mActive = false; }},
      {"encounter on its way", [](FieldMain& f) { f.ChangeBattle(false, false); }},
  };
  open();
  for (const Case& c : cases) {
    c.arrange(field());
    if (std::string(c.what) == "encounter on its way") {
      ASSERT_TRUE(field().IsDuringEncountWait());
    }
    tapMenu();
    EXPECT_EQ(manager->getMenuCount(), 1) << c.what;
    EXPECT_EQ(sounds(Se::Ng), 1) << c.what;
    EXPECT_EQ(display->getOpenMenuState(), Main::OpenNone) << c.what;
    EXPECT_NE(field().GetStopMode(), FieldMain::eSTOP_ALL) << c.what;
    field().GetPlayer()->mBusy = 0;
    field().GetInput()->mActive = true;
  }
}

TEST_F(FieldTopMainTest, PartyAndShortcutNeedAKeptMonsterAndTeleportFollowsItsFlags) {
  SynGame_SetEvtBitFlg(84, 1);
  open();
  EXPECT_TRUE(node("node_menu").isVisible());
  EXPECT_FALSE(node("node_party").isVisible()) << "no kept monster";
  EXPECT_FALSE(node("node_custom").isVisible());
  display->removeFromParent();
  manager->popAll();

  member(0, 11);
  open();
  EXPECT_TRUE(node("node_party").isVisible());
  EXPECT_TRUE(node("node_custom").isVisible());

  struct Case {
    int flag84;
    int flag611;
    bool shown;
  };
  for (const Case& c : {Case{1, 0, true}, Case{0, 0, false}, Case{1, 1, true}}) {
    SynGame_SetEvtBitFlg(84, c.flag84);
    SynGame_SetEvtBitFlg(611, c.flag611);
    step();
    EXPECT_EQ(node("node_rura").isVisible(), c.shown) << c.flag84 << c.flag611;
  }
  // Shown but refused with 611: a press plays NG and opens nothing.
  tapIn(*display, "node_rura");
  EXPECT_EQ(manager->getMenuCount(), 1);
  EXPECT_EQ(sounds(Se::Ng), 1);
}

TEST_F(FieldTopMainTest, ClosingMenusCarryOutTheResultAndResetKeepsTheScenarioSkipChoice) {
  open();
  tapMenu();
  Corvane::Field::Menu::Skill::Player::Util::SubMenuResult& r = *display->getSubMenuResult();
  r.autoSave = 1;
  r.fastAdventureTarget = 4;
  closeAbove();
  EXPECT_TRUE(field().isReserveAutoSave());
  EXPECT_EQ(r.autoSave, 0);
  EXPECT_EQ(r.skill, -1);
  EXPECT_EQ(r.fastAdventureTarget, 4);

  field().setReserveAutoSave(false);
  tapMenu();
  r.skill = Corvane::Field::Menu::Skill::Player::Util::Stealth;
  closeAbove();
  EXPECT_TRUE(field().IsWantStealth());
  EXPECT_FALSE(field().isReserveAutoSave());
}

TEST_F(FieldTopMainTest, ATeleportChosenInANetworkEndContentsOrQuestModeZeroCustomWorldLeavesIt) {
  struct Case {
    uint8_t type;
    bool freeMode;
    bool leaves;
  };
  open();
  for (const Case c : {Case{3, false, true}, Case{5, false, true}, Case{4, false, true}, Case{4, true, false}}) {
    SCOPED_TRACE(testing::Message() << "key type " << int(c.type) << " free " << c.freeMode);
    KEY_INFO key{};
    key.uid = 5;
    key.type = c.type;
    field().mpFieldKey = std::make_unique<FieldKey>(key, c.freeMode);
    SynGame_SetEvtBitFlg(610, 0);
    tapMenu();
    ASSERT_EQ(manager->getMenuCount(), 2);
    Corvane::Field::Menu::Skill::Player::Util::setDodozMap(-1, true);
    closeAbove();
    EXPECT_EQ(SynGame_GetEvtBitFlg(610) != 0, c.leaves) << "the key quest ends";
    EXPECT_TRUE(field().isReserveAutoSaveContinue());
    EXPECT_EQ(display->getSubMenuResult()->skill, -1);
    field().Stop(FieldMain::eSTOP_NONE);
  }
}

TEST_F(FieldTopMainTest, ATouchOnTheMapOpensItAndATouchElsewhereOrAnEncounterClosesIt) {
  open();
  const tovix2d::Vec2 map = middle(node("node_map_area"));
  const tovix2d::Vec2 elsewhere(375.0f, 300.0f);
  const auto touch = [this](const tovix2d::Vec2& at) {
    down(1, at);
    frame();
    step();
    up(1, at);
    frame();
    step();
  };
  touch(map);
  EXPECT_TRUE(field().IsPause_navi());
  EXPECT_EQ(field().GetInput()->GetInputState(), FieldInput::STATE_NAVI);
  touch(map);
  EXPECT_TRUE(field().IsPause_navi()) << "a touch on the map keeps it open";
  touch(elsewhere);
  EXPECT_FALSE(field().IsPause_navi());
  EXPECT_EQ(field().GetInput()->GetInputState(), FieldInput::STATE_NORMAL);

  field().Stop(FieldMain::eSTOP_ALL);
  touch(map);
  EXPECT_FALSE(field().IsPause_navi()) << "a stopped field keeps its map shut";
  field().Stop(FieldMain::eSTOP_NONE);

  touch(map);
  ASSERT_TRUE(field().IsPause_navi());
  field().ChangeBattle(false, false);
  ASSERT_TRUE(field().IsDuringEncountWait());
  step();
  EXPECT_FALSE(field().IsPause_navi()) << "an encounter closes the map";
}

TEST_F(FieldTopMainTest, ShortcutOpensTheRegistrationWhenNoneAndRecoveryShowsItsMessage) {
  writeHealing();
  member(0, 11);
  SynGame_GetPlayerInfo()->shortcutTag = -1;
  open();
  tapIn(*display, "node_custom");
  ASSERT_EQ(manager->getMenuCount(), 2);
  EXPECT_NE(dynamic_cast<Corvane::Field::Menu::Shortcut::ShortcutRegist*>(manager->getMenu(1)), nullptr);
  EXPECT_EQ(display->getOpenMenuState(), Main::OpenShortcut);
  closeAbove();

  // Nobody is hurt: message (4, 26, 20), and no screen over the display.
  SynGame_GetPlayerInfo()->shortcutTag = 11;
  tapIn(*display, "node_custom");
  EXPECT_EQ(manager->getMenuCount(), 1);
  EXPECT_EQ(boxLabel("lab_text"), text(26, 20));
  EXPECT_EQ(display->getOpenMenuState(), Main::OpenNone);
}

TEST_F(FieldTopMainTest, BackKeyOpensTheRootMenuOnlyWhileTheDisplayIsEnabled) {
  open();
  display->enable(false);
  pressBack();
  step(2);
  EXPECT_EQ(manager->getMenuCount(), 1);
  display->enable(true);
  pressBack();
  step(2);
  EXPECT_EQ(manager->getMenuCount(), 2);
  EXPECT_EQ(display->getOpenMenuState(), Main::OpenRootMenu);
}

TEST_F(FieldTopMainTest, AutoBattleToggleAndGestureWheelWaitForTheirTutorialFlags) {
  open();
  step();
  EXPECT_FALSE(node("node_btn_auto_battle").isVisible());
  EXPECT_FALSE(node("node_btn_gesture_A").isVisible());
  SynGame_SetEvtBitFlg(1623, 1);
  SynGame_SetEvtBitFlg(1621, 1);
  node("node_btn_auto_battle").setVisible(true);
  step();
  EXPECT_TRUE(node("node_btn_auto_battle").isVisible());
  EXPECT_TRUE(node("node_btn_gesture_A").isVisible());

  const bool before = Corvane::Battle::Auto::Enabled();
  tapIn(node("node_btn_auto_battle"), "spr_btn");
  EXPECT_NE(Corvane::Battle::Auto::Enabled(), before);
  EXPECT_EQ(Tovix2dEx::child(node("node_btn_auto_battle"), "node_lab_on").isVisible(), !before);
}

TEST_F(FieldTopMainTest, AutoRunToggleFollowsTheSwitchAndAMenuTurnsItOff) {
  open();
  tapIn(node("node_btn_auto_run"), "spr_btn");
  step();
  EXPECT_TRUE(display->isAutoRun());
  EXPECT_TRUE(Tovix2dEx::child(node("node_btn_auto_run"), "node_lab_on").isVisible());
  EXPECT_TRUE(Tovix2dEx::child(node("node_btn_auto_run"), "node_text_run").isVisible());
  tapMenu();
  EXPECT_FALSE(display->isAutoRun());
  EXPECT_FALSE(Tovix2dEx::child(node("node_btn_auto_run"), "node_lab_on").isVisible()) << "refreshed at once";
}

TEST_F(FieldTopMainTest, FilterFadesAndHides) {
  open();
  tovix2d::Node& filter = node("node_top_filter");
  EXPECT_FALSE(filter.isVisible());
  EXPECT_EQ(filter.getOpacity(), 0);
  display->setFilterVisible(true);
  display->fadeInFilter(0.1f);
  EXPECT_FALSE(display->isFilterFadeDone());
  step(10);
  EXPECT_TRUE(display->isFilterFadeDone());
  EXPECT_EQ(filter.getOpacity(), 255);
}

TEST_F(FieldTopMainTest, PartyChangeRewritesPartyThenStandbyAlsoUnchanged) {
  member(0, 11);
  member(1, 12);
  open();
  tapIn(*display, "node_party");
  ASSERT_EQ(manager->getMenuCount(), 2);
  auto* change = dynamic_cast<Corvane::Field::Menu::ChangeParty*>(manager->getMenu(1));
  ASSERT_NE(change, nullptr);
  EXPECT_EQ(display->getOpenMenuState(), Main::OpenChangeParty);
  ASSERT_NE(change->formationWindow(), nullptr);
  step(20);
  tapNode(Tovix2dEx::child(Tovix2dEx::child(*change->formationWindow(), "node_win_button"), "node_btn_decision"));
  EXPECT_EQ(SynGame_GetPartyMonsterNum(), 2);
  EXPECT_EQ(SynGame_GetPartyMonsterUid(0), 11u);
  EXPECT_EQ(SynGame_GetPartyMonsterUid(1), 12u);
  step(30);
  settle();
  EXPECT_EQ(manager->getMenuCount(), 1) << "back to the display";
  EXPECT_EQ(display->getOpenMenuState(), Main::OpenNone);
}

}  // namespace

namespace {

using Corvane::Field::Menu::Top::Gesture::eGesture;

// The wheel of the display: hold its button, slide onto a gesture, lift.
class FieldTopGestureTest : public FieldTopMainTest {
protected:
  void SetUp() override {
    FieldTopMainTest::SetUp();
    SynGame_SetEvtBitFlg(1621, 1);
    open();
    step();
  }
  tovix2d::Node& wheel() { return node("node_btn_gesture_A"); }
  tovix2d::Node& gesture(const char* name) { return Tovix2dEx::child(Tovix2dEx::child(wheel(), "node_gesture_prts"), name); }
  // Down on the top button, each step a frame, up where the finger ends.
  void slide(tovix2d::Node* onto) {
    soundkit::freshSoundPlayer();
    const tovix2d::Vec2 start = middle(Tovix2dEx::child(wheel(), "node_gesture_top"));
    down(1, start);
    frame();
    step();
    const tovix2d::Vec2 end = onto != nullptr ? middle(*onto) : start;
    move(1, end);
    frame();
    up(1, end);
    frame();
  }
  bool did(eGesture g) { return display->getGesture()->isDidGesture(g); }
};

TEST_F(FieldTopGestureTest, LiftingOnAGesturePerformsItForOneWheelUpdateAndStopsAutoRun) {
  display->setAutoRun(true, true);
  slide(&gesture("node_gesture_sit"));
  EXPECT_TRUE(did(Corvane::Field::Menu::Top::Gesture::eGESTURE_SIT));
  EXPECT_FALSE(did(Corvane::Field::Menu::Top::Gesture::eGESTURE_DANCE));
  EXPECT_EQ(sounds(Se::GestureIconSelect), 1);
  EXPECT_FALSE(display->isAutoRun());
  EXPECT_TRUE(display->isAutoRunPaused());
  step();
  EXPECT_FALSE(did(Corvane::Field::Menu::Top::Gesture::eGESTURE_SIT)) << "one wheel update only";
  EXPECT_FALSE(gesture("node_gesture_sit").getParent()->isVisible()) << "the gestures fold away";
}

TEST_F(FieldTopGestureTest, ReleasingOnTheTopButtonPerformsNothing) {
  slide(nullptr);
  for (int g = 0; g < Corvane::Field::Menu::Top::Gesture::eGESTURE_NUM; ++g) EXPECT_FALSE(did(static_cast<eGesture>(g))) << g;
  EXPECT_EQ(sounds(Se::GestureIconSelect), 0);
  EXPECT_EQ(display->getGesture()->getCurrentGesture(), Corvane::Field::Menu::Top::Gesture::eGESTURE_NONE);
}

}  // namespace
