#include "Corvane/Title/Menu/Main.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../GameData/SaveFolder.h"
#include "App/LibraryHooks.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/SaveLoad/CorvaneLoadMenu.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Network/Qen.h"
#include "Corvane/System/SignInCancelSave.h"
#include "Corvane/Title/Account.h"
#include "Corvane/Title/Menu/CloudSave/Top.h"
#include "Corvane/Title/Menu/OperatorInformation/Main.h"
#include "Corvane/Title/Menu/OperatorInformation/Screens.h"
#include "Corvane/Title/Menu/PresentBox/PresentBox.h"
#include "Corvane/Ui/Utils.h"
#include "DemoSceneFixture.h"
#include "GameData/BackupOperator.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameOnline.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGamePlayer.h"
#include "Lib/Expansion/ResourceDownload.h"
#include "PinnedClock.h"
#include "SampleData.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"
#include "android/JniGlue.h"
#include "platform/android/JavaVmFixture.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/platform/FileUtils.h"

// The activity's reports, as the games-services stand-in calls them back.
extern "C" void Java_org_tovix2dx_cpp_AppActivity_nativeOnSignIn(JNIEnv*, jclass, jboolean);
extern "C" void Java_org_tovix2dx_cpp_AppActivity_nativeOnOpenAchievement(JNIEnv*, jclass, jboolean, jint, jint);

namespace {

using Corvane::Menu::SaveLoad::CorvaneLoadMenu;
using Corvane::Menu::Window::NoticeWindow;
using TitleMain = Corvane::Title::Menu::Main;
namespace Notices = Corvane::Title::Menu::OperatorInformation;

constexpr const char* kActivity = "org/tovix2dx/cpp/AppActivity";
constexpr const char* kRecorder = "standin/Recorder";

// The title menu on a menu manager of the running screen, over a save folder of its own.
class TitleMenuTest : public DemoSceneTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-title-menu-", {"scenes", "fonts", "messages", "files"}, &s_root));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_root); }
  void SetUp() override {
    DemoSceneTest::SetUp();
    JavaVmFixture::vm();
    tovix2d::JniGlue::callStaticVoidMethod(kActivity, "reset");
    tovix2d::JniGlue::callStaticVoidMethod(kRecorder, "clear");
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    tovix2d::FileUtils::getInstance()->setRootFolder(s_root.string());
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    // The texts compared below come from the loaded messages.
    SynMsg_SetResident();
    ConnectLibraryHooks();
    m_folder = std::make_unique<SaveFolder>();
    StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(m_device);
    manager = Corvane::Menu::Manager::create();
    hud()->addChild(manager.get());
  }
  void TearDown() override {
    // A test may have ended the application: the engine has let its scene go.
    if (director->getRunningScene() != nullptr) {
      for (NoticeWindow* w : notices()) w->close();
    }
    manager->popAll();
    run(3);
    manager->removeFromParent();
    manager = nullptr;
    title = nullptr;
    std::filesystem::remove(s_root / "FirstResorceChecker");
    tovix2d::JniGlue::callStaticVoidMethod(kActivity, "reset");
    StaticInstance::mBackupOperator.reset();
    m_folder.reset();
    SynMsg_ReleaseResident();
    DemoSceneTest::TearDown();
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }

  // A stored game with 4321 gold, once played; the running image is cleared afterwards but for
  // the play time the first title screen's check leaves in it.
  void storeGame() {
    SynGame_AddGold(4321);
    SynGame_GetSystemInfo()->play_time = 50;
    ASSERT_EQ(StaticInstance::mBackupOperator->BackupSaveData(), 0);
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    SynGame_GetSystemInfo()->play_time = 50;
  }
  static void useResourceStep() { std::ofstream(s_root / "FirstResorceChecker") << "1"; }
  static std::string javaCalls() { return tovix2d::JniGlue::callStaticStringMethod(kRecorder, "calls"); }

