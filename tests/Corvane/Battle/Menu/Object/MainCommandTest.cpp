/*
 * Checks the battle's main command panel: the layout it picks, the two overlapping button groups
 * that swap places, random battle, and the automatic press of Fight. The fixture loads the real
 * scene and builds a panel on it with make(), which records taps and rejects and answers the
 * panel's questions about behaviour from the behaviors array. Battle settings are global, so SetUp
 * resets them before each test, and a test that needs others sets them before make(). Swaps and
 * presses take several frames; tests drive them with frame() and, for the automatic press, with
 * update().
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Battle/Btl.h"
#include "Corvane/Battle/Menu/Object/MainCommand.h"
#include "Corvane/Menu/MenuWidgetFixture.h"
#include "GameData/SynGameFlag.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/renderer/TextureCache.h"

namespace {

using Corvane::Battle::Menu::Object::MainCommand;
using Corvane::Menu::Button::eBehavior;
using Type = MainCommand::eCommandType;

// Loads the command scene that the panel works on.
class CommandScene final : public Tovix2dEx::CreatorHelper {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/battle_menu/kz_menu_command.ccreator"; }
};

class BattleMainCommandTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-battle-command-", {"scenes", "fonts", "textures"}, &s_root));
  }
  // The layout is in the scene before a panel is built on it, and each command starts out as
  // executable.
  void SetUp() override {
    MenuWidgetTest::SetUp();
    Btl_SetBtlType(0);
    Btl_SetBtlAuto(false);
    Btl_SetRule(0);
    layout = Tovix2dEx::createNode<CommandScene>();
    scene->addChild(layout.get());
    for (eBehavior& b : behaviors) b = Corvane::Menu::Button::Execute;
  }
  // The panel goes first because it works on nodes of the layout and its callbacks point into this
  // fixture.
  void TearDown() override {
    panel.reset();
    layout->removeFromParent();
    layout.reset();
    Btl_SetBtlType(0);
    Btl_SetBtlAuto(false);
    MenuWidgetTest::TearDown();
  }
  // Reset an earlier panel before calling this again: the assignment releases the old one only
  // after the new one exists, so both would be working on the same layout for a while.
  void make(int which = 0) {
    panel = MainCommand::create(
        layout.get(), [this](const Corvane::Menu::Button::CallbackInfo& i) { taps.push_back(i.tag); },
        [this](const Corvane::Menu::Button::CallbackInfo& i) { rejects.push_back(i.tag); },
        [this](Type t) { return behaviors[t]; }, which);
  }
  tovix2d::Node& root(int which) {
    return Tovix2dEx::child(layout->nodeTree(), "node_command_0" + std::to_string(which + 1));
  }
  // Group 0 is the first set and group 1 the second, in the same numbering as frontGroup().
  tovix2d::Node& group(int which, int g) { return Tovix2dEx::child(root(which), g == 0 ? "node_button_set01" : "node_button_set02"); }
  eBehavior behavior(Type t) const { return panel->button(t).getBehavior(); }
  // A point of the group behind that the front group does not cover.
  tovix2d::Vec2 uncoveredBehind(int which) {
    tovix2d::Node& behind = group(which, 1 - panel->frontGroup());
    const tovix2d::Size s = behind.getContentSize();
    // The second group sits higher than the first. The point lies 10 inside the outer edge of the
    // group behind: near its top when group 0 is in front, near its bottom when group 1 is.
    const bool behindIsUpper = panel->frontGroup() == 0;
    return behind.convertToWorldSpace(tovix2d::Vec2(s.width / 2, behindIsUpper ? s.height - 10 : 10));
  }
  void tapAt(const tovix2d::Vec2& p) {
    down(1, p);
    // Press and release fall in separate frames, so that each is handled by itself.
    frame();
    up(1, p);
    frame();
  }
  void runSwap() {
    // Stops after 60 frames so that a swap that never ends fails instead of hanging. A failed
    // ASSERT here leaves only this helper, and the calling test goes on.
    for (int i = 0; i < 60 && panel->isSwapping(); ++i) frame();
    ASSERT_FALSE(panel->isSwapping());
  }

  tovix2d::RefPtr<CommandScene> layout;
  std::shared_ptr<MainCommand> panel;
  eBehavior behaviors[8];
  std::vector<int> taps;
  std::vector<int> rejects;
};

TEST_F(BattleMainCommandTest, EachLayoutShowsItsRootAndPutsItsButtonsInItsGroups) {
  struct Case {
    int layout;
    Type first[3];
    Type second[3];
  };
  const Case cases[] = {
      {0, {Type::Scout, Type::Item, Type::Escape}, {Type::Order, Type::Strategy, Type::Change}},
      {1, {Type::Scout, Type::Item, Type::Order}, {Type::Escape, Type::Strategy, Type::Change}},
      {2, {Type::Order, Type::Strategy, Type::Change}, {Type::Item, Type::Scout, Type::Escape}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    make(c.layout);
    // The loop reuses one scene, so building a panel must also hide the roots of the other two
    // layouts.
    for (int l = 0; l < 3; ++l) EXPECT_EQ(root(l).isVisible(), l == c.layout);
    // Fight hangs directly under the root and belongs to neither group, which is why swaps leave
    // it usable.
    EXPECT_EQ(panel->button(Type::Fight).getRoot()->getParent(), &root(c.layout));
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(panel->button(c.first[i]).getRoot()->getParent(), &group(c.layout, 0));
      EXPECT_EQ(panel->button(c.second[i]).getRoot()->getParent(), &group(c.layout, 1));
    }
    panel.reset();
  }
  // There are three layouts, 0 to 2.
  EXPECT_THROW(make(3), std::out_of_range);

  struct Flags {
    bool f1706;
    bool f1707;
    int layout;
  };
  // Flag 1707 outranks 1706: with both set the layout is 2, not 1.
  for (const Flags& f : {Flags{false, false, 0}, Flags{true, false, 1}, Flags{false, true, 2}, Flags{true, true, 2}}) {
    SynGame_SetEvtBitFlg(1706, f.f1706 ? 1 : 0);
    SynGame_SetEvtBitFlg(1707, f.f1707 ? 1 : 0);
    EXPECT_EQ(MainCommand::layoutOfSave(), f.layout) << f.f1706 << f.f1707;
  }
}

TEST_F(BattleMainCommandTest, WithRuleBitFiveEscapeBecomesAbstention) {
  for (bool abstention : {false, true}) {
    // 0x20 is bit 5 of the rule. It is set before make(), so the panel sees it while it is being
    // built.
    Btl_SetRule(abstention ? 0x20 : 0);
    make(0);
    tovix2d::Node& escape = *panel->button(Type::Escape).getRoot();
    tovix2d::Texture2D* shown = Tovix2dEx::child<tovix2d::Sprite>(escape, "spr_default").getTexture();
    tovix2d::Texture2D* cover = Tovix2dEx::child<tovix2d::Sprite>(escape, "spr_cover").getTexture();
    auto* cache = tovix2d::TextureCache::getInstance();
    // The cache hands out one texture per path, so equal pointers mean the same image. The null
    // check keeps two failed loads from counting as a match.
    EXPECT_EQ(shown != nullptr && shown == cache->addImage("2D/textures/btn_bt_abstention.png"), abstention);
    EXPECT_EQ(cover != nullptr && cover == cache->addImage("2D/textures/btn_bt_abstention_select.png"), abstention);
    const tovix2d::Label* label = Tovix2dEx::findChild<tovix2d::Label>(escape, "lab_command");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), abstention ? "Give up" : "Flee");
    // Either look keeps the button's place, so its face and label stay on it.
    for (const char* name : {"spr_default", "spr_cover"}) {
      const tovix2d::Size size = Tovix2dEx::child<tovix2d::Sprite>(escape, name).getContentSize();
      EXPECT_FLOAT_EQ(size.width, escape.getContentSize().width) << name << " abstention " << abstention;
      EXPECT_FLOAT_EQ(size.height, escape.getContentSize().height) << name << " abstention " << abstention;
    }
    panel.reset();
  }
  // TearDown resets the battle type and auto mode but not the rule, so it is put back here.
  Btl_SetRule(0);
}

TEST_F(BattleMainCommandTest, TheGroupBehindLooksNormalButIgnoresTaps) {
  // One rejecting command lies in each group: Escape in front and Strategy behind.
  behaviors[Type::Strategy] = Corvane::Menu::Button::Reject;
  behaviors[Type::Escape] = Corvane::Menu::Button::Reject;
  make(0);
  panel->setEnable(true);
  EXPECT_EQ(behavior(Type::Fight), Corvane::Menu::Button::Execute);
  EXPECT_EQ(behavior(Type::Scout), Corvane::Menu::Button::Execute);
  EXPECT_EQ(behavior(Type::Escape), Corvane::Menu::Button::Reject);
  // Behind, an executable command becomes DisableInput, which keeps its normal look, while a
  // rejecting one becomes Disable. In front, both keep the behaviour they were given.
  EXPECT_EQ(behavior(Type::Order), Corvane::Menu::Button::DisableInput);
  EXPECT_EQ(behavior(Type::Strategy), Corvane::Menu::Button::Disable);
  EXPECT_EQ(behavior(Type::Change), Corvane::Menu::Button::DisableInput);

  tapNode(*panel->button(Type::Fight).getRoot());
  tapNode(*panel->button(Type::Escape).getRoot());
  // A tap on a rejecting button reaches the reject callback and not the tap callback; neither tap
  // starts a swap.
  EXPECT_EQ(taps, (std::vector<int>{Type::Fight}));
  EXPECT_EQ(rejects, (std::vector<int>{Type::Escape}));
  EXPECT_FALSE(panel->isSwapping());

  panel->setEnable(false);
  EXPECT_TRUE(panel->isAllDisabled());
}

TEST_F(BattleMainCommandTest, ATapOnTheUncoveredPartOfTheGroupBehindSwapsTheGroups) {
  make(0);
  panel->setEnable(true);
  // The middle of the front group lies over the group behind: its button takes the tap.
  tapAt(middle(group(0, 0)));
  EXPECT_FALSE(panel->isSwapping());
  EXPECT_EQ(taps, (std::vector<int>{Type::Item}));

  tapAt(uncoveredBehind(0));
  ASSERT_TRUE(panel->isSwapping());
  // Both groups refuse input while they move, so a tap cannot land on a button in passing. Fight
  // stays live throughout.
  EXPECT_EQ(behavior(Type::Scout), Corvane::Menu::Button::DisableInput);
  EXPECT_EQ(behavior(Type::Order), Corvane::Menu::Button::DisableInput);
  EXPECT_EQ(behavior(Type::Fight), Corvane::Menu::Button::Execute);
  tapNode(*panel->button(Type::Fight).getRoot());
  EXPECT_EQ(taps, (std::vector<int>{Type::Item, Type::Fight}));

  runSwap();
  EXPECT_EQ(panel->frontGroup(), 1);
  EXPECT_EQ(behavior(Type::Order), Corvane::Menu::Button::Execute);
  EXPECT_EQ(behavior(Type::Scout), Corvane::Menu::Button::DisableInput);
  // The group in front must also be drawn on top, so the local Z orders change places with the
  // swap.
  EXPECT_GT(group(0, 1).getLocalZOrder(), group(0, 0).getLocalZOrder());

  // The second swap brings the first group back to the front.
  tapAt(uncoveredBehind(0));
  ASSERT_TRUE(panel->isSwapping());
  runSwap();
  EXPECT_EQ(panel->frontGroup(), 0);
  EXPECT_EQ(behavior(Type::Scout), Corvane::Menu::Button::Execute);
  EXPECT_EQ(behavior(Type::Order), Corvane::Menu::Button::DisableInput);
  EXPECT_GT(group(0, 0).getLocalZOrder(), group(0, 1).getLocalZOrder());
}

// The window behind the panel greys with it; the scene's own window lies elsewhere, so a
// small one is put under the panel's root here.
TEST_F(BattleMainCommandTest, TheWindowUnderThePanelGreysWhileItIsDisabled) {
  tovix2d::RefPtr<tovix2d::Sprite> base = tovix2d::makeRef<tovix2d::Sprite>();
  base->setName("spr_win_base");
  // The window is added before make(), so it is there when the panel is built.
  root(0).addChild(base.get());
  make(0);
  const tovix2d::Color3B white(255, 255, 255);
  panel->setEnable(false);
  EXPECT_NE(base->getColor(), white);
  panel->setEnable(true);
  EXPECT_EQ(base->getColor(), white);
}

TEST_F(BattleMainCommandTest, AnEnableRequestDuringASwapWaitsAndWinsOverTheReEnable) {
  for (bool request : {false, true}) {
    SCOPED_TRACE(request);
    make(0);
    panel->setEnable(true);
    tapAt(uncoveredBehind(0));
    ASSERT_TRUE(panel->isSwapping());
    // Changing Fight's answer in mid-swap marks the moment the request takes effect: it stays
    // Execute until the swap is over.
    behaviors[Type::Fight] = Corvane::Menu::Button::Reject;
    panel->setEnable(request);
    EXPECT_EQ(behavior(Type::Fight), Corvane::Menu::Button::Execute);
    EXPECT_EQ(behavior(Type::Order), Corvane::Menu::Button::DisableInput);
    runSwap();
    if (request) {
      // The held request is applied to the new arrangement, so Order, now in front, becomes
      // executable.
      EXPECT_EQ(behavior(Type::Fight), Corvane::Menu::Button::Reject);
      EXPECT_EQ(behavior(Type::Order), Corvane::Menu::Button::Execute);
    } else {
      // The end of a swap normally enables the buttons again; a disable requested meanwhile must
      // win over that.
      EXPECT_TRUE(panel->isAllDisabled());
    }
    // The next pass needs Fight to start as Execute again.
    behaviors[Type::Fight] = Corvane::Menu::Button::Execute;
    panel.reset();
  }
}

TEST_F(BattleMainCommandTest, RandomBattleIsRefusedWhereTheSystemForbidsIt) {
  struct Case {
    int type;
    bool autoBattle;
    bool allowed;
  };
  // Battle types 0 and 6 allow random battle. Type 2 refuses it, and so does auto battle even with
  // type 0.
  const Case cases[] = {{0, false, true}, {6, false, true}, {2, false, false}, {0, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Btl_SetBtlType(c.type);
    Btl_SetBtlAuto(c.autoBattle);
    make(0);
    panel->setRandomBattle(true);
    EXPECT_EQ(panel->isRandomBattle(), c.allowed);
    // The two AUTO buttons stand for the two states: "02" shows while random battle is on and "01"
    // while it is off.
    EXPECT_EQ(Tovix2dEx::child(root(0), "node_btn_auto_02").isVisible(), c.allowed);
    EXPECT_EQ(Tovix2dEx::child(root(0), "node_btn_auto_01").isVisible(), !c.allowed);
    // Switching off must work in each case, including those where switching on was refused.
    panel->setRandomBattle(false);
    EXPECT_FALSE(panel->isRandomBattle());
    panel.reset();
  }
}

TEST_F(BattleMainCommandTest, TheAutoButtonsSwitchRandomBattleUnlessLocked) {
  make(0);
  // Tapping "01" switches random battle on and brings up "02", whose tap switches it off again.
  tapNode(Tovix2dEx::child(root(0), "node_btn_auto_01", "spr_btn_base"));
  EXPECT_TRUE(panel->isRandomBattle());
  tapNode(Tovix2dEx::child(root(0), "node_btn_auto_02", "spr_btn_base"));
  EXPECT_FALSE(panel->isRandomBattle());
  panel->lockRandomBattle(true);
  tapNode(Tovix2dEx::child(root(0), "node_btn_auto_01", "spr_btn_base"));
  EXPECT_FALSE(panel->isRandomBattle());
  const tovix2d::Color3B white(255, 255, 255);
  // The lock greys both buttons, including the one that is not showing.
  for (const char* name : {"node_btn_auto_01", "node_btn_auto_02"}) {
    EXPECT_NE(Tovix2dEx::child(root(0), name).getColor(), white) << name;
  }
  panel->lockRandomBattle(false);
  for (const char* name : {"node_btn_auto_01", "node_btn_auto_02"}) {
    EXPECT_EQ(Tovix2dEx::child(root(0), name).getColor(), white) << name;
  }
}

// The back key switches random battle on and off, and not while the AUTO buttons are locked.
TEST_F(BattleMainCommandTest, TheBackKeyTogglesRandomBattleUnlessLocked) {
  make(0);
  auto back = [this] {
    pressBackKey();
    // The key press is handled in the frame that follows it.
    frame();
  };
  back();
  EXPECT_TRUE(panel->isRandomBattle());
  back();
  EXPECT_FALSE(panel->isRandomBattle());
  panel->lockRandomBattle(true);
  back();
  EXPECT_FALSE(panel->isRandomBattle());
  panel->lockRandomBattle(false);
  back();
  EXPECT_TRUE(panel->isRandomBattle());
}

TEST_F(BattleMainCommandTest, SelectedCoversFollowSelectAndIgnoreNone) {
  make(0);
  auto cover = [this](Type t) -> tovix2d::Node& {
    return Tovix2dEx::child(*panel->button(t).getRoot(), "spr_select_cover02");
  };
  // The seven real commands are numbered 0 to 6.
  for (int t = 0; t < 7; ++t) EXPECT_FALSE(cover(static_cast<Type>(t)).isVisible());
  panel->select(Type::Item);
  for (int t = 0; t < 7; ++t) EXPECT_EQ(cover(static_cast<Type>(t)).isVisible(), t == Type::Item);
  // None is accepted here without an error, and select(None) then takes the cover off Item.
  panel->setSelected(Type::None, true);
  panel->select(Type::None);
  frames(30);  // the selected cover fades out
  for (int t = 0; t < 7; ++t) EXPECT_FALSE(cover(static_cast<Type>(t)).isVisible());
  // None is a legal argument for setSelected, but 8 is out of range. setCursor is stricter and
  // throws for None as well.
  EXPECT_THROW(panel->setSelected(static_cast<Type>(8), true), std::out_of_range);
  EXPECT_THROW(panel->setCursor(Type::None, true), std::out_of_range);
}

TEST_F(BattleMainCommandTest, AnAutoDecideRequestWaitsForRandomBattleThenPressesFight) {
  make(0);
  panel->setEnable(true);
  int decided = 0;
  panel->setAutoDecideCallback([&decided] { ++decided; });
  // The request stays pending while random battle is off, however often update() runs, and
  // isAutoDecideIdle() stays false as long as it waits.
  panel->requestAutoDecide();
  for (int i = 0; i < 5; ++i) {
    panel->update();
    frame();
  }
  EXPECT_FALSE(panel->isAutoDecideIdle());
  EXPECT_EQ(decided, 0);
  EXPECT_FALSE(Tovix2dEx::child(root(0), "node_txt_auto").isVisible());

  panel->setRandomBattle(true);
  panel->update();
  // Idle means that the request has been taken up, not that the callback has run; the callback may
  // come some frames later.
  EXPECT_TRUE(panel->isAutoDecideIdle());
  EXPECT_TRUE(Tovix2dEx::child(root(0), "node_txt_auto").isVisible());
  // During the press Fight keeps its normal look but takes no input, while the other commands look
  // disabled.
  EXPECT_EQ(behavior(Type::Fight), Corvane::Menu::Button::DisableInput);
  EXPECT_EQ(behavior(Type::Item), Corvane::Menu::Button::Disable);
  for (int i = 0; i < 30 && decided == 0; ++i) {
    frame();
    panel->update();
  }
  EXPECT_EQ(decided, 1);
  // One request gives one call: further updates must not press again.
  for (int i = 0; i < 5; ++i) panel->update();
  EXPECT_EQ(decided, 1);

  // The next turn's request takes the AUTO text down until its own press starts.
  panel->setRandomBattle(false);
  panel->requestAutoDecide();
  EXPECT_FALSE(Tovix2dEx::child(root(0), "node_txt_auto").isVisible());
}

// A press still pending waits while every command is off (a runner is open), then runs.
TEST_F(BattleMainCommandTest, APendingAutoPressWaitsWhileEveryCommandIsOff) {
  make(0);
  int decided = 0;
  panel->setAutoDecideCallback([&decided] { ++decided; });
  panel->requestAutoDecide();
  // Random battle is on here, so the disabled commands are the one thing holding the press back.
  panel->setEnable(false);
  panel->setRandomBattle(true);
  for (int i = 0; i < 5; ++i) {
    panel->update();
    frame();
  }
  EXPECT_FALSE(panel->isAutoDecideIdle());
  EXPECT_FALSE(Tovix2dEx::child(root(0), "node_txt_auto").isVisible());
  panel->setEnable(true);
  // Enabling does not need a new request: the next update() takes up the one still pending.
  panel->update();
  EXPECT_TRUE(panel->isAutoDecideIdle());
  EXPECT_TRUE(Tovix2dEx::child(root(0), "node_txt_auto").isVisible());
  for (int i = 0; i < 30 && decided == 0; ++i) {
    frame();
    panel->update();
  }
  EXPECT_EQ(decided, 1);
}

}  // namespace
