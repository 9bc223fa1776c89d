/*
 * Checks which scene follows a field code or a battle return code, and what the scenes entered
 * that way do before they hand back to the field. A change is only requested at first; running the
 * scene manager's frames enters the scene, and the log line it writes then is how the tests learn
 * its name. Fixture state is collected in the scenes and warnings lists, which SetUp does not
 * empty. Tests that call SetUp again for each case therefore clear the lists they count.
 */
#include "App/SceneField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/MainSlots.h"
#include "App/SceneBattle.h"
#include "App/SceneMenus.h"
#include "App/StaticInstance.h"
#include "Battle/Btl.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Menu/Mission/Result.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/System/FadeManager.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameKey.h"
#include "MenuSteps.h"
#include "../SoundKit.h"
#include "../SampleData.h"
#include "../Script/MenuWaitScript.h"
#include "Scene/SceneManager.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldKeyPlayStatus.h"
#include "android/LogSink.h"
#include "android/log.h"

namespace {

// The scene manager of the game with the native log caught: the manager names each scene it
// enters there, and the scenes warn there.
class SceneTableTest : public ::testing::Test {
protected:
  // The result scenes' screen is built from its scene file.
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-scene-table-", {"scenes", "fonts", "textures"}, &s_root));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_root); }
  void SetUp() override {
    tovix2d::FileUtils::getInstance()->setRootFolder(s_root.string());
    // The handler keeps a pointer to this fixture, so TearDown has to remove it before the fixture
    // is gone. A line such as "scene entered: SceneField" is stored as "SceneField"; warnings are
    // kept whole.
    tovix2d::setAndroidLogHandler([this](int priority, const std::string&, const std::string& text) {
      const std::string entered = "scene entered: ";
      if (text.compare(0, entered.size(), entered) == 0) scenes.push_back(text.substr(entered.size()));
      if (priority == ANDROID_LOG_WARN) warnings.push_back(text);
    });
    Main::SetSceneManager(std::make_unique<Vop::SceneManager>());
    // The sample sound data has to be in use before the player is made and starts its music.
    ASSERT_NO_FATAL_FAILURE(soundkit::SampleSound::use());
    soundkit::freshSoundPlayer();
    Main::SoundPlayer()->bgmPlay(soundkit::kLoopingBgm);
  }
  void TearDown() override {
    // The scene manager goes first, so a scene it still holds is released while the sound player
    // and the log handler are in place.
    Main::SetSceneManager(nullptr);
    Main::SetSoundPlayer(nullptr);
    tovix2d::setAndroidLogHandler(nullptr);
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }
  void frames(int n) {
    // Each update is one frame of the manager, and a single one is enough to enter a requested
    // scene.
    for (int i = 0; i < n; ++i) Main::SceneManager()->Update();
  }
  // Whether the scene change stopped the BGM that SetUp started, over 8 frames.
  bool bgmStopped() { return soundkit::bgmStopAsked() && soundkit::bgmFadedOut(clock, 8); }

  soundkit::PinnedClock clock;