  Corvane::Menu::Base& open() {
    title = TitleMain::create();
    manager->push(title);
    run(5);
    return *title;
  }
  int state() const { return TitleMain::getState(*title); }
  // Tap to start, then the downloads, up to the title menu's entries.
  void toMenu() {
    tapAt(tovix2d::Vec2(375, 900));
    for (int i = 0; i < 120 && state() != TitleMain::TitleMenu; ++i) run(1);
    ASSERT_EQ(state(), TitleMain::TitleMenu);
  }
  void run(int n) {
    for (int i = 0; i < n; ++i) {
      director->mainLoop();
      manager->update();
    }
  }
  void tapAt(const tovix2d::Vec2& p) {
    std::intptr_t id = 1;
    // Screen coordinates run downwards.
    float x = p.x, y = 1334.0f - p.y;
    view->handleTouchesBegin(1, &id, &x, &y);
    run(1);
    view->handleTouchesEnd(1, &id, &x, &y);
    run(3);
  }
  // A tap on the tap-to-start screen, then frames until the title menu, each window closed as
  // it opens (its text kept in shown): each state met.
  std::vector<int> tapToMenuTraced(std::vector<std::string>* shown = nullptr) {
    std::intptr_t id = 1;
    float x = 375, y = 1334.0f - 900;
    view->handleTouchesBegin(1, &id, &x, &y);
    run(1);
    view->handleTouchesEnd(1, &id, &x, &y);
    std::vector<int> met;
    for (int i = 0; i < 150 && state() != TitleMain::TitleMenu; ++i) {
      for (NoticeWindow* w : notices()) {
        if (shown != nullptr) shown->push_back(text(*w));
        w->close();
      }
      run(1);
      if (met.empty() || met.back() != state()) met.push_back(state());
    }
    run(1);  // the menu's first frame
    return met;
  }
  static bool met(const std::vector<int>& states, int s) {
    return std::find(states.begin(), states.end(), s) != states.end();
  }
  void tapNode(const tovix2d::Node& node) {
    const tovix2d::Size s = node.getContentSize();
    tapAt(node.convertToWorldSpace(tovix2d::Vec2(s.width / 2, s.height / 2)));
  }
  tovix2d::Node& node(const std::string& name) { return Tovix2dEx::child(*title, name); }
  // The entry prefab showing entry e (0 continue, 1 new game, 2 settings).
  tovix2d::Node* entryNode(int e) {
    const std::vector<int> entries = TitleMain::getEntries(*title);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i] == e) return &node("prefab_title_menu_btn_0" + std::to_string(i + 1));
    }
    return nullptr;
  }
  std::vector<NoticeWindow*> notices() {
    std::vector<NoticeWindow*> boxes;
    Tovix2dEx::foreachChild<NoticeWindow>(*scene, [&](NoticeWindow& w) {
      if (w.getParent() != nullptr) boxes.push_back(&w);
      return false;
    });
    return boxes;
  }
  static std::string text(NoticeWindow& w) { return Tovix2dEx::child<tovix2d::Label>(w, "lab_text").getString(); }
  // The one open box's text, after closing it with its decide button's close.
  std::string closeOnlyNotice() {
    std::vector<NoticeWindow*> boxes = notices();
    EXPECT_EQ(boxes.size(), 1u);
    if (boxes.size() != 1) return "";
    const std::string t = text(*boxes[0]);
    boxes[0]->close();
    run(10);
    return t;
  }
  // The notice screen closes with its list (shown once its download has ended, after the wait
  // window's second); the present box as by its close button.
  void closeTopWindow() {
    Corvane::Menu::Base* top = manager->getMenu(manager->getMenuCount() - 1);
    if (!Notices::Main::is(*top)) {
      top->setCloseProc();
      return;
    }
    Notices::List* list = nullptr;
    for (int i = 0; i < 90 && list == nullptr; ++i) {
      run(1);
      Tovix2dEx::foreachChild<Notices::List>(*top, [&](Notices::List& l) {
        list = &l;
        return true;
      });
    }
    ASSERT_NE(list, nullptr);
    list->setCloseProc();
  }
  CorvaneLoadMenu* loadMenu() const {
    const int n = manager->getMenuCount();
    return n == 0 ? nullptr : dynamic_cast<CorvaneLoadMenu*>(manager->getMenu(n - 1));
  }
  static std::string msg(unsigned short file, unsigned short n) {
    const std::string text = Corvane::Ui::Utils::message(4, file, n);
    EXPECT_FALSE(text.empty()) << "message 4/" << file << "/" << n;
    return text;
  }

  RoomyDevice m_device;
  std::unique_ptr<SaveFolder> m_folder;
  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
  tovix2d::RefPtr<Corvane::Menu::Base> title;
  static inline std::filesystem::path s_root;
};

// A stored save counts only once played (play time or monster uid count above 0): only then
// is there a continue, and only then does a new game warn that it overwrites it.
TEST_F(TitleMenuTest, OnlyAPlayedSaveOffersContinueAndTheOverwriteWarning) {
  struct Case {
    bool stored;
    uint32_t playTime, uidCount;
    bool played;
  };
  for (const Case& c : {Case{false, 0, 0, false}, Case{true, 0, 0, false}, Case{true, 1, 0, true},
                        Case{true, 0, 1, true}}) {
    SCOPED_TRACE(testing::Message() << c.stored << " " << c.playTime << " " << c.uidCount);
    // The old folder goes first: its end clears the save path the new one sets.
    m_folder.reset();
    m_folder = std::make_unique<SaveFolder>();
    StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(m_device);
    if (c.stored) {
      ASSERT_EQ(StaticInstance::mBackupOperator->BackupSaveData(), 0);
    }
    SynGame_GetSystemInfo()->play_time = c.playTime;
    SynGame_GetSystemInfo()->monster_uid_cnt = c.uidCount;
    open();
    EXPECT_EQ(TitleMain::getEntries(*title), c.played ? (std::vector<int>{0, 1, 2}) : (std::vector<int>{1, 2}));
    EXPECT_EQ(node("prefab_title_menu_btn_03").isVisible(), c.played);
    ASSERT_NO_FATAL_FAILURE(toMenu());
    tapNode(*entryNode(1));
    std::vector<NoticeWindow*> boxes = notices();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(text(*boxes[0]), msg(11, c.played ? 28 : 27));
    boxes[0]->close();
    run(5);
    manager->popAll();
    run(5);
    scenes.clear();
  }
}

