/*
 * Drives the settings screen with touches and the back key over sample data, then checks the row
 * indices, the stored volumes and event flags, the master volumes and the message boxes. A test
 * opens the screen with open(), taps buttons found by node name and answers the box that comes up.
 * Rows hold pending values: a volume is heard at once, but the save data changes only when the
 * decide box is confirmed. The opener's contents and the field's top menu are told later, once the
 * menu is popped and released, so tests drop their own reference and step before they read either.
 */
#include "Corvane/Menu/Config/Main.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../MenuWidgetFixture.h"
#include "App/MainSlots.h"
#include "App/SceneTitle.h"
#include "App/StaticInstance.h"
#include "Corvane/Field/Menu/Top/Main.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/System/SceneRenderTree.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGamePlayer.h"
#include "Scene/SceneManager.h"
#include "Script/SynMsg.h"
#include "Tarno/Field/FieldMain.h"
#include "Tovix2dEx/Utility.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Ui/Utils.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Menu::Config::Main;
using Corvane::Menu::Window::NoticeWindow;

// The settings screen on a menu stack of its own over the sample data.
class ConfigMainTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    // A fatal failure inside a helper only returns from that helper; the wrapper ends the set-up
    // here as well.
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-config-", {"scenes", "fonts", "textures", "messages"}, &s_root));
  }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    SynMsg_SetResident();
    m_pack = std::make_unique<Corvane::Menu::Texture::ResidentTexturePack>();
    // Volumes run from 0 to 4: a stored 4 is heard as master volume 1.0, and step 1 as 0.25.
    SynGame_GetSystemInfo()->bgm_volume = 4;
    SynGame_GetSystemInfo()->se_volume = 4;
    manager = Corvane::Menu::Manager::create();
    // Where the game keeps its menus, under the message boxes, so that a box takes the touches first.
    StaticInstance::mSceneRenderTree->getHudLayer()->addChild(manager.get());
    // The field's top menu, where the field finds what a closed menu asks of it.
    StaticInstance::mFieldMain = std::make_unique<FieldMain>();
    tovix2d::RefPtr<Corvane::Field::Menu::Top::Main> top = Corvane::Field::Menu::Top::Main::createWithoutScene();
    // A borrowed pointer. The local reference ends with SetUp, so m_top relies on the field main
    // and must not be used once TearDown has reset it.
    m_top = top.get();
    StaticInstance::mFieldMain->setFieldTop(top);
  }
  void TearDown() override {
    // Goes before popAll, so a menu that a test left open closes while mFieldMain is null.
    StaticInstance::mFieldMain.reset();
    manager->popAll();
    manager->removeFromParent();
    manager = nullptr;
    menu = nullptr;
    m_pack.reset();
    SynMsg_ReleaseResident();
    MenuWidgetTest::TearDown();
  }
  // The manager is updated by hand after each frame, so a test has to step for pushes, closings
  // and answers to move on.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      frame();
      manager->update();
    }
  }
  // contents may be null; otherwise it must outlive the menu, which writes changeConfig into it on
  // its way out. The returned reference is good only while the fixture's menu member holds the
  // screen.
  Main& open(Main::SetContents* contents, bool fromTitle) {
    menu = Main::create(contents, fromTitle);
    // As its openers push it: with a back button, so the back key leaves.
    menu->m_forceBackButton = true;
    manager->push(menu);
    // Waits for state 7 after the push. The limit of 60 keeps a push that never gets there from
    // hanging the run.
    for (int i = 0; i < 60 && manager->getState() != 7; ++i) step();
    step(2);
    return *menu;
  }
  // index counts from 0 and must stay below 5: button("node_sound", "node_bgm", 0) is node_btn01
  // of the BGM row, volume 0. The same button names serve every row, so the search narrows from
  // group to row first.
  tovix2d::Node& button(const char* group, const char* row, int index) {
    static const char* names[] = {"node_btn01", "node_btn02", "node_btn03", "node_btn04", "node_btn05"};
    tovix2d::Node& g = Tovix2dEx::child(*menu, group);
    return Tovix2dEx::child(Tovix2dEx::child(g, row), names[index]);
  }
  void tapAndStep(tovix2d::Node& node) {
    tapNode(node);
    step(2);
  }
  NoticeWindow* box() {
    NoticeWindow* found = nullptr;
    // Returning true ends the walk at the first box found. With no box open the result stays null,
    // which tests use to show that a tap asked nothing.
    Tovix2dEx::foreachChild<NoticeWindow>(*scene, [&found](NoticeWindow& w) {
      found = &w;
      return true;
    });
    return found;
  }
  // Presses a button of the open message box and lets it close.
  void answer(const char* name) {
    NoticeWindow* w = box();
    // A failed assertion leaves only answer(); the calling test runs on.
    ASSERT_NE(w, nullptr) << "a message box is open";
    tapNode(Tovix2dEx::child(*w, name));
    step(10);
  }
  // The selected index of each row: 0 BGM, 1 sound effects, 2 graphics (flag 1700), 3 and 4 the
  // rows of flags 1701 and 1702, 5 command (1706 and 1707), 6 clock and battery (1705).
  std::vector<int> indices() const {
    std::vector<int> out;
    for (int r = 0; r < 7; ++r) out.push_back(menu->getCurrentIndex(r));
    return out;
  }
  static float bgm() { return Corvane::Sound::System::getInstance().getMasterVolumeBGM(); }
  // The request stays in the result until Reset, so a test that loops has to clear it between
  // rounds.
  bool autoSaveAsked() const { return m_top->getSubMenuResult()->autoSave != 0; }

  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
  tovix2d::RefPtr<Main> menu;
  std::unique_ptr<Corvane::Menu::Texture::ResidentTexturePack> m_pack;
  Corvane::Field::Menu::Top::Main* m_top = nullptr;
};

