// The cloud copy's screens (choice window, upload, download) on the sample scenes, over the
// games-services stand-in and a running service, above a stand-in for the title's window.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../Corvane/Title/AccountFixture.h"
#include "../GameData/SaveFolder.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Menu/Blank.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Modal/ButtonSet.h"
#include "Corvane/Menu/Modal/Help.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Network/Menu/BattleCommon/ScreenPicture.h"
#include "Corvane/Title/Menu/CloudSave/CloudCopy.h"
#include "Corvane/Title/Menu/CloudSave/Download.h"
#include "Corvane/Title/Menu/CloudSave/Top.h"
#include "Corvane/Title/Menu/CloudSave/Upload.h"
#include "Corvane/Ui/Utils.h"
#include "DemoSceneFixture.h"
#include "GameData/BackupOperator.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameOnline.h"
#include "GameData/SynGamePlayer.h"
#include "SampleData.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/SpriteFrameCache.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

using namespace accountfixture;
using Corvane::Menu::Window::NoticeWindow;
namespace Cloud = Corvane::Title::Menu::CloudSave;

// The year counts from 1900 and the month from 0, so this value reads 2024/01/31 09:05:07 in the
// upload's help text.
constexpr CloudUploadTime kJan31{124, 0, 31, 9, 5, 7};

// A disk whose renames fail: no save file is ever replaced.
class StuckDisk : public RoomyDevice {
public:
  bool Rename(const std::string&, const std::string&) override { return false; }
};

