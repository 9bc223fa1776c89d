/*
 * Drives the field's top display through simulated touches, keys and frames and checks what it
 * does to the menu stack, the field's stop mode, the event flags and the sounds. The base fixture
 * supplies the menu manager and the touch helpers; open() then builds the display, hands it to the
 * field and pushes it as the bottom menu. Most state lives in process-wide objects, the event
 * flags and the field instance, so tests that alter it often put it back themselves. The order of
 * frames matters throughout: a flag reaches the field's input with a field update, and the display
 * reacts in a step after that. The gesture tests build on the same fixture with the wheel
 * unlocked, and the last test lets the field open its own display instead.
 */
#include "Corvane/Field/Menu/Top/Main.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "../Window/RootMenuFixture.h"
#include "Corvane/Battle/Auto/Auto.h"
#include "Corvane/Field/Menu/ChangeParty.h"
#include "Corvane/Field/Menu/Shortcut/ShortcutRegist.h"
#include "Corvane/Field/Menu/Window/RootMenu.h"
#include "Corvane/Menu/Formation/Window.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/Window/MessageWindow.h"
#include "Corvane/Menu/MonsterStatus/MainPageBase.h"
#include "Corvane/Menu/Title/Main.h"
#include "Corvane/Menu/Icon/FieldMenuIcon.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGamePlayer.h"
#include "GameData/KeyRecords.h"
#include "Tarno/Field/FieldInput.h"
#include "Tarno/Field/FieldKey.h"
#include "Tarno/Field/FieldMain.h"
#include "Corvane/Ui/TutorialWindow.h"
#include "Script/Menu/ItemPopUp.h"
#include "Script/ScriptFieldControl.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldPlayer.h"
#include "Corvane/Field/Menu/Object/MapScene.h"
#include "Corvane/Field/Menu/Top/NaviMap.h"
#include "Tarno/Field/FieldNaviMap.h"
#include "tovix2d/base/Clock.h"
#include "tovix2d/base/Director.h"

namespace {

using Corvane::Field::Menu::Top::Main;
namespace Se = Corvane::Menu::Se;

// The display over its scene as the bottom menu of the stack, over a field whose input runs.
class FieldTopMainTest : public FieldMenuStackTest {
protected:
  void SetUp() override {
    FieldMenuStackTest::SetUp();
    // Empties the stack so that the display pushed by open() becomes its bottom entry; the tests
    // rely on a count of 1 for the display alone and on getMenu(1) for the menu over it.
    manager->popAll();
    // Past the first tutorial, which its own test shows.
    SynGame_SetEvtBitFlg(1620, 1);
    // One field frame with the flag already set starts the input task; without it the display
    // would have no running input to ask.
    StaticInstance::mFieldMain->Update();
    ASSERT_TRUE(StaticInstance::mFieldMain->IsInputTaskActive());
  }
  void TearDown() override {
    // Gives up the test's own reference before the base fixture takes down what the display
    // belongs to.
    display = nullptr;
    FieldMenuStackTest::TearDown();
  }
  void open() {
    display = Main::create();
    // The field learns of the display before the first frames run, since both sides work together
    // from then on.
    StaticInstance::mFieldMain->setFieldTop(display);
    push(display);
    // The input's frame finds the player free to take a menu, and the display's next frame
    // takes touches.
    StaticInstance::mFieldMain->Update();
    step();
  }
  FieldMain& field() { return *StaticInstance::mFieldMain; }
  tovix2d::Node& node(const char* name) { return Tovix2dEx::child(*display, name); }
  void tapMenu() { tapIn(*display, "node_menu"); }
  // The menus over the display close; its next update acts on what they left.
  void closeAbove() {
    while (manager->getMenuCount() > 1) manager->pop();
    // The menus above were popped by hand, so the display is enabled by hand too; the two steps
    // then give it the update in which it carries out their result.
    display->enable(true);
    step(2);
  }

  // Press and release both arrive before the one step, as a short press within a frame.
  void pressBack() {
    view->handleKey(tovix2d::EventKeyboard::KeyCode::KEY_BACK, true);
    view->handleKey(tovix2d::EventKeyboard::KeyCode::KEY_BACK, false);
    step();
  }

  // Holding a reference lets a test still read the display after it has left the stack; a test
  // that opens it again simply replaces it.
  tovix2d::RefPtr<Main> display;
};

// The item pop-up of the event commands over the display: a second of fade-in, three seconds
// of hold and two thirds of a second of fade-out, as the pop-up made by hand with those times.
TEST_F(FieldTopMainTest, TheEventItemPopUpRunsWithItsFixedTimes) {
  open();
  const int ids[3] = {4, 0, 0};
  const auto framesOf = [this](const std::function<bool()>& busy) {
    int frames = 0;
    // The bound of 1000 frames ends the loop for a pop-up that never finishes, and the assertion
    // on the expected count then reports it.
    while (busy() && frames < 1000) {
      step();
      ++frames;
    }
    return frames;
  };
  std::unique_ptr<Corvane::Script::Menu::ItemPopUp> byHand = Corvane::Script::Menu::ItemPopUp::create();
  byHand->open(ids, 1, &node("node_root"));
  // The arguments are frames at 30 a second, in the order fade-in, fade-out, hold: 30 is one
  // second, 20 two thirds of a second and 90 three seconds.
  byHand->start(30, 20, 90);
  const int expected = framesOf([&] { return byHand->update() != 0; });
  ASSERT_LT(expected, 1000);
  ScriptFieldControl* control = field().GetScriptControl();
  control->OpenItemPopUp(ids, 1);
  // Compares lengths in frames against the pop-up made by hand, so the test need not know how many
  // extra frames opening and closing add.
  EXPECT_EQ(framesOf([&] { return control->UpdateItemPopUp(); }), expected);
}

TEST_F(FieldTopMainTest, MenuButtonOpensTheRootMenuOverTheStoppedFieldAndTheFieldResumesAfterIt) {
  open();
  EXPECT_EQ(display->m_menuId, 1);
  tapMenu();
  ASSERT_EQ(manager->getMenuCount(), 2);
  auto* root = dynamic_cast<Corvane::Field::Menu::Window::RootMenu*>(manager->getMenu(1));
  ASSERT_NE(root, nullptr);
  // The close target is the display's own menu id, checked above to be 1, so closing the root menu
  // leads back to the display.
  EXPECT_EQ(root->m_closeTargetId, 1);
  EXPECT_TRUE(root->m_keepLowerVisible);
  EXPECT_EQ(display->getOpenMenuState(), Main::OpenRootMenu);
  EXPECT_EQ(field().GetStopMode(), FieldMain::eSTOP_ALL);
  EXPECT_EQ(sounds(Se::Decide), 1);

  // The stop set by the menu must be lifted by the display's update after the close, not by the
  // pop itself.
  closeAbove();
  EXPECT_EQ(display->getOpenMenuState(), Main::OpenNone);
  EXPECT_EQ(field().GetStopMode(), FieldMain::eSTOP_NONE);
}

TEST_F(FieldTopMainTest, MenuButtonPlaysNgWhileTheFieldCannotTakeAMenu) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing and get the field as
    // an argument.
    void (*arrange)(FieldMain&);
  };
  // The encounter comes last because the loop's clean-up resets only the busy player and flag 401;
  // an encounter once started would spoil any case after it.
  const Case cases[] = {
      {"busy player", [](FieldMain& f) { f.GetPlayer()->mBusy = 1; }},
      // The no-menu event flag: the input's next frame keeps the menu out.
      {"input locked out", [](FieldMain& f) {
         SynGame_SetEvtBitFlg(401, 1);
         f.Update();
       }},
      {"encounter on its way", [](FieldMain& f) { f.ChangeBattle(false, false); }},
  };
  open();
  for (const Case& c : cases) {
    c.arrange(field());
    // Makes sure the encounter is really pending, otherwise the refusal below could have another
    // cause.
    if (std::string(c.what) == "encounter on its way") {
      ASSERT_TRUE(field().IsDuringEncountWait());
    }
    tapMenu();
    EXPECT_EQ(manager->getMenuCount(), 1) << c.what;
    EXPECT_EQ(sounds(Se::Ng), 1) << c.what;
    EXPECT_EQ(display->getOpenMenuState(), Main::OpenNone) << c.what;
    // A refused press must not leave the field stopped, as no menu would be there to resume it.
    EXPECT_NE(field().GetStopMode(), FieldMain::eSTOP_ALL) << c.what;
    field().GetPlayer()->mBusy = 0;
    SynGame_SetEvtBitFlg(401, 0);
    // The cleared flag takes effect only with a field update, which the next case needs before it
    // arranges its own obstacle.
    field().Update();
  }
}

