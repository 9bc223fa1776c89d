#include "Corvane/FastAdventure/Scene.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "App/SceneField.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/FastAdventure/Menu/JoinMonster.h"
#include "Corvane/FastAdventure/Menu/Main.h"
#include "Corvane/FastAdventure/Menu/ProgressMenu.h"
#include "Corvane/FastAdventure/Menu/ProgressUI.h"
#include "Corvane/FastAdventure/Menu/ResultList.h"
#include "Corvane/FastAdventure/Menu/StartMessage.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGamePlayer.h"
#include "SampleData.h"
#include "Script/SynMsg.h"
#include "SceneWorld.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMap.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

namespace FA = Corvane::FastAdventure;

// The scenario skip scene entered from the field after the warp, with the field kept.
class FastAdventureSceneTest : public SceneWorldTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-scenario-skip-scene-", {"scenes", "fonts", "messages"}, &s_root));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_root); }
  void SetUp() override {
    SceneWorldTest::SetUp();
    tovix2d::FileUtils::getInstance()->setRootFolder(s_root.string());
    StaticInstance::mFieldMain = std::make_unique<FieldMain>();
  }
  void TearDown() override {
    StaticInstance::mFieldMain.reset();
    SceneWorldTest::TearDown();
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }

  FA::Scene* scene() const { return dynamic_cast<FA::Scene*>(Main::SceneManager()->Current()); }
  template <class T>
  T* topOf(Corvane::Menu::Manager* manager) const {
    return manager->getMenuCount() == 0 ? nullptr : dynamic_cast<T*>(manager->getMenu(manager->getMenuCount() - 1));
  }
  // Frames until a menu of that type is the top of the manager.
  template <class T>
  T* until(Corvane::Menu::Manager* manager) {
    for (int i = 0; i < 120 && topOf<T>(manager) == nullptr; ++i) frames(1);
    return topOf<T>(manager);
  }
  void untilState(FA::Scene::eState state) {
    for (int i = 0; i < 200 && scene() != nullptr && scene()->state() != state; ++i) frames(1);
  }

  static inline std::filesystem::path s_root;
};

TEST_F(FastAdventureSceneTest, UsableOnlyOnCategorySevenMapsWithTheFlag) {
  struct Case {
    const char* map;
    bool flag;
    bool usable;
  };
  const Case cases[] = {{"MAA24", true, true}, {"MAA24", false, false}, {"AWA01", true, false}};
  for (const Case& c : cases) {
    FieldMap::SetCurrentMapId(FieldMap::GetMapId(c.map));
    SynGame_SetEvtBitFlg(1281, c.flag ? 1 : 0);
    EXPECT_EQ(FA::Scene::isUsableFastAdventure(), c.usable) << c.map << " " << c.flag;
  }
  FieldMap::SetCurrentMapId(-1);
}