// The final confirmation's close fades out and stops the title music; the player setting
// follows once both have ended.
TEST_F(TitleMenuTest, NewGameWithoutASaveGoesToThePlayerSetting) {
  open();
  ASSERT_NO_FATAL_FAILURE(toMenu());
  tapNode(*entryNode(1));
  soundkit::PinnedClock clock;
  EXPECT_EQ(closeOnlyNotice(), msg(11, 27));
  EXPECT_TRUE(soundkit::bgmFadedOut(clock, 60));
  for (int i = 0; i < 30 && scenes.empty(); ++i) {
    StaticInstance::m_fade_manager->update(1);
    run(1);
    managerFrames(1);
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"ScenePlayerSetting"}));
}

TEST_F(TitleMenuTest, ContinueLoadsTheStoredGameAndOpensTheLoadScreen) {
  ASSERT_NO_FATAL_FAILURE(storeGame());
  open();
  ASSERT_NO_FATAL_FAILURE(toMenu());
  EXPECT_EQ(SynGame_GetGold(), 0);
  tapNode(*entryNode(0));
  EXPECT_EQ(SynGame_GetGold(), 4321) << "the stored game is the running one";
  ASSERT_NE(loadMenu(), nullptr);
  run(20);
  loadMenu()->load();
  for (int i = 0; i < 40 && loadMenu()->getLoadState() != CorvaneLoadMenu::SceneRequested; ++i) {
    StaticInstance::m_fade_manager->update(1);
    run(1);
  }
  EXPECT_EQ(loadMenu()->getLoadState(), CorvaneLoadMenu::SceneRequested);
  managerFrames(3);
  EXPECT_EQ(scenes, (std::vector<std::string>{"SceneField"}));
}

// A stored file that fails its check is set aside: the title stays, the player is told, and the
// continue is gone; a new game is still there.
TEST_F(TitleMenuTest, ADamagedSaveIsRefusedAndTheTitleStays) {
  ASSERT_NO_FATAL_FAILURE(storeGame());
  std::vector<unsigned char> bytes = m_folder->read("savedata");
  ASSERT_GT(bytes.size(), 5000u);
  bytes[5000] ^= 0xFF;
  m_folder->write("savedata", bytes);
  open();
  ASSERT_NO_FATAL_FAILURE(toMenu());
  tovix2d::Node& button = *entryNode(0);
  tapNode(button);
  EXPECT_EQ(loadMenu(), nullptr);
  EXPECT_EQ(SynGame_GetGold(), 0);
  EXPECT_TRUE(m_folder->exists("savedata_bad")) << "kept aside";
  EXPECT_EQ(closeOnlyNotice(), msg(2, 23));
  EXPECT_FALSE(button.isVisible());
  tapNode(button);
  EXPECT_EQ(loadMenu(), nullptr) << "no file is left to continue";
  EXPECT_TRUE(notices().empty());
}

// The small buttons never start the resource step; present box and notices lead from the
// tap-to-start screen straight to the title menu once their window closes.
TEST_F(TitleMenuTest, SmallButtonsOnTheTapScreenLeadToTheMenuWithoutTheResourceStep) {
  for (const char* button : {"node_btn_present_box", "node_btn_information"}) {
    SCOPED_TRACE(button);
    open();
    ASSERT_EQ(state(), TitleMain::TapToStart);
    tapNode(node(button));
    EXPECT_NE(state(), TitleMain::Resources);
    for (int i = 0; i < 60 && manager->getMenuCount() == 1; ++i) {
      for (NoticeWindow* w : notices()) w->close();
      run(1);
    }
    ASSERT_EQ(manager->getMenuCount(), 2) << "its window is open";
    run(20);
    closeTopWindow();
    run(60);
    for (NoticeWindow* w : notices()) w->close();
    run(5);
    EXPECT_EQ(manager->getMenuCount(), 1);
    EXPECT_EQ(state(), TitleMain::TitleMenu);
    EXPECT_TRUE(node("node_title_menu").isVisible());
    manager->popAll();
    run(5);
  }
}