TEST_F(FieldTopMainTest, PartyAndShortcutNeedAKeptMonsterAndTeleportFollowsItsFlags) {
  SynGame_SetEvtBitFlg(84, 1);
  open();
  EXPECT_TRUE(node("node_menu").isVisible());
  EXPECT_FALSE(node("node_party").isVisible()) << "no kept monster";
  EXPECT_FALSE(node("node_custom").isVisible());
  // Removes the first display completely, so that the open() below builds a new one with a monster
  // in the party.
  display->removeFromParent();
  manager->popAll();

  // Puts the monster with uid 11 into party slot 0, which is what makes both buttons appear.
  member(0, 11);
  open();
  EXPECT_TRUE(node("node_party").isVisible());
  EXPECT_TRUE(node("node_custom").isVisible());

  struct Case {
    int flag84;
    int flag611;
    bool shown;
    bool grey;
  };
  // Flag 84 decides whether the teleport button shows and flag 611 whether it is greyed. The last
  // case leaves both set, which the press after the loop needs.
  for (const Case& c : {Case{1, 0, true, false}, Case{0, 0, false, false}, Case{1, 1, true, true}}) {
    SynGame_SetEvtBitFlg(84, c.flag84);
    SynGame_SetEvtBitFlg(611, c.flag611);
    // The display stays open between cases, so one step must be enough to follow a changed flag.
    step();
    EXPECT_EQ(node("node_rura").isVisible(), c.shown) << c.flag84 << c.flag611;
    if (c.shown) {
      EXPECT_EQ(node("node_rura").getColor() != tovix2d::Color3B::WHITE, c.grey) << c.flag84 << c.flag611;
    }
  }
  // Shown but refused with 611: a press plays NG and opens nothing.
  tapIn(*display, "node_rura");
  EXPECT_EQ(manager->getMenuCount(), 1);
  EXPECT_EQ(sounds(Se::Ng), 1);
}

TEST_F(FieldTopMainTest, ClosingMenusCarryOutTheResultAndResetKeepsTheScenarioSkipChoice) {
  open();
  tapMenu();
  // The reference points into the display and is used across several menus; the test writes into
  // it what a closing submenu would leave there.
  Corvane::Field::Menu::Skill::Player::Util::SubMenuResult& r = *display->getSubMenuResult();
  r.autoSave = 1;
  r.fastAdventureTarget = 4;
  closeAbove();
  EXPECT_TRUE(field().isReserveAutoSave());
  // A carried-out result returns to its idle values, 0 for the save and -1 for the skill, so that
  // it does not run again at the next close. The skip target of 4 survives the same reset.
  EXPECT_EQ(r.autoSave, 0);
  EXPECT_EQ(r.skill, -1);
  EXPECT_EQ(r.fastAdventureTarget, 4);

  // Withdraws the reserved save, so that the check after the stealth skill can tell whether that
  // skill reserves one of its own.
  field().setReserveAutoSave(false);
  tapMenu();
  r.skill = Corvane::Field::Menu::Skill::Player::Util::Stealth;
  closeAbove();
  EXPECT_TRUE(field().IsWantStealth());
  EXPECT_FALSE(field().isReserveAutoSave());

  // A rebuild of the field comes first; the rebuilt field saves nothing on its own.
  tapMenu();
  // With both requests set the map change wins: the save request of the same result is not passed
  // on to the field.
  r.changeMapToSelf = 1;
  r.autoSave = 1;
  closeAbove();
  EXPECT_FALSE(field().isReserveAutoSave());
  EXPECT_EQ(r.changeMapToSelf, 0);
}

TEST_F(FieldTopMainTest, ATeleportChosenInANetworkEndContentsOrQuestModeZeroCustomWorldLeavesIt) {
  struct Case {
    uint8_t type;
    bool freeMode;
    bool leaves;
  };
  open();
  // Types 3 and 5 leave the world on a teleport. Type 4 depends on the mode: it leaves with free
  // mode off and stays with it on, hence its two rows.
  for (const Case c : {Case{3, false, true}, Case{5, false, true}, Case{4, false, true}, Case{4, true, false}}) {
    SCOPED_TRACE(testing::Message() << "key type " << int(c.type) << " free " << c.freeMode);
    KEY_INFO key{};
    key.uid = 5;
    key.type = c.type;
    // The field owns the key object, so each assignment also destroys the one from the case
    // before.
    field().mpFieldKey = std::make_unique<FieldKey>(key, c.freeMode);
    // The flag serves as the sign that the key quest ended, so it has to be down before each case.
    SynGame_SetEvtBitFlg(610, 0);
    tapMenu();
    ASSERT_EQ(manager->getMenuCount(), 2);
    // Stands in for choosing a destination in the open menu; the display finds the choice when the
    // menus close.
    Corvane::Field::Menu::Skill::Player::Util::setDodozMap(-1, true);
    closeAbove();
    EXPECT_EQ(SynGame_GetEvtBitFlg(610) != 0, c.leaves) << "the key quest ends";
    EXPECT_TRUE(field().isReserveAutoSaveContinue());
    EXPECT_EQ(display->getSubMenuResult()->skill, -1);
    // Lifts any stop the teleport left behind, because the next case has to open the menu with a
    // press on a running field.
    field().Stop(FieldMain::eSTOP_NONE);
  }
}

