// The field's scene exits: the pending exit each asks for and the frame that leaves with it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "App/StaticInstance.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameInit.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "Script/sScript.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMap.h"

namespace {

// Save data, maps and the event script are global, so each test starts them afresh. The script is
// dropped so that no block from another test can delay an exit.
class FieldMainSceneTest : public ::testing::Test {
protected:
  void SetUp() override {
    SynGame_Init();
    FieldMap::ClearMaps();
    FieldMain::SetSleeper([](int) {});
    StaticInstance::mScript.reset();
  }
  void TearDown() override {
    FieldMain::SetSleeper(nullptr);
    FieldMap::ClearMaps();
  }
  // Frames until the field leaves; -1 when it stays for 60 frames.
  static int leaveCode(FieldMain& field) {
    for (int i = 0; i < 60; ++i) {
      const int code = field.Update();
      if (code >= 0) return code;
    }
    return -1;
  }
};

TEST_F(FieldMainSceneTest, SceneExitsAskForTheirKeepLevelAndScene) {
  struct Case {
    const char* name;
    std::function<void(FieldMain&)> change;
    int32_t keep, scene;
  };
  // The keep value is the highest level left built, and -1 releases everything. The library keeps
  // 1, so the level after leaving is 1; a mission result keeps 4, the whole field. The title asks
  // for the same exit with and without a fade, only the frames until it differ.
  const Case cases[] = {
      {"title with fade", [](FieldMain& f) { f.ChangeTitle(true); }, -1, 1},
      {"title at once", [](FieldMain& f) { f.ChangeTitle(false); }, -1, 1},
      {"library", [](FieldMain& f) { f.ChangeLibrary(true); }, 1, 18},
      {"mission success", [](FieldMain& f) { f.ChangeMissionResult(true); }, 4, 5},
      {"mission failure", [](FieldMain& f) { f.ChangeMissionResult(false); }, 4, 6},
      {"online top", [](FieldMain& f) { f.changeAnybodyBattle(); }, -1, 13},
      {"local battle", [](FieldMain& f) { f.changeBluetoothBattle(); }, -1, 15},
      {"local trade", [](FieldMain& f) { f.changeBluetoothTrade(); }, -1, 16},
      {"free battle", [](FieldMain& f) { f.ChangeVirtualBattle(); }, -1, 17},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FieldMain field;
    field.Update();
    c.change(field);
    EXPECT_EQ(field.GetNextExit(), FieldMain::MakeExit(c.keep, c.scene));
    EXPECT_EQ(field.GetNextScene(), c.scene);
    EXPECT_EQ(leaveCode(field), c.scene);
    EXPECT_EQ(field.GetInitLevel(), c.keep < 0 ? -1 : c.keep) << "what the exit keeps stays built";
  }
}

TEST_F(FieldMainSceneTest, TheTitlesDemoOnlyMarksTheFieldAsInADemo) {
  FieldMain field;
  field.Update();
  // An exit is pending here as well, but the state stays running, so the field does not leave by
  // itself in the next frame as it does after the other changes.
  field.ChangeDemo_Title();
  EXPECT_EQ(field.mDemoFlag, 1);
  EXPECT_EQ(field.GetNextExit(), FieldMain::MakeExit(0, -1));
  EXPECT_EQ(field.GetNextScene(), 7);
  EXPECT_EQ(field.mState, FieldMain::kStateRunning) << "the field is left to the demo scene";
}

TEST_F(FieldMainSceneTest, TheNetworkLobbyHealsThePartyAndMarksTheLobby) {
  const unsigned uid = static_cast<unsigned>(SynGame_AddMonster(1, 0));
  ASSERT_NE(uid, 0u);
  SynGame_GetGameData()->player.party[0] = uid;
  MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
  m->prm.hpmax = 30;
  m->prm.hp = 3;
  m->prm.field_status = 2;
  // Bit 610 and number 31 are set beforehand so that their later zeros show the lobby cleared
  // them.
  SynGame_SetEvtBitFlg(610, 1);
  SynGame_SetEvtNumFlg(31, 7);
  FieldMain field;
  field.Update();
  field.ChangeNetworkLobby(false);
  EXPECT_EQ(field.mState, FieldMain::kStateExit);
  EXPECT_EQ(SynGame_GetEvtBitFlg(1851), 1);
  EXPECT_EQ(SynGame_GetEvtBitFlg(610), 0);
  EXPECT_EQ(SynGame_GetEvtNumFlg(31), 0);
  EXPECT_EQ(m->prm.hp, 30);
  EXPECT_EQ(m->prm.field_status, 0);
}

}  // namespace