// Before the first present update the connecting window stays a second, however soon the
// updater ends.
TEST_F(TitleMenuTest, ThePresentBoxFirstShowsTheConnectingWindowForASecond) {
  open();
  tapNode(node("node_btn_present_box"));
  // The updater ends within a few frames here (the client has no service). The tap's last
  // three frames already ran in the state.
  float shown = 3 * director->getDeltaTime();
  for (int frames = 0; frames < 90 && state() == TitleMain::PresentCheck; ++frames) {
    std::vector<NoticeWindow*> boxes = notices();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(text(*boxes[0]), msg(86, 8));
    // The waiting figure says the box is busy, not stuck.
    tovix2d::Node& figure = Tovix2dEx::child(*boxes[0], "node_icon_chara_anim");
    ASSERT_EQ(figure.getChildren().size(), 1u);
    EXPECT_TRUE(figure.getChildren().front()->isVisible());
    run(1);
    shown += director->getDeltaTime();
  }
  EXPECT_GT(shown, 1.0f);
  EXPECT_LT(shown, 1.0f + 2 * director->getDeltaTime());
  EXPECT_EQ(state(), TitleMain::PresentBoxOpen);
}

// The notices button, before a download has reached the service, downloads again behind the
// wait window, which stays a second however soon the download ends; then the list opens.
TEST_F(TitleMenuTest, TheNoticesWaitASecondThenShowTheList) {
  open();
  ASSERT_NO_FATAL_FAILURE(toMenu());
  tapNode(node("node_btn_information"));
  // The wait window comes with the screen's first frame, once it has slid in.
  for (int frames = 0; frames < 60 && notices().empty(); ++frames) run(1);
  ASSERT_EQ(notices().size(), 1u);
  const tovix2d::Node& figure = Tovix2dEx::child(*notices()[0], "node_icon_chara_anim");
  ASSERT_FALSE(figure.getChildren().empty());
  EXPECT_TRUE(figure.getChildren().front()->isVisible()) << "the wait window shows its waiting figure";
  float shown = 0.0f;
  for (int frames = 0; frames < 90 && !notices().empty(); ++frames) {
    run(1);
    shown += director->getDeltaTime();
  }
  EXPECT_GT(shown, 1.0f);
  EXPECT_LT(shown, 1.5f) << "it goes with its closing once the second is up";
  ASSERT_NO_FATAL_FAILURE(closeTopWindow());
  run(60);
  EXPECT_EQ(manager->getMenuCount(), 1);
  EXPECT_EQ(state(), TitleMain::TitleMenu);
}

// The back key asks once; another back key while the question is open asks nothing more. No
// leaves the title as it was, to be asked again; yes ends the application (the last case).
TEST_F(TitleMenuTest, TheBackKeyAsksToQuitOnce) {
  open();
  ASSERT_NO_FATAL_FAILURE(toMenu());
  pressBack();
  run(2);
  ASSERT_EQ(notices().size(), 1u);
  EXPECT_EQ(text(*notices()[0]), msg(2, 59));
  pressBack();
  run(2);
  ASSERT_TRUE(director->isAnimating()) << "the back key does not answer yes";
  EXPECT_LE(notices().size(), 1u);
  for (NoticeWindow* w : notices()) w->close();
  run(10);
  for (const char* button : {"node_btn_no", "node_btn_yes"}) {
    SCOPED_TRACE(button);
    pressBack();
    run(2);
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(text(*notices()[0]), msg(2, 59));
    tapNode(Tovix2dEx::child(*notices()[0], button));
    run(10);
    const bool yes = std::string(button) == "node_btn_yes";
    ASSERT_EQ(director->isAnimating(), !yes);
    if (yes) break;
    EXPECT_TRUE(notices().empty());
    EXPECT_TRUE(title->isEnable());
    EXPECT_EQ(state(), TitleMain::TitleMenu);
  }
}

// No to the overwrite warning takes away the new game's touch block: the title answers again.
TEST_F(TitleMenuTest, NoToTheOverwriteWarningLeavesTheTitleLive) {
  ASSERT_NO_FATAL_FAILURE(storeGame());
  open();
  ASSERT_NO_FATAL_FAILURE(toMenu());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    tapNode(*entryNode(1));
    std::vector<NoticeWindow*> boxes = notices();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(text(*boxes[0]), msg(11, 28));
    tapNode(Tovix2dEx::child(*boxes[0], "node_btn_no"));
    run(10);
    EXPECT_TRUE(notices().empty());
  }
  EXPECT_TRUE(scenes.empty());
}

// A tap while the screen still fades in starts nothing.
TEST_F(TitleMenuTest, ATapWhileTheScreenFadesStartsNothing) {
  open();
  StaticInstance::GetGameFadeMain()->startFromCurrent(0x000000FFu, 20);
  StaticInstance::m_fade_manager->update(5);
  tapAt(tovix2d::Vec2(375, 900));
  EXPECT_EQ(state(), TitleMain::TapToStart);
  EXPECT_TRUE(node("node_tap_to_start").isVisible());
}