TEST_F(ConfigMainTest, OpensAtTheStoredValuesAndADamagedValueSelectsTheRowDefault) {
  struct Case {
    const char* what;
    int bgm, se;
    std::vector<int> flags;
    std::vector<int> expected;
  };
  // Flag 1705 hides the clock and battery, so setting it turns the last row from 1 to 0, the other
  // way round from the rest. Flag 1706 alone gives command 2, but with 1707 also set the row is 1.
  // Volumes 200 and 5 both lie past the top step 4, and each row falls back to its default 4.
  const Case cases[] = {
      {"volumes 4, no flags", 4, 4, {}, {4, 4, 0, 0, 0, 0, 1}},
      {"all flags", 1, 0, {1700, 1701, 1702, 1705, 1707}, {1, 0, 1, 1, 1, 1, 0}},
      {"flag 1706 alone", 2, 3, {1706}, {2, 3, 0, 0, 0, 2, 1}},
      {"flags 1706 and 1707", 4, 4, {1706, 1707}, {4, 4, 0, 0, 0, 1, 1}},
      {"damaged volumes", 200, 5, {}, {4, 4, 0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the flags of the previous case, which would otherwise still be set; the volumes and
    // flags of this case go in afterwards.
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    SynGame_GetSystemInfo()->bgm_volume = static_cast<uint8_t>(c.bgm);
    SynGame_GetSystemInfo()->se_volume = static_cast<uint8_t>(c.se);
    for (int f : c.flags) SynGame_SetEvtBitFlg(f, 1);
    open(nullptr, false);
    EXPECT_EQ(indices(), c.expected);
    tapAndStep(Tovix2dEx::child(*menu, "node_btn_decision"));
    EXPECT_EQ(box(), nullptr) << "nothing pending: the decide button is greyed";
    // The stack and the fixture each hold a reference, and both have to go before the next case
    // opens its own screen.
    manager->popAll();
    menu = nullptr;
    step();
  }
}

TEST_F(ConfigMainTest, BgmPreviewIsHeardAtOnceAndADiscardedChangeRestoresIt) {
  open(nullptr, false);
  EXPECT_FLOAT_EQ(bgm(), 1.0f);
  // Button 0 moves only the master volume, from 1.0 to 0.0. The stored 4 stays as it was, and it
  // is what the discard goes back to.
  tapAndStep(button("node_sound", "node_bgm", 0));
  EXPECT_FLOAT_EQ(bgm(), 0.0f) << "silenced at once";
  EXPECT_EQ(SynGame_GetSystemInfo()->bgm_volume, 4) << "not stored";
  pressBackKey();
  step(3);
  ASSERT_NE(box(), nullptr) << "the discard question";
  answer("node_btn_yes");
  // Gives the closing time to finish before the menu count is read.
  step(30);
  EXPECT_FLOAT_EQ(bgm(), 1.0f) << "the stored volume again";
  EXPECT_EQ(manager->getMenuCount(), 0);
  // The menu reports when it is released, so without this the check below could pass merely
  // because nothing had been reported yet.
  menu = nullptr;
  step();
  EXPECT_FALSE(autoSaveAsked()) << "nothing confirmed";
}

TEST_F(ConfigMainTest, ConfirmingStoresTheRowsAndClosingAsksForAnAutoSave) {
  struct Case {
    int command;
    bool f1706, f1707;
  };
  // Command 1 is stored as flag 1707, 2 as flag 1706 and 0 as neither, which mirrors how the rows
  // are read on opening.
  for (const Case c : {Case{1, false, true}, Case{2, true, false}, Case{0, false, false}}) {
    SCOPED_TRACE(c.command);
    Main::SetContents contents;
    open(&contents, false);
    tapAndStep(button("node_command", "node_command", c.command));
    // Command 0 is already selected on a fresh screen, so in the last case it is this tap, from
    // index 1 to 0, that leaves something to confirm.
    tapAndStep(button("node_clock_battery", "node_clock_battery", 0));
    tapAndStep(button("node_graphic", "node_graphic", 1));
    EXPECT_EQ(menu->getCurrentIndex(2), 0) << "the field's graphics row does not react";
    tapAndStep(Tovix2dEx::child(*menu, "node_btn_decision"));
    // The box's confirm button has the same node name as the screen's decide button; answer()
    // searches under the box, so it gets the right one.
    answer("node_btn_decision");
    EXPECT_EQ(SynGame_GetEvtBitFlg(1706) > 0, c.f1706);
    EXPECT_EQ(SynGame_GetEvtBitFlg(1707) > 0, c.f1707);
    EXPECT_GT(SynGame_GetEvtBitFlg(1705), 0) << "clock and battery hidden";
    EXPECT_EQ(SynGame_GetEvtBitFlg(1700), 0);
    EXPECT_FALSE(contents.changeConfig) << "only when the menu goes";
    manager->popAll();
    menu = nullptr;
    step();
    EXPECT_TRUE(contents.changeConfig);
    EXPECT_TRUE(autoSaveAsked());
    // A request or flag left from this round would satisfy the checks of the next one without the
    // menu doing anything.
    m_top->getSubMenuResult()->Reset();
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    SynGame_GetSystemInfo()->bgm_volume = 4;
    SynGame_GetSystemInfo()->se_volume = 4;
  }
}

TEST_F(ConfigMainTest, TitleGraphicsRowReactsAndClosingWithoutConfirmingLeavesNoChange) {
  Main::SetContents contents;
  open(&contents, true);
  // The row reacts because the screen was opened with fromTitle set; the same tap from the field
  // leaves index 0.
  tapAndStep(button("node_graphic", "node_graphic", 1));
  EXPECT_EQ(menu->getCurrentIndex(2), 1);
  pressBackKey();
  step(3);
  answer("node_btn_yes");
  step(30);
  menu = nullptr;
  step();
  EXPECT_FALSE(contents.changeConfig);
  EXPECT_EQ(SynGame_GetEvtBitFlg(1700), 0);
}

TEST_F(ConfigMainTest, ResetSelectsTheDefaultsButKeepsTheFieldsGraphicsRow) {
  SynGame_GetSystemInfo()->bgm_volume = 1;
  SynGame_GetSystemInfo()->se_volume = 2;
  // With volumes 1 and 2 these flags open the rows at {1, 2, 1, 1, 1, 2, 0}: 1706 without 1707
  // gives command 2, and 1705 gives 0 in the last row.
  for (int f : {1700, 1701, 1702, 1705, 1706}) SynGame_SetEvtBitFlg(f, 1);
  open(nullptr, false);
  ASSERT_EQ(indices(), (std::vector<int>{1, 2, 1, 1, 1, 2, 0}));
  tapAndStep(Tovix2dEx::child(*menu, "node_btn_reset"));
  answer("node_btn_yes");
  // Six rows go to their defaults, the last one from 0 up to 1. Row 2 keeps its 1, as no title
  // scene is running here.
  EXPECT_EQ(indices(), (std::vector<int>{4, 4, 1, 0, 0, 0, 1}));
  EXPECT_EQ(SynGame_GetSystemInfo()->bgm_volume, 1) << "not stored before a confirmation";
  // The rows a reset moved are pending just like tapped ones, so the decide button opens its box.
  tapAndStep(Tovix2dEx::child(*menu, "node_btn_decision"));
  answer("node_btn_decision");
  EXPECT_EQ(SynGame_GetSystemInfo()->bgm_volume, 4);
  EXPECT_EQ(SynGame_GetEvtBitFlg(1705), 0) << "clock and battery shown again";
  EXPECT_GT(SynGame_GetEvtBitFlg(1700), 0) << "the field keeps its graphics load";
}

TEST_F(ConfigMainTest, AConfirmedGraphicsChangeAsksTheFieldToRebuildItsMap) {
  struct Case {
    bool change;
    bool rebuild;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.change);
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    SynGame_GetSystemInfo()->bgm_volume = 4;
    SynGame_GetSystemInfo()->se_volume = 4;
    m_top->getSubMenuResult()->Reset();
    Main::SetContents contents;
    open(&contents, true);
    tapAndStep(button("node_graphic", "node_graphic", 1));
    // Returns the row to its stored index. The decide button still raises its box and the
    // auto-save is still asked for, but the graphics value no longer differs from the stored one,
    // so no rebuild is requested.
    if (!c.change) tapAndStep(button("node_graphic", "node_graphic", 0));
    tapAndStep(Tovix2dEx::child(*menu, "node_btn_decision"));
    answer("node_btn_decision");
    manager->popAll();
    menu = nullptr;
    step();
    EXPECT_EQ(m_top->getSubMenuResult()->changeMapToSelf != 0, c.rebuild);
    EXPECT_TRUE(autoSaveAsked());
  }
}

TEST_F(ConfigMainTest, ASelectedButtonTapOnlySoundsAndEachQuestionShowsItsOwnTexts) {
  open(nullptr, false);
  // Drops the sounds started while the screen opened, so that only the tap's own sound is
  // compared.
  crikit::clearCalls();
  tapAndStep(button("node_camera", "node_up_down", 0));
  const uint32_t decide = Corvane::Menu::Se::getSeId(Corvane::Menu::Se::Decide);
  EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{decide}) << "the decide sound, also on the selected button";
  tapAndStep(Tovix2dEx::child(*menu, "node_btn_decision"));
  EXPECT_EQ(box(), nullptr) << "still nothing pending";

  // Gives title and text joined by a bar, or "no box", so a missing box shows up as a readable
  // mismatch.
  auto texts = [this] {
    NoticeWindow* w = box();
    if (w == nullptr) return std::string("no box");
    return Tovix2dEx::child<tovix2d::Label>(*w, "lab_index").getString() + "|" +
           Tovix2dEx::child<tovix2d::Label>(*w, "lab_text").getString();
  };
  // Each question takes two neighbouring messages, title then text: 0 and 1 for deciding, 2 and 3
  // for the reset, 4 and 5 for the discard.
  auto expected = [](int title, int text) {
    return Corvane::Ui::Utils::message(4, 71, static_cast<unsigned short>(title)) + "|" +
           Corvane::Ui::Utils::message(4, 71, static_cast<unsigned short>(text));
  };
  tapAndStep(button("node_sound", "node_se", 1));
  EXPECT_FLOAT_EQ(Corvane::Sound::System::getInstance().getMasterVolumeSE(), 0.25f) << "the sound effects previewed";
  tapAndStep(Tovix2dEx::child(*menu, "node_btn_decision"));
  EXPECT_EQ(texts(), expected(0, 1));
  answer("node_btn_decision");
  EXPECT_EQ(SynGame_GetSystemInfo()->se_volume, 1);
  tapAndStep(Tovix2dEx::child(*menu, "node_btn_decision"));
  EXPECT_EQ(box(), nullptr) << "a confirmation greys the decide button again";

  tapAndStep(Tovix2dEx::child(*menu, "node_btn_reset"));
  EXPECT_EQ(texts(), expected(2, 3));
  // Declining the reset changes no row, so nothing is pending and the back key leaves without a
  // question.
  answer("node_btn_no");
  pressBackKey();
  step(3);
  EXPECT_EQ(box(), nullptr) << "nothing pending: leaving asks nothing";
  step(30);
  EXPECT_EQ(manager->getMenuCount(), 0);
  menu = nullptr;
  step();

  open(nullptr, false);
  tapAndStep(button("node_camera", "node_up_down", 1));
  pressBackKey();
  step(3);
  EXPECT_EQ(texts(), expected(4, 5));
  // Declining keeps the screen on the stack; TearDown pops it.
  answer("node_btn_no");
  EXPECT_EQ(manager->getMenuCount(), 1) << "the screen stays";
}