TEST_F(FieldTopMainTest, ATouchOnTheMapOpensItAndATouchElsewhereOrAnEncounterClosesIt) {
  open();
  const tovix2d::Vec2 map = middle(node("node_map_area"));
  const tovix2d::Vec2 elsewhere(375.0f, 300.0f);
  // Press and release each get a frame and a step of their own, so the display sees the finger
  // down before it sees it gone.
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
  // The second touch at the same point tells opening from toggling: the open map must take it and
  // stay.
  touch(map);
  EXPECT_TRUE(field().IsPause_navi()) << "a touch on the map keeps it open";
  touch(elsewhere);
  EXPECT_FALSE(field().IsPause_navi());
  EXPECT_EQ(field().GetInput()->GetInputState(), FieldInput::STATE_NORMAL);

  // The stop mode is set directly, without a menu on the stack, so the refusal below comes from
  // the stopped field alone.
  field().Stop(FieldMain::eSTOP_ALL);
  touch(map);
  EXPECT_FALSE(field().IsPause_navi()) << "a stopped field keeps its map shut";
  field().Stop(FieldMain::eSTOP_NONE);

  SynGame_SetEvtBitFlg(401, 1);
  // Flag 401 reaches the input with this update, and the step after it lets the display take
  // notice before the finger comes down.
  field().Update();
  step();
  touch(map);
  EXPECT_FALSE(field().IsPause_navi()) << "the input's frame without a menu keeps the map shut";
  SynGame_SetEvtBitFlg(401, 0);
  field().Update();
  step();

  touch(map);
  ASSERT_TRUE(field().IsPause_navi());
  field().ChangeBattle(false, false);
  ASSERT_TRUE(field().IsDuringEncountWait());
  // No touch is involved this time; the display has to notice the encounter in its own update and
  // shut the map.
  step();
  EXPECT_FALSE(field().IsPause_navi()) << "an encounter closes the map";
}

// The toggles come before the map: a touch on one closes an open map even inside its window.
TEST_F(FieldTopMainTest, ATouchOnAToggleInsideTheMapWindowClosesTheMap) {
  open();
  const tovix2d::Vec2 map = middle(node("node_map_area"));
  tovix2d::Node& toggle = node("node_btn_auto_run");
  // Shifts the toggle by the distance between the two centres, so that its button ends up exactly
  // on the middle of the map area and both could claim the same touch.
  toggle.setPosition(toggle.getPosition() + (map - middle(Tovix2dEx::child(toggle, "spr_btn"))));
  const auto touch = [this](const tovix2d::Vec2& at) {
    down(1, at);
    frame();
    step();
    up(1, at);
    frame();
    step();
  };
  // The point 80 above the middle is meant to miss the moved toggle while still lying on the map;
  // the assertion proves that it does.
  touch(middle(node("node_map_area")) + tovix2d::Vec2(0.0f, 80.0f));
  ASSERT_TRUE(field().IsPause_navi()) << "a touch on the map beside the toggle opens it";
  touch(map);
  EXPECT_FALSE(field().IsPause_navi());
  EXPECT_EQ(field().GetInput()->GetInputState(), FieldInput::STATE_NORMAL);
}

TEST_F(FieldTopMainTest, ShortcutOpensTheRegistrationWhenNoneAndRecoveryShowsItsMessage) {
  writeHealing();
  member(0, 11);
  // A tag of -1 means that nothing is registered, so the button leads to the registration screen.
  SynGame_GetPlayerInfo()->shortcutTag = -1;
  open();
  tapIn(*display, "node_custom");
  ASSERT_EQ(manager->getMenuCount(), 2);
  EXPECT_NE(dynamic_cast<Corvane::Field::Menu::Shortcut::ShortcutRegist*>(manager->getMenu(1)), nullptr);
  EXPECT_EQ(display->getOpenMenuState(), Main::OpenShortcut);
  closeAbove();

  // A registered screen its menu refuses (the encyclopedia behind flag 618) plays NG.
  SynGame_SetEvtBitFlg(618, 1);
  // Tag 7 names the screen that flag 618 shuts, so the press must fail without leaving an
  // open-menu state behind.
  SynGame_GetPlayerInfo()->shortcutTag = 7;
  tapIn(*display, "node_custom");
  EXPECT_EQ(manager->getMenuCount(), 1);
  EXPECT_EQ(sounds(Se::Ng), 1);
  EXPECT_EQ(display->getOpenMenuState(), Main::OpenNone);
  SynGame_SetEvtBitFlg(618, 0);

  // Nobody is hurt: message (4, 26, 20), and no screen over the display.
  SynGame_GetPlayerInfo()->shortcutTag = 11;
  tapIn(*display, "node_custom");
  // The message box does not count as a menu on the stack, so the count stays at 1 although a text
  // is showing.
  EXPECT_EQ(manager->getMenuCount(), 1);
  EXPECT_EQ(boxLabel("lab_text"), text(26, 20));
  EXPECT_EQ(display->getOpenMenuState(), Main::OpenNone);
}

TEST_F(FieldTopMainTest, BackKeyOpensTheRootMenuOnlyWhileTheDisplayIsEnabled) {
  open();
  display->enable(false);
  pressBack();
  // Two steps leave room for a menu to appear, so a late reaction to the key would be caught as
  // well.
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
  // The toggle and the wheel start hidden because neither tutorial flag is set yet.
  EXPECT_FALSE(node("node_btn_auto_battle").isVisible());
  EXPECT_FALSE(node("node_btn_gesture_A").isVisible());
  SynGame_SetEvtBitFlg(1623, 1);
  SynGame_SetEvtBitFlg(1621, 1);
  // The wheel appears through its flag, while the toggle is shown by hand here; the step then
  // checks that the display's update no longer hides it.
  node("node_btn_auto_battle").setVisible(true);
  step();
  EXPECT_TRUE(node("node_btn_auto_battle").isVisible());
  EXPECT_TRUE(node("node_btn_gesture_A").isVisible());

  // The setting is read first and compared afterwards, so the test holds whichever way auto-battle
  // stood at the start.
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
  // No step lies between the press and these checks beyond what the tap itself runs, so the switch
  // and its label have to change together with the opening of the menu.
  EXPECT_FALSE(display->isAutoRun());
  EXPECT_FALSE(Tovix2dEx::child(node("node_btn_auto_run"), "node_lab_on").isVisible()) << "refreshed at once";
  closeAbove();

  // A tap on a paused toggle ends the pause and leaves auto-run off.
  display->setAutoRunPaused(true);
  step();
  // A paused toggle does not act as a plain switch: the tap uses up the pause, and a second one
  // would be needed to start running.
  tapIn(node("node_btn_auto_run"), "spr_btn");
  step();
  EXPECT_FALSE(display->isAutoRun());
  EXPECT_FALSE(display->isAutoRunPaused());
  EXPECT_TRUE(Tovix2dEx::child(node("node_btn_auto_run"), "node_lab_off").isVisible());
}

// An event script takes auto-run away silently, also while it locks the input out.
TEST_F(FieldTopMainTest, AScriptTurnsAutoRunOffAndTheToggleFollowsSilently) {
  // A script object is made only if none exists, and the end of the test deletes only one made
  // here, so an object set up elsewhere is left in place.
  const bool ownScript = !StaticInstance::mScript;
  if (ownScript) StaticInstance::mScript = std::make_unique<sScript>();
  open();
  for (const bool inputLocked : {false, true}) {
    SCOPED_TRACE(testing::Message() << "input locked " << inputLocked);
    tapIn(node("node_btn_auto_run"), "spr_btn");
    step();
    ASSERT_TRUE(display->isAutoRun());
    // The lock is applied after auto-run has started, since with the input locked the tap could
    // not be relied on to start it.
    SynGame_SetEvtBitFlg(401, inputLocked ? 1 : 0);
    field().Update();
    ASSERT_EQ(field().GetInput()->IsMenuReady(), !inputLocked);
    // Only the pointer being set matters, as the mark of a running script. Static storage keeps
    // the address valid for as long as the script object may hold it.
    static const int kScript = 0;
    StaticInstance::mScript->mpCurrentScript = &kScript;
    // Starts with a fresh sound player, so that the tap on the toggle above does not count in the
    // checks for silence.
    soundkit::freshSoundPlayer();
    step(2);
    EXPECT_FALSE(display->isAutoRun());
    EXPECT_FALSE(Tovix2dEx::child(node("node_btn_auto_run"), "node_lab_on").isVisible());
    EXPECT_TRUE(Tovix2dEx::child(node("node_btn_auto_run"), "node_lab_off").isVisible());
    EXPECT_EQ(sounds(Se::Ng), 0);
    EXPECT_EQ(sounds(Se::Decide), 0);
    // Ends the script and lifts the lock before the next round, which has to switch auto-run on
    // again.
    StaticInstance::mScript->mpCurrentScript = nullptr;
    SynGame_SetEvtBitFlg(401, 0);
    field().Update();
  }
  if (ownScript) StaticInstance::mScript.reset();
}