// After the resource step the presents are fetched only while event number 13 is set; without
// them the present box counts as current and its button opens it at once. A failed update goes
// to the title menu without the notices: a connection error in silence, another one through its
// window (the client without a service fails every request with a code of its own). A notice
// download whose login fails shows its own window.
TEST_F(TitleMenuTest, ThePresentUpdateRunsOnlyWhileThePresentsAreOn) {
  struct Case {
    unsigned char presentsOn;
    std::optional<int> loginError;
    bool update, notices;
    unsigned short window;  // the file of the error window's first text: 67 presents, 86 notices
  };
  for (const Case& c : {Case{0, std::nullopt, false, true, 0}, Case{1, std::nullopt, true, false, 67},
                        Case{255, std::nullopt, true, false, 67}, Case{1, -101, true, false, 0},
                        Case{1, -100, true, false, 0}, Case{1, -199, true, false, 0},
                        Case{1, -200, true, false, 67}, Case{1, -99, true, false, 67},
                        Case{0, -101, false, true, 86}}) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.presentsOn) << " " << c.loginError.value_or(0));
    Corvane::Network::Qen::setServiceErrorForTesting(c.loginError);
    open();
    SynGame_SetEvtNumFlg(13, c.presentsOn);
    std::vector<std::string> shown;
    const std::vector<int> states = tapToMenuTraced(&shown);
    Corvane::Network::Qen::setServiceErrorForTesting(std::nullopt);
    ASSERT_EQ(state(), TitleMain::TitleMenu);
    EXPECT_EQ(met(states, TitleMain::PresentUpdate), c.update);
    EXPECT_EQ(met(states, TitleMain::NoticeDownload), c.notices);
    EXPECT_EQ(met(states, TitleMain::PresentError), c.window == 67);
    EXPECT_EQ(met(states, TitleMain::NoticeError), c.window == 86);
    if (c.window != 0) {
      ASSERT_EQ(shown.size(), 1u);
      const std::string first = msg(c.window, 5);
      EXPECT_EQ(shown[0].rfind(first, 0), 0u) << shown[0];
      EXPECT_GT(shown[0].size(), first.size()) << "the client's own text follows";
    } else {
      EXPECT_TRUE(shown.empty());
    }
    tapNode(node("node_btn_present_box"));
    EXPECT_EQ(state(), c.presentsOn == 0 ? TitleMain::PresentBoxOpen : TitleMain::PresentCheck);
    for (NoticeWindow* w : notices()) w->close();
    manager->popAll();
    run(5);
    for (NoticeWindow* w : notices()) w->close();
    run(5);
    SynGame_SetEvtNumFlg(13, 0);
  }
}