TEST_F(ConfigMainTest, AConfirmedDiscardLeavesTheWayItWasAsked) {
  struct Case {
    bool close;
    int32_t menusLeft;
  };
  // Three menus are on the stack when the question comes up. Closing takes two of them off and
  // leaves 1, going back takes one off and leaves 2, so the answer has to follow the call that
  // raised the question.
  for (const Case c : {Case{true, 1}, Case{false, 2}}) {
    SCOPED_TRACE(c.close);
    // The field's stack: the display (id 1), the root menu (id 3), then the settings.
    for (int32_t id : {1, 3}) {
      tovix2d::RefPtr<Main> below = Main::create(nullptr, false);
      // The id is set before the push, so the menu is already known by it when it joins the stack.
      below->m_menuId = id;
      manager->push(below);
      for (int i = 0; i < 60 && manager->getState() != 7; ++i) step();
    }
    open(nullptr, false);
    tapAndStep(button("node_camera", "node_up_down", 1));
    if (c.close) {
      menu->setCloseProc();
    } else {
      menu->setBackProc();
    }
    step(3);
    answer("node_btn_yes");
    step(60);
    EXPECT_EQ(manager->getMenuCount(), c.menusLeft);
    manager->popAll();
    menu = nullptr;
    step(30);
  }
}