  std::vector<std::string> scenes;
  std::vector<std::string> warnings;
  static inline std::filesystem::path s_root;
};

// The scene and the music stop are independent: 13 changes the scene and stops the music, 15 and
// 16 only stop the music, and 8 does neither. The return value tells solely whether a scene was
// requested, so 15 and 16 give false.
TEST_F(SceneTableTest, FieldCodesPickTheirScenes) {
  struct Case {
    int code;
    const char* scene;  // empty: no change
    bool bgmStop;
  };
  const Case cases[] = {
      {-1, "", false},
      {0, "SceneBattle", false},
      {1, "SceneStartup", false},
      {2, "SceneMenuIdle<2, 4>", false},
      {3, "SceneMenuIdle<6, 18>", false},
      {4, "SceneMenuIdle<62, 33>", false},
      {5, "SceneMissionResult<86, 3>", false},
      {6, "SceneMissionResult<87, 305>", false},
      {7, "SceneDemo", false},
      {8, "", false},
      {9, "SceneMenuIdle<74, 53>", false},
      {10, "SceneMenuIdle<74, 54>", false},
      {11, "SceneMenuIdle<2, 293>", false},
      {12, "SceneMenuIdle<7, 24>", false},
      {13, "SceneWiFiTop", true},
      {14, "", false},
      {15, "", true},
      {16, "", true},
      {17, "SceneVirtualBattle", false},  // the field music gives way to the free battle top's
      {18, "SceneLibrary", false},
      {19, "SceneProfileLobby", false},
      {20, "SceneMenuIdle<2, 65>", false},
      {21, "SceneCustom", false},
      {22, "", false},
  };
  for (const Case& c : cases) {
    // Called again for each code to get a new manager, a new player and the looping music, because
    // a stop asked for by one code would otherwise be seen by the next.
    SetUp();
    scenes.clear();
    EXPECT_EQ(SceneField::ChangeByFieldCode(c.code), c.scene[0] != '\0') << c.code;
    frames(1);
    if (c.scene[0] == '\0') {
      EXPECT_TRUE(scenes.empty()) << c.code;
    } else {
      ASSERT_FALSE(scenes.empty()) << c.code;
      // Only the first name counts here, since a scene with nothing to run may already ask for the
      // next one.
      EXPECT_EQ(scenes.front(), c.scene) << c.code;
    }
    EXPECT_EQ(bgmStopped(), c.bgmStop) << c.code;
    // No stop is asked for, yet the music is another one by now, so the id is checked as well.
    if (c.code == 17) {
      EXPECT_EQ(Main::SoundPlayer()->getBgmId(), 0x1000005u);
    }
  }
}

// The fade is first started from black to black, so an end colour of 0 can only come from the
// scene's initialisation. That initialisation just starts the fade; the single update of the scene
// carries it through its one frame.
TEST_F(SceneTableTest, LibraryClearsThe3DScreenInOneFrame) {
  StaticInstance::m_fade_manager = Corvane::System::FadeManager::create();
  Corvane::Common::GameFade* fade3D = StaticInstance::GetGameFadeMain3D();
  fade3D->start(0x000000FFu, 0x000000FFu, 1, false);
  const std::unique_ptr<Vop::SceneBase> scene = SceneLibrary::Create();
  EXPECT_TRUE(scene->OnInitialize());
  EXPECT_EQ(fade3D->getState().end, 0u);
  EXPECT_FALSE(fade3D->isEnd());
  scene->OnUpdate();
  EXPECT_TRUE(fade3D->isEnd());
  EXPECT_EQ(fade3D->getColor(), 0u);
  // The fade manager is global and was made by this test, so it is taken away again.
  StaticInstance::m_fade_manager.reset();
}

TEST_F(SceneTableTest, ProfileLobbyIsAProfileSceneOfItsTwoMenus) {
  const std::unique_ptr<Vop::SceneBase> scene = SceneProfileLobby::Create();
  const auto* profile = dynamic_cast<const SceneProfile*>(scene.get());
  ASSERT_NE(profile, nullptr);
  EXPECT_EQ(profile->upperId(), 68);
  EXPECT_EQ(profile->lowerId(), 255);
}

// The return scene is 2 before any frame has run, so the request sets it and not the battle. It
// has to be there early, because the battle reads it to choose where to go on leaving.
TEST_F(SceneTableTest, BattleFromTheFieldComesBackToTheField) {
  Btl_SetReturnScene(0);
  SceneField::ChangeByFieldCode(0);
  EXPECT_EQ(Btl_GetReturnScene(), 2);
  frames(3);
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[0], "SceneBattle");
  EXPECT_EQ(scenes[1], "SceneField");
  EXPECT_TRUE(warnings.empty());
}

// The numbers are handed over directly and the test stores none of them. The 7 found after the
// loop was therefore written by the free battle, and the check relies on that row being the last.
TEST_F(SceneTableTest, BattleReturnScenesPickTheirScenes) {
  struct Case {
    int returnScene;
    const char* scene;
  };
  for (const Case& c : {Case{2, "SceneField"}, Case{4, "SceneWiFiTop"}, Case{5, "SceneWiFiBattleFriend"},
                        Case{7, "SceneVirtualBattle"}}) {
    SetUp();
    scenes.clear();
    SceneBattle::ChangeByReturnScene(c.returnScene);
    frames(1);
    ASSERT_FALSE(scenes.empty()) << c.returnScene;
    EXPECT_EQ(scenes.front(), c.scene) << c.returnScene;
  }
  EXPECT_EQ(Btl_GetReturnScene(), 7) << "the free battle sets its own return scene";
}

// These values lie between and below the known ones. The battle is entered through the manager, so
// the stored number is read on the way out, as in a real return.
TEST_F(SceneTableTest, UnknownBattleReturnSceneGoesBackToTheFieldWithAWarning) {
  for (int returnScene : {3, 6, -1}) {
    SetUp();
    scenes.clear();
    // Emptied for each value, because exactly one warning is expected for each.
    warnings.clear();
    Btl_SetReturnScene(returnScene);
    Main::SceneManager()->Change(new_SceneBattle, Vop::SceneManager::DeleteTiming_SecondUpdate);
    frames(3);
    ASSERT_EQ(scenes.size(), 2u) << returnScene;
    EXPECT_EQ(scenes[1], "SceneField") << returnScene;
    ASSERT_EQ(warnings.size(), 1u) << returnScene;
    EXPECT_NE(warnings[0].find("battle return scene " + std::to_string(returnScene)), std::string::npos);
  }
}