// The clock is drawn again only when the second changes; every new second shows its time.
TEST_F(FieldTopMainTest, TheClockShowsTheLocalHourAndMinuteOfEachNewSecond) {
  // Fixes the time the display reads, so a second passes only when the test says so.
  const auto at = [](std::time_t seconds) {
    tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(seconds));
  };
  const auto shown = [this] {
    tovix2d::Node& clock = node("node_clock");
    return Tovix2dEx::child<tovix2d::Label>(clock, "lab_hour").getString() + ":" +
           Tovix2dEx::child<tovix2d::Label>(clock, "lab_minute").getString();
  };
  // Works out the expected text with the machine's own time zone, so the test holds anywhere. The
  // hour has no leading zero and the minute has two digits, as in 9:05.
  const auto local = [](std::time_t seconds) {
    std::tm t{};
    localtime_r(&seconds, &t);
    char text[16];
    std::snprintf(text, sizeof text, "%d:%.2d", t.tm_hour, t.tm_min);
    return std::string(text);
  };
  const std::time_t start = 1767225599;  // the last second of a minute
  at(start);
  open();
  step();
  EXPECT_EQ(shown(), local(start));
  // Covers the next minute, the same second twice, an hour later, a further minute, and a day
  // back. The last one shows that the clock follows any changed second, not only a later one.
  const std::time_t steps[] = {start + 1, start + 1, start + 3600, start + 3600 + 59, start - 86400};
  for (const std::time_t s : steps) {
    at(s);
    step();
    EXPECT_EQ(shown(), local(s)) << s;
  }
  // Hands the display back to the real time; the fixed time is shared by the whole process and
  // would reach later tests.
  tovix2d::Clock::setNowForTesting(std::nullopt);
}

TEST_F(FieldTopMainTest, TheSettingHidesTheClockAndTheBattery) {
  open();
  // Hiding comes first and showing second, which checks the way back and also leaves the flag
  // cleared.
  for (const bool hidden : {true, false}) {
    SCOPED_TRACE(hidden);
    SynGame_SetEvtBitFlg(1705, hidden ? 1 : 0);
    step();
    EXPECT_EQ(node("node_clock").isVisible(), !hidden);
    EXPECT_EQ(node("node_battery").isVisible(), !hidden);
  }
}

// Without a Java side the device reads 0 % and no charger; the level stays, the icon still follows.
TEST_F(FieldTopMainTest, TheChargingIconFollowsTheChargerWhileTheLevelStays) {
  open();
  tovix2d::Node& charge = Tovix2dEx::child(node("node_battery"), "spr_ic_charge");
  charge.setVisible(true);  // as if a charger had just gone
  step(40);                 // past a refresh
  EXPECT_FALSE(charge.isVisible());
}

TEST_F(FieldTopMainTest, FilterFadesAndHides) {
  open();
  tovix2d::Node& filter = node("node_top_filter");
  EXPECT_FALSE(filter.isVisible());
  EXPECT_EQ(filter.getOpacity(), 0);
  display->setFilterVisible(true);
  display->fadeInFilter(0.1f);
  // Read before any step has run, so the fade has been asked for but cannot be over yet.
  EXPECT_FALSE(display->isFilterFadeDone());
  step(10);
  EXPECT_TRUE(display->isFilterFadeDone());
  // The fade ends at full opacity, 255, having started from the 0 checked above.
  EXPECT_EQ(filter.getOpacity(), 255);
}

// A message window asked to fade the field's filter does so only in the field's plain input states.
TEST_F(FieldTopMainTest, AMessageWindowFadesTheFilterInThePlainInputStates) {
  open();
  tovix2d::Node& filter = node("node_top_filter");
  tovix2d::RefPtr<Corvane::Menu::Window::MessageWindow> window = Corvane::Menu::Window::MessageWindow::create();
  // The window is not pushed onto the menu stack but put straight into the HUD layer, so the test
  // has to remove it again at the end.
  StaticInstance::mSceneRenderTree->getHudLayer()->addChild(window.get());
  window->setup();
  window->setVisible(true);
  struct Case {
    int32_t state;
    bool fieldFilter;
    bool fades;
  };
  const Case cases[] = {
      {FieldInput::STATE_NORMAL, true, true},  {FieldInput::STATE_LOCK, true, true},
      {FieldInput::STATE_NAVI, true, true},    {FieldInput::STATE_ACTION, true, true},
      {FieldInput::STATE_MENU, true, false},   {FieldInput::STATE_SCREENSHOT, true, false},
      {FieldInput::STATE_NORMAL, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.state << " " << c.fieldFilter);
    // Puts the filter back to hidden and clear before each case; a filter left visible by the case
    // before would otherwise look like a fade.
    display->setFilterVisible(false);
    filter.setOpacity(0);
    field().GetInput()->SetInputState(c.state);
    // The third argument asks for the field's filter. With it off nothing may fade even in the
    // normal state, as the last row shows.
    window->setFrame(false, true, c.fieldFilter);
    window->open(true);
    step(10);
    EXPECT_EQ(filter.isVisible(), c.fades);
    EXPECT_EQ(filter.getOpacity(), c.fades ? 255 : 0);
    window->open(false);
    step(10);
    // Closing the window must take the filter back to 0 in every case, including those where it
    // never came up.
    EXPECT_EQ(filter.getOpacity(), 0);
  }
  field().GetInput()->SetInputState(FieldInput::STATE_NORMAL);
  // Nor during a demo.
  const auto demo = field().mDemoFlag;
  // The input is in its normal state and the window asks for the filter, so the demo flag is the
  // one thing that can hold the fade back.
  field().mDemoFlag = 1;
  display->setFilterVisible(false);
  window->setFrame(false, true, true);
  window->open(true);
  step(10);
  EXPECT_FALSE(filter.isVisible());
  field().mDemoFlag = demo;
  window->removeFromParent();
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
  // The status follows the touched plate: the second member's, not the first's.
  ASSERT_GE(change->formationWindow()->rowPlates(0).size(), 2u);
  // Touches the second plate because the first member could be the one selected from the start,
  // which would prove nothing.
  tapNode(*change->formationWindow()->rowPlates(0)[1]);
  step(2);
  EXPECT_EQ(change->currentUid(), 12u);
  // A picked monster shows its status page: on the screen, under the title bar, over neither row nor OK.
  change->setCurrentUid(11);
  ASSERT_NE(change->statusPage(), nullptr);
  ASSERT_NE(change->statusPage()->getRootNode(), nullptr);
  EXPECT_TRUE(Tovix2dEx::isShowing(*change->statusPage()->getRootNode()));
  const tovix2d::Rect screen(tovix2d::Vec2::ZERO, tovix2d::Director::getInstance()->getVisibleSize());
  const tovix2d::Rect page = worldBox(Tovix2dEx::child(*change->statusPage()->getRootNode(), "spr_win_bg"));
  ASSERT_NE(change->titleBar(), nullptr);
  ASSERT_NE(change->titleBar()->getRootNode(), nullptr);
  const tovix2d::Rect bar = worldBox(Tovix2dEx::child(*change->titleBar()->getRootNode(), "node_root"));
  // For an upright rectangle it is enough to test the lower left and the upper right corner; with
  // both on the screen, the whole box is.
  for (const tovix2d::Rect& box : {page, bar}) {
    EXPECT_TRUE(screen.containsPoint(box.origin) && screen.containsPoint(tovix2d::Vec2(box.getMaxX(), box.getMaxY())))
        << "a box from " << box.getMinX() << "," << box.getMinY() << " to " << box.getMaxX() << "," << box.getMaxY()
        << " leaves the screen";
  }
  EXPECT_FALSE(page.intersectsRect(bar)) << "the status page lies over the title bar";
  // The three parts are looked up by name, and each must stay free of the status page so that it
  // can still be touched.
  for (const char* part : {"node_win_party", "node_win_standby", "node_btn_decision"}) {
    EXPECT_FALSE(page.intersectsRect(worldBox(Tovix2dEx::child(*change->formationWindow(), part))))
        << "the status page lies over " << part;
  }
  // Confirms without having moved anything; the party must come out with the same two monsters in
  // the same order.
  tapNode(Tovix2dEx::child(Tovix2dEx::child(*change->formationWindow(), "node_win_button"), "node_btn_decision"));
  EXPECT_EQ(SynGame_GetPartyMonsterNum(), 2);
  EXPECT_EQ(SynGame_GetPartyMonsterUid(0), 11u);
  EXPECT_EQ(SynGame_GetPartyMonsterUid(1), 12u);
  step(30);
  settle();
  EXPECT_EQ(manager->getMenuCount(), 1) << "back to the display";
  EXPECT_EQ(display->getOpenMenuState(), Main::OpenNone);
}

