/*
 * Checks the opponent's party lists and the copying aside and bringing back of the player's own
 * monsters around an online or champion battle. These functions work on the process-wide save
 * data, so the fixture zeroes it, keeps five monsters and forms a small party, then finalizes and
 * zeroes again after each test. The restore tests follow one pattern: copy, change the live data
 * as a battle set-up would, restore, and compare. The last test covers the free battle object and
 * the ranking team settings.
 */
#include "GameData/VirtualSystem.h"

#include <gtest/gtest.h>

#include <cstring>

#include "App/BackupSupporter.h"
#include "App/StaticInstance.h"
#include "GameData/BackupFunctor_WiFi.h"
#include "GameData/BackupOperator.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "GameData/VirtualBattleGlobalData.h"
#include "GameData/VirtualEditData.h"
#include "SaveFolder.h"

namespace {

class VirtualSystemTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    // Uids 1 to 5 go into places 0 to 4. The values after the uid are current and maximum hp, then
    // current and maximum mp, so each monster starts hurt and a full recovery would be visible.
    for (uint32_t uid = 1; uid <= 5; ++uid) keepMonster(static_cast<int>(uid - 1), {uid, 30, 100, 10, 20});
    SynGame_AddParty(1);
    SynGame_AddParty(2);
    SynGame_AddStandby(3);
    ClearVirtualEditData();
  }
  // Finalize drops the copies held by VirtualSystem; without this and the zeroing, state from one
  // test would reach the next.
  void TearDown() override {
    VirtualSystem::Finalize();
    ClearVirtualEditData();
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  }
};

TEST_F(VirtualSystemTest, OpponentPartyIsPackedFromTheFoundMonsters) {
  SynGame_GetMonsterInfo(4)->kind = 0;
  // Uid 99 is not kept, so it is skipped and the rest close up: 1, 2, 3, 0. A further call
  // replaces the whole list, as the next one does by putting 5 first.
  SetOtherParty(1, 99, 2, 3);
  EXPECT_EQ(GetOtherParty(0), 1u);
  EXPECT_EQ(GetOtherParty(1), 2u);
  EXPECT_EQ(GetOtherParty(2), 3u);
  EXPECT_EQ(GetOtherParty(3), 0u);
  EXPECT_EQ(GetOtherPartyInfo(3), nullptr);
  EXPECT_EQ(GetOtherPartyNum(), 3);
  SetOtherParty(4, 5, 0, 0);
  EXPECT_EQ(GetOtherParty(0), 5u) << "a party slot needs a kind";
  SetOtherStandby(4, 0, 0, 0);
  EXPECT_EQ(GetOtherStandby(0), 4u) << "a standby slot takes any kind";

  SetOtherParty(1, 2, 3, 5);
  // Removing the last entry of 1, 2, 3, 5 moves nothing, while removing index 0 shifts the others
  // down to 2, 3, 0. An index past the party is ignored.
  GetOtherPartyInfoDel(3);
  EXPECT_EQ(GetOtherParty(2), 3u);
  EXPECT_EQ(GetOtherParty(3), 0u);
  GetOtherPartyInfoDel(0);
  EXPECT_EQ(GetOtherParty(0), 2u);
  EXPECT_EQ(GetOtherParty(1), 3u);
  EXPECT_EQ(GetOtherParty(2), 0u);
  GetOtherPartyInfoDel(7);
  EXPECT_EQ(GetOtherPartyNum(), 2);
}

TEST_F(VirtualSystemTest, OpponentLookUpByUid) {
  SetOtherParty(1, 0, 0, 0);
  SetOtherStandby(2, 0, 0, 0);
  // The answer is 0 for the party, 1 for the standby and 2 for neither. Uid 0 also gives 2,
  // although the empty slots hold 0.
  EXPECT_EQ(GetOtherMonsterAssign(1), 0);
  EXPECT_EQ(GetOtherMonsterAssign(2), 1);
  EXPECT_EQ(GetOtherMonsterAssign(3), 2);
  EXPECT_EQ(GetOtherMonsterAssign(0), 2);
  EXPECT_EQ(GetOtherInfo(2)->uid, 2u);
  EXPECT_EQ(GetOtherInfo(0), nullptr);
  EXPECT_EQ(GetOtherInfo(9), nullptr);
}

