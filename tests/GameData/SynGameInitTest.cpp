/*
 * Checks what a new game puts into the save image: its start values, the zeros everywhere else,
 * the time offset, the post-game dungeon and the player's profile. The fixture fixes the clock
 * before a test, because the time offset is taken from it, and wipes the image afterwards.
 * SynGame_Init rebuilds the whole image, while SynGame_InitProfileData redoes the profile from the
 * player type stored at that moment, so the type has to be set first.
 */
#include "GameData/SynGameInit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <vector>

#include "Corvane/EndContents/EndContents.h"
#include "GameData/GameDataHooks.h"
#include "GameData/PartySnapshot.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameParty.h"
#include "SaveFolder.h"
#include "tovix2d/base/Clock.h"

namespace {

// 15 March 2024, 10:20:30 local time.
std::time_t localTime(int year, int month, int day, int hour, int minute, int second) {
  // The tm structure counts years from 1900 and months from 0, so March 2024 is stored as 124 and
  // 2.
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = 0;
  return std::mktime(&tm);
}

class SynGameInitTest : public ::testing::Test {
protected:
  void SetUp() override {
    tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(localTime(2024, 3, 15, 10, 20, 30)));
    markImage(7);
  }
  void TearDown() override {
    // Gives the real time back. The clock and the save image are shared by the whole process, so
    // both must be restored for the tests that follow.
    tovix2d::Clock::setNowForTesting(std::nullopt);
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  }
};

TEST_F(SynGameInitTest, NewGameIsZeroApartFromItsStartValues) {
  // Makes a backup first, so that the later check shows SynGame_Init discarding it and not merely
  // that none was ever made.
  SynGame_BackupPartyStandbyCoreParameter();
  SynGame_Init();
  SAVEDATA& s = *SynGame_GetSaveData();
  GAMEDATA& g = s.game_data;
  EXPECT_EQ(g.system.bgm_volume, 4);
  EXPECT_EQ(g.system.se_volume, 4);
  const uint8_t menu[12] = {1, 2, 0, 7, 5, 4, 9, 12, 127, 127, 127, 127};
  EXPECT_EQ(std::memcmp(g.player.menu_item, menu, 12), 0);
  const uint8_t skills[8] = {127, 127, 127, 127, 127, 127, 0, 0};
  EXPECT_EQ(std::memcmp(g.player.plSkill_menu, skills, 8), 0);
  EXPECT_EQ(g.player.reqGetMenuItem, 127);
  EXPECT_EQ(g.player.shortcutTag, -1);
  for (const EGG_INFO& egg : g.event_flg.egg_info) EXPECT_EQ(egg.egg_kind, 255);
  // 0x210F sets guides 0 to 3, 8 and 13. Bit 9 of the second word is guide 32 + 9 = 41. The same
  // guides are also marked as new.
  EXPECT_EQ(g.event_flg.guide_flg[0], 0x210Fu);
  EXPECT_EQ(g.event_flg.guide_new_flg[0], 0x210Fu);
  EXPECT_EQ(g.event_flg.guide_flg[1], 1u << 9);
  EXPECT_EQ(g.event_flg.guide_new_flg[1], 1u << 9);
  EXPECT_EQ(g.convert_info.is_first, 1);
  const PROFILE_PERSONAL_DATA& own = s.profile_data.playersPersonalData;
  EXPECT_EQ(own.avatarKind, 0);
  EXPECT_EQ(own.hometown, 241);
  EXPECT_EQ(own.trophy, 159);
  for (const PROFILE_ENTRY& e : s.profile_data.profile_pool) {
    EXPECT_EQ(e.personalData.avatarKind, 255);
    EXPECT_EQ(e.personalData.hometown, 241);
  }
  // The rest of the player's own settings start at 0.
  EXPECT_EQ(own.masterTypeSecond, 0);
  EXPECT_EQ(own.masterType, 0);
  EXPECT_EQ(own.clothes, 0);
  for (const PROFILE_ENTRY& e : s.profile_data.profile_pool) {
    EXPECT_EQ(e.personalData.masterTypeSecond + e.personalData.masterType + e.personalData.trophy +
                  e.personalData.clothes,
              0);
  }
  EXPECT_NE(g.system.user_time_offset_seconds, 0);
  EXPECT_FALSE(SynGame_HasBackupPartyStandbyCoreParameter());
  // A new game draws the post-game dungeon of boss type 0.
  EXPECT_EQ(g.end_contents_dungeon.stage_num, 6);
  EXPECT_EQ(g.end_contents_dungeon.stage_num, Corvane::EndContents::builtInEndTable()[0].stage_num);
  EXPECT_EQ(g.end_contents_dungeon.boss_type, 0);

  // Everything else is zero.
  std::vector<unsigned char> rest(sizeof(SAVEDATA));
  // Works on a copy, so clearing the known fields below does not alter the save image itself.
  std::memcpy(rest.data(), &s, sizeof(SAVEDATA));
  SAVEDATA& r = *reinterpret_cast<SAVEDATA*>(rest.data());
  GAMEDATA& rg = r.game_data;
  // From here each field with a start value is set to 0, and whatever is left must already be
  // zero. A new start value needs both a check above and a reset here, or the final comparison
  // fails.
  rg.system.bgm_volume = rg.system.se_volume = 0;
  rg.system.user_time_offset_seconds = 0;
  std::memset(rg.player.menu_item, 0, sizeof(rg.player.menu_item));
  std::memset(rg.player.plSkill_menu, 0, sizeof(rg.player.plSkill_menu));
  rg.player.reqGetMenuItem = 0;
  rg.player.shortcutTag = 0;
  for (EGG_INFO& egg : rg.event_flg.egg_info) egg.egg_kind = 0;
  rg.event_flg.guide_flg[0] = rg.event_flg.guide_flg[1] = 0;
  rg.event_flg.guide_new_flg[0] = rg.event_flg.guide_new_flg[1] = 0;
  rg.convert_info.is_first = 0;
  std::memset(&rg.end_contents_dungeon, 0, sizeof(rg.end_contents_dungeon));
  r.profile_data.playersPersonalData = PROFILE_PERSONAL_DATA{};
  for (PROFILE_ENTRY& e : r.profile_data.profile_pool) e.personalData = PROFILE_PERSONAL_DATA{};
  EXPECT_EQ(std::vector<unsigned char>(sizeof(SAVEDATA), 0), rest);
}

