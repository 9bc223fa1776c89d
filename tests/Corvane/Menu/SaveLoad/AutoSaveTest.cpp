/*
 * Checks the auto save driver and the icon menu it shows: when a request writes a save, which
 * icon, text and time the result gets, and what the game is told when the icon has gone. SetUp
 * gives each test a save folder, a working device and one kept monster, so that an ordinary
 * request goes through unless a test takes something away. A request writes at once; gameFrame()
 * then runs the clock, the driver and the scene until the icon closes. Several tests walk through
 * a table of cases and rebuild the whole fixture for each one.
 */
#include "Corvane/Menu/SaveLoad/AutoSave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "../../../GameData/SaveFolder.h"
#include "../MenuWidgetFixture.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/SaveLoad/AutoSaveMenu.h"
#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/BackupOperator.h"
#include "GameData/PartySnapshot.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGamePlayer.h"
#include "GameData/SynGameTimer.h"
#include "Script/SynMsg.h"
#include "Tarno/Field/FieldMain.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrameCache.h"

namespace {

using Corvane::Menu::SaveLoad::AutoSave;
using Corvane::Menu::SaveLoad::AutoSaveMenu;

// A device whose writes all fail, as a full or broken medium does.
class BrokenDevice : public RoomyDevice {
public:
  // Without a writer the save operator cannot write a file, so the save comes back as failed.
  std::unique_ptr<Writer> Create(const std::string&) override { return nullptr; }
};

// The driver over the sample scenes and texts, with its save operator on a folder of its own.
class AutoSaveTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-auto-save-", {"scenes", "fonts", "textures", "messages"}, &s_root));
  }
  // The texts, textures, save folder and save operator are in place before the driver is made, and
  // TearDown resets the driver first. SetUp and TearDown are also called in pairs inside tests, so
  // each must leave things ready for the other.
  void SetUp() override {
    MenuWidgetTest::SetUp();
    SynMsg_SetResident();
    m_pack = std::make_unique<Corvane::Menu::Texture::ResidentTexturePack>();
    m_folder = std::make_unique<SaveFolder>();
    useDevice(m_roomy);
    StaticInstance::s_auto_save = std::make_unique<AutoSave>();
    SynGame_SetCommonTimer(0, 1000);
    // Without a monster in the save data an ordinary request is refused, so each test starts with
    // one.
    keepMonster(0, {1, 10, 10, 5, 5});
  }
  void TearDown() override {
    StaticInstance::s_auto_save.reset();
    StaticInstance::mBackupOperator.reset();
    StaticInstance::mFieldMain.reset();
    m_folder.reset();
    m_pack.reset();
    SynMsg_ReleaseResident();
    MenuWidgetTest::TearDown();
  }

  // Replaces the whole operator, so a test can change devices between two saves.
  void useDevice(SaveFileSystem& device) { StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(device); }
  AutoSave& driver() { return *StaticInstance::s_auto_save; }
  // The folder starts empty, so anything in it means that a write took place.
  bool saved() const { return !std::filesystem::is_empty(std::filesystem::path(m_folder->path(""))); }
  // Answers the icon on top of the stack, which is the newest one, or nullptr if there is no menu
  // or the top one is of another type.
  AutoSaveMenu* icon() const {
    Corvane::Menu::Manager* m = StaticInstance::s_auto_save->getMenuManager();
    return m->getMenuCount() > 0 ? dynamic_cast<AutoSaveMenu*>(m->getMenu(m->getMenuCount() - 1)) : nullptr;
  }
  // One game frame as the game's main object runs it.
  void gameFrame() {
    // The clock moves first, so the driver's update sees the time of this frame.
    SynGame_UpdateCommonTimer();
    driver().update();
    frame();
  }
  // Game frames until the icon has gone, at most `limit`; answers how many ran.
  int framesUntilDone(int limit) {
    // An answer equal to the limit can mean that the icon never went; the limit keeps such a test
    // from hanging.
    int n = 0;
    while (driver().isRunAutoSave() && n < limit) {
      gameFrame();
      ++n;
    }
    return n;
  }

  RoomyDevice m_roomy;
  std::unique_ptr<SaveFolder> m_folder;
  std::unique_ptr<Corvane::Menu::Texture::ResidentTexturePack> m_pack;
};

