/*
 * Plays one free battle from end to end: field, farm menu, free battle scene, battle, result, top
 * window and field again. The fixture loads the sample data and empties the save, and the single
 * test then steers menus and scenes frame by frame. Every wait has a frame limit and is followed
 * by a check, so a step that never comes fails the test instead of hanging it. Scene changes are
 * seen either by the type of the current scene or by the names caught from the log.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "App/SceneField.h"
#include "App/SceneVirtualBattle.h"
#include "App/StaticInstance.h"
#include "Battle/Btl.h"
#include "Battle/BtlFin.h"
#include "Corvane/Farm/Menu/FreeBattle/FreeBattleData.h"
#include "Corvane/Farm/Menu/FreeBattle/FreeBattleGo.h"
#include "Corvane/Farm/Menu/FreeBattle/WinFreeBattleTop.h"
#include "Corvane/Farm/Menu/FreeBattleResult.h"
#include "Corvane/Farm/Menu/Main.h"
#include "Corvane/Menu/Manager.h"
#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGameTally.h"
#include "DemoSceneFixture.h"
#include "GameData/SaveData.h"
#include "GameData/VirtualBattleGlobalData.h"
#include "MenuSteps.h"
#include "OldMenu/MenuManager.h"
#include "SampleData.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMap.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

using Corvane::Farm::Menu::FreeBattleResult;
using Corvane::Farm::Menu::FreeBattle::WinFreeBattleTop;

constexpr int kFavoriteFlag = 1248;
constexpr int kFreeBattleFlag = 1249;
constexpr int kFarmShop = 33;

// A free battle played from the farm top the field opens, through the free battle scene and
// its battle, back to the top window and then to the field.
class FreeBattleRunTest : public DemoSceneTest {
protected:
  // The sample data is built once for the suite, and the tests only switch the root folder to it.
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-free-battle-run-", {"scenes", "fonts", "textures", "messages", "param"}, &s_root));
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(s_root); }
  void SetUp() override {
    DemoSceneTest::SetUp();
    // The save data is global, so it is zeroed here to keep monsters, party and flags of an
    // earlier test out of this one.
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    tovix2d::FileUtils::getInstance()->setRootFolder(s_root.string());
    // Lookups made while the base SetUp used another root must not answer for the sample data. The
    // kind table below is read from the new root, so this has to come before it.
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    StaticInstance::mMenuManager = std::make_unique<MenuManager>();
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  }
  // The base TearDown drops the scene manager, so the battle data and the menu manager are
  // released only after it. The finish mode and the current map are global and are put back for
  // the next test.
  void TearDown() override {
    EnmyKind_ReleaseEnmyKindTbl();
    BtlFin_SetFinMode(0);
    DemoSceneTest::TearDown();
    VirtualBattleGlobalData::Destroy();
    StaticInstance::mMenuManager.reset();
    FieldMap::SetCurrentMapId(-1);
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
  }

  // Null while another kind of scene is current, which is what the waiting loops test for. The
  // pointer is fetched anew each time because a scene change replaces the scene.
  static SceneVirtualBattle* battleScene() {
    return dynamic_cast<SceneVirtualBattle*>(Main::SceneManager()->Current());
  }
  // The last menu in the manager is the top one. Null comes back for a missing manager, an empty
  // one, or a top menu of another type.
  template <class T>
  static T* topOf(Corvane::Menu::Manager* manager) {
    const int n = manager != nullptr ? manager->getMenuCount() : 0;
    return n == 0 ? nullptr : dynamic_cast<T*>(manager->getMenu(n - 1));
  }
  void frames(int n) { managerFrames(n); }
  // Requests the change and runs one frame; the new scene may need more frames before it is
  // current, so callers keep waiting.
  void enter(Vop::SceneManager::CreateFunction create) {
    Main::SceneManager()->Change(create, Vop::SceneManager::DeleteTiming_SecondUpdate);
    frames(1);
  }
  // Looks before each frame, so a menu that is already on top costs none. After 120 frames without
  // it the result is null, which callers have to check.
  template <class T>
  T* until(Corvane::Menu::Manager* manager) {
    for (int i = 0; i < 120 && topOf<T>(manager) == nullptr; ++i) frames(1);
    return topOf<T>(manager);
  }

  static inline std::filesystem::path s_root;
};

TEST_F(FreeBattleRunTest, FarmTopToAFreeBattleAndItsResultThenBackToTheField) {
  // Thirty joined kinds open the free battle; both unlock notices were read.
  for (int kind = 1; kind < 2000 && SynGame_GetNakamaNum(false) < 30; ++kind) {
    if (EnmyKind_CheckValid(kind)) SynGame_SetMonsterNakamaRecord(kind, 0);
  }
  // The loop also ends when the kinds run out, so the count is checked before the menus rely on
  // it.
  ASSERT_EQ(SynGame_GetNakamaNum(false), 30);
  SynGame_SetEvtBitFlg(kFavoriteFlag, 1);
  SynGame_SetEvtBitFlg(kFreeBattleFlag, 1);
  const unsigned a = SynGame_AddMonster(1, 0);
  const unsigned b = SynGame_AddMonster(2, 0);
  ASSERT_GE(SynGame_AddParty(a), 0);
  ASSERT_GE(SynGame_AddParty(b), 0);
  for (unsigned uid : {a, b}) SynGame_GetMonsterInfo(uid)->prm.hpmax = SynGame_GetMonsterInfo(uid)->prm.hp = 30;
  // A copy, not a reference: the live record is compared with it after the battle.
  const MONSTER_INFO keptA = *SynGame_GetMonsterInfo(a);

  FieldMain& field = *StaticInstance::mFieldMain;
  // The field reads its first map from here, so it is set before the scene is entered.
  field.mNextMapInit.mapId = FieldMap::GetMapId("MAA24");
  enter(SceneField::Create);
  for (int i = 0; i < 30 && field.mState != FieldMain::kStateRunning; ++i) frames(1);
  ASSERT_EQ(field.mState, FieldMain::kStateRunning);
  field.ChangeFieldShop(kFarmShop);
  auto* farm = until<Corvane::Farm::Menu::Main>(field.getMenuManager());
  ASSERT_NE(farm, nullptr) << "the field opens the farm top";
  menusteps::untilTopRuns(field.getMenuManager(), [this] { frames(1); });
  farm->getChoice()->select(3, true);
  frames(2);
  farm->getChoice()->decide();
  for (int i = 0; i < 200 && battleScene() == nullptr; ++i) frames(1);
  ASSERT_NE(battleScene(), nullptr) << "the field leaves for the free battle scene";

  auto* top = until<WinFreeBattleTop>(battleScene()->menuManager());
  ASSERT_NE(top, nullptr);
  // This reference is kept across the scene changes, so the check after the battle reads the same
  // data.
  auto& data = Corvane::Farm::Menu::FreeBattle::getFreeBattleData();
  EXPECT_EQ(data.enemyParty[0].uid, a) << "no standby: the opponent is the own party";
  menusteps::untilTopRuns(battleScene()->menuManager(), [this] { frames(1); });
  top->decideRow(WinFreeBattleTop::Start);
  for (int i = 0; i < 40 && scenes.back() != "SceneBattle"; ++i) frames(1);
  ASSERT_EQ(scenes.back(), "SceneBattle");
  EXPECT_EQ(Btl_GetBtlType(), 6);

  // The battle is won; its end brings the free battle scene back.
  BtlFin_SetFinMode(1);
  // The scene is entered directly with the finish mode set, so no battle turns have to be played.
  enter(SceneVirtualBattle::Create);
  for (int i = 0; i < 5 && battleScene() == nullptr; ++i) frames(1);
  ASSERT_NE(battleScene(), nullptr);
  ASSERT_NE(until<FreeBattleResult>(battleScene()->menuManager()), nullptr) << "the result first";
  menusteps::leave(battleScene()->menuManager(), [this] { frames(1); }, Corvane::Menu::Base::Back);
  frames(1);
  // The earlier top pointer belonged to the scene that was left for the battle, so it is fetched
  // again.
  top = topOf<WinFreeBattleTop>(battleScene()->menuManager());
  ASSERT_NE(top, nullptr) << "then the top window again";
  EXPECT_TRUE(top->isReturning());
  EXPECT_EQ(data.enemyParty[0].uid, a) << "the sides stay";

  menusteps::leave(battleScene()->menuManager(), [this] { frames(1); }, Corvane::Menu::Base::Close);
  for (int i = 0; i < 60 && scenes.back() != "SceneField"; ++i) frames(1);
  EXPECT_EQ(scenes.back(), "SceneField") << "back to the field";
  // Only healed: the battle's write-back put nothing over the kept record.
  const MONSTER_INFO& after = *SynGame_GetMonsterInfo(a);
  EXPECT_EQ(after.kind, keptA.kind);
  EXPECT_EQ(after.prm.level, keptA.prm.level);
  EXPECT_EQ(after.prm.exp, keptA.prm.exp);
  EXPECT_EQ(std::memcmp(after.name, keptA.name, sizeof keptA.name), 0);
  EXPECT_EQ(std::memcmp(&after.prm.equip_info, &keptA.prm.equip_info, sizeof keptA.prm.equip_info), 0);
  // Healing may change the hit points, so they only have to be above zero and are not compared
  // with the kept 30.
  EXPECT_GT(after.prm.hp, 0);
}

}  // namespace