TEST_F(SynGameInitTest, WithoutTheEndContentsTheDungeonStaysEmpty) {
  // The hooks are global, so they are put back straight after SynGame_Init and before any check.
  const GameDataHooks kept = g_gameDataHooks;
  // Without this hook SynGame_Init must skip the dungeon and leave it zero instead of calling
  // through a null pointer.
  g_gameDataHooks.initEndContents = nullptr;
  SynGame_Init();
  g_gameDataHooks = kept;
  const Corvane::EndContents::DungeonData& dungeon = SynGame_GetSaveData()->game_data.end_contents_dungeon;
  EXPECT_EQ(dungeon.stage_num, 0);
  EXPECT_EQ(dungeon.boss_type, 0);
}

TEST_F(SynGameInitTest, TimeOffsetIsTheLocalTimeWithJanuaryAsMonthZero) {
  SynGame_Init();
  // Both sides are worked out from local time, so the check does not depend on the time zone of
  // the machine.
  EXPECT_EQ(SynGame_GetGameData()->system.user_time_offset_seconds, localTime(2024, 3, 15, 10, 20, 30));
}

TEST_F(SynGameInitTest, FirstMonsterOfANewGameIsUidOne) {
  SynGame_Init();
  EXPECT_EQ(SynGame_AddMonster(1, 0), 1u);
  EXPECT_EQ(SynGame_GetGold(), 0);
  // Uid 0 means an empty place: adding a monster puts it in neither the party nor the standby
  // list.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(SynGame_GetPartyMonsterUid(i), 0u);
    EXPECT_EQ(SynGame_GetStandbyMonsterUid(i), 0u);
  }
}

TEST_F(SynGameInitTest, ProfileFollowsTheChosenHero) {
  SynGame_Init();
  const PROFILE_DATA before = SynGame_GetSaveData()->profile_data;
  SynGame_GetGameData()->player.playerType = 1;
  SynGame_InitProfileData();
  PROFILE_DATA after = SynGame_GetSaveData()->profile_data;
  EXPECT_EQ(after.playersPersonalData.avatarKind, 1);
  // Undoes the one expected change, so that the byte comparison proves the rest of the profile
  // stayed the same.
  after.playersPersonalData.avatarKind = 0;
  EXPECT_EQ(std::memcmp(&before, &after, sizeof(PROFILE_DATA)), 0);
  // Types 0 and 1 give their own number as avatar, while 2 gives 255, the value that unused
  // profile entries hold.
  SynGame_GetGameData()->player.playerType = 2;
  SynGame_InitProfileData();
  EXPECT_EQ(SynGame_GetSaveData()->profile_data.playersPersonalData.avatarKind, 255);
}

}  // namespace