TEST_F(AutoSaveTest, OrdinaryRequestIsRefusedWhereSavingIsHeldBackAndAForcedOneSaves) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
  };
  // Each entry sets up one reason for holding an ordinary save back. Both key entries give the
  // field a key, of type 2 or 5; type 1 is let through in the next test.
  const Case cases[] = {
      {"no monster", [] { SynGame_GetSaveData()->monster[0] = MONSTER_INFO{}; }},
      {"flag 617", [] { SynGame_SetEvtBitFlg(617, 1); }},
      {"flag 611", [] { SynGame_SetEvtBitFlg(611, 1); }},
      {"flag 348", [] { SynGame_SetEvtBitFlg(348, 1); }},
      {"key world with sub-commands",
       [] {
         KEY_INFO key{};
         key.uid = 5;
         key.type = 2;
         StaticInstance::mFieldMain = std::make_unique<FieldMain>();
         StaticInstance::mFieldMain->mpFieldKey = std::make_unique<FieldKey>(key);
       }},
      {"end-contents key",
       [] {
         KEY_INFO key{};
         key.uid = 5;
         key.type = 5;
         StaticInstance::mFieldMain = std::make_unique<FieldMain>();
         StaticInstance::mFieldMain->mpFieldKey = std::make_unique<FieldKey>(key);
       }},
      {"after a load", [] { StaticInstance::s_auto_save->setLoadingAfter(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh fixture for each case, so a flag, key or load mark does not carry over into the
    // next.
    TearDown();
    SetUp();
    c.arrange();
    // The ordinary request: refused, it shows no icon and leaves the folder empty.
    driver().run(false, 0.0f, false, true);
    EXPECT_FALSE(driver().isRunAutoSave()) << "refused without display";
    EXPECT_FALSE(saved());

    // The same state again, but forced: this request writes in spite of the reason to hold back.
    driver().run(0.0f, true);
    ASSERT_TRUE(driver().isRunAutoSave());
    ASSERT_NE(icon(), nullptr);
    EXPECT_EQ(icon()->getResultKind(), AutoSaveMenu::Saved);
    EXPECT_FLOAT_EQ(icon()->getDisplayTime(), 1.5f);
    EXPECT_TRUE(saved());
    // The wait value stays 0 while the icon is up, although the file is already written, and
    // becomes 1 only after the icon has gone.
    EXPECT_EQ(SynGame_SaveWait(), 0);
    framesUntilDone(200);
    EXPECT_EQ(SynGame_SaveWait(), 1);
  }
}

TEST_F(AutoSaveTest, ScenarioKeyWorldAllowsTheOrdinaryRequest) {
  KEY_INFO key{};
  key.uid = 5;
  // Only the key's type differs from the refused cases above: 1 instead of 2 or 5.
  key.type = 1;
  StaticInstance::mFieldMain = std::make_unique<FieldMain>();
  StaticInstance::mFieldMain->mpFieldKey = std::make_unique<FieldKey>(key);
  driver().run(false, 0.0f, false, true);
  EXPECT_TRUE(driver().isRunAutoSave());
  EXPECT_TRUE(saved());
}

TEST_F(AutoSaveTest, SavedIconStaysItsTimeAndEndsOnlyAfterTheClosingTransition) {
  driver().run(0.0f, true);
  AutoSaveMenu* menu = icon();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->getIcon(2)->isVisible());
  EXPECT_FALSE(menu->getIcon(0)->isVisible());
  EXPECT_FALSE(menu->getIcon(1)->isVisible());
  EXPECT_EQ(menu->getLabel()->getString(), Corvane::Ui::Utils::message(4, 69, 5));
  EXPECT_EQ(menu->getSaveResult(), 0);

  int shown = 0;
  // Process 0 is the time the icon stays; leaving it starts the closing transition. The limit of
  // 100 ends the loop if that never comes.
  while (menu->getProc() == 0 && shown < 100) {
    gameFrame();
    ++shown;
  }
  // The clock counts 30 frames a second here, so 1.5 seconds take 45 frames.
  EXPECT_EQ(shown, 45) << "1.5 s of frames";
  EXPECT_TRUE(driver().isRunAutoSave()) << "still closing";
  int closing = 0;
  while (driver().isRunAutoSave() && closing < 100) {
    gameFrame();
    ++closing;
    // The frame that ends the closing may take the menu off the stack, so the block layer is asked
    // for only while there is one.
    if (driver().getMenuManager()->getMenuCount() > 0) {
      EXPECT_EQ(driver().getMenuManager()->getBlockLayer(), nullptr) << "the closing icon swallows no touch";
    }
  }
  EXPECT_GT(closing, 0);
  EXPECT_FALSE(driver().isRunAutoSave());
}

TEST_F(AutoSaveTest, FailedWriteShowsTheFailureIconThreeSecondsAndIsReported) {
  BrokenDevice broken;
  useDevice(broken);
  driver().run(0.0f, true);
  AutoSaveMenu* menu = icon();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->getResultKind(), AutoSaveMenu::SaveFailed);
  EXPECT_NE(menu->getSaveResult(), 0);
  EXPECT_TRUE(menu->getIcon(1)->isVisible()) << "spr_icon_failure";
  EXPECT_FALSE(menu->getIcon(0)->isVisible());
  EXPECT_FALSE(menu->getIcon(2)->isVisible());
  EXPECT_EQ(menu->getLabel()->getString(), Corvane::Ui::Utils::message(4, 69, 7));
  EXPECT_FLOAT_EQ(menu->getDisplayTime(), 3.0f);
  // As with a good save, the result is held back until the icon has gone; it then reads 2 instead
  // of 1.
  EXPECT_EQ(SynGame_SaveWait(), 0);
  framesUntilDone(300);
  EXPECT_EQ(SynGame_SaveWait(), 2) << "a failed save is not reported as done well";

  useDevice(m_roomy);
  driver().run(0.0f, true);
  framesUntilDone(300);
  EXPECT_EQ(SynGame_SaveWait(), 1) << "the next good write clears it";
}

