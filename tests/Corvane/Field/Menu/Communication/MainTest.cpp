/*
 * Takes the communication window from a choice of mode through the confirmation and the save to
 * the field's departure, by tapping nodes and stepping frames. The window sits on a menu manager
 * and works with the backup operator, the field and the fades held in StaticInstance. Its message
 * boxes are looked up from the scene. What it did is read from state outside it: the field's next
 * scene, event flag 1851 and the files in the save folder.
 */
#include "Corvane/Field/Menu/Communication/Main.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../../../../GameData/SaveFolder.h"
#include "../../../Menu/MenuWidgetFixture.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/System/FadeManager.h"
#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/BackupOperator.h"
#include "Script/SynMsg.h"
#include "GameData/SynGameFlag.h"
#include "Tarno/Field/FieldMain.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Field::Menu::Communication::Main;
using Corvane::Menu::Window::NoticeWindow;

class BrokenDevice : public RoomyDevice {
public:
  // Without a writer nothing can be stored, so a save through this device fails.
  std::unique_ptr<Writer> Create(const std::string&) override { return nullptr; }
};

// The communication window on a menu stack of its own, saving into a folder of its own.
class CommunicationTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-communication-", {"scenes", "fonts", "textures", "messages"}, &s_root));
  }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    SynMsg_SetResident();
    m_pack = std::make_unique<Corvane::Menu::Texture::ResidentTexturePack>();
    m_folder = std::make_unique<SaveFolder>();
    StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(m_roomy);
    StaticInstance::mFieldMain = std::make_unique<FieldMain>();
    manager = Corvane::Menu::Manager::create();
    scene->addChild(manager.get());
  }
  void TearDown() override {
    // The windows go first, while the field, the backup operator, the textures and the messages
    // they may use still exist.
    manager->popAll();
    manager->removeFromParent();
    manager = nullptr;
    menu = nullptr;
    StaticInstance::mFieldMain.reset();
    StaticInstance::mBackupOperator.reset();
    m_folder.reset();
    m_pack.reset();
    SynMsg_ReleaseResident();
    MenuWidgetTest::TearDown();
  }
  // One engine frame and then one update of the manager, which the fixture has to call itself.
  // Waiting times in these tests are counted in such steps.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      frame();
      manager->update();
    }
  }
  void open() {
    menu = Main::create();
    manager->push(menu);
    // Waits until the manager reports state 7, but for 60 steps at most, so a window that fails to
    // open cannot hang the test.
    for (int i = 0; i < 60 && manager->getState() != 7; ++i) step();
    step(2);
  }
  NoticeWindow* box() {
    NoticeWindow* found = nullptr;
    Tovix2dEx::foreachChild<NoticeWindow>(*scene, [&found](NoticeWindow& w) {
      found = &w;
      // True ends the walk at the first box; boxCount() returns false to go on through the rest.
      return true;
    });
    return found;
  }
  int boxCount() {
    int n = 0;
    Tovix2dEx::foreachChild<NoticeWindow>(*scene, [&n](NoticeWindow&) {
      ++n;
      return false;
    });
    return n;
  }
  std::string boxText() {
    NoticeWindow* w = box();
    // A placeholder instead of a null pointer lets callers compare at any time, and a failed
    // comparison says what was missing.
    if (w == nullptr) return "<none>";
    auto* label = Tovix2dEx::findChild<tovix2d::Label>(*w, "lab_text");
    return label != nullptr ? label->getString() : "<no text>";
  }
  void answer(const char* name) {
    NoticeWindow* w = box();
    ASSERT_NE(w, nullptr) << "a message box is open";
    tapNode(Tovix2dEx::child(*w, name));
    step(10);
  }
  void choose(int button) {
    tapNode(Tovix2dEx::child(*menu, button == 0 ? "node_btn_01" : "node_btn_02"));
    step(2);
  }
  bool saved() const { return !std::filesystem::is_empty(std::filesystem::path(m_folder->path(""))); }
  // The field leaves for the free online battles.
  static bool leavesForOnlineBattle() { return StaticInstance::mFieldMain->GetNextScene() == 13; }
  // The field goes to the network lobby: the lobby mark is set and the map change asked.
  static bool goesToLobby() { return SynGame_GetEvtBitFlg(1851) != 0; }
  // The expected text comes from the game's own messages. In file 0, numbers 2 and 3 are the two
  // confirmations; in file 69, 4 is shown while saving, 8 after success and 9 after failure.
  static std::string text(int file, int n) {
    return Corvane::Ui::Utils::message(4, static_cast<unsigned char>(file), static_cast<unsigned short>(n));
  }

  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
  tovix2d::RefPtr<Main> menu;
  RoomyDevice m_roomy;
  std::unique_ptr<SaveFolder> m_folder;
  std::unique_ptr<Corvane::Menu::Texture::ResidentTexturePack> m_pack;
};

