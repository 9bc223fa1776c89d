/*
 * Plays a new game from the hero choice through the monster maker to the next scene, and checks
 * the scene's step, the game record and the scene that follows. The helpers act as the player
 * would: they write a choice into the shared PlayerSetting record, then end the top menu with a
 * result that tells the scene where to go. The record has to be filled before the menu is left,
 * because the scene moves on from there. Scene changes are read a few frames after the scene has
 * finished.
 */
#include "App/ScenePlayerSetting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Corvane/Common/Menu/CharacterMake/Main.h"
#include "Corvane/Title/Menu/CharacterSelect/Main.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGamePlayer.h"
#include "GameData/SynGameTimer.h"
#include "SampleData.h"
#include "SettingSceneFixture.h"
#include "tovix2d/platform/FileUtils.h"
#include "Tarno/Field/FieldMap.h"

namespace {

using Corvane::Menu::Base;
using CharacterMake = Corvane::Common::Menu::CharacterMake::Main;
using CharacterSelect = Corvane::Title::Menu::CharacterSelect::Main;

// The bytes not listed are zero. Copying and comparing use the full 28 bytes, so the zero tail has
// to survive as well.
const unsigned char kName[28] = {0x10, 0x11, 0xE3, 0x1B};
const CUSTOMMONSTER_PARAM kMonster = {{1, 2, 3, 4}, {5, 6, 7, 8}, {0, 1, 0, 0}, 3, 4, 1, 0};

class ScenePlayerSettingTest : public SettingSceneTest {
protected:
  // The hero choice is built from its scene file.
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-player-setting-", {"scenes", "fonts", "messages"}, &s_root));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_root); }
  void SetUp() override {
    SettingSceneTest::SetUp();
    // The root folder belongs to a singleton that outlives the test, which is why TearDown sets it
    // back to ".".
    tovix2d::FileUtils::getInstance()->setRootFolder(s_root.string());
  }
  void TearDown() override {
    SettingSceneTest::TearDown();
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }

  ScenePlayerSetting* start() {
    // ASSERT macros need a function returning void, so a missing scene is recorded here and the
    // caller has to test the pointer before using it.
    ScenePlayerSetting* scene = enter<ScenePlayerSetting>(ScenePlayerSetting::Create);
    EXPECT_NE(scene, nullptr);
    return scene;
  }
  // The hero choice decides: the second hero with kName.
  void decideCharacter() {
    ASSERT_NE(dynamic_cast<CharacterSelect*>(topMenu()), nullptr);
    PlayerSetting* setting = PlayerSetting::GetInstance();
    setting->mPlayerType = 2;
    std::memcpy(setting->mName, kName, sizeof(kName));
    // Result 1 means decided. After the next frame the scene has the maker on top in place of the
    // hero choice.
    leaveTop(1);
    frames(1);
  }
  void makeMonster() {
    ASSERT_NE(dynamic_cast<CharacterMake*>(topMenu()), nullptr);
    *PlayerSetting::GetInstance()->mCustomMonster = kMonster;
    // The wait below stops after 20 frames, so a maker that stays open shows up as a wrong step in
    // newGame() instead of hanging the test. The manager is tested for null again before each look
    // at its menu count.
    leaveTop(1);
    // The maker ends after its fade.
    for (int i = 0; i < 20 && menuManager() != nullptr && menuManager()->getMenuCount() > 0; ++i) frames(1);
  }
  void newGame() {
    ScenePlayerSetting* scene = start();
    ASSERT_NE(scene, nullptr);
    // A fatal failure inside a helper returns from that helper alone. The wrapper stops this
    // function too, so the maker step does not run on a failed hero choice.
    ASSERT_NO_FATAL_FAILURE(decideCharacter());
    ASSERT_NO_FATAL_FAILURE(makeMonster());
    EXPECT_EQ(scene->step(), ScenePlayerSetting::eStep_Finished);
  }