TEST_F(AutoSaveTest, NoWriteShowsTheNotSavedIcon) {
  // The first argument asks for the icon without a write, so a kept monster and a working device
  // change nothing.
  driver().run(true, 0.0f, false, true);
  AutoSaveMenu* menu = icon();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->getResultKind(), AutoSaveMenu::NotSaved);
  EXPECT_TRUE(menu->getIcon(0)->isVisible());
  EXPECT_FALSE(menu->getIcon(2)->isVisible());
  EXPECT_EQ(menu->getLabel()->getString(), Corvane::Ui::Utils::message(4, 69, 6));
  EXPECT_FLOAT_EQ(menu->getDisplayTime(), 3.0f);
  EXPECT_FALSE(saved());
}

TEST_F(AutoSaveTest, TitleSaveWritesWithoutChecks) {
  // Both the missing monster and the load mark would stop an ordinary request; the title's request
  // writes all the same.
  SynGame_GetSaveData()->monster[0] = MONSTER_INFO{};
  driver().setLoadingAfter(true);
  driver().runTitle();
  ASSERT_NE(icon(), nullptr);
  EXPECT_EQ(icon()->getResultKind(), AutoSaveMenu::Saved);
  EXPECT_TRUE(saved());
}

TEST_F(AutoSaveTest, PlayerTypeZeroSeesItsOwnAnimationFrames) {
  auto* cache = tovix2d::SpriteFrameCache::getInstance();
  for (signed char type : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(type));
    SynGame_SetPlayerType(type);
    driver().run(0.0f, true);
    // One frame lets the animation put its first picture on the sprite.
    gameFrame();
    AutoSaveMenu* menu = icon();
    ASSERT_NE(menu, nullptr);
    auto* sprite = Tovix2dEx::findChild<tovix2d::Sprite>(*menu->getIcon(2), "save_animation_vus_003");
    ASSERT_NE(sprite, nullptr);
    // The sprite keeps its vus name for both types; only the frame put on it changes, to the eyo2
    // one for type 0.
    const char* expected = type == 0 ? "save_animation_eyo2_003.png" : "save_animation_vus_003.png";
    EXPECT_EQ(sprite->getSpriteFrame(), cache->getSpriteFrameByName(expected));
    // Lets the icon go before the next type, so icon() finds the new menu.
    framesUntilDone(200);
  }
}