// The title menu's badges: one for a present waiting in any of the box's slots, one for a
// stored notice not yet read.
TEST_F(TitleMenuTest, TheBadgesShowAWaitingPresentAndAnUnreadNotice) {
  struct Case {
    int presentSlot;   // -1 none
    int noticeRead;    // -1 no notice
    bool presentBadge, noticeBadge;
    uint32_t itemId = 7;
    uint32_t count = 1;
  };
  // The item id alone marks a taken slot: the lowest id with no count still shows the badge.
  for (const Case& c : {Case{-1, -1, false, false}, Case{0, -1, true, false}, Case{127, -1, true, false},
                        Case{-1, 0, false, true}, Case{-1, 1, false, false}, Case{127, 0, true, true},
                        Case{5, -1, true, false, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << c.presentSlot << " " << c.noticeRead << " item " << c.itemId);
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    if (c.presentSlot >= 0) {
      NetworkPresent& p = SynGame_GetNetworkPresentBox()->presents[c.presentSlot];
      p.item_id = c.itemId;
      p.num = c.count;
    }
    if (c.noticeRead >= 0) {
      OperatorInformationData& n = SynGame_GetSaveData()->game_data.operator_information_data[0];
      n.begin_date_time = 1;
      n.end_date_time = 4102444800u;  // far ahead
      n.is_read = static_cast<uint8_t>(c.noticeRead);
      n.category = 1;
      std::strcpy(n.title, "Stored");
      std::strcpy(n.body, "A notice kept from an earlier run.");
    }
    open();
    ASSERT_NO_FATAL_FAILURE(toMenu());
    run(1);
    EXPECT_EQ(Tovix2dEx::child(node("node_btn_present_box"), "spr_icon_batch_exclamation").isVisible(), c.presentBadge);
    EXPECT_EQ(Tovix2dEx::child(node("node_button_information"), "spr_icon_batch_exclamation").isVisible(),
              c.noticeBadge);
    manager->popAll();
    run(5);
  }
}

// The achievements button asks the games services for their screen, signing in first; a refused
// sign-in brings the title back to its menu, the sign-in still counted as declined.
TEST_F(TitleMenuTest, TheAchievementsButtonSignsInFirstAndARefusalLeavesTheDeclineStanding) {
  static const bool bound = [] {
    JNIEnv& env = JavaVmFixture::env();
    jclass activity = env.FindClass(kActivity);
    JNINativeMethod natives[] = {
        {const_cast<char*>("nativeOnSignIn"), const_cast<char*>("(Z)V"),
         reinterpret_cast<void*>(&Java_org_tovix2dx_cpp_AppActivity_nativeOnSignIn)},
        {const_cast<char*>("nativeOnOpenAchievement"), const_cast<char*>("(ZII)V"),
         reinterpret_cast<void*>(&Java_org_tovix2dx_cpp_AppActivity_nativeOnOpenAchievement)}};
    const bool ok = activity != nullptr && env.RegisterNatives(activity, natives, 2) == JNI_OK;
    env.DeleteLocalRef(activity);
    return ok;
  }();
  ASSERT_TRUE(bound);
  constexpr const char* kHelper = "googleplay/services/game/helper/GameServicesClientHelper";
  tovix2d::JniGlue::callStaticVoidMethod(kHelper, "setFault", std::string("REFUSE_SIGNIN"));
  Account::AndroidConfig config;
  config.vm = &JavaVmFixture::vm();
  config.activity = tovix2d::JniGlue::getActivity();
  std::shared_ptr<Account> account = Account::sharedOrNew(config);
  ASSERT_NE(account, nullptr);
  Corvane::System::SignInCancelSave::store(true);
  open();
  ASSERT_NO_FATAL_FAILURE(toMenu());
  run(1);
  tapNode(node("node_btn_performance"));
  EXPECT_EQ(state(), TitleMain::Achievements);
  EXPECT_NE(javaCalls().find("GameServicesClientHelper.connect()"), std::string::npos);
  ASSERT_TRUE(tovix2d::JniGlue::callStaticBooleanMethod(kHelper, "drain", int64_t{20000}));
  account->updateForDummy();
  run(2);
  EXPECT_EQ(state(), TitleMain::TitleMenu);
  EXPECT_EQ(javaCalls().find("openAchievementUI"), std::string::npos);
  EXPECT_TRUE(Corvane::System::SignInCancelSave::read());
  tovix2d::JniGlue::callStaticVoidMethod(kHelper, "clearFaults");
  account.reset();
}

// The resource step: only with the marker file; delivered data is mounted at once; the
// permission's answers; the download's progress; each failure's message and the way back.
TEST_F(TitleMenuTest, WithoutTheMarkerFileNoPermissionIsAsked) {
  tovix2d::JniGlue::callStaticVoidMethod(kActivity, "setPermission", false, 1);
  open();
  ASSERT_NO_FATAL_FAILURE(toMenu());
  EXPECT_EQ(javaCalls().find("requestPermission"), std::string::npos);
}

TEST_F(TitleMenuTest, DeliveredResourcesMountAtOnce) {
  useResourceStep();
  tovix2d::JniGlue::callStaticVoidMethod(kActivity, "setExpansionFilesDelivered", true);
  tovix2d::JniGlue::callStaticVoidMethod(kActivity, "setMount", true, false);
  open();
  ASSERT_NO_FATAL_FAILURE(toMenu());
  const std::string calls = javaCalls();
  EXPECT_EQ(calls.find("startDownload"), std::string::npos);
  EXPECT_EQ(calls.find("getUsableSpace"), std::string::npos);
  EXPECT_NE(calls.find("mountSubObb"), std::string::npos);
}

TEST_F(TitleMenuTest, PermissionAnswersAskAgainOrRestartTheCheck) {
  useResourceStep();
  tovix2d::JniGlue::callStaticVoidMethod(kActivity, "setPermission", false, 2);
  open();
  tapAt(tovix2d::Vec2(375, 900));
  EXPECT_EQ(closeOnlyNotice(), msg(70, 3));
  ASSERT_EQ(notices().size(), 1u);
  EXPECT_EQ(text(*notices()[0]), msg(70, 3)) << "answer 2 asks again";
  tovix2d::JniGlue::callStaticVoidMethod(kActivity, "setPermission", true, 1);
  tovix2d::JniGlue::callStaticVoidMethod(kActivity, "setExpansionFilesDelivered", true);
  tovix2d::JniGlue::callStaticVoidMethod(kActivity, "setMount", true, false);
  closeOnlyNotice();
  for (int i = 0; i < 60 && state() != TitleMain::TitleMenu; ++i) run(1);
  EXPECT_EQ(state(), TitleMain::TitleMenu) << "answer 1 checks again and goes on";
  EXPECT_NE(javaCalls().find("mountSubObb"), std::string::npos) << "the check found the delivered data";
}

// Refused for good: yes opens the settings and goes back to tap to start; no tells that the
// game cannot go on, and closing that ends the application (the last case: it ends the engine).
TEST_F(TitleMenuTest, APermissionRefusedForGoodOffersTheSettingsOrEndsTheGame) {
  for (const char* button : {"node_btn_yes", "node_btn_no"}) {
    SCOPED_TRACE(button);
    const bool yes = std::string(button) == "node_btn_yes";
    useResourceStep();
    tovix2d::JniGlue::callStaticVoidMethod(kActivity, "setPermission", false, 3);
    tovix2d::JniGlue::callStaticVoidMethod(kRecorder, "clear");
    open();
    tapAt(tovix2d::Vec2(375, 900));
    EXPECT_EQ(closeOnlyNotice(), msg(70, 3));
    std::vector<NoticeWindow*> boxes = notices();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(text(*boxes[0]), msg(70, 4));
    tapNode(Tovix2dEx::child(*boxes[0], button));
    run(10);
    EXPECT_EQ(javaCalls().find("openConfig") != std::string::npos, yes);
    if (yes) {
      EXPECT_TRUE(notices().empty());
      EXPECT_EQ(state(), TitleMain::TapToStart);
      EXPECT_TRUE(node("node_tap_to_start").isVisible());
      manager->popAll();
      run(5);
      continue;
    }
    EXPECT_TRUE(director->isAnimating());
    EXPECT_EQ(closeOnlyNotice(), msg(70, 5));
    EXPECT_FALSE(director->isAnimating()) << "the application ended";
  }
}

// The licence opens over the title, which stays on screen behind it, in its state, and does
// not turn itself off: live again as soon as the licence closes.
TEST_F(TitleMenuTest, TheLicenceOpensOverTheTitleAndLeavesItAsItWas) {
  open();
  ASSERT_NO_FATAL_FAILURE(toMenu());
  tapNode(node("node_btn_license"));
  run(20);
  ASSERT_EQ(manager->getMenuCount(), 2);
  EXPECT_EQ(state(), TitleMain::TitleMenu);
  EXPECT_TRUE(title->isVisible());
  EXPECT_TRUE(node("node_title_menu").isVisible());
  Corvane::Menu::Base& licence = *manager->getMenu(1);
  EXPECT_NE(Tovix2dEx::findChild(licence, "node_list_view"), nullptr);
  EXPECT_TRUE(title->isEnable()) << "the title stays live under the licence";
  EXPECT_EQ(title->getFadeLayer(), nullptr) << "and is not darkened";
  // The licence covers the title: a tap on an entry under it opens nothing.
  tapNode(*entryNode(1));
  run(20);
  EXPECT_EQ(manager->getMenuCount(), 2);
  EXPECT_TRUE(notices().empty());
  EXPECT_EQ(state(), TitleMain::TitleMenu);
  // The back key closes the licence: it is not the title's question to quit.
  pressBack();
  run(20);
  EXPECT_TRUE(notices().empty());
  EXPECT_EQ(manager->getMenuCount(), 1);
  EXPECT_EQ(state(), TitleMain::TitleMenu);
  EXPECT_TRUE(title->isEnable());
}

// The cloud button opens the cloud copy's choice window over the title; closing it leaves the
// title as it was, live again.
TEST_F(TitleMenuTest, TheCloudWindowOpensOverTheTitleAndClosesAlone) {
  open();
  ASSERT_NO_FATAL_FAILURE(toMenu());
  tapNode(node("node_btn_cloud"));
  run(30);
  ASSERT_EQ(manager->getMenuCount(), 2);
  auto* cloud = dynamic_cast<Corvane::Title::Menu::CloudSave::Top*>(manager->getMenu(1));
  ASSERT_NE(cloud, nullptr);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*cloud, "lab_index01").getString(), msg(76, 0));
  cloud->setCloseProc();
  run(30);
  EXPECT_EQ(manager->getMenuCount(), 1);
  EXPECT_EQ(state(), TitleMain::TitleMenu);
  EXPECT_TRUE(title->isEnable());
}

