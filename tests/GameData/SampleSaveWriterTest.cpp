// The data builder's sample saves load through the game's own reader with the field block and
// the giant monster's state they were written with.
#include <gtest/gtest.h>

#include <cstring>
#include <exception>
#include <vector>

#include "GameData/BackupOperator.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameKey.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGamePlayer.h"
#include "SaveFolder.h"
#include "romgen/SaveDataWriter.h"

namespace {

class SampleSaveWriterTest : public ::testing::Test {
protected:
  void TearDown() override { std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA)); }

  // Writes the sample save and loads it into the running image; false when the load refused it.
  bool load(const romgen::SaveDataWriter& writer) {
    folder.write("savedata", writer.bytes());
    markImage(3);
    BackupOperator op(disk);
    return op.LoadSaveData() == 0 && op.IsInnerDataValid();
  }

  SaveFolder folder;
  RoomyDevice disk;
};

TEST_F(SampleSaveWriterTest, FieldBlockAndGiantStateLoadAsWritten) {
  romgen::SaveDataWriter writer;
  romgen::SaveDataWriter::Field field;
  field.mapId = 3;
  field.pos[0] = -1500.0f;
  field.pos[1] = 2.5f;
  field.pos[2] = 1400.0f;
  field.dir = 1.25f;
  field.time = 7560.0f;
  writer.setField(field);
  romgen::SaveDataWriter::Giant giant;
  giant.appear = 2;
  giant.point = 1;
  writer.setGiant(giant);
  ASSERT_TRUE(load(writer));
  const FLD_INFO* info = SynGame_GetFldInfo();
  EXPECT_EQ(info->mapId, 3);
  EXPECT_FLOAT_EQ(info->pos[0], -1500.0f);
  EXPECT_FLOAT_EQ(info->pos[1], 2.5f);
  EXPECT_FLOAT_EQ(info->pos[2], 1400.0f);
  EXPECT_FLOAT_EQ(info->dir, 1.25f);
  EXPECT_FLOAT_EQ(info->time, 7560.0f);
  EXPECT_EQ(SynGame_GetDedazaduziAppear(), 2);
  EXPECT_EQ(SynGame_GetDedazaduziPoint(), 1);
  // Nothing else of the block or the giant record is touched.
  EXPECT_FLOAT_EQ(info->fixedTime, 0.0f);
  EXPECT_EQ(info->worldId, 0);
  EXPECT_EQ(SynGame_GetTeraMoveCnt(), 0);
  EXPECT_FALSE(SynGame_GetTeraVisible());
}

// The bag's counts and a monster's fighting parameters and skills land where the game reads
// them, and nothing beside them.
TEST_F(SampleSaveWriterTest, TheAltarEggLoadsAsWritten) {
  romgen::SaveDataWriter writer;
  romgen::SaveDataWriter::Egg egg;
  egg.storedKind = 5;
  egg.offerings[0] = {-2, 1, 5, 86};
  egg.offerings[9] = {1234, 2, 1, 376};
  writer.setEgg(egg);
  ASSERT_TRUE(load(writer));
  const CROSS_EGG_INFO& info = SynGame_GetCrossInfo()->crossEggInfo;
  EXPECT_EQ(info.eggKind, 5);
  EXPECT_EQ(info.offerings[0].monsterKind, -2);
  EXPECT_EQ(info.offerings[0].sex, 1);
  EXPECT_EQ(info.offerings[0].flags, 5);
  EXPECT_EQ(info.offerings[0].skillSelect, 86u);
  EXPECT_EQ(info.offerings[9].monsterKind, 1234);
  EXPECT_EQ(info.offerings[9].skillSelect, 376u);
  EXPECT_EQ(info.offerings[5].monsterKind, 0);
}

