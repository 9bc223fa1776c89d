#include "App/BackupSupporter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Window/MessageWindow.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/System/SceneRenderTree.h"
#include "GameData/BackupOperator.h"
#include "GameData/IBackupFunctor.h"
#include "SaveFolder.h"
#include "Script/GameFontDirect.h"
#include "Script/SynMsg.h"
#include "tovix2d/2d/Label.h"
#include "../SampleData.h"
#include "../SoundKit.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

class RecordingFunctor : public IBackupFunctor {
public:
  void OnPreSeve() override { calls += "pre-save "; }
  void OnPostSave() override { calls += "post-save "; }
  void OnPreLoad() override { calls += "pre-load "; }
  void OnPostLoad() override { calls += "post-load "; }
  std::string calls;
};

// A disk with no room left.
class FullDisk : public RoomyDevice {
public:
  bool HasFreeSpace(const std::string&, uint32_t) override { return false; }
};

// The HUD the message window's widget is placed on, so that a test can touch it. Declared
// before the supporter, so it goes after the supporter's windows.
struct HudTree {
  HudTree() {
    StaticInstance::mSceneRenderTree = Corvane::System::SceneRenderTree::create();
    StaticInstance::mSceneRenderTree->reInitialize(true);
  }
  ~HudTree() { StaticInstance::mSceneRenderTree = nullptr; }
};

class BackupSupporterTest : public ::testing::Test {
protected:
  // The message window's scene and the fonts, ahead of the other search paths.
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-backupsupporter-", {"fonts", "scenes"}, &sceneData()));
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    std::filesystem::remove_all(sceneData(), ignored);
  }
  static std::filesystem::path& sceneData() {
    static std::filesystem::path p;
    return p;
  }

  void SetUp() override {
    markImage(4);
    UseDisk(disk);
    ASSERT_NO_FATAL_FAILURE(soundkit::SampleSound::use());
    Main::SetSoundPlayer(std::make_unique<SoundPlayer>());
    crikit::clearCalls();
    m_paths = tovix2d::FileUtils::getInstance()->getSearchPaths();
    tovix2d::FileUtils::getInstance()->addSearchPath(sceneData().string() + "/", true);
    supporter.SetFunctor(&hooks);
  }
  void TearDown() override {
    tovix2d::FileUtils::getInstance()->setSearchPaths(m_paths);
    StaticInstance::mBackupOperator.reset();
    Main::SetSoundPlayer(nullptr);
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  }

  std::vector<std::string> m_paths;

  void UseDisk(SaveFileSystem& files) { StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(files); }

  // Steps the flow n frames; answers the last result.
  int Frames(int n) {
    int result = 0;
    for (int i = 0; i < n; ++i) result = supporter.Update();
    return result;
  }

  // Steps the flow until the test holds, at most n frames; answers the last result.
  template <class Pred>
  int FramesUntil(Pred done, int n = 60) {
    int result = 0;
    for (int i = 0; i < n && !done(); ++i) result = supporter.Update();
    return result;
  }

  // What the player's touch on the message window gives its widget.
  static bool Tap() {
    for (tovix2d::Node* child : StaticInstance::mSceneRenderTree->getHudLayer()->getChildren()) {
      if (auto* window = dynamic_cast<Corvane::Menu::Window::MessageWindow*>(child)) {
        window->tap(Corvane::Menu::Window::MessageWindow::Touch);
        return true;
      }
    }
    return false;
  }

  // The sounds the kit started.
  static std::vector<uint32_t> Sounds() { return soundkit::startedIds(); }

  // Runs the sound front until the musical effect asked for is over: it starts at the next
  // update, ends after its length and hands back 15 updates later.
  void FinishMusicalEffect() {
    for (int i = 0; i < 60 && Main::SoundPlayer()->checkPlayMe(); ++i) {
      Main::SoundPlayer()->update();
      clock.advanceMs(200);
    }
    ASSERT_FALSE(Main::SoundPlayer()->checkPlayMe());
  }

  void SaveDamagedFile() {
    BackupOperator op(disk);
    ASSERT_EQ(op.BackupSaveData(), 0);
    std::vector<unsigned char> bytes = folder.read("savedata");
    bytes[600000] ^= 1;
    folder.write("savedata", bytes);
  }

  soundkit::PinnedClock clock;
  SaveFolder folder;
  RoomyDevice disk;
  RecordingFunctor hooks;
  HudTree hud;
  BackupSupporter supporter;
};