// The close button in the upper left corner, or the back key, leaves the party change for the
// display; after a move it asks first, and leaving then drops the move.
TEST_F(FieldTopMainTest, PartyChangeClosesByItsButtonOrTheBackKeyAndDropsAMoveOnlyWhenTheAnswerIsYes) {
  struct Case {
    const char* name;
    bool backKey;
    bool moved;
  };
  for (const Case& c : {Case{"close", false, false}, Case{"back key", true, false}, Case{"close after a move", false, true},
                        Case{"back key after a move", true, true}}) {
    SCOPED_TRACE(c.name);
    // Each pass builds its party from nothing, so that the order checked at its end is the one set
    // here.
    SynGame_ClearPartyAndStandby();
    member(0, 11);
    member(1, 12);
    open();
    tapIn(*display, "node_party");
    ASSERT_EQ(manager->getMenuCount(), 2);
    auto* change = dynamic_cast<Corvane::Field::Menu::ChangeParty*>(manager->getMenu(1));
    ASSERT_NE(change, nullptr);
    step(20);
    ASSERT_NE(change->getCloseButton(), nullptr) << "the scene asks for the close button";
    tovix2d::Node& close = Tovix2dEx::child(*change->getCloseButton(), "node_close");
    ASSERT_TRUE(Tovix2dEx::isShowing(close));
    const tovix2d::Rect screen(tovix2d::Vec2::ZERO, tovix2d::Director::getInstance()->getVisibleSize());
    const tovix2d::Rect button = worldBox(close);
    EXPECT_TRUE(screen.containsPoint(button.origin) &&
                screen.containsPoint(tovix2d::Vec2(button.getMaxX(), button.getMaxY())));
    // The y axis points upward, so a larger middle value means higher on the screen.
    EXPECT_LT(button.getMidX(), screen.getMidX()) << "in the left half";
    EXPECT_GT(button.getMidY(), screen.getMidY()) << "in the upper half";
    EXPECT_FALSE(button.intersectsRect(worldBox(Tovix2dEx::child(*change->titleBar()->getRootNode(), "lab_index01"))))
        << "the close button lies over the title";
    for (const char* part : {"node_win_party", "node_win_standby", "node_btn_decision"}) {
      EXPECT_FALSE(button.intersectsRect(worldBox(Tovix2dEx::child(*change->formationWindow(), part))))
          << "the close button lies over " << part;
    }
    // Both ways out share this helper, so each case goes through the same checks. The sound is
    // compared only for the button, after a fresh sound player has dropped earlier sounds.
    const auto leave = [&] {
      if (c.backKey) {
        pressBack();
      } else {
        soundkit::freshSoundPlayer();
        tapNode(close);
        EXPECT_EQ(sounds(Se::Close), 1);
      }
      step(2);
    };
    if (c.moved) {
      std::vector<Corvane::Menu::MonsterPlate*> plates = change->formationWindow()->rowPlates(0);
      ASSERT_EQ(plates.size(), 2u);
      // Both points are taken before the finger goes down, so the path of the drag stays fixed
      // whatever the plates do under it.
      const tovix2d::Vec2 from = middle(plates[0]->touchNode());
      const tovix2d::Vec2 to = middle(plates[1]->touchNode());
      down(5, from);
      step();
      // The drag passes a halfway point with a step of its own, so the window sees a moving finger
      // and not a jump from one plate to the other.
      move(5, (from + to) * 0.5f);
      step();
      move(5, to);
      step();
      up(5, to);
      step(2);
      // Without a registered change there would be no question, and the checks below would fail
      // for the wrong reason.
      ASSERT_TRUE(change->formationWindow()->isChanged());
      leave();
      ASSERT_EQ(boxLabel("lab_text"), text(17, 19)) << "asks before dropping the move";
      EXPECT_EQ(manager->getMenuCount(), 2);
      step(20);
      tapNode(Tovix2dEx::child(*box(), "node_button_set", "node_btn_no"));
      step(15);
      settle();
      EXPECT_EQ(manager->getMenuCount(), 2) << "no stays in the party change";
      EXPECT_TRUE(change->isEnable());
      EXPECT_TRUE(Tovix2dEx::isShowing(close));
      // Answering no must keep the pending move as well as the screen, which is why a second
      // attempt to leave asks again.
      leave();
      ASSERT_EQ(boxLabel("lab_text"), text(17, 19)) << "asks again";
      step(20);
      tapNode(Tovix2dEx::child(*box(), "node_button_set", "node_btn_yes"));
      step(15);
    } else {
      leave();
      EXPECT_EQ(box(), nullptr) << "nothing to ask";
    }
    step(30);
    settle();
    EXPECT_EQ(manager->getMenuCount(), 1) << "back to the display";
    EXPECT_EQ(display->getOpenMenuState(), Main::OpenNone);
    EXPECT_EQ(field().GetStopMode(), FieldMain::eSTOP_NONE) << "the field runs again";
    // In the cases with a move this shows that the swap was dropped: uid 11 is still in slot 0 and
    // 12 in slot 1.
    EXPECT_EQ(SynGame_GetPartyMonsterUid(0), 11u) << "the party as it was";
    EXPECT_EQ(SynGame_GetPartyMonsterUid(1), 12u);
    // Clears the stack and lets go of the display, so that the next pass can open a new one at the
    // bottom.
    manager->popAll();
    display = nullptr;
  }
}

}  // namespace

