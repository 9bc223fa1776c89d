/*
 * Puts the save image into its new-game state by wiping it and then writing the fields whose start
 * value is not 0. Each smaller function resets one area and can also be called alone. Inside
 * SynGame_Init they must follow the wipe, and the first guide flags must follow the clearing of
 * the event flags.
 */
#include "GameData/SynGameInit.h"

#include <cstring>

#include "GameData/GameDataHooks.h"
#include "GameData/PartySnapshot.h"
#include "GameData/ProfileUtility.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "tovix2d/base/Date.h"

namespace {

constexpr uint8_t kVolumeStep = 4;
constexpr uint8_t kMenuItems[12] = {1, 2, 0, 7, 5, 4, 9, 12, 127, 127, 127, 127};
constexpr uint8_t kPlayerSkillMenu[8] = {127, 127, 127, 127, 127, 127, 0, 0};
constexpr uint8_t kEmptyMenuSlot = 127;
constexpr uint8_t kNoEgg = 255;
constexpr uint8_t kFirstTrophy = 159;
constexpr int kFirstGuides[] = {0, 1, 2, 3, 8, 13, 41};

GAMEDATA& game() { return *SynGame_GetGameData(); }

}  // namespace

void SynGame_InitVolume() {
  game().system.bgm_volume = kVolumeStep;
  game().system.se_volume = kVolumeStep;
}

void SynGame_InitProfileData() {
  PROFILE_DATA& profile = SynGame_GetSaveData()->profile_data;
  std::memset(static_cast<void*>(&profile), 0, sizeof(profile));
  PROFILE_PERSONAL_DATA& own = profile.playersPersonalData;
  Profile::Utility::InitPersonalData(&own);
  // These fields are set after InitPersonalData so that their values are the ones that remain.
  own.avatarKind = Profile::Utility::AvatarIdOf(static_cast<unsigned>(game().player.playerType));
  own.masterType = 0;
  own.trophy = kFirstTrophy;
  own.clothes = 0;
  for (PROFILE_ENTRY& entry : profile.profile_pool) {
    Profile::Utility::InitPersonalData(&entry.personalData);
    Profile::Utility::ChangeToInvalid(&entry);
  }
}

void SynGame_InitMenuItem() {
  PLAYER_INFO& player = game().player;
  // The sizes come from the destination fields, so each table must hold at least as many bytes as
  // its field.
  std::memcpy(player.menu_item, kMenuItems, sizeof(player.menu_item));
  std::memcpy(player.plSkill_menu, kPlayerSkillMenu, sizeof(player.plSkill_menu));
  player.reqGetMenuItem = kEmptyMenuSlot;
}

void SynGame_ClearEvtFlg() {
  EVENT_FLG& flags = game().event_flg;
  std::memset(static_cast<void*>(&flags), 0, sizeof(flags));
  // An empty place is 255, not 0, so the wipe alone would not mark it empty. The wipe also clears
  // guide and trophy flags with their new marks.
  for (EGG_INFO& egg : flags.egg_info) egg.egg_kind = kNoEgg;
}

void SynGame_InitEndContents() {
  // Without a hook the area is left as it stands.
  if (g_gameDataHooks.initEndContents != nullptr) g_gameDataHooks.initEndContents(game().end_contents_dungeon, 0);
}

void SynGame_Init() {
  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  SynGame_InitVolume();
  SynGame_InitProfileData();
  SynGame_InitMenuItem();
  SynGame_ClearEvtFlg();
  SynGame_InitEndContents();
  game().player.shortcutTag = -1;
  // Goes through the setter, so each first guide also gets its new mark.
  for (int bit : kFirstGuides) SynGame_SetGuideBitFlg(bit, 1);
  game().convert_info.is_first = 1;
  // The time call counts months from 0.
  const tovix2d::Date& now = tovix2d::Date::getCurrentLocal();
  // The month is lowered by one to fit, so July, 7 in the date, is passed as 6.
  game().system.user_time_offset_seconds =
      tovix2d::Time::getSecond(now.year, now.month - 1, now.day, now.hour, now.minute, now.second);
  SynGame_ClearBackupPartyStandbyCoreParameter();
}