// The floating window is on the lower screen, which does not exist here: it never opens, and
// the flow keeps its frame count without it.
TEST_F(BackupSupporterTest, FloatingSaveWithoutResultEndsAtItsThirtySecondFrame) {
  supporter.StartSave(false, false);
  EXPECT_TRUE(folder.exists("savedata")) << "the file is written by the start";
  EXPECT_EQ(hooks.calls, "pre-save ");
  EXPECT_TRUE(supporter.IsBusy());
  EXPECT_FALSE(supporter.IsOpen());
  EXPECT_EQ(Frames(30), BackupSupporter::kRunning);
  EXPECT_EQ(hooks.calls, "pre-save ");
  EXPECT_EQ(supporter.Update(), BackupSupporter::kRunning);  // 31: the result step
  EXPECT_EQ(hooks.calls, "pre-save post-save ");
  EXPECT_FALSE(supporter.IsBusy());
  EXPECT_EQ(supporter.Update(), BackupSupporter::kFinished);  // 32
  EXPECT_FALSE(supporter.IsOpen());
  EXPECT_TRUE(Sounds().empty());
}

TEST_F(BackupSupporterTest, FloatingSaveWithoutAutoCloseFinishesAndCloseLastMsgReportsClosed) {
  supporter.StartSave(false, false);
  supporter.SetAutoClose_LastMsg(false);
  EXPECT_EQ(Frames(32), BackupSupporter::kFinished);
  EXPECT_FALSE(supporter.IsOpen());
  EXPECT_TRUE(supporter.Close_LastMsg()) << "the message window was never opened";
  EXPECT_FALSE(supporter.IsOpen());
  EXPECT_FALSE(Tap()) << "no widget was made for the floating window";
}

TEST_F(BackupSupporterTest, MessageWindowResultRunsUntilTheTappedWindowHasClosed) {
  supporter.StartSave(true, true);
  EXPECT_TRUE(supporter.IsOpen());
  EXPECT_EQ(Frames(31), BackupSupporter::kRunning);
  EXPECT_EQ(Sounds(), (std::vector<uint32_t>{16777938}));
  EXPECT_EQ(Frames(20), BackupSupporter::kRunning) << "the final message waits for the player";
  EXPECT_TRUE(supporter.IsOpen());
  ASSERT_TRUE(Tap());
  EXPECT_EQ(supporter.Update(), BackupSupporter::kRunning) << "closing starts";
  EXPECT_TRUE(supporter.IsOpen());
  const int result = FramesUntil([this] { return !supporter.IsOpen(); }, 5);
  EXPECT_FALSE(supporter.IsOpen());
  EXPECT_EQ(result, BackupSupporter::kFinished) << "the frame the window has closed";

  supporter.StartSave(true, true);
  supporter.SetAutoClose_LastMsg(false);
  EXPECT_EQ(Frames(40), BackupSupporter::kRunning);
  ASSERT_TRUE(Tap());
  EXPECT_EQ(Frames(10), BackupSupporter::kRunning);
  EXPECT_TRUE(supporter.IsOpen()) << "without auto-close the tapped window stays";
}

TEST_F(BackupSupporterTest, FailedWriteStopsOnTheError) {
  FullDisk full;
  UseDisk(full);
  supporter.StartSave(true, false);
  EXPECT_TRUE(supporter.IsErrorStop());
  EXPECT_TRUE(supporter.IsBusy());
  EXPECT_EQ(Frames(50), BackupSupporter::kErrorStop);
  EXPECT_EQ(Sounds(), (std::vector<uint32_t>{16777935}));
  EXPECT_FALSE(folder.exists("savedata"));
  // What the hook set aside before the write is put back although the write failed.
  EXPECT_EQ(hooks.calls, "pre-save post-save ");
}