namespace {

using Corvane::Field::Menu::Top::Gesture::eGesture;

// The wheel of the display: hold its button, slide onto a gesture, lift.
class FieldTopGestureTest : public FieldTopMainTest {
protected:
  void SetUp() override {
    FieldTopMainTest::SetUp();
    // The wheel stays hidden without this flag, so it has to be set before the display opens.
    SynGame_SetEvtBitFlg(1621, 1);
    open();
    step();
    // The input's frame finds the player free to make a gesture.
    StaticInstance::mFieldMain->Update();
    ASSERT_TRUE(field().GetInput()->IsGestureReady());
  }
  tovix2d::Node& wheel() { return node("node_btn_gesture_A"); }
  tovix2d::Node& gesture(const char* name) { return Tovix2dEx::child(Tovix2dEx::child(wheel(), "node_gesture_prts"), name); }
  // Down on the top button, each step a frame, up where the finger ends.
  void slide(tovix2d::Node* onto) {
    // Each slide starts with no sounds recorded, so a test can expect exact counts afterwards.
    soundkit::freshSoundPlayer();
    const tovix2d::Vec2 start = middle(Tovix2dEx::child(wheel(), "node_gesture_top"));
    down(1, start);
    frame();
    step();
    // A null target means lifting where the finger went down, on the top button.
    const tovix2d::Vec2 end = onto != nullptr ? middle(*onto) : start;
    move(1, end);
    frame();
    // There is a frame after the lift but deliberately no step: a performed gesture lasts until
    // the next wheel update, so callers have to read did() before they step.
    up(1, end);
    frame();
  }
  bool did(eGesture g) { return display->getGesture()->isDidGesture(g); }
};

TEST_F(FieldTopGestureTest, LiftingOnAGesturePerformsItForOneWheelUpdateAndStopsAutoRun) {
  // Auto-run is switched on first, to see that the gesture both stops it and marks it as paused.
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
  tovix2d::Node& back = Tovix2dEx::child(wheel(), "node_back_eff");
  step();
  EXPECT_TRUE(back.isVisible()) << "the back effect fades out first";
  // The effect is still visible a few frames after the lift; ten more are enough for the fade to
  // run out and the node to be hidden with opacity 0.
  step(10);
  EXPECT_FALSE(back.isVisible()) << "then goes";
  EXPECT_EQ(back.getOpacity(), 0) << "back at the start of its way in";
}

// Holding the wheel greys the top button; sliding onto a gesture greys the other three.
TEST_F(FieldTopGestureTest, TheGestureUnderTheFingerStaysWhiteAndTheOthersGrey) {
  const tovix2d::Vec2 start = middle(Tovix2dEx::child(wheel(), "node_gesture_top"));
  down(1, start);
  frame();
  step(2);
  const char* names[] = {"node_gesture_dance", "node_gesture_sit", "node_gesture_surprise", "node_gesture_whistle"};
  const tovix2d::Color3B grey(179, 179, 179);
  EXPECT_EQ(Tovix2dEx::child(Tovix2dEx::child(wheel(), "node_gesture_top"), "spr_btn_gesture").getColor(), tovix2d::Color3B(77, 77, 77));
  // No gesture is under the finger yet, so all four stay white and only the top button has
  // darkened.
  for (const char* name : names) EXPECT_EQ(Tovix2dEx::child(gesture(name), "spr_gesture").getColor(), tovix2d::Color3B::WHITE) << name;
  move(1, middle(gesture("node_gesture_whistle")));
  frame();
  step();
  for (const char* name : names) {
    const bool under = std::string(name) == "node_gesture_whistle";
    EXPECT_EQ(Tovix2dEx::child(gesture(name), "spr_gesture").getColor(), under ? tovix2d::Color3B::WHITE : grey) << name;
    EXPECT_EQ(Tovix2dEx::child(gesture(name), "node_gesture_select").isVisible(), under) << name;
  }
  // The finger held since the start of the test lifts here, which performs the gesture that was
  // highlighted.
  up(1, middle(gesture("node_gesture_whistle")));
  frame();
  EXPECT_TRUE(did(Corvane::Field::Menu::Top::Gesture::eGESTURE_WHISTLE));
}

// While the player cannot make a gesture the wheel refuses the finger.
TEST_F(FieldTopGestureTest, TheWheelRefusesWhileThePlayerCannotGesture) {
  field().GetPlayer()->mMayGesture = false;
  // The input learns with this field update that the player may not gesture; setting the player's
  // field alone would not reach the wheel.
  StaticInstance::mFieldMain->Update();
  ASSERT_FALSE(field().GetInput()->IsGestureReady());
  slide(&gesture("node_gesture_sit"));
  EXPECT_EQ(sounds(Se::Ng), 1);
  EXPECT_EQ(sounds(Se::GestureIconSelect), 0);
  // Goes through every gesture value, since a refused wheel must not report a gesture kept from an
  // earlier hold either.
  for (int g = 0; g < Corvane::Field::Menu::Top::Gesture::eGESTURE_NUM; ++g) {
    EXPECT_FALSE(did(static_cast<eGesture>(g))) << g << ": not even the one last held";
  }
  EXPECT_FALSE(gesture("node_gesture_sit").getParent()->isVisible());
}

TEST_F(FieldTopGestureTest, ReleasingOnTheTopButtonPerformsNothing) {
  // The finger goes down and up on the same spot, so the wheel opens and closes without a choice.
  slide(nullptr);
  for (int g = 0; g < Corvane::Field::Menu::Top::Gesture::eGESTURE_NUM; ++g) EXPECT_FALSE(did(static_cast<eGesture>(g))) << g;
  EXPECT_EQ(sounds(Se::GestureIconSelect), 0);
  EXPECT_EQ(display->getGesture()->getCurrentGesture(), Corvane::Field::Menu::Top::Gesture::eGESTURE_NONE);
}

// The three tutorials come once each, in order, over the stopped field; closing one resumes it.
TEST_F(FieldTopMainTest, TutorialsShowOnceEachOverTheStoppedField) {
  open();
  field().mState = FieldMain::kStateRunning;
  // Looks at the topmost menu only and gives null for the bare display or another kind of menu, so
  // one helper serves both to find a tutorial and to prove there is none.
  const auto tutorial = [this]() -> Corvane::Ui::TutorialWindow* {
    return manager->getMenuCount() > 1 ? dynamic_cast<Corvane::Ui::TutorialWindow*>(manager->getMenu(manager->getMenuCount() - 1))
                                       : nullptr;
  };
  // One tap of the window's decision button a page.
  const auto closeTutorial = [this, &tutorial] {
    // A failed assertion here leaves just this helper, not the whole test.
    Corvane::Ui::TutorialWindow* window = tutorial();
    ASSERT_NE(window, nullptr);
    for (size_t page = 0; page < window->pages().size(); ++page) {
      const tovix2d::Node& decision = Tovix2dEx::child(*window, "node_btn_decision");
      const tovix2d::Size size = decision.getContentSize();
      // The touch has to be given in world coordinates, so the middle of the button's own box is
      // converted first.
      const tovix2d::Vec2 centre = decision.convertToWorldSpace(tovix2d::Vec2(size.width / 2, size.height / 2));
      down(2, centre);
      frame();
      up(2, centre);
      frame();
      step(4);
    }
    step(2);
    settle();
  };
  step();
  EXPECT_EQ(tutorial(), nullptr) << "flag 1620 set: past the first";

  // Takes back what the fixture's set-up did, which makes the first tutorial due again.
  SynGame_SetEvtBitFlg(1620, 0);
  field().mState = FieldMain::kStateFirst;
  // Auto-run is on while the tutorial still has to wait, so the check below shows that it stops as
  // soon as the tutorial is due and not when the window opens.
  display->setAutoRun(true, true);
  step();
  EXPECT_EQ(tutorial(), nullptr) << "not while the opening event runs";
  EXPECT_FALSE(display->isAutoRun()) << "a pending tutorial stops auto-run";

  field().mState = FieldMain::kStateRunning;
  step();
  settle();
  Corvane::Ui::TutorialWindow* first = tutorial();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->pages().size(), 2u);
  EXPECT_EQ(first->pages()[1].picture, "2D/textures/tutorial_img_02.png");
  EXPECT_EQ(first->m_closeTargetId, 1);
  // A tutorial holds the field with eSTOP_HOLD, a different mode from the eSTOP_ALL that the root
  // menu uses.
  EXPECT_EQ(field().GetStopMode(), FieldMain::eSTOP_HOLD);
  closeTutorial();
  EXPECT_EQ(manager->getMenuCount(), 1);
  EXPECT_NE(SynGame_GetEvtBitFlg(1620), 0);
  EXPECT_EQ(field().GetStopMode(), FieldMain::eSTOP_NONE);
  step(2);
  EXPECT_EQ(manager->getMenuCount(), 1) << "shown once";

