/*
 * Checks the snapshot of the condition of party and standby monsters, which is taken, restored and
 * cleared around changes to the live records, and the hooks that start and await saving. The
 * fixture puts monsters 1 and 2 in the party and 3 on standby; a, b and c point at their live
 * records, so a test alters those directly and compares them after a restore. The snapshot, the
 * save data and the StaticInstance members are shared by the whole program, so TearDown resets
 * them all.
 */
#include "GameData/PartySnapshot.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "App/StaticInstance.h"
#include "Corvane/Menu/SaveLoad/AutoSave.h"
#include "GameData/BackupOperator.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "SaveFolder.h"

namespace {

// Records the requests it is given and answers what the test sets.
class RecordingAutoSave : public Corvane::Menu::SaveLoad::AutoSave {
public:
  void run(bool noWrite, float displaySeconds, bool force, bool exportField) override {
    // Turns a request into one line of text, so a test can compare all four arguments at once; the
    // seconds are cut to a whole number.
    requests.push_back(std::string(noWrite ? "nowrite " : "write ") + std::to_string(static_cast<int>(displaySeconds)) +
                       (force ? " forced" : " ordinary") + (exportField ? " field" : ""));
  }
  bool isRunAutoSave() const override { return running; }
  int getLastSaveResult() const override { return result; }

  std::vector<std::string> requests;
  bool running = false;
  int result = 0;
};

class PartySnapshotTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    SynGame_ClearBackupPartyStandbyCoreParameter();
    // Uid 1 with 50 HP and 20 MP; the other two follow the same layout.
    a = &keepMonster(0, {1, 50, 100, 20, 30});
    b = &keepMonster(1, {2, 60, 100, 10, 30});
    c = &keepMonster(2, {3, 70, 100, 5, 30});
    SynGame_AddParty(1);
    SynGame_AddParty(2);
    SynGame_AddStandby(3);
  }
  void TearDown() override {
    SynGame_ClearBackupPartyStandbyCoreParameter();
    StaticInstance::s_auto_save.reset();
    StaticInstance::mBackupOperator.reset();
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  }

  MONSTER_INFO* a = nullptr;
  MONSTER_INFO* b = nullptr;
  MONSTER_INFO* c = nullptr;
};

TEST_F(PartySnapshotTest, RestoreBringsBackTheConditionWithinTheMaxima) {
  a->prm.field_status = 2;
  SynGame_BackupPartyStandbyCoreParameter();
  EXPECT_TRUE(SynGame_HasBackupPartyStandbyCoreParameter());
  a->prm.hp = 3;
  a->prm.mp = 1;
  a->prm.field_status = 0;
  // Restoring takes the smaller of stored value and present maximum: HP becomes 40, not 50, and in
  // the same way b's MP becomes 6, not 10.
  a->prm.hpmax = 40;  // fell below the snapshot's 50
  c->prm.mp = 0;
  b->prm.mpmax = 6;  // fell below the snapshot's 10

  SynGame_RestrorePartyStandbyCoreParameter(true);
  EXPECT_EQ(a->prm.hp, 40);
  EXPECT_EQ(a->prm.mp, 20);
  EXPECT_EQ(b->prm.mp, 6);
  EXPECT_EQ(a->prm.field_status, 2);
  EXPECT_EQ(c->prm.mp, 5);
  EXPECT_FALSE(SynGame_HasBackupPartyStandbyCoreParameter());
}

TEST_F(PartySnapshotTest, MonsterThatChangedRowsIsFoundByUid) {
  SynGame_BackupPartyStandbyCoreParameter();
  // Monster 2 leaves party row 1 and joins standby row 1, behind monster 3, so the row its values
  // were taken from no longer holds it.
  ASSERT_EQ(SynGame_DelParty(1), 2u);
  ASSERT_EQ(SynGame_AddStandby(2), 1);
  b->prm.hp = 1;
  SynGame_RestrorePartyStandbyCoreParameter(true);
  EXPECT_EQ(b->prm.hp, 60);
}

TEST_F(PartySnapshotTest, FullyDefeatedPartyComesBackWithOneHp) {
  // Monster 3 on standby keeps its 70 HP, which does not count: only the party decides whether all
  // are defeated, and only its first monster is revived.
  for (MONSTER_INFO* m : {a, b}) {
    m->prm.hp = 0;
    m->prm.death = 1;
  }
  SynGame_BackupPartyStandbyCoreParameter();
  SynGame_RestrorePartyStandbyCoreParameter(true);
  EXPECT_EQ(a->prm.hp, 1);
  EXPECT_EQ(a->prm.death, 0);
  EXPECT_EQ(b->prm.hp, 0);
  EXPECT_EQ(b->prm.death, 1);

  // One party monster standing with a single point is enough: nobody is revived.
  b->prm.hp = 1;
  b->prm.death = 0;
  a->prm.hp = 0;
  a->prm.death = 1;
  SynGame_BackupPartyStandbyCoreParameter();
  SynGame_RestrorePartyStandbyCoreParameter(true);
  EXPECT_EQ(a->prm.hp, 0);
  EXPECT_EQ(a->prm.death, 1);
}