  static inline std::filesystem::path s_root;
};

TEST_F(ScenePlayerSettingTest, HeroChoiceThenMakerWithCreateTypeZero) {
  Corvane::System::FadeManager& fades = *StaticInstance::m_fade_manager;
  // The fade must still run after start() and be over one frame later. A scene that advanced the
  // fades twice in a frame would end it too early, and one that left them alone would never end
  // it.
  fades.getFadeSub()->start(0x000000FF, 0, 2, false);
  ScenePlayerSetting* scene = start();
  ASSERT_NE(scene, nullptr);
  EXPECT_FALSE(fades.getFadeSub()->isEnd()) << "one frame of the fades per scene frame";
  frames(1);
  EXPECT_TRUE(fades.getFadeSub()->isEnd());
  EXPECT_EQ(scene->step(), ScenePlayerSetting::eStep_Character);
  ASSERT_NE(PlayerSetting::GetInstance(), nullptr);
  EXPECT_TRUE(PlayerSetting::GetInstance()->mIsNewGame);
  EXPECT_EQ(menuManager()->getMenuCount(), 1);
  decideCharacter();
  EXPECT_EQ(scene->step(), ScenePlayerSetting::eStep_CustomMonster);
  EXPECT_EQ(PlayerSetting::GetInstance()->mResult, 0) << "the result is cleared for the maker";
  auto* maker = dynamic_cast<CharacterMake*>(topMenu());
  ASSERT_NE(maker, nullptr);
  EXPECT_EQ(maker->getCreateType(), CharacterMake::eCreateType_NewGame);
  EXPECT_FALSE(Main::SceneManager()->IsChanging());
}

TEST_F(ScenePlayerSettingTest, NewGameStartsInWorldSevenOnMaa08WithTheFirstCustomMonsterMade) {
  SynGame_SetEvtNumFlg(120, 1);
  SynGame_SetEvtBitFlg(947, 0);
  // Stopped beforehand, so that the timer check after newGame() shows the new game starting the
  // count.
  SynGame_StopPlyTimer(true);
  newGame();
  EXPECT_EQ(StaticInstance::mFieldMain->mNextStageInit.world, 7);
  EXPECT_EQ(StaticInstance::mFieldMain->mNextMapInit.mapId, FieldMap::GetMapId("MAA08"));
  EXPECT_GT(SynGame_GetEvtBitFlg(946), 0);
  EXPECT_EQ(SynGame_GetEvtBitFlg(947), 0) << "the constructor makes slot 0 the one being made";
  EXPECT_EQ(std::memcmp(SynGame_GetCustomMonsterData(0), &kMonster, sizeof(kMonster)), 0);
  EXPECT_EQ(SynGame_GetPlayerInfo()->playerType, 2);
  EXPECT_EQ(std::memcmp(SynGame_GetPlayerName(), kName, sizeof(kName)), 0);
  EXPECT_TRUE(SynGame_IsPlyTimeCnt());
  EXPECT_TRUE(bgmStopped());
  // The scene is finished but still current up to here. These frames let the scene manager make
  // the change, after which the record and the menu manager are gone.
  frames(2);
  ASSERT_FALSE(scenes.empty());
  EXPECT_EQ(scenes.back(), "SceneField");
  EXPECT_EQ(PlayerSetting::GetInstance(), nullptr) << "the record goes with the scene";
  EXPECT_EQ(menuManager(), nullptr) << "the manager leaves the HUD layer";
}

TEST_F(ScenePlayerSettingTest, NewGameKeepsVolumesAndPlayerSettingFlags) {
  struct Case {
    std::vector<int> set;
    std::vector<int> expectSet;
    std::vector<int> expectClear;
  };
  // Flag 1706 is not simply carried over: the first row starts with it and loses it, while the
  // second, with just 1701 and 1706 set, keeps both. The empty row shows that a new game sets none
  // of the six by itself.
  const Case cases[] = {
      {{1700, 1702, 1705, 1706, 1707}, {1700, 1702, 1705, 1707}, {1701, 1706}},
      {{1701, 1706}, {1701, 1706}, {1700, 1702, 1705, 1707}},
      {{}, {}, {1700, 1701, 1702, 1705, 1706, 1707}},
  };
  for (const Case& c : cases) {
    // The test framework has already called SetUp once and will call TearDown after the last case,
    // so tearing down first keeps the calls paired.
    TearDown();
    SetUp();
    // Neither volume is zero, so a record that was wiped and not restored would fail the checks
    // below.
    SynGame_GetSystemInfo()->bgm_volume = 3;
    SynGame_GetSystemInfo()->se_volume = 1;
    for (int f : c.set) SynGame_SetEvtBitFlg(f, 1);
    SynGame_SetEvtBitFlg(1400, 1);
    newGame();
    for (int f : c.expectSet) EXPECT_GT(SynGame_GetEvtBitFlg(f), 0) << f;
    for (int f : c.expectClear) EXPECT_EQ(SynGame_GetEvtBitFlg(f), 0) << f;
    EXPECT_EQ(SynGame_GetEvtBitFlg(1400), 0) << "other flags start afresh";
    EXPECT_EQ(SynGame_GetSystemInfo()->bgm_volume, 3);
    EXPECT_EQ(SynGame_GetSystemInfo()->se_volume, 1);
  }
}

TEST_F(ScenePlayerSettingTest, LeavingAMenuGoesWhereItsResultSays) {
  enum class Then { kHeroChoice, kTitle, kStay };
  struct Case {
    bool atMaker;
    int32_t proc;
    int32_t result;
    Then then;
  };
  // At the maker the result decides, and Back or Close makes no difference: 2 returns to the hero
  // choice and 0 goes to the title. At the hero choice 2 goes to the title, while 0 changes
  // nothing.
  const Case cases[] = {
      {true, Base::Back, 2, Then::kHeroChoice},  {true, Base::Close, 2, Then::kHeroChoice},
      {true, Base::Close, 0, Then::kTitle},      {true, Base::Back, 0, Then::kTitle},
      {false, Base::Close, 2, Then::kTitle},     {false, Base::Close, 0, Then::kStay},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    ScenePlayerSetting* scene = start();
    ASSERT_NE(scene, nullptr);
    if (c.atMaker) {
      ASSERT_NO_FATAL_FAILURE(decideCharacter());
    }
    const int32_t before = scene->step();
    leaveTop(c.result, c.proc);
    frames(1);
    // The maker may need several frames to close. The loop ends as soon as another menu is on top
    // or none is left, and is skipped when the hero choice was the menu being left.
    for (int i = 0; c.atMaker && i < 20 && menuManager() != nullptr && menuManager()->getMenuCount() > 0 &&
                    dynamic_cast<CharacterMake*>(topMenu()) != nullptr;
         ++i) {
      frames(1);
    }
    const std::string what = std::to_string(c.atMaker) + "/" + std::to_string(c.proc) + "/" + std::to_string(c.result);
    switch (c.then) {
      case Then::kHeroChoice:
        EXPECT_EQ(scene->step(), ScenePlayerSetting::eStep_Character) << what;
        EXPECT_NE(dynamic_cast<CharacterSelect*>(topMenu()), nullptr) << what;
        // The 2 that led back here must be gone before the reopened hero choice gives its own
        // result.
        EXPECT_EQ(PlayerSetting::GetInstance()->mResult, 0) << what;
        EXPECT_FALSE(Main::SceneManager()->IsChanging()) << what;
        break;
      case Then::kTitle:
        EXPECT_EQ(scene->step(), ScenePlayerSetting::eStep_Finished) << what;
        EXPECT_TRUE(bgmStopped()) << what;
        frames(2);
        ASSERT_FALSE(scenes.empty()) << what;
        EXPECT_EQ(scenes.back(), "SceneTitle") << what;
        break;
      case Then::kStay:
        EXPECT_EQ(scene->step(), before) << what;
        EXPECT_FALSE(Main::SceneManager()->IsChanging()) << what;
        break;
    }
  }
}

}  // namespace