TEST_F(SampleSaveWriterTest, BagAndFightingParametersLoadAsWritten) {
  romgen::SaveDataWriter writer;
  romgen::SaveDataWriter::Monster m;
  m.uid = 7;
  m.kind = 2;
  m.level = 9;
  m.hpmax = m.hp = 40;
  m.fight = {58, 40, 36, 30};
  m.skills[0] = {1, 0};
  m.skills[5] = {9, 120};
  writer.setMonster(0, m);
  writer.setItemCount(1, 3);
  writer.setItemCount(1023, 99);
  EXPECT_THROW(writer.setItemCount(1024, 1), std::exception);
  ASSERT_TRUE(load(writer));
  EXPECT_EQ(SynGame_GetItemNum(1), 3);
  EXPECT_EQ(SynGame_GetItemNum(2), 0);
  EXPECT_EQ(SynGame_GetItemNum(1023), 99);
  const MONSTER_INFO* info = SynGame_GetMonsterInfo(7);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->prm.attack, 58);
  EXPECT_EQ(info->prm.defense, 40);
  EXPECT_EQ(info->prm.quick, 36);
  EXPECT_EQ(info->prm.wise, 30);
  EXPECT_EQ(info->prm.level, 9);
  EXPECT_EQ(info->prm.hp, 40);
  EXPECT_EQ(info->skill[0].id, 1);
  EXPECT_EQ(info->skill[0].value, 0);
  EXPECT_EQ(info->skill[1].id, 0);
  EXPECT_EQ(info->skill[5].id, 9);
  EXPECT_EQ(info->skill[5].value, 120);
  EXPECT_EQ(info->icon, 0);
  EXPECT_EQ(info->step, 0) << "the kind's own form, not the rank-9 one the menus hide as unknown";
}

// A monster that joins a continued sample game (whose save keeps no uid counter) takes a uid
// that no kept monster holds.
TEST_F(SampleSaveWriterTest, AJoiningMonsterTakesANewUid) {
  romgen::SaveDataWriter writer;
  romgen::SaveDataWriter::Monster m;
  m.kind = 1;
  m.level = 1;
  m.hpmax = m.hp = 10;
  const uint32_t uids[] = {3, 2, 1};
  for (int record = 0; record < 3; ++record) {
    m.uid = uids[record];
    writer.setMonster(record, m);
  }
  ASSERT_TRUE(load(writer));
  const unsigned added = SynGame_AddMonster(2, 0);
  EXPECT_EQ(added, 4u);
  EXPECT_EQ(SynGame_GetMonsterNum(), 4);
  ASSERT_NE(SynGame_GetMonsterInfo(4), nullptr);
  EXPECT_EQ(SynGame_GetMonsterInfo(4)->kind, 2);
  ASSERT_NE(SynGame_GetMonsterInfo(1), nullptr);
  EXPECT_EQ(SynGame_GetMonsterInfo(1)->kind, 1) << "the kept monster uid 1 stays itself";
}

// A continued sample game has seen its openings: the flags it names are set, their neighbours not.
TEST_F(SampleSaveWriterTest, EventFlagsLoadAsWritten) {
  romgen::SaveDataWriter writer;
  for (const int flag : {0, 100, 2655}) writer.setEventFlag(flag);
  EXPECT_THROW(writer.setEventFlag(2656), std::exception);
  EXPECT_THROW(writer.setEventFlag(-1), std::exception);
  ASSERT_TRUE(load(writer));
  for (const int flag : {0, 100, 2655}) EXPECT_EQ(SynGame_GetEvtBitFlg(flag), 1) << flag;
  for (const int flag : {1, 99, 101, 2654}) EXPECT_EQ(SynGame_GetEvtBitFlg(flag), 0) << flag;
}

// The numeric flags (the story's stage in flag 1) lie before the bit flags and touch none of them.
TEST_F(SampleSaveWriterTest, NumericEventFlagsLoadAsWritten) {
  romgen::SaveDataWriter writer;
  writer.setEventNumber(0, 7);
  writer.setEventNumber(1, 18);
  writer.setEventNumber(64, 255);
  writer.setEventNumber(126, 9);
  writer.setEventNumber(127, 5);
  EXPECT_THROW(writer.setEventNumber(128, 1), std::exception);
  EXPECT_THROW(writer.setEventNumber(-1, 1), std::exception);
  ASSERT_TRUE(load(writer));
  EXPECT_EQ(SynGame_GetEvtNumFlg(0), 7);
  EXPECT_EQ(SynGame_GetEvtNumFlg(1), 18);
  EXPECT_EQ(SynGame_GetEvtNumFlg(64), 255);
  EXPECT_EQ(SynGame_GetEvtNumFlg(126), 9);
  EXPECT_EQ(SynGame_GetEvtNumFlg(127), 5);
  for (const int n : {2, 63, 125}) EXPECT_EQ(SynGame_GetEvtNumFlg(n), 0) << n;
  for (const int flag : {0, 7, 2655}) EXPECT_EQ(SynGame_GetEvtBitFlg(flag), 0) << flag;
}