// The scene fades in once every fade has ended, runs the sequence (start message, progress
// tap, result list, joining monster), and after the fade to black returns the hero home.
TEST_F(FastAdventureSceneTest, SequenceRunsInOrderThenTheHeroReturnsHome) {
  MONSTER_INFO& m = SynGame_GetAllMonsterInfo()[0];
  m.uid = 1;
  m.kind = 1;
  m.prm.level = 5;
  m.prm.hp = 0;
  m.prm.death = 1;
  SynGame_GetPlayerInfo()->party[0] = 1;
  SynMsg_SetResident();
  StaticInstance::mFieldMain->ChangeFastAdventureDodoz(2);
  EXPECT_NE(SynGame_GetEvtBitFlg(1282), 0);
  EXPECT_EQ(StaticInstance::mFieldMain->mNextMapInit.mapId, FieldMap::GetMapId("CWA01"));
  StaticInstance::mFieldMain->ChangeFastAdventureDodoz(9);
  EXPECT_EQ(StaticInstance::mFieldMain->GetFastAdventureKind(), 2) << "another value keeps the last target";

  enter(FA::Scene::Create);
  ASSERT_NE(scene(), nullptr);
  EXPECT_EQ(scene()->menuManager()->getParent(), hud());
  FA::Menu::Main* menu = scene()->menu();
  ASSERT_NE(menu, nullptr);
  untilState(FA::Scene::eState_Menu);
  ASSERT_EQ(scene()->state(), FA::Scene::eState_Menu);
  EXPECT_TRUE(StaticInstance::GetGameFadeMain()->isEnd());

  // The backdrop in the skip's green; the window titled with the target and telling of the
  // journey there, without the save icon.
  const tovix2d::Node* wallpaper = Tovix2dEx::findChild(*menu, "spr_wallpaper");
  ASSERT_NE(wallpaper, nullptr);
  EXPECT_EQ(wallpaper->getColor(), tovix2d::Color3B(69, 115, 39));
  FA::Menu::ProgressUI& progress = *menu->progress();
  const std::string target = Corvane::Ui::Utils::message(4, 27, 74);
  ASSERT_FALSE(target.empty());
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(progress, "node_header"), "lab_index01").getString(), target);
  const auto help = [&progress] {
    return Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(progress, "node_win_modal_help"), "lab_text").getString();
  };
  EXPECT_EQ(help(), Corvane::Ui::Utils::message(4, 88, 10));
  EXPECT_NE(help().find(target), std::string::npos) << help();
  EXPECT_FALSE(Tovix2dEx::child(Tovix2dEx::child(progress, "node_win_modal_help"), "node_icon_save_vub").isVisible());

  // Each screen of the sequence is played by its own test; here each one ends at once.
  Corvane::Menu::Manager* sub = menu->subMenus();
  ASSERT_NE(topOf<FA::Menu::StartMessage>(sub), nullptr);
  EXPECT_FALSE(menu->progress()->isVisible());
  sub->popAll();
  ASSERT_NE(until<FA::Menu::ProgressMenu>(sub), nullptr);
  EXPECT_TRUE(menu->progress()->isVisible());
  sub->popAll();
  ASSERT_NE(until<FA::Menu::ResultList>(sub), nullptr);
  sub->popAll();
  ASSERT_NE(until<FA::Menu::JoinMonster>(sub), nullptr);
  EXPECT_EQ(help(), Corvane::Ui::Utils::message(4, 88, 12)) << "nobody joined";
  sub->popAll();
  for (int i = 0; i < 60 && menu->step() < 4; ++i) frames(1);
  EXPECT_EQ(menu->step(), 4);
  EXPECT_EQ(menu->state(), 1) << "fading to black";
  EXPECT_EQ(scenes.size(), 1u);
  // The fade to black takes 24 frames; then the BGM (played again here) fades out over 8.
  Main::SoundPlayer()->bgmPlay(soundkit::kLoopingBgm);
  const Corvane::Common::GameFade& fade = *StaticInstance::GetGameFadeMain();
  int fadeFrames = 0;
  for (; fadeFrames < 60 && fade.getColor() != 0x000000FFu; ++fadeFrames) frames(1);
  EXPECT_EQ(fadeFrames, 24);
  for (int i = 0; i < 5 && menu->state() == 1; ++i) frames(1);
  EXPECT_EQ(menu->state(), 2);
  EXPECT_TRUE(bgmFadedOut(8));

  untilState(FA::Scene::eState_End);
  frames(3);
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[1], "SceneField");
  EXPECT_NE(SynGame_GetEvtBitFlg(610), 0);
  EXPECT_EQ(StaticInstance::mFieldMain->GetMapInit().mapId, FieldMap::GetMapId("MAA24")) << "the field builds home";
  EXPECT_EQ(StaticInstance::mFieldMain->GetMapInit().startPoint, 1);
  EXPECT_EQ(SynGame_GetMonsterInfo(1)->prm.death, 0) << "the party is healed";
  SynMsg_ReleaseResident();
}

}  // namespace

namespace {

// The field plays the warp to the chosen target, changes to the scenario skip scene itself, and
// the scene's end brings the field back home.
TEST_F(FastAdventureSceneTest, TheFieldsWarpEndsInTheScenarioSkipSceneWhichReturnsHome) {
  FieldMain& field = *StaticInstance::mFieldMain;
  field.mNextMapInit.mapId = FieldMap::GetMapId("MAA24");
  enter(SceneField::Create);
  for (int i = 0; i < 20 && field.mState != FieldMain::kStateRunning; ++i) frames(1);
  ASSERT_EQ(field.mState, FieldMain::kStateRunning);
  field.ChangeFastAdventureDodoz(1);
  for (int i = 0; i < 400 && scene() == nullptr; ++i) frames(1);
  ASSERT_NE(scene(), nullptr) << "the warp ends in the scene";
  ASSERT_GE(scenes.size(), 2u);
  EXPECT_EQ(scenes.back(), "Corvane::FastAdventure::Scene");
  EXPECT_EQ(field.GetStageInit().world, FieldMap::GetMapIdToWorldId(FieldMap::GetMapId("BWA01")));
  EXPECT_NE(SynGame_GetEvtBitFlg(1282), 0);

  // On through the sequence (each screen ends at once) and back to the field at home.
  untilState(FA::Scene::eState_Menu);
  FA::Menu::Main* menu = scene()->menu();
  ASSERT_NE(menu, nullptr);
  Corvane::Menu::Manager* sub = menu->subMenus();
  sub->popAll();
  ASSERT_NE(until<FA::Menu::ProgressMenu>(sub), nullptr);
  sub->popAll();
  ASSERT_NE(until<FA::Menu::ResultList>(sub), nullptr);
  sub->popAll();
  ASSERT_NE(until<FA::Menu::JoinMonster>(sub), nullptr);
  sub->popAll();
  untilState(FA::Scene::eState_End);
  frames(3);
  EXPECT_EQ(scenes.back(), "SceneField");
  for (int i = 0; i < 60 && field.mState != FieldMain::kStateRunning; ++i) frames(1);
  EXPECT_EQ(field.GetMapInit().mapId, FieldMap::GetMapId("MAA24")) << "the field builds home";
  EXPECT_NE(SynGame_GetEvtBitFlg(610), 0);
}

}  // namespace