TEST_F(BackupSupporterTest, LoadAppliesTheSavedImage) {
  const std::vector<unsigned char> saved = imageBytes();
  ASSERT_EQ(BackupOperator(disk).BackupSaveData(), 0);
  markImage(8);
  supporter.StartLoad(true, false);
  EXPECT_EQ(Frames(30), BackupSupporter::kRunning);
  EXPECT_NE(imageBytes(), saved) << "applied only after the loading message";
  EXPECT_EQ(supporter.Update(), BackupSupporter::kRunning);
  EXPECT_EQ(imageBytes(), saved);
  EXPECT_EQ(hooks.calls, "pre-load post-load ");
  EXPECT_EQ(Sounds(), (std::vector<uint32_t>{16777938}));
}

TEST_F(BackupSupporterTest, DamagedFileIsDeletedAfterTheMusicalEffect) {
  SaveDamagedFile();
  markImage(8);
  const std::vector<unsigned char> before = imageBytes();
  supporter.StartLoad(true, true);
  EXPECT_EQ(Frames(31), BackupSupporter::kRunning);
  EXPECT_EQ(imageBytes(), before);
  EXPECT_TRUE(Main::SoundPlayer()->checkPlayMe());
  EXPECT_EQ(Frames(5), BackupSupporter::kRunning) << "waits while the musical effect plays";
  EXPECT_TRUE(supporter.IsBusy());
  ASSERT_NO_FATAL_FAILURE(FinishMusicalEffect());
  EXPECT_EQ(Sounds(), (std::vector<uint32_t>{16777263}));
  EXPECT_EQ(Frames(10), BackupSupporter::kRunning) << "the damaged-data message waits for a tap";
  EXPECT_TRUE(folder.exists("savedata"));
  ASSERT_TRUE(Tap());
  EXPECT_EQ(supporter.Update(), BackupSupporter::kRunning);
  EXPECT_EQ(Sounds().back(), 16777933u);
  EXPECT_FALSE(folder.exists("savedata"));
  EXPECT_EQ(supporter.Update(), BackupSupporter::kRunning);
  EXPECT_EQ(Sounds().back(), 16777938u);
  EXPECT_EQ(Frames(10), BackupSupporter::kRunning) << "the deleted message waits for a tap";
  ASSERT_TRUE(Tap());
  EXPECT_EQ(supporter.Update(), BackupSupporter::kDeletedDamaged);
  FramesUntil([this] { return !supporter.IsOpen(); }, 5);
  EXPECT_FALSE(supporter.IsOpen());
  EXPECT_EQ(supporter.Update(), BackupSupporter::kFinished);
  EXPECT_EQ(imageBytes(), before);
}

// A tap while the musical effect still plays deletes nothing yet; it counts once the effect is over.
TEST_F(BackupSupporterTest, TapDuringTheMusicalEffectWaitsForItsEnd) {
  SaveDamagedFile();
  supporter.StartLoad(true, true);
  EXPECT_EQ(Frames(51), BackupSupporter::kRunning);
  ASSERT_TRUE(Main::SoundPlayer()->checkPlayMe());
  ASSERT_TRUE(Tap());
  EXPECT_EQ(Frames(3), BackupSupporter::kRunning);
  EXPECT_TRUE(folder.exists("savedata"));
  ASSERT_NO_FATAL_FAILURE(FinishMusicalEffect());
  EXPECT_EQ(supporter.Update(), BackupSupporter::kRunning);
  EXPECT_FALSE(folder.exists("savedata"));
  EXPECT_EQ(Sounds().back(), 16777933u);
}

// With the game's message texts and a font that places one glyph label a character.
class BackupSupporterTextTest : public BackupSupporterTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-backupsupporter-", {"fonts", "scenes", "messages"}, &sceneData()));
  }
  void SetUp() override {
    BackupSupporterTest::SetUp();
    SynMsg_SetResident();
    StaticInstance::mGameFontDirect = std::make_unique<GameFontDirect>();
    StaticInstance::mMessageFontDirect = std::make_unique<GameFontDirect>();
  }
  // The fonts go first: the supporter's windows, which outlive this, find none then.
  void TearDown() override {
    StaticInstance::mMessageFontDirect.reset();
    StaticInstance::mGameFontDirect.reset();
    SynMsg_ReleaseResident();
    BackupSupporterTest::TearDown();
  }

  // The characters the message window has placed so far; the glyphs hold no spaces.
  static std::string Shown() {
    std::string text;
    GameFontDirect* font = StaticInstance::mMessageFontDirect.get();
    if (font == nullptr || font->Container() == nullptr) return text;
    for (tovix2d::Node* n : font->Container()->getChildren()) {
      if (auto* glyph = dynamic_cast<tovix2d::Label*>(n)) text += glyph->getString();
    }
    return text;
  }
  // Steps the flow until the window shows the whole text, at most n frames.
  bool ShowsWithin(const std::string& text, int n) {
    for (int i = 0; i < n && Shown() != text; ++i) supporter.Update();
    return Shown() == text;
  }
};