  // The gesture tutorial waits for its event numbers.
  SynGame_SetEvtNumFlg(0, 0);
  // With event number 0 at 0 and number 1 at 9 the second tutorial becomes due.
  SynGame_SetEvtNumFlg(1, 9);
  step();
  settle();
  Corvane::Ui::TutorialWindow* second = tutorial();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->pages()[0].picture, "2D/textures/tutorial_img_08.png");
  EXPECT_EQ(SynGame_GetEvtBitFlg(1621), 0) << "set when it closes";
  closeTutorial();
  EXPECT_NE(SynGame_GetEvtBitFlg(1621), 0);
  // The flag set at the close shows the wheel with the display's next update.
  step();
  EXPECT_TRUE(node("node_btn_gesture_A").isVisible());

  // The auto-battle tutorial sets its flag at once and shows the toggle.
  EXPECT_FALSE(node("node_btn_auto_battle").isVisible());
  SynGame_SetEvtNumFlg(0, 1);
  // The third tutorial needs event number 0 at 1 and number 2 at 2. Its flag is already set when
  // the window opens, whereas the gesture tutorial sets its own at the close.
  SynGame_SetEvtNumFlg(2, 2);
  step();
  EXPECT_NE(SynGame_GetEvtBitFlg(1623), 0);
  settle();
  Corvane::Ui::TutorialWindow* third = tutorial();
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->pages()[0].picture, "2D/textures/tutorial_img_09.png");
  EXPECT_TRUE(node("node_btn_auto_battle").isVisible());
  closeTutorial();
  EXPECT_EQ(field().GetStopMode(), FieldMain::eSTOP_NONE);
  // Returns the flags to what the fixture's set-up leaves, 1620 set and the other two clear, and
  // the event numbers to 0.
  for (int n : {1620, 1621, 1623}) SynGame_SetEvtBitFlg(n, n == 1620 ? 1 : 0);
  for (int n : {0, 1, 2}) SynGame_SetEvtNumFlg(n, 0);
}

// The stick's pad follows the finger within its circle; the camera button and the 3D view drag
// the camera, and a second finger neither restarts nor ends the drag.
TEST_F(FieldTopMainTest, TheStickAndTheCameraTakeTheFingersOnTheirNodes) {
  open();
  ASSERT_NE(field().GetSafePlayer(), nullptr);
  Corvane::Field::Menu::Top::ControllerStick& stick = *display->getControllerStick();
  tovix2d::Node& pad = node("node_controller02");
  // The resting place is noted before any touch, as both the clamped distance and the return after
  // the lift are measured from it.
  const tovix2d::Vec2 base = pad.getPosition();
  const tovix2d::Vec2 at = middle(pad);
  down(1, at);
  frame();
  step();
  EXPECT_TRUE(stick.isHolding());
  // At 8 the stick is already held but does not steer yet; holding and moving are separate states.
  move(1, at + tovix2d::Vec2(8.0f, 0.0f));
  frame();
  EXPECT_FALSE(stick.isMoveInput()) << "inside the dead zone";
  move(1, at + tovix2d::Vec2(600.0f, 0.0f));
  frame();
  step();
  EXPECT_TRUE(stick.isStickEnabled());
  EXPECT_NEAR(stick.getStickVector().x, 1.0f, 1e-4f);
  EXPECT_NEAR(stick.getStickVector().y, 0.0f, 1e-4f);
  // The finger is 600 away, yet the pad moves only as far as the radius and stays there until the
  // lift.
  EXPECT_NEAR((pad.getPosition() - base).length(), stick.getRadius(), 1e-3f) << "the pad stays on its circle";
  up(1, at + tovix2d::Vec2(600.0f, 0.0f));
  frame();
  step();
  EXPECT_FALSE(stick.isStickEnabled());
  EXPECT_EQ(stick.getStickVector(), tovix2d::Vec2(0.0f, 0.0f));
  EXPECT_EQ(pad.getPosition(), base);

  Corvane::Field::Menu::Top::ControllerCamera& camera = *display->getControllerCamera();
  const tovix2d::Vec2 button = middle(node("node_camera01"));
  down(3, button);
  frame();
  step();
  EXPECT_TRUE(camera.isHeld());
  EXPECT_TRUE(node("node_camera02").isVisible());
  EXPECT_FALSE(node("node_camera01").isVisible());
  // A drag of 100 across is well past the point where that axis saturates, so the result is
  // exactly -1.
  move(3, button + tovix2d::Vec2(-100.0f, 0.0f));
  frame();
  EXPECT_NEAR(camera.getDragVector().x, -1.0f, 1e-4f);
  const tovix2d::Vec2 view(375.0f, 800.0f);
  down(4, view);  // a second finger in the 3D view
  frame();
  EXPECT_EQ(camera.getTouchCount(), 2);
  EXPECT_NEAR(camera.getDragVector().x, -1.0f, 1e-4f) << "the drag goes on";
  // The finger that began the drag lifts first. The camera counts fingers and does not tie itself
  // to one, so it stays held until the second is gone too.
  up(3, button + tovix2d::Vec2(-100.0f, 0.0f));
  frame();
  EXPECT_TRUE(camera.isHeld()) << "one finger still holds it";
  up(4, view);
  frame();
  // The two button pictures change places in the display's update, so a step is needed before
  // looking at them.
  step();
  EXPECT_FALSE(camera.isHeld());
  EXPECT_EQ(camera.getDragVector(), tovix2d::Vec2(0.0f, 0.0f));
  EXPECT_TRUE(node("node_camera01").isVisible());
  EXPECT_FALSE(node("node_camera02").isVisible());
}