// Compares the raw bytes, so a field added to the struct is covered without a change here, but
// padding bytes would count too.
bool sameTime(const CloudUploadTime& a, const CloudUploadTime& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Runs a menu manager with a blank title window at the bottom of its stack, so a test sees that a
// screen has closed when the title, or the window below it, is on top again. Time passes mainly
// through run(), which steps the engine, the menus and the account together.
class CloudSaveScreensTest : public AccountFixtureOver<DemoSceneTest> {
protected:
  static void SetUpTestSuite() {
    // A fatal failure inside a helper only leaves that helper; the wrapper makes it stop the
    // suite's setup as well.
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-cloud-screens-", {"scenes", "fonts", "sheets", "textures", "messages", "files"}, &s_root));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_root); }
  void SetUp() override {
    AccountFixtureOver<DemoSceneTest>::SetUp();
    tovix2d::FileUtils::getInstance()->setRootFolder(s_root.string());
    // Lookups made under the former root folder must not answer for the new one.
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    // The messages are read from the sample files, so this has to follow the change of root
    // folder.
    SynMsg_SetResident();
    tovix2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("2D/texture_pack/startup_ui_0.plist");
    m_folder = std::make_unique<SaveFolder>();
    useDisk(disk);
    // 3723 seconds are 1 h 2 min 3 s, the "1：02：03" that the upload screen is expected to show.
    playedGame(3723);
    manager = Corvane::Menu::Manager::create();
    hud()->addChild(manager.get());
    // The title's window stands below with the default close target, as the title does.
    title = tovix2d::RefPtr<Corvane::Menu::Base>(Corvane::Menu::Blank::create().get());
    manager->push(title);
    run(5);
  }
  void TearDown() override {
    // boxes() returns a list of its own, so closing a box does not disturb this loop.
    for (NoticeWindow* w : boxes()) w->close();
    manager->popAll();
    // These frames must come before the manager is let go: run() updates the menus only while the
    // pointer is set.
    run(3);
    manager->removeFromParent();
    manager = nullptr;
    title = nullptr;
    StaticInstance::mBackupOperator.reset();
    m_folder.reset();
    SynMsg_ReleaseResident();
    AccountFixtureOver<DemoSceneTest>::TearDown();
    // The suite's folder is deleted at the end, so later tests in this process must not be left
    // looking there.
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }

  // Replaces the global operator with a new one over the given files; a test can change disks
  // between two cases this way.
  void useDisk(SaveFileSystem& files) { StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(files); }
  // A game played for that many seconds, nothing else in it.
  static void playedGame(uint32_t seconds) {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    SynGame_GetSystemInfo()->play_time = seconds;
    SynGame_GetSystemInfo()->monster_uid_cnt = 1;
  }
  // Builds a save file's bytes from the game record as it stands, through an operator of its own,
  // so the global one is not touched. Play time and upload time must be set before the call to be
  // in the result.
  Bytes saveFile() {
    BackupOperator op(disk);
    op.SetupInnerSaveData();
    return op.GetInnerSaveData();
  }
  // Frames of the engine, the menus and the account's reports.
  void run(int n) {
    for (int i = 0; i < n; ++i) {
      director->mainLoop();
      if (manager) manager->update();
      // Java's waiting reports are drained before the account's update, so the account can take
      // them up in the same frame.
      JniGlue::callStaticBooleanMethod(kHelper, "drain", int64_t{20000});
      if (account) account->updateForDummy();
    }
  }
  // Taps the middle of the node through the view's touch entry points, with one frame between
  // press and release and three more for the reaction.
  void tapNode(const tovix2d::Node& node) {
    const tovix2d::Size s = node.getContentSize();
    const tovix2d::Vec2 p = node.convertToWorldSpace(tovix2d::Vec2(s.width / 2, s.height / 2));
    std::intptr_t id = 1;
    // Touches measure y from the top of the 1334-high screen, the engine from the bottom: a node
    // centred at world y 334 is touched at y 1000.
    float x = p.x, y = 1334.0f - p.y;
    view->handleTouchesBegin(1, &id, &x, &y);
    run(1);
    view->handleTouchesEnd(1, &id, &x, &y);
    run(3);
  }
  // Collects the notice windows still attached to the scene, or none when no scene runs. The
  // pointers own nothing, so fetch them again after running frames.
  std::vector<NoticeWindow*> boxes() {
    std::vector<NoticeWindow*> found;
    if (director->getRunningScene() == nullptr) return found;
    Tovix2dEx::foreachChild<NoticeWindow>(*scene, [&](NoticeWindow& w) {
      if (w.getParent() != nullptr) found.push_back(&w);
      // Returning false lets the search go on, so that a second open box is found too.
      return false;
    });
    return found;
  }
  // Every open box's text, for a failure's message.
  std::string openTexts() {
    std::string all;
    for (NoticeWindow* w : boxes()) all += "[" + label(*w, "lab_text") + "]";
    return all;
  }
  static std::string label(tovix2d::Node& root, const char* name) {
    return Tovix2dEx::child<tovix2d::Label>(root, name).getString();
  }
  // The one open box's text; "" and a failure when there is not exactly one.
  std::string boxText() {
    const std::vector<NoticeWindow*> open = boxes();
    EXPECT_EQ(open.size(), 1u);
    return open.size() == 1 ? label(*open[0], "lab_text") : std::string();
  }
  // Unlike boxText() this reports no failure itself when there is not exactly one box; the "" it
  // returns then fails the caller's comparison, as msg() insists on a text that is not empty.
  std::string boxHeading() {
    const std::vector<NoticeWindow*> open = boxes();
    return open.size() == 1 ? label(Tovix2dEx::child(*open[0], "node_modal_index"), "lab_index") : std::string();
  }
  // Closes the box directly instead of tapping its button, then gives whatever follows the answer
  // 30 frames. The assertion leaves only this helper, so the calling test goes on after a failure.
  void answerBox() {
    const std::vector<NoticeWindow*> open = boxes();
    ASSERT_EQ(open.size(), 1u);
    open[0]->close();
    run(30);
  }
  static std::string msg(unsigned short n) {
    const std::string text = Corvane::Ui::Utils::message(4, 76, n);
    // Without this check a missing message would equal an empty label, and a comparison between
    // them would pass.
    EXPECT_FALSE(text.empty()) << "message 4/76/" << n;
    return text;
  }
  // Menus are numbered from the bottom: with the title and one screen open, the count is 2 and the
  // top is number 1. An empty stack gives null.
  Corvane::Menu::Base* topMenu() const {
    const int n = manager->getMenuCount();
    return n == 0 ? nullptr : manager->getMenu(n - 1);
  }
  // The returned reference keeps the window alive after the manager has dropped it, so a test can
  // still compare against it or ask for its state.
  tovix2d::RefPtr<Cloud::Top> openTop() {
    tovix2d::RefPtr<Cloud::Top> top = Cloud::Top::create();
    manager->push(tovix2d::RefPtr<Corvane::Menu::Base>(top.get()));
    run(30);
    return top;
  }
  std::vector<Corvane::Menu::Choice::Item::Basic*> rows(Cloud::Top& top) {
    std::vector<Corvane::Menu::Choice::Item::Basic*> out;
    for (const auto& item : top.getChoice()->getItems()) {
      // An item of another type becomes null but keeps its place, so the index still is the row's
      // number.
      out.push_back(dynamic_cast<Corvane::Menu::Choice::Item::Basic*>(item.get()));
    }
    return out;
  }
  // Aims at the row's title label; a row that does not exist throws from at() instead of reading
  // past the end.
  void tapRow(Cloud::Top& top, int row) { tapNode(*rows(top).at(static_cast<std::size_t>(row))->getTitleLabel()); }
  // Frames of that many seconds of the pinned frame time.
  void runSeconds(float seconds) { run(static_cast<int>(seconds / director->getDeltaTime()) + 1); }
  static std::string helpText(Corvane::Menu::SaveLoad::MenuBase& screen) {
    return label(*screen.getHelp(), "lab_text");
  }
  static std::string playTimeShown(Corvane::Menu::SaveLoad::MenuBase& screen) {
    return label(Tovix2dEx::child(*screen.getSaveInfo()->getWindow(), "node_play_time"), "lab_number");
  }
  static tovix2d::Node& yesButton(Corvane::Menu::SaveLoad::MenuBase& screen) {
    return Tovix2dEx::child(*screen.getButtonSet(), "node_btn_yes");
  }

  // The disk that SetUp installs and that saveFile() works over; a test that needs failures passes
  // another one to useDisk().
  RoomyDevice disk;
  std::unique_ptr<SaveFolder> m_folder;
  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
  tovix2d::RefPtr<Corvane::Menu::Base> title;
  // Static because the sample data are built once and shared by the suite's tests.
  static inline std::filesystem::path s_root;
};

// The rows are upload, download and the platform's screen; with nothing played the upload row
// is grey and a tap on it starts nothing. The close button leaves the title below in place.
TEST_F(CloudSaveScreensTest, TheChoiceWindowOffersUploadOnlyForAPlayedGame) {
  signIn();
  for (const bool played : {true, false}) {
    SCOPED_TRACE(played ? "played" : "nothing played");
    // Only the play time differs between the two passes, so it alone decides whether the upload
    // row can be used.
    SynGame_GetSystemInfo()->play_time = played ? 3723 : 0;
    ScreenPicture picture;
    tovix2d::RefPtr<Cloud::Top> top = openTop();
    if (played) picture.write("cloud_top");
    EXPECT_EQ(label(*top, "lab_index01"), msg(0));
    std::vector<Corvane::Menu::Choice::Item::Basic*> shown = rows(*top);
    ASSERT_EQ(shown.size(), 3u);
    // The three rows carry messages 4, 5 and 6, in that order.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shown[i]->getTitleLabel()->getString(), msg(static_cast<unsigned short>(4 + i)));
    EXPECT_EQ(shown[0]->isEnable(), played);
    EXPECT_TRUE(shown[1]->isEnable());
    if (!played) {
      tapRow(*top, 0);
      // A started read would keep its waiting box up for about a second; 1.5 seconds leave time
      // for the box and for what follows it.
      runSeconds(1.5f);
      EXPECT_TRUE(boxes().empty());
      EXPECT_EQ(top->state(), Cloud::TopFlow::kList);
      EXPECT_EQ(count("GameServicesClientHelper.downloadSavedata"), 0);
    }
    tapNode(Tovix2dEx::child(*top->getCloseButton(), "node_close"));
    run(30);
    EXPECT_EQ(manager->getMenuCount(), 1) << "the title stays";
    EXPECT_EQ(topMenu(), title.get());
  }
}

// The platform's own screen is not waited for: the window takes taps again at once.
TEST_F(CloudSaveScreensTest, TheSavedGamesRowOpensThePlatformsScreenWithoutWaiting) {
  signIn();
  tovix2d::RefPtr<Cloud::Top> top = openTop();
  tapRow(*top, Cloud::Top::SavedGamesRow);
  run(10);
  EXPECT_EQ(count("GameServicesClientHelper.showSavedGamesUI"), 1);
  EXPECT_TRUE(top->isEnable());
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(topMenu(), top.get());
}

TEST_F(CloudSaveScreensTest, ABusyAccountKeepsTheWaitingBoxPastASecond) {
  fault("NO_REPORT");
  ASSERT_TRUE(account->signin());  // its report does not come: the account stays busy
  ScreenPicture picture;
  tovix2d::RefPtr<Cloud::Top> top = openTop();
  tapRow(*top, Cloud::Top::DownloadRow);
  runSeconds(2.0f);
  picture.write("cloud_waiting");
  EXPECT_EQ(boxHeading(), msg(10));
  EXPECT_EQ(boxText(), msg(11));
  // The read is not even asked for while the account is busy; the box alone is up.
  EXPECT_EQ(count("GameServicesClientHelper.downloadSavedata"), 0);
  JniGlue::callStaticVoidMethod(kHelper, "clearFaults");
  // Delivers the held-back sign-in report by calling the native entry point directly; the
  // account's update after it frees the account.
  Java_org_tovix2dx_cpp_AppActivity_nativeOnSignIn(&JavaVmFixture::env(), nullptr, JNI_TRUE);
  account->updateForDummy();
  // The cloud's copy has to be in place before the next frames, because the delayed read starts in
  // them.
  write(saveFile(), true);
  run(10);
  EXPECT_EQ(boxHeading(), msg(10));
  EXPECT_EQ(boxText(), msg(13)) << "the copy was read once the account was free";
}

// Only a whole save file is a copy: otherwise the download says so and the choice window
// closes, and the upload opens as if nothing had been uploaded. A good copy's time shows.
TEST_F(CloudSaveScreensTest, ACopyOfAnyOtherLengthIsNoCopy) {
  signIn();
  // The time is set only while the copy is built and cleared right after, so a time shown later
  // can come only from the copy and not from the game record.
  SynGame_SetCloudUploadTime(kJan31);
  const Bytes good = saveFile();
  SynGame_SetCloudUploadTime(CloudUploadTime{});
  Bytes longer = good;
  longer.push_back(0);
  struct Case {
    const char* what;
    Bytes cloud;
  };
  // A whole file has 1,780,856 bytes; the first two cases miss that by one byte on either side.
  const Case cases[] = {{"1,780,855 bytes", Bytes(good.begin(), good.end() - 1)}, {"1,780,857 bytes", longer},
                        {"whole", good}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool valid = c.cloud.size() == good.size();
    write(c.cloud, true);
    {
      // The inner block lets go of the first choice window before the second one is opened below.
      ScreenPicture picture;
      tovix2d::RefPtr<Cloud::Top> top = openTop();
      tapRow(*top, Cloud::Top::DownloadRow);
      runSeconds(1.5f);
      if (valid) {
        EXPECT_EQ(boxText(), msg(13));
        answerBox();
        auto* download = dynamic_cast<Cloud::Download*>(topMenu());
        ASSERT_NE(download, nullptr);
        picture.write("cloud_download");
        EXPECT_EQ(helpText(*download), msg(25));
        download->onCancelBack();
        run(30);
        // Two menus remain: the title and the choice window.
        EXPECT_EQ(manager->getMenuCount(), 2) << openTexts();
        EXPECT_EQ(topMenu(), top.get()) << "back to the choice window";
        top->setCloseProc();
      } else {
        EXPECT_EQ(boxText(), msg(18));
        answerBox();
      }
      run(30);
      EXPECT_EQ(topMenu(), title.get()) << "the choice window closed, the title stays";
    }
    ScreenPicture picture;
    tovix2d::RefPtr<Cloud::Top> top = openTop();
    tapRow(*top, Cloud::Top::UploadRow);
    // Half a second is inside the waiting box's minimum time, so its text can still be read; the
    // further second below takes the total to 1.5 and past it.
    runSeconds(0.5f);
    EXPECT_EQ(boxHeading(), msg(8));
    EXPECT_EQ(boxText(), msg(7)) << "the upload's read has its own waiting text";
    runSeconds(1.0f);
    auto* upload = dynamic_cast<Cloud::Upload*>(topMenu());
    ASSERT_NE(upload, nullptr);
    EXPECT_EQ(openTexts(), "") << "the waiting box went with the read";
    if (valid) {
      picture.write("cloud_upload");
      // The time stands inside a longer sentence, so it is searched for instead of compared whole.
      EXPECT_NE(helpText(*upload).find("2024/01/31 09:05:07"), std::string::npos) << helpText(*upload);
    } else {
      EXPECT_EQ(helpText(*upload), msg(24));
    }
    EXPECT_EQ(playTimeShown(*upload), "1：02：03") << "the game as it stands";
    // This takes the title off as well, so it is pushed again for the next case.
    manager->popAll();
    run(5);
    manager->push(title);
    run(5);
  }
}

// A failed write gives the game record its old upload time back, a good one keeps the new
// time; either box closes the upload and leaves the choice window.
TEST_F(CloudSaveScreensTest, AFailedUploadRestoresTheOldTime) {
  signIn();
  struct Case {
    const char* fault;
    unsigned short text;
  };
  for (const Case& c : {Case{"FAILED_WRITE", 15}, Case{nullptr, 12}}) {
    SCOPED_TRACE(c.fault != nullptr ? c.fault : "none");
    // The fault of the pass before would otherwise still be set in the pass that has to succeed.
    JniGlue::callStaticVoidMethod(kHelper, "clearFaults");
    SynGame_SetCloudUploadTime(kJan31);
    tovix2d::RefPtr<Cloud::Top> top = openTop();
    // The upload screen is made directly with the old time, which skips the choice window's read
    // of the cloud.
    manager->push(tovix2d::RefPtr<Corvane::Menu::Base>(Cloud::Upload::create(kJan31).get()));
    run(30);
    auto* upload = dynamic_cast<Cloud::Upload*>(topMenu());
    ASSERT_NE(upload, nullptr);
    // Set only now, with the screens already open, so that it is the write after Yes that fails.
    if (c.fault != nullptr) fault(c.fault);
    tapNode(yesButton(*upload));
    EXPECT_EQ(boxHeading(), msg(8));
    EXPECT_EQ(boxText(), msg(9));
    // The buttons are hidden while the write is pending, so a second Yes cannot be tapped.
    EXPECT_FALSE(upload->getButtonSet()->isVisible());
    runSeconds(0.5f);
    EXPECT_EQ(count("GameServicesClientHelper.uploadSavedata"), 0) << "not within the first second";
    runSeconds(1.0f);
    EXPECT_EQ(boxText(), msg(c.text));
    // After the failed write the record must hold kJan31 again; after the good one it must hold a
    // different time.
    EXPECT_EQ(sameTime(*SynGame_GetCloudUploadTime(), kJan31), c.fault != nullptr);
    // Holds in both cases: a failure must not leave the time blank, which would read as never
    // uploaded.
    EXPECT_TRUE(Cloud::isUploadTimeKnown(*SynGame_GetCloudUploadTime()));
    answerBox();
    EXPECT_EQ(topMenu(), top.get()) << "only the upload closed";
    top->setCloseProc();
    run(30);
    ASSERT_EQ(topMenu(), title.get());
    // Recorded calls add up, so they are cleared for the next pass to count its uploads from 0.
    JniGlue::callStaticVoidMethod(kRecorder, "clear");
  }
}

// Yes writes the copy as the save file and loads it; the success box leads through the fade
// to the first title screen. A file that cannot be written keeps the old file and game.
TEST_F(CloudSaveScreensTest, ADownloadReplacesTheGameOrKeepsItWhole) {
  // The copy comes from a game of 7200 seconds and the record then returns to 3723, so the play
  // time tells which of the two games is loaded.
  playedGame(7200);
  std::shared_ptr<InnerSaveData> copy = Cloud::acceptCopy(true, saveFile());
  ASSERT_NE(copy, nullptr);
  playedGame(3723);
  ASSERT_EQ(StaticInstance::mBackupOperator->BackupSaveData(), 0);
  const Bytes oldFile = m_folder->read("savedata");
  // Declared outside the loop because the operator made over it stays installed until the second
  // pass changes disks.
  StuckDisk stuck;
  struct Case {
    const char* what;
    SaveFileSystem* files;
    bool replaced;
  };
  // The stuck disk goes first: it must leave file and game as they were, which the second pass
  // then replaces for good.
  for (const Case& c : {Case{"stuck disk", &stuck, false}, Case{"good disk", &disk, true}}) {
    SCOPED_TRACE(c.what);
    useDisk(*c.files);
    ScreenPicture picture;
    tovix2d::RefPtr<Cloud::Download> download = Cloud::Download::create(copy);
    manager->push(tovix2d::RefPtr<Corvane::Menu::Base>(download.get()));
    run(30);
    EXPECT_EQ(playTimeShown(*download), "2：00：00") << "the cloud's game";
    tapNode(yesButton(*download));
    EXPECT_EQ(boxHeading(), msg(10));
    runSeconds(0.5f);
    // The file is written only after the waiting box's first second, so at 0.5 seconds the old
    // bytes are still there.
    EXPECT_EQ(m_folder->read("savedata"), oldFile) << "not within the first second";
    runSeconds(1.0f);
    EXPECT_EQ(boxText(), msg(c.replaced ? 27 : 28));
    EXPECT_EQ(SynGame_GetSystemInfo()->play_time, c.replaced ? 7200u : 3723u);
    // Reads both ways: the file equals the old one exactly when nothing was replaced.
    EXPECT_EQ(m_folder->read("savedata") == oldFile, !c.replaced);
    if (c.replaced) picture.write("cloud_download_done");
    answerBox();
    if (!c.replaced) {
      EXPECT_EQ(topMenu(), title.get()) << "the download closed by itself";
      continue;
    }
    // run() has no step for the fade, so the loop updates it by hand, and it stops as soon as a
    // scene is asked for or after 40 rounds.
    for (int i = 0; i < 40 && scenes.empty(); ++i) {
      StaticInstance::m_fade_manager->update(1);
      run(1);
      managerFrames(1);
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"Corvane::Scene::TitleSelect"}));
  }
}

}  // namespace