TEST_F(AutoSaveTest, TheIconMenuWritesOnlyWhatIsWorthSavingAndKeepsAGivenTime) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    bool noWrite, force;
    float seconds;
    AutoSaveMenu::eResult kind;
    float shown;
  };
  const Case cases[] = {
      {"a monster", [] {}, false, false, 0.0f, AutoSaveMenu::Saved, 1.5f},
      {"no monster", [] { SynGame_GetSaveData()->monster[0] = MONSTER_INFO{}; }, false, false, 0.0f,
       AutoSaveMenu::NotSaved, 3.0f},
      {"flag 617", [] { SynGame_SetEvtBitFlg(617, 1); }, false, false, 0.0f, AutoSaveMenu::NotSaved, 3.0f},
      {"flag 617 forced", [] { SynGame_SetEvtBitFlg(617, 1); }, true, true, 0.0f, AutoSaveMenu::Saved, 1.5f},
      {"a given time", [] {}, false, false, 2.0f, AutoSaveMenu::Saved, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    c.arrange();
    // The menu is made here without the driver and does its own checks while it is created. With
    // no monster or with flag 617 it does not write although noWrite is false, and with force it
    // writes although both the flag and noWrite speak against it. Zero seconds leaves the time to
    // the result, 1.5 for saved and 3 for the others; 2 seconds are kept as given.
    tovix2d::RefPtr<AutoSaveMenu> menu = AutoSaveMenu::create(c.seconds, c.noWrite, c.force, false);
    EXPECT_EQ(menu->getResultKind(), c.kind);
    EXPECT_EQ(saved(), c.kind == AutoSaveMenu::Saved);
    EXPECT_FLOAT_EQ(menu->getDisplayTime(), c.shown);
  }
}

TEST_F(AutoSaveTest, TheFieldPositionIsWrittenFirstUnlessTheTitleSaves) {
  struct Case {
    const char* what;
    std::function<void()> request;
    bool exported;
  };
  const Case cases[] = {
      {"ordinary", [] { StaticInstance::s_auto_save->run(false, 0.0f, false, true); }, true},
      {"forced", [] { StaticInstance::s_auto_save->run(0.0f, true); }, true},
      {"title", [] { StaticInstance::s_auto_save->runTitle(); }, false},
      {"not asked", [] { StaticInstance::s_auto_save->run(false, 0.0f, true, false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    StaticInstance::mFieldMain = std::make_unique<FieldMain>();
    // 7 marks the position block as untouched: the field has no key, so an export replaces the 7,
    // and a request that skips the export leaves it.
    SynGame_GetFldInfo()->keyUid = 7;
    c.request();
    // All four requests write a save; they differ only in whether the position is taken from the
    // field first.
    ASSERT_TRUE(saved());
    // A field without a key exports "no key".
    EXPECT_EQ(SynGame_GetFldInfo()->keyUid != 7, c.exported);
  }
}

TEST_F(AutoSaveTest, AnIconStillShownStaysUnderTheNextAndAFailureStillAnimates) {
  driver().run(0.0f, true);
  gameFrame();
  AutoSaveMenu* first = icon();
  // Asked for while the first icon, one frame old, still has most of its time to run.
  driver().run(0.0f, true);
  // Five frames are far fewer than the 45 an icon stays, so the first one has not begun to close.
  for (int i = 0; i < 5; ++i) gameFrame();
  ASSERT_NE(icon(), first);
  EXPECT_TRUE(first->isVisible()) << "the first icon is still shown";

  BrokenDevice broken;
  useDevice(broken);
  driver().run(0.0f, true);
  gameFrame();
  AutoSaveMenu* failed = icon();
  ASSERT_NE(failed, nullptr);
  ASSERT_EQ(failed->getResultKind(), AutoSaveMenu::SaveFailed);
  // The clip belongs to icon 2, the one for a good save, which a failed menu hides; it is still
  // set up there.
  EXPECT_NE(failed->animationManager()->getAnimateClip(failed->getIcon(2), "w_icon_save_vub"), nullptr);
  framesUntilDone(300);
}

}  // namespace
