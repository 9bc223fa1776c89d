#include "App/ScenePlayerSetting.h"

#include <gtest/gtest.h>

#include <cstring>

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGamePlayer.h"
#include "Scene/SceneManager.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMap.h"

namespace {

class ScenePlayerSettingTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    Main::SetSceneManager(std::make_unique<Vop::SceneManager>());
    StaticInstance::mFieldMain = std::make_unique<FieldMain>();
  }
  void TearDown() override {
    StaticInstance::mFieldMain.reset();
    Main::SetSceneManager(nullptr);
  }
  void newGame() {
    ScenePlayerSetting scene;
    const unsigned char name[28] = {0x10, 0x11, 0xE3, 0x1B};
    CUSTOMMONSTER_PARAM monster{};
    scene.StartNewGame(2, name, &monster);
    EXPECT_EQ(scene.step(), 3);
  }
};

TEST_F(ScenePlayerSettingTest, NewGameStartsInWorldSevenOnMaa08WithTheFirstCustomMonsterMade) {
  SynGame_SetEvtBitFlg(946, 0);
  newGame();
  EXPECT_EQ(StaticInstance::mFieldMain->mNextStageInit.world, 7);
  EXPECT_EQ(StaticInstance::mFieldMain->mNextMapInit.mapId, FieldMap::GetMapId("MAA08"));
  EXPECT_GT(SynGame_GetEvtBitFlg(946), 0);
  EXPECT_EQ(SynGame_GetEvtBitFlg(947), 0);
  EXPECT_EQ(SynGame_GetPlayerInfo()->playerType, 2);
  EXPECT_TRUE(Main::SceneManager()->IsChanging()) << "the field is asked for";
}

TEST_F(ScenePlayerSettingTest, NewGameKeepsVolumesAndPlayerSettingFlags) {
  struct Case {
    std::vector<int> set;
    std::vector<int> expectSet;
    std::vector<int> expectClear;
  };
  const Case cases[] = {
      {{1700, 1702, 1705, 1706, 1707}, {1700, 1702, 1705, 1707}, {1701, 1706}},
      {{1701, 1706}, {1701, 1706}, {1700, 1702, 1705, 1707}},
      {{}, {}, {1700, 1701, 1702, 1705, 1706, 1707}},
  };
  for (const Case& c : cases) {
    SetUp();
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

}  // namespace

#include "App/SceneCustom.h"
#include "GameData/EnmyKindMax.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameMonster.h"

namespace {

TEST(SceneCustomTest, RemadeMonsterIsLoweredToItsKindMaximaAndLowerValuesStay) {
  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  const unsigned uid = SynGame_AddMonster(1, 0);
  MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  ASSERT_NE(m, nullptr);
  const auto hpMax = static_cast<int16_t>(EnmyKind_GetHpMaxByMonsterInfo(m));
  const auto wiseMax = static_cast<int16_t>(EnmyKind_GetKashikosaMaxByMonsterInfo(m));
  ASSERT_LT(hpMax, 30000);
  m->prm.hpmax = static_cast<int16_t>(hpMax + 100);
  m->prm.hp = static_cast<int16_t>(hpMax + 1);
  m->prm.wise = static_cast<int16_t>(wiseMax - 1);
  SceneCustom::CheckCustomMonsterParamMax(uid);
  EXPECT_EQ(m->prm.hpmax, hpMax);
  EXPECT_EQ(m->prm.hp, hpMax);
  EXPECT_EQ(m->prm.wise, wiseMax - 1);
  SceneCustom::CheckCustomMonsterParamMax(0);
}

}  // namespace