TEST_F(VirtualSystemTest, RestoreBringsBackTheOwnDataExceptReleasedMonsters) {
  // Nothing exists in the copy before Init and CopyData have run.
  EXPECT_FALSE(VirtualSystem::IsExistMonster(0, 1));
  VirtualSystem::Init();
  VirtualSystem::CopyData(0);
  EXPECT_TRUE(VirtualSystem::IsExistMonster(0, 3));

  // The online set-up: other members, changed values, one monster released.
  SynGame_ClearPartyAndStandby();
  SynGame_AddParty(4);
  SynGame_GetMonsterInfo(1)->prm.hp = 1;
  ASSERT_EQ(SynGame_DelMonster(2), 1);

  // Values and party order come from the copy, but a monster released since then does not return.
  // Its party place closes up as well: the copied party 1, 2 comes back as 1, 0. Monster 4, added
  // for the set-up, is gone from the party.
  VirtualSystem::RestoreData(0, true, false);
  EXPECT_EQ(SynGame_GetMonsterInfo(1)->prm.hp, 30);
  EXPECT_EQ(SynGame_GetMonsterInfo(2), nullptr);
  EXPECT_FALSE(VirtualSystem::IsExistMonster(0, 2));
  EXPECT_EQ(SynGame_GetPartyMonsterUid(0), 1u);
  EXPECT_EQ(SynGame_GetPartyMonsterUid(1), 0u);
  EXPECT_EQ(SynGame_GetStandbyMonsterUid(0), 3u);
}

// A copied uid is taken as a signed number: one past the positive range is not written back.
TEST_F(VirtualSystemTest, RestoreSkipsACopiedUidPastThePositiveRange) {
  MONSTER_INFO& high = keepMonster(6, {0x80000001u, 30, 100, 10, 20});
  VirtualSystem::Init();
  VirtualSystem::CopyData(0);
  high.prm.hp = 7;
  SynGame_GetMonsterInfo(1)->prm.hp = 1;
  VirtualSystem::RestoreData(0, true, false);
  // Monster 1 returning to 30 shows that the restore ran for the others, while the high uid keeps
  // the live 7 instead of the copied 30. The lookup by uid still finds it in the copy.
  EXPECT_EQ(SynGame_GetMonsterInfo(1)->prm.hp, 30);
  EXPECT_EQ(high.prm.hp, 7);
  EXPECT_TRUE(VirtualSystem::IsExistMonster(0, 0x80000001u));
}

// The recovery acts on the set-up being replaced: monsters kept after the copy, in the set-up's
// party or standby, come out healed, unhurt and without equipment.
TEST_F(VirtualSystemTest, RecoverHealsTheReplacedSetUpInPartyAndStandby) {
  VirtualSystem::Init();
  VirtualSystem::CopyData(0);
  // Both monsters are kept after CopyData, so the copy has no values for them and the healed
  // figures checked below can only come from the recovery.
  MONSTER_INFO& inParty = keepMonster(5, {6, 3, 100, 1, 20});
  MONSTER_INFO& inStandby = keepMonster(6, {7, 4, 90, 2, 25});
  SynGame_ClearPartyAndStandby();
  ASSERT_EQ(SynGame_AddParty(6), 1);
  ASSERT_EQ(SynGame_AddStandby(7), 1);
  struct Case {
    const char* where;
    MONSTER_INFO* monster;
    int16_t hpmax;
    int16_t mpmax;
  };
  const Case cases[] = {{"party", &inParty, 100, 20}, {"standby", &inStandby, 90, 25}};
  for (const Case& c : cases) {
    c.monster->prm.field_status = 2;
    c.monster->prm.equip_info.uid = 40;
  }

  // The recovery has to reach the set-up's members before the own party replaces them, because
  // afterwards neither 6 nor 7 is in the party or standby.
  VirtualSystem::RestoreData(0, true, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    EXPECT_EQ(c.monster->prm.hp, c.hpmax);
    EXPECT_EQ(c.monster->prm.mp, c.mpmax);
    EXPECT_EQ(c.monster->prm.field_status, 0);
    EXPECT_EQ(c.monster->prm.equip_info.uid, 0u);
  }
  EXPECT_EQ(SynGame_GetPartyMonsterUid(0), 1u) << "the own party is back";
}

TEST_F(VirtualSystemTest, TeamSetupNeverCopiedChangesNothing) {
  VirtualSystem::Init();
  // With no copy made yet, the restore must leave the live party alone rather than write an empty
  // one over it. The second half makes the copy first and gets the members back.
  VirtualSystem::RestoreTeamSetup(1);
  EXPECT_EQ(SynGame_GetPartyMonsterUid(0), 1u);
  VirtualSystem::CopyTeamSetup(1);
  SynGame_ClearPartyAndStandby();
  VirtualSystem::RestoreTeamSetup(1);
  EXPECT_EQ(SynGame_GetPartyMonsterUid(1), 2u);
  EXPECT_EQ(SynGame_GetStandbyMonsterUid(0), 3u);
}