TEST_F(TitleMenuTest, TheProgressShowsTheTruncatedPercentage) {
  useResourceStep();
  // The download's state 6 to 14 is a pause, which the label says instead of the download.
  struct Case {
    float percent;
    std::string shown;
    float bar;
    int downloadState = 0;
    unsigned short label = 10;
  };
  open();
  tapAt(tovix2d::Vec2(375, 900));
  ASSERT_EQ(state(), TitleMain::Resources);
  tovix2d::Node& download = Tovix2dEx::child(node("node_resources_download"), "node_download");
  EXPECT_TRUE(download.isVisible());
  auto& label = Tovix2dEx::child<tovix2d::Label>(download, "lab_download");
  for (const Case& c : {Case{99.9f, "99", 99 * 6.28f}, Case{99.0f, "99", 621.72f}, Case{0.5f, "0", 0.0f},
                        Case{40.0f, "40", 251.2f, 6, 11}, Case{40.0f, "40", 251.2f, 14, 11},
                        Case{40.0f, "40", 251.2f, 15, 10}, Case{40.0f, "40", 251.2f, 5, 10}}) {
    SCOPED_TRACE(testing::Message() << c.percent << " state " << c.downloadState);
    tovix2d::JniGlue::callStaticVoidMethod(kActivity, "setDownload", c.percent, false, false, 0, c.downloadState);
    const int before = label.getOpacity();
    run(1);
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(download, "lab_percentage_number").getString(), c.shown);
    EXPECT_NEAR(Tovix2dEx::child(download, "spr_bar_download_01").getContentSize().width, c.bar, 0.01f);
    EXPECT_EQ(label.getString(), msg(70, c.label));
    // The label blinks by a tenth of the way a frame, held at either end.
    const int change = std::abs(label.getOpacity() - before);
    EXPECT_TRUE(change == 10 || (change < 10 && (label.getOpacity() == 0 || label.getOpacity() == 255))) << change;
  }
  // Over a whole blink the label falls to clear and rises again by the same steps.
  bool rose = false;
  for (int i = 0; i < 60; ++i) {
    const int before = label.getOpacity();
    run(1);
    const int now = label.getOpacity();
    const int change = std::abs(now - before);
    EXPECT_TRUE(change == 10 || (change < 10 && (now == 0 || now == 255))) << before << " -> " << now;
    rose = rose || now > before;
  }
  EXPECT_TRUE(rose);
}