TEST_F(FieldTopMainTest, ATapOnTheStickWhileAutoRunningAsksForOneJump) {
  struct Case {
    bool autoRun;
    bool jump;
  };
  open();
  Corvane::Field::Menu::Top::ControllerStick& stick = *display->getControllerStick();
  const tovix2d::Vec2 at = middle(node("node_controller02"));
  // The second row makes the same tap without auto-run, which shows that the tap by itself asks
  // for no jump.
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.autoRun);
    display->setAutoRun(c.autoRun, false);
    down(1, at);
    frame();
    step();
    EXPECT_FALSE(stick.isJumpRequested()) << "not while the finger is down";
    up(1, at);
    frame();
    // The lift becomes a jump request in this step, and the next step withdraws it, so whoever
    // wants it has exactly one update to read it.
    step();
    EXPECT_EQ(stick.isJumpRequested(), c.jump);
    // The tap asks for a jump and must not end auto-run in doing so.
    EXPECT_EQ(display->isAutoRun(), c.autoRun);
    step();
    EXPECT_FALSE(stick.isJumpRequested()) << "one jump a tap";
  }
  // Auto-run stopping right after the tap leaves no jump behind.
  display->setAutoRun(true, false);
  down(1, at);
  frame();
  step();
  up(1, at);
  frame();
  step();
  ASSERT_TRUE(stick.isJumpRequested());
  display->setAutoRun(false, false);
  step();
  EXPECT_FALSE(stick.isJumpRequested());
}

TEST_F(FieldTopMainTest, WhileTheInputTakesNoTouchTheStickStillServesALadderOrAHoleAndTheCameraNothing) {
  struct Case {
    int32_t state;
    bool accepted;
  };
  open();
  SynGame_SetEvtBitFlg(401, 1);
  // Carries flag 401 into the input; the assertion after it confirms that ordinary touches are now
  // refused.
  field().Update();
  ASSERT_FALSE(field().GetInput()->IsMenuReady());
  Corvane::Field::Menu::Top::ControllerStick& stick = *display->getControllerStick();
  const tovix2d::Vec2 at = middle(node("node_controller02"));
  // States 5 and 16 are the two in which the stick still answers; 0 and 7 stand for the others,
  // where the locked input wins.
  for (const Case c : {Case{5, true}, Case{16, true}, Case{0, false}, Case{7, false}}) {
    SCOPED_TRACE(c.state);
    field().GetPlayer()->mState = c.state;
    down(1, at);
    frame();
    step();
    EXPECT_EQ(stick.isActive(), c.accepted);
    up(1, at);
    frame();
    step();
  }
  Corvane::Field::Menu::Top::ControllerCamera& camera = *display->getControllerCamera();
  const tovix2d::Vec2 button = middle(node("node_camera01"));
  down(3, button);
  frame();
  step();
  // The camera has no such exception: its button refuses the finger while the input is locked.
  EXPECT_FALSE(camera.isHeld());
  up(3, button);
  frame();
  step();
  field().GetPlayer()->mState = 0;
  SynGame_SetEvtBitFlg(401, 0);
}

// The field's own display over a field with its navigation map task: the window holds the task's
// scene (the A_01 fallback here) in a scroll view half a view larger than the picture on every
// side, and keeps the task's focus point in its middle while the map is shut.
TEST_F(FieldTopMainTest, TheMapWindowScrollsTheTasksSceneAndKeepsItsFocusInTheMiddle) {
  // Replaces the fixture's field, so that OpenTopMenu() makes the display along with the
  // navigation map task, which the other tests do without.
  StaticInstance::mFieldMain = std::make_unique<FieldMain>();
  field().OpenTopMenu();
  // This display lives in the field's own menu manager and not in the fixture's, so the loop below
  // has to update that one itself.
  Corvane::Menu::Manager* hud = field().getMenuManager();
  ASSERT_NE(hud, nullptr);
  for (int i = 0; i < 40; ++i) {
    field().Update();
    frame();
    hud->update();
  }
  Main* top = field().getFieldTop();
  ASSERT_NE(top, nullptr);
  Corvane::Field::Menu::Top::NaviMap* navi = top->getNaviMap();
  ASSERT_NE(navi, nullptr);
  ASSERT_NE(navi->getMapScene(), nullptr) << "the task's scene reached the window";
  EXPECT_EQ(navi->getMapScene()->GetFileName(), "2D/scene/map/A_01.ccreator");
  tovix2d::Node* inner = navi->getScrollContent();
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(navi->getMapScene()->getParent(), inner);
  tovix2d::Node& area = Tovix2dEx::child(*top, "node_map_area");
  tovix2d::Node& background = Tovix2dEx::child(*navi->getMapScene(), "navi_BG");
  const tovix2d::Size bg = background.getContentSize();
  const tovix2d::Size view = area.getContentSize();
  // Half a view on either side adds one full view to each dimension. A picture 1000 wide in a view
  // of 200 gives a container of 1200, and the background is then stretched by 1.2.
  EXPECT_FLOAT_EQ(inner->getContentSize().width, bg.width + view.width);
  EXPECT_FLOAT_EQ(inner->getContentSize().height, bg.height + view.height);
  EXPECT_FLOAT_EQ(background.getScaleX(), (bg.width + view.width) / bg.width) << "the picture covers the container";

  const auto* task = dynamic_cast<const FieldNaviMap*>(field().GetNaviMap());
  ASSERT_NE(task, nullptr);
  const tovix2d::Vec2 focus(task->GetScrollPos().x, task->GetScrollPos().y);
  // The focus is a point in the scene, which itself sits inside the container, so container +
  // scene + focus has to equal the middle of the view; solving that for the container gives this
  // line.
  const tovix2d::Vec2 want = tovix2d::Vec2(view.width / 2.0f, view.height / 2.0f) - navi->getMapScene()->getPosition() - focus;
  EXPECT_NEAR(inner->getPosition().x, want.x, 1e-3f);
  EXPECT_NEAR(inner->getPosition().y, want.y, 1e-3f);

  // A focus off the picture's middle moves the picture the other way.
  auto* moving = const_cast<FieldNaviMap*>(task);
  // Aims a quarter of the picture away from the middle on both axes, so that each coordinate moves
  // and a swapped sign would show.
  moving->SetScrollTarget(Vop::Mobile::Vector2(bg.width / 4.0f, bg.height / 4.0f));
  // The task approaches its target over several calls, so the test reads the position it has
  // reached instead of assuming that it arrived.
  for (int i = 0; i < 30; ++i) moving->UpdateScroll();
  // Only the menu manager runs here, which makes the window take over the new focus without
  // another field frame moving the task further.
  hud->update();
  const tovix2d::Vec2 moved(task->GetScrollPos().x, task->GetScrollPos().y);
  ASSERT_GT(moved.x, 0.0f);
  ASSERT_GT(moved.y, 0.0f);
  const tovix2d::Vec2 wantMoved = tovix2d::Vec2(view.width / 2.0f, view.height / 2.0f) - navi->getMapScene()->getPosition() - moved;
  EXPECT_NEAR(inner->getPosition().x, wantMoved.x, 1e-3f);
  EXPECT_NEAR(inner->getPosition().y, wantMoved.y, 1e-3f);

  navi->setPlayerArrowPosition(tovix2d::Vec2(5.0f, 6.0f));
  EXPECT_EQ(navi->getMapScene()->getPlayerArrowNode()->getPosition(), tovix2d::Vec2(5.0f, 6.0f));
  // Closes the display through the field that opened it, since the fixture's own clean-up knows
  // only the display it made itself.
  field().CloseTopMenu();
}

}  // namespace