// The own foreign master's party row holds copies of the kept monsters it names: the hub's
// rows that want a party answer to it.
TEST_F(SampleSaveWriterTest, TheMastersPartyCopiesTheKeptMonsters) {
  romgen::SaveDataWriter writer;
  romgen::SaveDataWriter::Monster m;
  m.uid = 7;
  m.kind = 2;
  m.level = 30;
  m.hpmax = m.hp = 200;
  writer.setMonster(0, m);
  m.uid = 9;
  m.kind = 11;
  writer.setMonster(1, m);
  writer.setMaster({{}, {9, 0, 7, 0}});
  ASSERT_TRUE(load(writer));
  const MONSTER_INFO* row = SynGame_GetGameData()->online_foreign_master.player.profile.party.party_monster_infos;
  EXPECT_EQ(row[0].uid, 9u);
  EXPECT_EQ(row[0].kind, 11);
  EXPECT_EQ(row[1].uid, 0u);
  EXPECT_EQ(row[2].uid, 7u);
  EXPECT_EQ(row[2].prm.level, 30);
  EXPECT_EQ(row[2].prm.hpmax, 200);
  EXPECT_EQ(row[3].uid, 0u);
  EXPECT_EQ(SynGame_GetMonsterInfo(7)->kind, 2) << "the kept monster stays";
  writer.setMaster({{}, {8, 0, 0, 0}});
  EXPECT_THROW(writer.bytes(), std::exception) << "uid 8 is no kept monster";
}

// Custom keys take uids from 1 in the order added, with their keywords, level, material and
// seed in the key data, usable since 2010; the uid counter goes on after the last, so a key the game adds is new.
TEST_F(SampleSaveWriterTest, CustomKeysLoadAsWritten) {
  romgen::SaveDataWriter writer;
  writer.addCustomKey({1, 8, 3, 2, 0x01020304u});
  writer.addCustomKey({5, 9, 7, 0, 11u});
  ASSERT_TRUE(load(writer));
  EXPECT_EQ(SynGame_GetKeyNum(), 2);
  EXPECT_EQ(SynGame_GetSystemInfo()->key_uid_cnt, 2u);
  const KEY_INFO* first = SynGame_GetKeyInfo(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->type, 4);
  EXPECT_EQ(first->material, 2);
  EXPECT_EQ(first->date.year, 2010);
  EXPECT_EQ(first->date.month, 1);
  EXPECT_EQ(first->date.day, 1);
  EXPECT_EQ(first->custom.first_keyword_id, 1);
  EXPECT_EQ(first->custom.second_keyword_id, 8);
  EXPECT_EQ(first->custom.level, 3);
  EXPECT_EQ(first->custom.rand_seed, 0x01020304u);
  const KEY_INFO* second = SynGame_GetKeyInfo(2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->custom.first_keyword_id, 5);
  EXPECT_EQ(second->custom.second_keyword_id, 9);
  EXPECT_EQ(second->custom.level, 7);
  EXPECT_EQ(second->custom.rand_seed, 11u);
  EXPECT_EQ(SynGame_GetKeyInfo(3), nullptr);
  for (int k = 2; k < romgen::SaveDataWriter::kKeyCount; ++k) writer.addCustomKey({1, 1, 1, 0, 0});
  EXPECT_THROW(writer.addCustomKey({1, 1, 1, 0, 0}), std::exception) << "a 201st key";
}

// The play time is the first word of the system record, beside the uid counter it leaves at 0.
TEST_F(SampleSaveWriterTest, PlayTimeLoadsAsWritten) {
  romgen::SaveDataWriter writer;
  writer.setPlayTime(3600);
  ASSERT_TRUE(load(writer));
  EXPECT_EQ(SynGame_GetSystemInfo()->play_time, 3600u);
  EXPECT_EQ(SynGame_GetSystemInfo()->monster_uid_cnt, 0u);
  ASSERT_TRUE(load(romgen::SaveDataWriter()));
  EXPECT_EQ(SynGame_GetSystemInfo()->play_time, 0u);
}

TEST_F(SampleSaveWriterTest, WithoutThemTheBlockIsZero) {
  ASSERT_TRUE(load(romgen::SaveDataWriter()));
  const FLD_INFO* info = SynGame_GetFldInfo();
  EXPECT_EQ(info->mapId, 0);
  EXPECT_FLOAT_EQ(info->time, 0.0f);
  EXPECT_EQ(SynGame_GetDedazaduziAppear(), 0);
}

}  // namespace