TEST_F(VirtualSystemTest, ChampionPartyComesBackWithItsCondition) {
  SynGame_GetMonsterInfo(1)->prm.actSetUse[2] = 0xABCD;
  SynGame_GetMonsterInfo(2)->prm.death = 1;
  VirtualSystem::Champion_PartyPush(1);
  // Only the members are cleared here; the monsters stay in the save data, so the changes below
  // are made to live records that the pop has to overwrite. It brings back hp 30, the used action
  // bits and the death mark as they were at the push.
  SynGame_ClearPartyAndStandby();
  SynGame_GetMonsterInfo(1)->prm.hp = 100;
  SynGame_GetMonsterInfo(1)->prm.actSetUse[2] = 0;
  SynGame_GetMonsterInfo(2)->prm.death = 0;
  VirtualSystem::Champion_PartyPop(1);
  EXPECT_EQ(SynGame_GetPartyMonsterUid(0), 1u);
  EXPECT_EQ(SynGame_GetStandbyMonsterUid(0), 3u);
  EXPECT_EQ(SynGame_GetMonsterInfo(1)->prm.hp, 30);
  EXPECT_EQ(SynGame_GetMonsterInfo(1)->prm.actSetUse[2], 0xABCDu);
  EXPECT_EQ(SynGame_GetMonsterInfo(2)->prm.death, 1);
}

TEST_F(VirtualSystemTest, OnlineSaveWritesTheOwnDataAndKeepsTheSetUp) {
  SaveFolder folder;
  RoomyDevice disk;
  StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(disk);
  VirtualSystem::Init();
  VirtualSystem::CopyData(0);
  SynGame_ClearPartyAndStandby();
  // The live party is now just monster 5, while the copy still holds 1 and 2 with 3 on standby.
  // This difference shows which of the two reaches the disk.
  SynGame_AddParty(5);

  BackupFunctor_WiFi hooks;
  BackupSupporter supporter;
  supporter.SetFunctor(&hooks);
  supporter.StartSave(false, false);
  // The save advances by one step for each Update, and 32 calls are enough for it to finish and
  // for the hooks to put the set-up back.
  for (int i = 0; i < 32; ++i) supporter.Update();
  EXPECT_EQ(SynGame_GetPartyMonsterUid(0), 5u) << "the set-up is back after the save";
  EXPECT_EQ(SynGame_GetPartyMonsterUid(1), 0u);

  // Loading replaces the live save data, so it comes after the checks of the set-up. A second
  // operator on the same disk reads what was really written: the own party.
  ASSERT_EQ(BackupOperator(disk).LoadSaveData(), 0);
  EXPECT_EQ(SynGame_GetPartyMonsterUid(0), 1u);
  EXPECT_EQ(SynGame_GetPartyMonsterUid(1), 2u);
  EXPECT_EQ(SynGame_GetStandbyMonsterUid(0), 3u);
  // The static operator was built on the local disk object, so it is dropped before that object
  // leaves scope.
  StaticInstance::mBackupOperator.reset();
}

TEST_F(VirtualSystemTest, FreeBattleObjectAndSettings) {
  EXPECT_EQ(VirtualBattleGlobalData::msInstance, nullptr);
  VirtualBattleGlobalData::Construct();
  VirtualBattleGlobalData::msInstance->mQuitRequest = 1;
  // A second Construct starts afresh, which is seen from the quit request going back to 0.
  VirtualBattleGlobalData::Construct();
  EXPECT_EQ(VirtualBattleGlobalData::msInstance->mQuitRequest, 0);
  VirtualBattleGlobalData::Destroy();
  EXPECT_EQ(VirtualBattleGlobalData::msInstance, nullptr);

  CUSTOMMONSTER_PARAM* custom = SynGame_GetCustomMonsterData(0);
  Virtual_SetRankingTeam(true);
  Virtual_SetRankingTeamCustomParam(custom);
  EXPECT_EQ(Virtual_GetRankingTeamCustomParam(), custom);
  // Switching the ranking team off also clears the stored parameter pointer, so no stale pointer
  // is handed out later.
  Virtual_SetRankingTeam(false);
  EXPECT_FALSE(Virtual_GetRankingTeam());
  EXPECT_EQ(Virtual_GetRankingTeamCustomParam(), nullptr);
}

}  // namespace