TEST_F(CommunicationTest, NoLeavesTheWindowEnabledAndNothingSaved) {
  open();
  choose(0);
  EXPECT_EQ(boxText(), text(0, 2));
  answer("node_btn_no");
  step(3);
  EXPECT_FALSE(saved());
  EXPECT_EQ(menu->getState(), Main::Idle);
  EXPECT_TRUE(menu->isEnable());
}

TEST_F(CommunicationTest, ClosingTheWindowClosesItsMessageBox) {
  open();
  choose(0);
  ASSERT_NE(box(), nullptr);
  manager->popAll();
  menu = nullptr;
  // The box is searched for in the whole scene, so one left behind by the closed window would be
  // found after these steps.
  step(30);
  EXPECT_EQ(box(), nullptr) << "the confirmation went with the window";
  EXPECT_FALSE(saved());
}

TEST_F(CommunicationTest, SavingTextStaysThirtyFramesThenATouchLeavesForTheChosenMode) {
  for (const int button : {0, 1}) {
    SCOPED_TRACE(button);
    // The first round leaves its mark in global state; without this reset the second could pass or
    // fail on the first one's result.
    StaticInstance::mFieldMain->SetNextScene(0);
    SynGame_SetEvtBitFlg(1851, 0);
    open();
    choose(button);
    EXPECT_EQ(boxText(), text(0, button == 0 ? 2 : 3));
    // Tapped directly, because answer() would run ten steps on its own and those would be missing
    // from the count below.
    tapNode(Tovix2dEx::child(*box(), "node_btn_yes"));
    int saving = 0;
    for (int i = 0; i < 100 && menu->getState() != Main::Result; ++i) {
      if (boxText() == text(69, 4)) ++saving;
      step();
    }
    EXPECT_TRUE(saved());
    EXPECT_GE(saving, 30);
    step(2);
    EXPECT_EQ(boxText(), text(69, 8));
    StaticInstance::m_fade_manager = Corvane::System::FadeManager::create();
    ::Main::SoundPlayer()->bgmPlay(soundkit::kLoopingBgm);
    ::Main::SoundPlayer()->update();
    // Music has to be playing here, or the fade-out measured later would prove nothing.
    ASSERT_TRUE(::Main::SoundPlayer()->checkPlayBgm());
    // The sound's time stands still while the frames run: the music's fade is measured below.
    soundkit::PinnedClock clock;
    tap(7, 375, 667);
    // The game's frame moves its fades; the field changes once the main one has ended.
    for (int i = 0; i < 25; ++i) {
      // step() does not move the fades, so the loop does it, one frame at a time.
      StaticInstance::m_fade_manager->update(1);
      step();
      // Eleven updates in, the picture is still fading and neither departure may have happened; by
      // the end of the loop the chosen one must have.
      if (i == 10) {
        EXPECT_FALSE(leavesForOnlineBattle() || goesToLobby()) << "the field waits for the black";
      }
    }
    ASSERT_NE(StaticInstance::GetGameFadeMain(), nullptr);
    EXPECT_EQ(StaticInstance::GetGameFadeMain()->getColor(), 0x000000FFu) << "the field is left under black";
    StaticInstance::m_fade_manager.reset();
    EXPECT_TRUE(soundkit::bgmFadedOut(clock, 20)) << "the music fades out with the picture";
    EXPECT_EQ(leavesForOnlineBattle(), button == 0);
    EXPECT_EQ(goesToLobby(), button == 1);
    // The lobby is a map of the field: the window closes itself; the battle menus replace the field.
    EXPECT_EQ(menu->getProc() == Corvane::Menu::Base::Close, button == 1);
    // After the online choice the window is still open, so the stack is emptied before the next
    // round opens a new one.
    manager->popAll();
    menu = nullptr;
    step(2);
  }
}

TEST_F(CommunicationTest, FailedSaveShowsItsMessageAndATouchReturnsToTheWindow) {
  BrokenDevice broken;
  StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(broken);
  open();
  choose(1);
  answer("node_btn_yes");
  EXPECT_FALSE(menu->isEnable()) << "disabled from the confirmation";
  // The mode buttons take no touch while the game is being saved.
  tapNode(Tovix2dEx::child(*menu, "node_btn_01"));
  step(2);
  // One box means that the tap on the mode button opened no second confirmation over the saving
  // text.
  EXPECT_EQ(boxCount(), 1);
  EXPECT_EQ(boxText(), text(69, 4));
  // The save has already failed, but its text keeps its minimum time. Twelve steps have passed
  // since the answer, and forty more go well beyond thirty.
  step(40);
  EXPECT_EQ(boxText(), text(69, 9));
  tap(7, 375, 667);
  step(3);
  EXPECT_EQ(menu->getState(), Main::Idle);
  EXPECT_TRUE(menu->isEnable());
  EXPECT_EQ(box(), nullptr);
  EXPECT_FALSE(goesToLobby());
  // Being enabled is not proof enough: a new choice has to bring up its confirmation again.
  choose(0);
  EXPECT_EQ(boxText(), text(0, 2)) << "the window takes a choice again";
}

}  // namespace