// The finished download keeps its full bar 60 frames before the resources are mounted.
TEST_F(TitleMenuTest, TheFullBarStaysSixtyFramesBeforeTheMount) {
  useResourceStep();
  tovix2d::JniGlue::callStaticVoidMethod(kActivity, "setDownload", 100.0f, true, false, 0, 0);
  tovix2d::JniGlue::callStaticVoidMethod(kActivity, "setMount", true, false);
  open();
  tapAt(tovix2d::Vec2(375, 900));
  // Frames from the touch to the mount's first answer asked: the tap's four, the check, the
  // start, the download's end, the 60 held, the mount request, its answer.
  int frames = 4;
  for (; frames < 120 && javaCalls().find("isMountSubObb") == std::string::npos; ++frames) run(1);
  EXPECT_EQ(frames, 67);
  tovix2d::Node& download = Tovix2dEx::child(node("node_resources_download"), "node_download");
  EXPECT_NEAR(Tovix2dEx::child(download, "spr_bar_download_01").getContentSize().width, 628.0f, 0.01f);
  for (int i = 0; i < 60 && state() != TitleMain::TitleMenu; ++i) run(1);
  EXPECT_EQ(state(), TitleMain::TitleMenu);
}

TEST_F(TitleMenuTest, EachResourceFailureShowsItsMessageAndLeadsBackToTapToStart) {
  useResourceStep();
  const std::filesystem::path damaged = s_root / "damaged.obb";
  std::ofstream(damaged) << "no expansion file";
  struct Case {
    const char* what;
    bool space, delivered, failedDownload, damagedFile, mounted, mountError;
    std::string message;
  };
  tovix2d::JniGlue::callStaticVoidMethod(kActivity, "setDownload", 0.0f, false, true, 101, 0);
  const std::string downloadError = ResourceDownload::getDownloadErrorMessage();
  ASSERT_FALSE(downloadError.empty()) << "the message comes through the hook the start fills";
  const std::vector<Case> cases = {
      {"too little room", false, false, false, false, false, false, msg(70, 2)},
      {"the download failed", true, false, true, false, false, false, downloadError},
      {"read, but the mount failed", true, true, false, false, false, true, msg(70, 7)},
      {"the read failed, the mount reported an error", true, true, false, true, false, true, msg(70, 8)},
      {"the read failed without a mount error", true, true, false, true, true, false, msg(70, 6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tovix2d::JniGlue::callStaticVoidMethod(kActivity, "reset");
    tovix2d::JniGlue::callStaticVoidMethod(kActivity, "setUsableSpace", static_cast<jlong>(c.space ? 1LL << 32 : 10));
    tovix2d::JniGlue::callStaticVoidMethod(kActivity, "setExpansionFilesDelivered", c.delivered);
    tovix2d::JniGlue::callStaticVoidMethod(kActivity, "setDownload", 0.0f, false, c.failedDownload, 101, 0);
    tovix2d::JniGlue::callStaticVoidMethod(kActivity, "setMount", c.mounted, c.mountError);
    tovix2d::JniGlue::callStaticVoidMethod(kActivity, "setDownloadFilePaths",
                                           std::string(c.damagedFile ? damaged.string() : ""), std::string());
    if (c.damagedFile) std::ofstream(damaged) << "no expansion file";
    open();
    tapAt(tovix2d::Vec2(375, 900));
    run(5);
    EXPECT_EQ(closeOnlyNotice(), c.message);
    EXPECT_EQ(state(), TitleMain::TapToStart);
    EXPECT_TRUE(node("node_tap_to_start").isVisible());
    manager->popAll();
    run(5);
  }
}

}  // namespace