TEST_F(ConfigMainTest, OnTheTitleAResetAlsoReturnsTheGraphicsRow) {
  SynGame_SetEvtBitFlg(1700, 1);
  Main::SetContents contents;
  open(&contents, true);
  ASSERT_EQ(menu->getCurrentIndex(2), 1);
  tapAndStep(Tovix2dEx::child(*menu, "node_btn_reset"));
  // The reset asks the scene manager which scene runs when the player answers.
  ::Main::SetSceneManager(std::make_unique<Vop::SceneManager>());
  ::Main::SceneManager()->Change(SceneTitle::Create, Vop::SceneManager::DeleteTiming_NextUpdate);
  ::Main::SceneManager()->Update();
  // The cast also gives null when there is no current scene, so this covers a scene change that
  // did not happen.
  ASSERT_NE(dynamic_cast<SceneTitle*>(::Main::SceneManager()->Current()), nullptr);
  answer("node_btn_yes");
  // Row 2 goes from 1 to 0 here, where the same reset in the field leaves it alone.
  EXPECT_EQ(indices(), (std::vector<int>{4, 4, 0, 0, 0, 0, 1}));
  // The menu is released while the scene manager still stands; the scene manager goes last so that
  // the next test starts without one.
  manager->popAll();
  menu = nullptr;
  step();
  ::Main::SetSceneManager(nullptr);
}

}  // namespace