TEST_F(BackupSupporterTextTest, EachStepShowsItsMessage) {
  supporter.StartSave(true, true);
  EXPECT_TRUE(ShowsWithin("Saving... Do not close the game.", 30)) << Shown();
  EXPECT_TRUE(ShowsWithin("Saved.", 60)) << Shown();
  ASSERT_TRUE(Tap());
  FramesUntil([this] { return !supporter.IsOpen(); }, 10);

  // A save with messages of its own keeps their group, file and final message.
  supporter.StartSave(true, true, 4, 2, 24, 23, 25);
  EXPECT_TRUE(ShowsWithin("Deleting the save data...", 30)) << Shown();
  EXPECT_TRUE(ShowsWithin("The save data was deleted.", 60)) << Shown();
  ASSERT_TRUE(Tap());
  FramesUntil([this] { return !supporter.IsOpen(); }, 10);

  supporter.StartLoad(true, true);
  EXPECT_TRUE(ShowsWithin("Loading...", 30)) << Shown();
  EXPECT_TRUE(ShowsWithin("Loaded.", 60)) << Shown();
}

TEST_F(BackupSupporterTextTest, FailedWriteShowsTheErrorMessage) {
  FullDisk full;
  UseDisk(full);
  supporter.StartSave(true, true);
  EXPECT_TRUE(ShowsWithin("The game could not be saved.", 30)) << Shown();
  supporter.StartSave(true, true, 4, 2, 20, 23, 21);
  EXPECT_TRUE(ShowsWithin("The save data is damaged.", 60)) << "the error message given; " << Shown();
}

TEST_F(BackupSupporterTextTest, DamagedFileMessagesLeadToItsDeletion) {
  SaveDamagedFile();
  supporter.StartLoad(true, true);
  Frames(31);
  ASSERT_NO_FATAL_FAILURE(FinishMusicalEffect());
  EXPECT_TRUE(ShowsWithin("The save data is damaged.", 30)) << Shown();
  Frames(10);  // past the window's touch guard
  ASSERT_TRUE(Tap());
  EXPECT_TRUE(ShowsWithin("The save data was deleted.", 60)) << Shown();
  EXPECT_FALSE(folder.exists("savedata"));
}

TEST_F(BackupSupporterTest, DamagedFileOnTheFloatingWindowNeedsNoTap) {
  SaveDamagedFile();
  supporter.StartLoad(true, false);
  Frames(31);
  ASSERT_NO_FATAL_FAILURE(FinishMusicalEffect());
  EXPECT_EQ(Frames(2), BackupSupporter::kRunning);
  EXPECT_EQ(supporter.Update(), BackupSupporter::kDeletedDamaged);
  EXPECT_FALSE(folder.exists("savedata"));
}

TEST_F(BackupSupporterTest, LoadSyncAppliesOnlyACheckedFile) {
  const std::vector<unsigned char> before = imageBytes();
  EXPECT_EQ(supporter.LoadSync(), 5) << "no file";
  SaveDamagedFile();
  markImage(8);
  const std::vector<unsigned char> unchanged = imageBytes();
  EXPECT_EQ(supporter.LoadSync(), 5);
  EXPECT_EQ(imageBytes(), unchanged);

  markImage(4);
  ASSERT_EQ(BackupOperator(disk).BackupSaveData(), 0);
  markImage(8);
  EXPECT_EQ(supporter.LoadSync(), 2);
  EXPECT_EQ(imageBytes(), before);
}

}  // namespace