TEST_F(PartySnapshotTest, RestoreKeepsTheSnapshotUntilAskedToClear) {
  SynGame_BackupPartyStandbyCoreParameter();
  a->prm.hp = 9;
  SynGame_RestrorePartyStandbyCoreParameter(false);
  EXPECT_EQ(a->prm.hp, 50);
  a->prm.hp = 9;
  SynGame_RestrorePartyStandbyCoreParameter(false);
  EXPECT_EQ(a->prm.hp, 50);
  SynGame_RestrorePartyStandbyCoreParameter(true);
  a->prm.hp = 9;
  // The call before this one cleared the snapshot, so nothing is restored and the 9 stays.
  SynGame_RestrorePartyStandbyCoreParameter(true);
  EXPECT_EQ(a->prm.hp, 9);
}

TEST_F(PartySnapshotTest, CallerEntriesAreRestoredOnlyWhileTheSnapshotIsActive) {
  // Entries 0 to 3 are the party rows and those from 4 on the standby rows. An empty row has uid
  // 0.
  PartyStandbyMonsterCoreParameter entries[kPartyStandbyCoreParameterNum];
  SynGame_BackupPartyStandbyCoreParameter(entries);
  EXPECT_FALSE(SynGame_HasBackupPartyStandbyCoreParameter());
  EXPECT_EQ(entries[0].uid, 1u);
  EXPECT_EQ(entries[1].uid, 2u);
  EXPECT_EQ(entries[2].uid, 0u);
  EXPECT_EQ(entries[4].uid, 3u);
  EXPECT_EQ(entries[4].hp, 70);
  a->prm.hp = 9;
  SynGame_RestrorePartyStandbyCoreParameter(entries);
  EXPECT_EQ(a->prm.hp, 9);
  // This only makes a snapshot active, and it holds a's present 9 HP. The 50 that comes back can
  // only be from the caller's entries.
  SynGame_BackupPartyStandbyCoreParameter();
  SynGame_RestrorePartyStandbyCoreParameter(entries);
  EXPECT_EQ(a->prm.hp, 50);
}

TEST_F(PartySnapshotTest, SaveWritesTheSnapshotAndKeepsTheLobbyValues) {
  SaveFolder folder;
  RoomyDevice disk;
  SynGame_BackupPartyStandbyCoreParameter();
  // The live record now differs from the snapshot's 50, so the file and the memory can be told
  // apart after saving.
  a->prm.hp = 5;
  BackupOperator op(disk);
  ASSERT_EQ(op.BackupSaveData(), 0);
  EXPECT_EQ(a->prm.hp, 5);
  EXPECT_TRUE(SynGame_HasBackupPartyStandbyCoreParameter());

  ASSERT_EQ(op.LoadSaveData(), 0);
  EXPECT_EQ(SynGame_GetMonsterInfo(1)->prm.hp, 50);
}

TEST_F(PartySnapshotTest, SaveHooksFollowTheAutoSaveAndTheFile) {
  EXPECT_EQ(SynGame_SaveStart(false, false), 1);
  EXPECT_EQ(SynGame_SaveWait(), 1) << "no driver: nothing to wait for";
  auto driver = std::make_unique<RecordingAutoSave>();
  // Moving the pointer hands over ownership but not the object's address, so this reference stays
  // usable until TearDown resets the driver.
  RecordingAutoSave& autoSave = *driver;
  StaticInstance::s_auto_save = std::move(driver);
  EXPECT_EQ(SynGame_SaveStart(true, true), 1);
  ASSERT_EQ(autoSave.requests.size(), 1u);
  EXPECT_EQ(autoSave.requests[0], "write 0 forced field") << "a forced request with the default time";
  autoSave.running = true;
  EXPECT_EQ(SynGame_SaveWait(), 0) << "the icon still runs";
  autoSave.running = false;
  EXPECT_EQ(SynGame_SaveWait(), 1) << "a good write";
  autoSave.result = -1;
  EXPECT_EQ(SynGame_SaveWait(), 2) << "a failed write is not reported as finished well";
  EXPECT_EQ(SynGame_LoadStart(false, false), 1);
  EXPECT_EQ(SynGame_LoadWait(), 1);

  SaveFolder folder;
  RoomyDevice disk;
  // A save exists only when there is an operator and it finds a file, so the answer stays false
  // until the backup has been written.
  EXPECT_FALSE(SynGame_ExistSave());
  StaticInstance::mBackupOperator = std::make_unique<BackupOperator>(disk);
  EXPECT_FALSE(SynGame_ExistSave());
  ASSERT_EQ(StaticInstance::mBackupOperator->BackupSaveData(), 0);
  EXPECT_TRUE(SynGame_ExistSave());
}

}  // namespace
