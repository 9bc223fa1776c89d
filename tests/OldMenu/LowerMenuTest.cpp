/*
 * Exercises the small lower-screen menus: creation by id, guide messages, the handing over of a
 * gift monster, and the save before the lobby. Menus are driven either directly through their
 * create, update and destroy calls or through the manager, which needs several updates before a
 * change of menu is complete. Save data, field, backup and map registrations are static, so tests
 * that fill them also clear them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "../GameData/SaveFolder.h"
#include "App/BackupSupporter.h"
#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "GameData/BackupOperator.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameMonster.h"
#include "OldMenu/MenuBossCheck.h"
#include "OldMenu/MenuGetMonsterFlowProcL.h"
#include "OldMenu/MenuNetLobbyStartSave.h"
#include "OldMenu/MenuPresentFlow.h"
#include "OldMenu/MenuSaveCheck.h"
#include "OldMenu/MenuTestWifiInternal.h"
#include "OldMenuFixture.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMap.h"

namespace {

class LowerMenuTest : public OldMenuTest {};

template <class T>
bool makes(MenuManager& menus, int id) {
  std::unique_ptr<MenuLower> menu(menus.CreateLower(id));
  return dynamic_cast<T*>(menu.get()) != nullptr && menu->GetId() == id;
}

TEST_F(LowerMenuTest, FactoryMakesTheSimpleLowerMenus) {
  EXPECT_TRUE(makes<MenuNetLobbyStartSave>(*menus, 65));
  EXPECT_TRUE(makes<MenuPresentFlow>(*menus, 294));
  EXPECT_TRUE(makes<MenuSaveCheck>(*menus, 300));
  EXPECT_TRUE(makes<MenuBossCheck>(*menus, 301));
  EXPECT_TRUE(makes<MenuTestWifi_Internal_Top>(*menus, 306));
  EXPECT_TRUE(makes<MenuTestWifi_Internal_Main>(*menus, 307));
}

TEST_F(LowerMenuTest, GuideMessageRows) {
  // Group 0, groups from 28 on and negative ones have no messages; 1 and 27 have one, 2 and 24
  // have two. The ends of the range are tested because the group is used as a row.
  const int counts[][2] = {{0, 0}, {1, 1}, {2, 2}, {24, 2}, {27, 1}, {28, 0}, {-1, 0}};
  for (const auto& c : counts) EXPECT_EQ(MenuBossCheckUtil::GetMessageNum(c[0]), c[1]) << c[0];
  EXPECT_EQ(MenuBossCheckUtil::GetMessage(24, 1), 31);
  MenuBossCheckUtil check;
  EXPECT_EQ(check.GetMessageTBL(), 1);
  check.SetMode(4);
  EXPECT_EQ(check.GetMessageTBL(), 3);
}

TEST_F(LowerMenuTest, GuideMessagesOpenInTurnAndOnlyLaterOnesSound) {
  MenuBossCheckUtil check;
  // Group 2 holds messages 2 and 3, so the index moves once and a third opening must fail.
  check.SetMessageGroup(2);
  EXPECT_TRUE(check.IsOpenNextMessage());
  ASSERT_TRUE(check.OpenGuideMessage(false));
  EXPECT_EQ(MenuBossCheckUtil::GetMessage(2, check.GetMessageIndex()), 2);
  EXPECT_TRUE(check.IsSoundOnOpen()) << "set after the first, so the first played nothing";
  // The message is closed before the next is opened, as the menu would do it in turn.
  check.CloseGuideMessage();
  ASSERT_TRUE(check.OpenGuideMessage(true));
  EXPECT_EQ(MenuBossCheckUtil::GetMessage(2, check.GetMessageIndex()), 3);
  EXPECT_FALSE(check.IsOpenNextMessage());
  check.CloseGuideMessage();
  EXPECT_FALSE(check.OpenGuideMessage(false));
  // Running out of messages is not the end of the check: it still counts as neither finished nor
  // ready for the boss.
  EXPECT_FALSE(check.IsFinished());
  EXPECT_FALSE(check.IsEnableBoss());
}

TEST_F(LowerMenuTest, BossCheckNeverChangesTheSceneWhileTheCheckIsNotDone) {
  // The static casts below rely on id 301 making a MenuBossCheck, which the factory test
  // establishes. The check object exists just between OnCreate and OnDestroy, hence the null test
  // at the end.
  std::unique_ptr<MenuLower> menu(menus->CreateLower(301));
  menu->SetManager(menus.get());
  ASSERT_TRUE(menu->OnCreate());
  ASSERT_NE(static_cast<MenuBossCheck*>(menu.get())->GetCheck(), nullptr);
  for (int i = 0; i < 5; ++i) menu->OnUpdate();
  EXPECT_FALSE(menus->IsChangeScene());
  menu->OnDestroy();
  EXPECT_EQ(static_cast<MenuBossCheck*>(menu.get())->GetCheck(), nullptr);
}

TEST_F(LowerMenuTest, PresentFlowTakesThePendingOrderOnce) {
  MONSTER_INFO monster{};
  // Both flags are given as false because a menu without an order has them true; otherwise a lost
  // order could pass unnoticed. The constructor takes the order, so the second menu finds none.
  MenuPresentFlow::SetOrder(&monster, false, false);
  MenuPresentFlow first(294);
  MenuPresentFlow second(294);
  EXPECT_EQ(first.GetMonster(), &monster);
  EXPECT_FALSE(first.GetFlagA());
  EXPECT_FALSE(first.GetFlagB());
  EXPECT_EQ(second.GetMonster(), nullptr);
  EXPECT_TRUE(second.GetFlagA());
  EXPECT_TRUE(second.GetFlagB());
}

TEST_F(LowerMenuTest, PresentFlowStoresTheMonsterAndReturnsOneLevel) {
  // The save data is shared by the whole process. Zeroing it makes the count of one below exact,
  // and the same call at the end keeps the stored monster from later tests.
  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  // The order holds the address of this local, so it has to live until the flow has stored the
  // monster.
  MONSTER_INFO monster{};
  monster.kind = 4;
  MenuPresentFlow::SetOrder(&monster, true, true);
  // Menu 3 must be in place before 294 is opened as its child, because that parent is where the
  // flow returns.
  menus->ChangeLower(3, false);
  updates(5);
  menus->ChangeChildLower(294, false);
  updates(5);
  auto* present = dynamic_cast<MenuPresentFlow*>(menus->GetLower());
  ASSERT_NE(present, nullptr);
  EXPECT_TRUE(present->IsCreated());
  // The loop ends as soon as the menu changes; the limit of 20 turns a flow that hangs into a
  // failed check instead of an endless test.
  for (int i = 0; i < 20 && menus->GetLowerMenuId() == 294; ++i) menus->Update();
  EXPECT_EQ(menus->GetLowerMenuId(), 3) << "back to its parent";
  EXPECT_EQ(SynGame_GetMonsterNum(), 1);
  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
}

// Supplies what the lobby menu reads from static places: a field, a backup supporter and a
// registration that maps the lobby map to id 42. The backup operator is left to each test, since
// its device decides whether the save succeeds.
class LobbySaveTest : public LowerMenuTest {
protected:
  void SetUp() override {
    LowerMenuTest::SetUp();
    StaticInstance::mFieldMain = std::make_unique<FieldMain>();
    StaticInstance::mBackupSupporter = std::make_unique<BackupSupporter>();
    FieldMap::RegisterMap(MenuNetLobbyStartSave::kLobbyMap, 42, 3);
  }
  void TearDown() override {
    FieldMap::ClearMaps();
    StaticInstance::mBackupSupporter.reset();
    StaticInstance::mBackupOperator.reset();
    StaticInstance::mFieldMain.reset();
    LowerMenuTest::TearDown();
  }
  // Runs the menu until it leaves its states, at most n frames.
  static void run(MenuNetLobbyStartSave& menu, int n = 200) {
    // State -1 is the end of the menu. If the limit is reached first, the caller's check of the
    // state fails.
    for (int i = 0; i < n && menu.GetState() != -1; ++i) menu.OnUpdate();
  }
};

TEST_F(LobbySaveTest, SavesOnceThenEntersTheLobbyMap) {
  SaveFolder folder;
  RoomyDevice disk;
  StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(disk);
  MenuNetLobbyStartSave menu(65);
  menu.SetManager(menus.get());
  // One update is enough to leave the first state, and the rest of the run goes on from state 1.
  menu.OnUpdate();
  EXPECT_EQ(menu.GetState(), 1);
  run(menu);
  EXPECT_EQ(menu.GetState(), -1);
  EXPECT_TRUE(folder.exists("savedata"));
  EXPECT_EQ(StaticInstance::mFieldMain->mNextMapInit.mapId, 42);
  EXPECT_TRUE(menus->IsChangeScene());
}

TEST_F(LobbySaveTest, FailedSaveEndsTheMenuWithoutTheLobby) {
  SaveFolder folder;
  struct FullDisk : RoomyDevice {
    // Reporting no free space makes the save fail without touching the disk's other answers. The
    // menu must still end, but with neither the scene change nor map 42 set.
    bool HasFreeSpace(const std::string&, uint32_t) override { return false; }
  } disk;
  StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(disk);
  MenuNetLobbyStartSave menu(65);
  menu.SetManager(menus.get());
  run(menu);
  EXPECT_EQ(menu.GetState(), -1);
  EXPECT_FALSE(menus->IsChangeScene());
  EXPECT_NE(StaticInstance::mFieldMain->mNextMapInit.mapId, 42);
}

TEST_F(LowerMenuTest, WirelessTestMenusLoadTheirLayoutsAndTakeTheirKeys) {
  MenuTestWifi_Internal_Top top(306);
  EXPECT_TRUE(top.OnCreate());
  EXPECT_TRUE(top.OnDecide());
  EXPECT_TRUE(top.OnUp());
  EXPECT_TRUE(top.OnDown());
  top.OnUpdate();
  EXPECT_TRUE(top.OnDestroy());
  MenuTestWifi_Internal_Main main(307);
  EXPECT_TRUE(main.OnCreate());
  main.OnUpdate();
  EXPECT_TRUE(main.OnDestroy());
  MenuSaveCheck save(300);
  EXPECT_TRUE(save.OnCreate());
  EXPECT_EQ(save.GetValues()[2], -1);
}

}  // namespace
