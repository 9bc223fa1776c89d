#include "Corvane/Scene/TitleSelect.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../GameData/SaveFolder.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/System/SignInCancelSave.h"
#include "Corvane/Title/Account.h"
#include "Corvane/Title/Menu/SelectMain.h"
#include "Corvane/Ui/Utils.h"
#include "DemoSceneFixture.h"
#include "GameData/BackupOperator.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGamePlayer.h"
#include "Mobile/SpecConfig.h"
#include "SampleData.h"
#include "Tovix2dEx/Utility.h"
#include "android/JniGlue.h"
#include "platform/android/JavaVmFixture.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

using Corvane::Menu::Window::NoticeWindow;
using Corvane::Title::Menu::SelectMain;

constexpr const char* kActivity = "org/tovix2dx/cpp/AppActivity";
constexpr const char* kRecorder = "standin/Recorder";
constexpr const char* kHelper = "googleplay/services/game/helper/GameServicesClientHelper";

}  // namespace

extern "C" void Java_org_tovix2dx_cpp_AppActivity_nativeOnSignIn(JNIEnv*, jclass, jboolean);

namespace {

// A live account over the games-services stand-in, whose sign-ins the player declines; its
// report is bound as the VM binds it when the library is loaded.
std::shared_ptr<Account> decliningAccount() {
  static const bool bound = [] {
    JNIEnv& env = JavaVmFixture::env();
    jclass activity = env.FindClass(kActivity);
    JNINativeMethod native{const_cast<char*>("nativeOnSignIn"), const_cast<char*>("(Z)V"),
                           reinterpret_cast<void*>(&Java_org_tovix2dx_cpp_AppActivity_nativeOnSignIn)};
    const bool ok = activity != nullptr && env.RegisterNatives(activity, &native, 1) == JNI_OK;
    env.DeleteLocalRef(activity);
    return ok;
  }();
  if (!bound) return nullptr;
  tovix2d::JniGlue::callStaticVoidMethod(kHelper, "setFault", std::string("REFUSE_SIGNIN"));
  Account::AndroidConfig config;
  config.vm = &JavaVmFixture::vm();
  config.activity = tovix2d::JniGlue::getActivity();
  return Account::sharedOrNew(config);
}

// The first title scene run by the scene manager over a save folder of its own.
class TitleSelectTest : public DemoSceneTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-title-select-", {"scenes", "fonts", "messages"}, &s_root));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_root); }
  void SetUp() override {
    JavaVmFixture::vm();
    DemoSceneTest::SetUp();
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    tovix2d::FileUtils::getInstance()->setRootFolder(s_root.string());
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    m_folder = std::make_unique<SaveFolder>();
    StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(m_device);
    setUsableSpace(5'000'000'000);
    SelectMain::resetSignInStarted();
  }
  void TearDown() override {
    if (m_account) {
      tovix2d::JniGlue::callStaticBooleanMethod(kHelper, "drain", int64_t{20000});
      m_account.reset();
      tovix2d::JniGlue::callStaticVoidMethod(kHelper, "clearFaults");
    }
    StaticInstance::mBackupOperator.reset();
    m_folder.reset();
    setUsableSpace(5'000'000'000);
    DemoSceneTest::TearDown();
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }
  static void setUsableSpace(std::int64_t bytes) {
    tovix2d::JniGlue::callStaticVoidMethod(kActivity, "setUsableSpace", bytes);
  }

  void storeGame() {
    SynGame_AddGold(4321);
    SynGame_GetSystemInfo()->play_time = 50;
    ASSERT_EQ(StaticInstance::mBackupOperator->BackupSaveData(), 0);
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  }

  // Starts the scene and runs its first frame: the screen shows and checks the save, which
  // leaves a save on disk or a warning in front.
  void start() {
    Main::SceneManager()->Change(Corvane::Scene::TitleSelect::Create, Vop::SceneManager::DeleteTiming_SecondUpdate);
    const auto checked = [this] { return screen() != nullptr && SelectMain::isSaveChecked(*screen()); };
    for (int i = 0; i < 20 && !checked(); ++i) managerFrames(1);
    ASSERT_TRUE(checked());
    EXPECT_TRUE(screen()->isVisible());
    ASSERT_EQ(seq(), SelectMain::SaveCheck);
    ASSERT_TRUE(m_folder->exists("savedata") || !windows().empty());
  }
  // The sign-ins the games-services stand-in was asked for since its log was cleared.
  static long signInsAsked() {
    const std::string calls = tovix2d::JniGlue::callStaticStringMethod(kRecorder, "calls");
    const std::string call = "GameServicesClientHelper.connect()\n";
    long n = 0;
    for (std::size_t at = calls.find(call); at != std::string::npos; at = calls.find(call, at + call.size())) ++n;
    return n;
  }
  Corvane::Menu::Base* screen() const {
    auto* scene = dynamic_cast<Corvane::Scene::TitleSelect*>(Main::SceneManager()->Current());
    if (scene == nullptr || scene->GetMenuManager()->getMenuCount() == 0) return nullptr;
    return scene->GetMenuManager()->getMenu(0);
  }
  SelectMain::SEQ seq() const {
    const Corvane::Menu::Base* menu = screen();
    return menu == nullptr ? SelectMain::Done : SelectMain::getSequence(*menu);
  }
  // Frames until the step changes from the current one; -1 after `limit`.
  int framesInStep(int limit = 400) {
    const SelectMain::SEQ at = seq();
    for (int i = 1; i <= limit; ++i) {
      managerFrames(1);
      if (seq() != at) return i;
    }
    return -1;
  }
  void touch() {
    std::intptr_t id = 1;
    float x = 270, y = 480;
    view->handleTouchesBegin(1, &id, &x, &y);
    view->handleTouchesEnd(1, &id, &x, &y);
  }
  static std::vector<NoticeWindow*> windows() {
    std::vector<NoticeWindow*> found;
    Tovix2dEx::foreachChild<NoticeWindow>(*tovix2d::Director::getInstance()->getRunningScene(), [&](NoticeWindow& w) {
      if (w.isVisible() && w.getParent() != nullptr) found.push_back(&w);
      return false;
    });
    return found;
  }
  static std::string text(NoticeWindow& w, const char* label) {
    return Tovix2dEx::child<tovix2d::Label>(w, label).getString();
  }
  // Through the logos, the start notice and the sign-in to the title.
  void runToTitle() {
    for (int i = 0; i < 600 && seq() != SelectMain::Done; ++i) {
      if (seq() == SelectMain::StartNotice && i % 10 == 9) touch();
      managerFrames(1);
      accountReports();
    }
  }
  // The reports of a live account's finished jobs, as the main loop runs them after the scenes.
  void accountReports() {
    if (!m_account || !m_account->isWaiting()) return;
    ASSERT_TRUE(tovix2d::JniGlue::callStaticBooleanMethod(kHelper, "drain", int64_t{20000}));
    m_account->updateForDummy();
  }

  RoomyDevice m_device;
  std::unique_ptr<SaveFolder> m_folder;
  std::shared_ptr<Account> m_account;
  static inline std::filesystem::path s_root;
};

TEST_F(TitleSelectTest, FirstStartWithRoomWritesASaveBeforeTheLogosWithoutAWarning) {
  ASSERT_FALSE(m_folder->exists("savedata"));
  start();
  EXPECT_TRUE(m_folder->exists("savedata")) << "written at the check";
  EXPECT_TRUE(windows().empty());
  managerFrames(1);
  EXPECT_EQ(seq(), SelectMain::CompanyLogo);
  runToTitle();
  managerFrames(3);
  EXPECT_EQ(scenes, (std::vector<std::string>{"Corvane::Scene::TitleSelect", "SceneTitle"}));
}

TEST_F(TitleSelectTest, FirstStartWithoutRoomWarnsAndWritesNothing) {
  setUsableSpace(1000);
  start();
  EXPECT_FALSE(m_folder->exists("savedata"));
  std::vector<NoticeWindow*> shown = windows();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(text(*shown[0], "lab_index"), Corvane::Ui::Utils::message(4, 2, 57));
  EXPECT_EQ(text(*shown[0], "lab_text"), Corvane::Ui::Utils::message(4, 2, 56));
  managerFrames(20);
  EXPECT_EQ(seq(), SelectMain::SaveCheck) << "the title waits for the player";
  shown[0]->close();
  managerFrames(20);
  EXPECT_EQ(seq(), SelectMain::CompanyLogo);
  EXPECT_FALSE(m_folder->exists("savedata"));
}

// The file that fails its check is kept aside before the fresh record takes its name.
TEST_F(TitleSelectTest, DamagedSaveIsKeptAsideThenReplacedAndThePlayerIsTold) {
  ASSERT_NO_FATAL_FAILURE(storeGame());
  std::vector<unsigned char> bytes = m_folder->read("savedata");
  ASSERT_GT(bytes.size(), 5000u);
  bytes[5000] ^= 0xFF;
  m_folder->write("savedata", bytes);
  start();
  EXPECT_EQ(m_folder->read("savedata_bad"), bytes) << "the damaged file is kept whole";
  ASSERT_TRUE(m_folder->exists("savedata"));
  EXPECT_NE(m_folder->read("savedata"), bytes);
  EXPECT_EQ(StaticInstance::mBackupOperator->LoadSaveData(), BackupOperator::kLoaded) << "the fresh record reads";
  EXPECT_EQ(SynGame_GetGold(), 0u);
  std::vector<NoticeWindow*> shown = windows();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(text(*shown[0], "lab_index"), Corvane::Ui::Utils::message(4, 2, 55));
  EXPECT_EQ(text(*shown[0], "lab_text"), Corvane::Ui::Utils::message(4, 2, 51));
  // Its musical effect plays; the decide button shows only once it has ended.
  managerFrames(1);
  ASSERT_TRUE(Main::SoundPlayer()->checkPlayMe());
  EXPECT_FALSE(Tovix2dEx::child(*shown[0], "node_btn_decision").isVisible());
  Main::SoundPlayer()->meStop(0);
  Main::SoundPlayer()->update();
  managerFrames(1);
  ASSERT_FALSE(Main::SoundPlayer()->checkPlayMe());
  EXPECT_TRUE(Tovix2dEx::child(*shown[0], "node_btn_decision").isVisible());
  shown[0]->close();
  managerFrames(3);
  EXPECT_EQ(seq(), SelectMain::CompanyLogo);
}

// A valid save sets the low-end graphics mode from its own setting (event bit 1700).
TEST_F(TitleSelectTest, AValidSaveSetsTheLowSpecModeItKeeps) {
  for (const bool low : {true, false}) {
    SCOPED_TRACE(low);
    Vop::SpecConfig::SetLowSpecMode(!low);
    SynGame_SetEvtBitFlg(1700, low ? 1 : 0);
    ASSERT_NO_FATAL_FAILURE(storeGame());
    start();
    EXPECT_EQ(Vop::SpecConfig::IsEnableLowSpecMode(), low);
  }
  Vop::SpecConfig::SetLowSpecMode(false);
}

// A logo runs 20 + 60 + 20 frames; a touch in its fade-in does nothing, one from the second
// frame of its hold starts the fade-out.
TEST_F(TitleSelectTest, LogoLastsItsFramesAndATouchCutsOnlyItsHold) {
  start();
  managerFrames(1);
  ASSERT_EQ(seq(), SelectMain::CompanyLogo);
  const int whole = framesInStep();
  EXPECT_GE(whole, 100);
  EXPECT_LE(whole, 104);
  ASSERT_EQ(seq(), SelectMain::MiddlewareLogo);
  // The second logo: touches during the fade-in are ignored.
  for (int i = 0; i < 15; ++i) {
    touch();
    managerFrames(1);
  }
  ASSERT_EQ(seq(), SelectMain::MiddlewareLogo);
  // Reach the hold, then touch: the rest is the 20-frame fade-out.
  managerFrames(8);
  touch();
  const int rest = framesInStep();
  EXPECT_GE(rest, 20);
  EXPECT_LE(rest, 23);
  EXPECT_EQ(seq(), SelectMain::StartNotice);
}

TEST_F(TitleSelectTest, StartNoticeWaitsForATouchOrTheBackKey) {
  start();
  for (bool backKey : {false, true}) {
    SCOPED_TRACE(backKey);
    for (int i = 0; i < 400 && seq() != SelectMain::StartNotice; ++i) managerFrames(1);
    ASSERT_EQ(seq(), SelectMain::StartNotice);
    managerFrames(1);
    std::vector<NoticeWindow*> shown = windows();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(text(*shown[0], "lab_text"), Corvane::Ui::Utils::message(4, 10, 3));
    managerFrames(30);
    EXPECT_EQ(seq(), SelectMain::StartNotice);
    if (backKey) {
      pressBack();
    } else {
      touch();
    }
    managerFrames(2);
    EXPECT_NE(seq(), SelectMain::StartNotice);
    managerFrames(10);
    EXPECT_TRUE(windows().empty()) << "the notice closes";
    runToTitle();
    managerFrames(3);
    if (!backKey) start();
  }
}

// The sign-in is asked of the games services once a run; a stored save with the declined flag
// skips it.
TEST_F(TitleSelectTest, SignInIsAskedOnceARunAndNotAfterItWasDeclined) {
  m_account = decliningAccount();
  ASSERT_NE(m_account, nullptr);
  struct Case {
    bool save, declined, startedBefore;
    long asked;
  };
  for (const Case& c : {Case{false, false, false, 1}, Case{false, true, false, 1}, Case{true, false, false, 1},
                        Case{true, true, false, 0}, Case{false, false, true, 0}}) {
    SCOPED_TRACE(testing::Message() << c.save << c.declined << c.startedBefore);
    std::filesystem::remove(m_folder->path("savedata"));
    if (c.save) {
      ASSERT_NO_FATAL_FAILURE(storeGame());
    }
    Corvane::System::SignInCancelSave::store(c.declined);
    SelectMain::resetSignInStarted();
    if (c.startedBefore) {
      start();
      runToTitle();
      managerFrames(3);
    }
    tovix2d::JniGlue::callStaticVoidMethod(kRecorder, "clear");
    start();
    runToTitle();
    EXPECT_EQ(signInsAsked(), c.asked);
    EXPECT_TRUE(SelectMain::isSignInStarted() || c.asked == 0);
    // Not signed in at the end of an asked sign-in: declined from then on.
    if (c.asked == 1) {
      EXPECT_TRUE(Corvane::System::SignInCancelSave::read());
    }
    managerFrames(3);
    EXPECT_EQ(scenes.back(), "SceneTitle");
  }
}

}  // namespace