// Six frames are more than the return needs. Exactly two scenes and one warning show that the
// request is not repeated while the manager keeps updating. The warning names the first of the two
// menu numbers, 6.
TEST_F(SceneTableTest, MenuSceneWithNothingToRunGoesBackToTheFieldOnceWithAWarning) {
  SceneField::ChangeByFieldCode(3);
  frames(6);
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[0], "SceneMenuIdle<6, 18>");
  EXPECT_EQ(scenes[1], "SceneField");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("menu scene 6"), std::string::npos);
}

// Codes 5 and 6 lead to the same kind of screen with opposite outcomes. One script serves both
// rounds, and the warnings are not cleared between them, so the last check covers both.
TEST_F(SceneTableTest, MissionResultShowsItsOutcomeAndReturnsToTheFieldOnceItCloses) {
  StaticInstance::mScript = std::make_unique<sScript>();
  for (const auto& [code, success] : {std::pair{5, true}, std::pair{6, false}}) {
    SetUp();
    scenes.clear();
    SceneField::ChangeByFieldCode(code);
    frames(6);
    auto* scene = dynamic_cast<SceneMenuBase*>(Main::SceneManager()->Current());
    ASSERT_NE(scene, nullptr) << code;
    ASSERT_NE(scene->menuManager(), nullptr) << code;
    auto* result = dynamic_cast<Corvane::Menu::Mission::Result*>(scene->menuManager()->getMenu(0));
    ASSERT_NE(result, nullptr) << code;
    EXPECT_EQ(result->isSuccess(), success) << code;
    EXPECT_EQ(scenes.size(), 1u) << "the scene stays while its result is open";
    // The waiting script is started while the result is still open. After closing, its processor
    // must still exist but no longer wait: the script was released, not ended.
    ASSERT_TRUE(startMenuWaitScript(*StaticInstance::mScript)) << code;
    menusteps::leave(scene->menuManager(), [this] { frames(1); }, Corvane::Menu::Base::Close);
    frames(6);
    ASSERT_EQ(scenes.size(), 2u) << code;
    EXPECT_EQ(scenes[1], "SceneField") << code;
    EXPECT_NE(StaticInstance::mScript->GetProcessor(), nullptr) << code;
    EXPECT_FALSE(StaticInstance::mScript->IsMenuWait()) << "the script waiting for the result goes on";
  }
  StaticInstance::mScript.reset();
  EXPECT_TRUE(warnings.empty());
}

// The key starts at level 10 and gains 18 to 22 levels, so it must end between 28 and 32. This and
// the two event flags are settled while the result is still on screen; the selected key is checked
// after it has closed.
TEST_F(SceneTableTest, SuccessResultSettlesTheNetworkKeyAndReturnsToTheField) {
  // The save data is shared by the whole process. It is zeroed before, so that no older key or
  // flag takes part, and again at the end for the tests that follow.
  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  const unsigned uid = SynGame_AddKey(3, 0);
  SynGame_GetKeyInfo(uid)->network.level = 10;
  SynGame_SetSelectKey(uid);
  SynGame_SetEvtBitFlg(1801, 1);
  SynGame_SetEvtBitFlg(1802, 1);
  Corvane::ChangeCode::TimeSpan time;
  time.minutes = 4;
  time.seconds = 59;
  FieldKeyPlayStatus::Current().SetPlayTime(time);
  FieldKeyPlayStatus::Current().SetBtlTurnCount(5);
  StaticInstance::mScript = std::make_unique<sScript>();

  SceneField::ChangeByFieldCode(5);
  frames(6);
  auto* scene = dynamic_cast<SceneMenuBase*>(Main::SceneManager()->Current());
  ASSERT_NE(scene, nullptr);
  // Rank S: 18 levels and up to 4 more.
  EXPECT_EQ(SynGame_GetKeyInfo(uid)->clear, 1);
  EXPECT_GE(SynGame_GetKeyInfo(uid)->network.level, 28);
  EXPECT_LE(SynGame_GetKeyInfo(uid)->network.level, 32);
  EXPECT_EQ(SynGame_GetEvtBitFlg(1801), 0);
  EXPECT_EQ(SynGame_GetEvtBitFlg(1802), 0);
  menusteps::leave(scene->menuManager(), [this] { frames(1); }, Corvane::Menu::Base::Close);
  frames(6);
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[1], "SceneField");
  EXPECT_EQ(SynGame_GetSelectKey(), 0u);

  StaticInstance::mScript.reset();
  FieldKeyPlayStatus::Current().Reset();
  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
}

}  // namespace
