/*
 * Lays out one block of memory that serves as the state of the running game and as the save format
 * at once. Behind its version word SAVEDATA holds five blocks: the game record, the monster slots,
 * the online battle data, the profiles and the extra data. The accessors at the end point into the
 * same image, so a change made through one pointer is seen through the others. The static_asserts
 * pin sizes and offsets, so a change to an embedded record stops the build before it can shift
 * saved data. WiFiUploadSaveData is a separate, smaller selection of the same records.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "GameData/DateInfo.h"
#include "GameData/KeyRecords.h"
#include "GameData/MonsterInfo.h"
#include "GameData/OnlineRecords.h"
#include "GameData/PlayerRecords.h"
#include "GameData/ProfileData.h"
#include "GameData/WiFiData.h"

// The one save image. It is also the file format of the save and of its cloud copy: the
// records are used in place, so the layout below is binding to the byte.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the save image is little-endian in place");

// A saved party set; a first name byte of 0 marks an empty record.
struct PARTYSET_RECORD {
  uint8_t name[36];  // message text code
  // Uids as held in the monster records, not slot indices into SAVEDATA::monster.
  uint32_t party[4];  // monster uids
};
static_assert(sizeof(PARTYSET_RECORD) == 52, "PARTYSET_RECORD");
static_assert(offsetof(PARTYSET_RECORD, name) == 0, "PARTYSET_RECORD.name");
static_assert(offsetof(PARTYSET_RECORD, party) == 36, "PARTYSET_RECORD.party");

// The member names matter as much as the offsets: SaveSchema.cpp saves the listed members under
// exactly these names, so a rename changes that format even when no byte moves.
struct GAMEDATA {
  // 64 words give 2048 bits per set. Kinds joined at step 1 are kept apart, in
  // EXTRA_DATA::neo_nakama_recored, which has the same 64 words.
  struct MONSTER_RECORD {
    uint32_t nakama[64];   // joined kinds at step 0
    uint32_t encount[64];  // kinds met in battle
  };
  struct FEAT_RECORD {
    uint32_t found[16];  // trait ids 0 to 499 only
  };
  struct ACTION_RECORD {
    uint32_t found[16];
  };
  struct SKILL_RECORD {
    uint32_t found[16];
    // Example: skill 13 lies in word 13/8 = 1 at bits 4*5 = 20 to 23, so its level is (level[1] >>
    // 20) & 15 and cannot exceed 15. The 64 words cover skills 0 to 511, as many as found has
    // bits.
    uint32_t level[64];  // 4 bits per skill: skill k at bits 4*(k%8) of word k/8
  };
  struct ITEM_RECORD {
    uint32_t newFg[32];
    // Two lists of 12 share the array. An insertion must shift within its own half, as entry 11
    // moved on to 12 would land among the weapons.
    uint8_t getNew[24];  // newest first: items in 0 to 11, weapons in 12 to 23
  };
  struct COMMON_FLG {
    uint32_t bit_flg;
  };
  struct BLUETOOTH_SWAP_DATA {
    DATE_INFO date;
    uint32_t cnt;
  };
  struct FAST_ADVENTURE_INFO {
    DATE_INFO date;
    TIME_INFO time;
  };

  // Clears the online records, as the image is otherwise zero at library load.
  GAMEDATA();

  Tarno::SYSTEM_INFO system;
  PLAYER_INFO player;
  MONSTER_RECORD monster_record;
  FEAT_RECORD feat_record;
  ACTION_RECORD action_record;
  SKILL_RECORD skill_record;
  ITEM_RECORD item_record;
  // Ten records of 52 bytes: 3316 + 520 = 3836, where endlessbtl_record begins.
  PARTYSET_RECORD partyset_record[10];
  ENDLESSBTL_WINS endlessbtl_record;
  // Filler written out as a member, so that the gap between 3844 and event_flg at 3848 is visible
  // and pinned. The other reserved members named after their offset do the same.
  uint8_t reserved_3844[4];
  EVENT_FLG event_flg;
  FLD_INFO fld_info;
  COMMON_FLG common_flg;
  CUSTOMMONSTER_PARAM custommonster_param[2];
  CROSS_INFO cross_info;
  WIRELESS_INFO wireless_info;
  SHOP_INFO shop_info;
  COMMUNITY_MYPACK my_community_info;
  COMMUNITY_INFO introduce_community_info[32];
  JOIN_COMMUNITY_INFO community_join_info[16];
  COMMUNITY_ENTRY_INFO community_entry_info;
  uint8_t reserved_6658[6];
  CONVERT_INFO convert_info;
  uint8_t reserved_6728[32];
  KEY_INFO key[200];
  EQUIP_INFO equip[100];
  BOSS_DATA_INFO boss_data_info;
  QenUserData qen_user_data;
  // qen_user_data is 83 bytes long and ends at 19275; these five bytes bring the next record to
  // 19280, a multiple of 8.
  uint8_t reserved_19275[5];
  Corvane::OnlineForeignMaster::Data::Save online_foreign_master;
  NetworkMarriageMeetingSaveData network_marriage_meeting;
  struct NETWORK_PRESENT_BOX {
    NetworkPresent presents[128];
  } network_present_box;
  NetworkHistory network_history_list[10];
  Corvane::EndContents::DungeonData end_contents_dungeon;
  BLUETOOTH_SWAP_DATA blue_tooth_swap_data;
  // The bulk of the game record: 50 notices of 20232 bytes take 1011600 of its 1332768 bytes.
  OperatorInformationData operator_information_data[50];
  uint8_t reserved_1331248[1002];
  FAST_ADVENTURE_INFO fast_adventure_info;
  CheckTrophyInfo check_tropy_info;
  uint8_t reserved_1332274[2];
  AUTOCOUPLING_INFO autocoupling_info;
  // Room for growth. A new four-byte member placed before it would shrink it to 204 bytes and move
  // its offset to 1332564, while GAMEDATA keeps its size and no later block moves.
  uint8_t reserve_buffer[208];
};
// The monster slots start right behind this size, at 8 + 1332768 = 1332776, so a game record of
// another size would shift all later blocks of the image.
static_assert(sizeof(GAMEDATA) == 1332768, "GAMEDATA");
static_assert(offsetof(GAMEDATA, system) == 0, "GAMEDATA.system");
static_assert(offsetof(GAMEDATA, player) == 32, "GAMEDATA.player");
static_assert(offsetof(GAMEDATA, monster_record.nakama) == 2204, "GAMEDATA.monster_record.nakama");
static_assert(offsetof(GAMEDATA, monster_record.encount) == 2460, "GAMEDATA.monster_record.encount");
static_assert(offsetof(GAMEDATA, feat_record.found) == 2716, "GAMEDATA.feat_record.found");
static_assert(offsetof(GAMEDATA, action_record.found) == 2780, "GAMEDATA.action_record.found");
static_assert(offsetof(GAMEDATA, skill_record.found) == 2844, "GAMEDATA.skill_record.found");
static_assert(offsetof(GAMEDATA, skill_record.level) == 2908, "GAMEDATA.skill_record.level");
static_assert(offsetof(GAMEDATA, item_record.newFg) == 3164, "GAMEDATA.item_record.newFg");
static_assert(offsetof(GAMEDATA, item_record.getNew) == 3292, "GAMEDATA.item_record.getNew");
static_assert(offsetof(GAMEDATA, partyset_record) == 3316, "GAMEDATA.partyset_record");
static_assert(offsetof(GAMEDATA, endlessbtl_record) == 3836, "GAMEDATA.endlessbtl_record");
static_assert(offsetof(GAMEDATA, reserved_3844) == 3844, "GAMEDATA reserved 3844");
static_assert(offsetof(GAMEDATA, event_flg) == 3848, "GAMEDATA.event_flg");
static_assert(offsetof(GAMEDATA, fld_info) == 4640, "GAMEDATA.fld_info");
static_assert(offsetof(GAMEDATA, common_flg.bit_flg) == 5500, "GAMEDATA.common_flg.bit_flg");
static_assert(offsetof(GAMEDATA, custommonster_param) == 5504, "GAMEDATA.custommonster_param");
static_assert(offsetof(GAMEDATA, cross_info) == 5536, "GAMEDATA.cross_info");
static_assert(offsetof(GAMEDATA, wireless_info) == 5704, "GAMEDATA.wireless_info");
static_assert(offsetof(GAMEDATA, shop_info) == 5712, "GAMEDATA.shop_info");
static_assert(offsetof(GAMEDATA, my_community_info) == 5872, "GAMEDATA.my_community_info");
static_assert(offsetof(GAMEDATA, introduce_community_info) == 5944, "GAMEDATA.introduce_community_info");
static_assert(offsetof(GAMEDATA, community_join_info) == 6456, "GAMEDATA.community_join_info");
static_assert(offsetof(GAMEDATA, community_entry_info) == 6648, "GAMEDATA.community_entry_info");
static_assert(offsetof(GAMEDATA, reserved_6658) == 6658, "GAMEDATA reserved 6658");
static_assert(offsetof(GAMEDATA, convert_info) == 6664, "GAMEDATA.convert_info");
static_assert(offsetof(GAMEDATA, reserved_6728) == 6728, "GAMEDATA reserved 6728");
static_assert(offsetof(GAMEDATA, key) == 6760, "GAMEDATA.key");
static_assert(offsetof(GAMEDATA, equip) == 17960, "GAMEDATA.equip");
static_assert(offsetof(GAMEDATA, boss_data_info) == 19160, "GAMEDATA.boss_data_info");
static_assert(offsetof(GAMEDATA, qen_user_data) == 19192, "GAMEDATA.qen_user_data");
static_assert(offsetof(GAMEDATA, reserved_19275) == 19275, "GAMEDATA reserved 19275");
static_assert(offsetof(GAMEDATA, online_foreign_master) == 19280, "GAMEDATA.online_foreign_master");
static_assert(offsetof(GAMEDATA, network_marriage_meeting) == 65664, "GAMEDATA.network_marriage_meeting");
static_assert(offsetof(GAMEDATA, network_present_box.presents) == 66016, "GAMEDATA.network_present_box.presents");
static_assert(offsetof(GAMEDATA, network_history_list) == 318944, "GAMEDATA.network_history_list");
static_assert(offsetof(GAMEDATA, end_contents_dungeon) == 319584, "GAMEDATA.end_contents_dungeon");
static_assert(offsetof(GAMEDATA, blue_tooth_swap_data.date) == 319640, "GAMEDATA.blue_tooth_swap_data.date");
static_assert(offsetof(GAMEDATA, blue_tooth_swap_data.cnt) == 319644, "GAMEDATA.blue_tooth_swap_data.cnt");
static_assert(offsetof(GAMEDATA, operator_information_data) == 319648, "GAMEDATA.operator_information_data");
static_assert(offsetof(GAMEDATA, reserved_1331248) == 1331248, "GAMEDATA reserved 1331248");
static_assert(offsetof(GAMEDATA, fast_adventure_info.date) == 1332250, "GAMEDATA.fast_adventure_info.date");
static_assert(offsetof(GAMEDATA, fast_adventure_info.time) == 1332254, "GAMEDATA.fast_adventure_info.time");
static_assert(offsetof(GAMEDATA, check_tropy_info) == 1332258, "GAMEDATA.check_tropy_info");
static_assert(offsetof(GAMEDATA, reserved_1332274) == 1332274, "GAMEDATA reserved 1332274");
static_assert(offsetof(GAMEDATA, autocoupling_info) == 1332276, "GAMEDATA.autocoupling_info");
static_assert(offsetof(GAMEDATA, reserve_buffer) == 1332560, "GAMEDATA.reserve_buffer");

struct CloudUploadTime {
  int32_t year;
  int32_t month;
  int32_t day;
  int32_t hour;
  int32_t minutes;
  int32_t seconds;
};
static_assert(sizeof(CloudUploadTime) == 24, "CloudUploadTime");
static_assert(offsetof(CloudUploadTime, year) == 0, "CloudUploadTime.year");
static_assert(offsetof(CloudUploadTime, month) == 4, "CloudUploadTime.month");
static_assert(offsetof(CloudUploadTime, day) == 8, "CloudUploadTime.day");
static_assert(offsetof(CloudUploadTime, hour) == 12, "CloudUploadTime.hour");
static_assert(offsetof(CloudUploadTime, minutes) == 16, "CloudUploadTime.minutes");
static_assert(offsetof(CloudUploadTime, seconds) == 20, "CloudUploadTime.seconds");

// The last block, held at 512 bytes: 24 for the time, 256 for the kinds and 232 in reserve. New
// data takes its bytes from reserve_buffer.
struct EXTRA_DATA {
  CloudUploadTime cloud_upload_time;
  uint32_t neo_nakama_recored[64];  // joined kinds at step 1
  uint8_t reserve_buffer[232];
};
static_assert(sizeof(EXTRA_DATA) == 512, "EXTRA_DATA");
static_assert(offsetof(EXTRA_DATA, cloud_upload_time) == 0, "EXTRA_DATA.cloud_upload_time");
static_assert(offsetof(EXTRA_DATA, neo_nakama_recored) == 24, "EXTRA_DATA.neo_nakama_recored");
static_assert(offsetof(EXTRA_DATA, reserve_buffer) == 280, "EXTRA_DATA.reserve_buffer");

struct SAVEDATA {
  struct SAVE_VERSION {
    uint32_t version;  // 0 in a new game; only a whole loaded image writes it
  };

  // Raising this constant alone does not build: the offsets behind the monsters and the sum of the
  // blocks below are fixed for 1000 slots.
  static constexpr int kMonsterCount = 1000;

  SAVE_VERSION save_version;
  // Brings game_data to offset 8.
  uint8_t reserved_4[4];
  GAMEDATA game_data;
  // A slot takes 360 bytes, so slot i starts at 1332776 + 360*i.
  MONSTER_INFO monster[kMonsterCount];  // uid 0: free slot
  WIFIDATA wifi_data;
  PROFILE_DATA profile_data;
  EXTRA_DATA extra_data;
};
static_assert(sizeof(SAVEDATA) == 1780672, "SAVEDATA");
static_assert(offsetof(SAVEDATA, save_version.version) == 0, "SAVEDATA.save_version.version");
static_assert(offsetof(SAVEDATA, reserved_4) == 4, "SAVEDATA reserved 4");
static_assert(offsetof(SAVEDATA, game_data) == 8, "SAVEDATA.game_data");
static_assert(offsetof(SAVEDATA, monster) == 1332776, "SAVEDATA.monster");
static_assert(offsetof(SAVEDATA, monster[999]) == 1332776 + 360 * 999, "SAVEDATA.monster[999]");
static_assert(offsetof(SAVEDATA, wifi_data) == 1692776, "SAVEDATA.wifi_data");
static_assert(offsetof(SAVEDATA, profile_data) == 1713504, "SAVEDATA.profile_data");
static_assert(offsetof(SAVEDATA, extra_data) == 1780160, "SAVEDATA.extra_data");
// Shows that no compiler padding hides between the blocks: 8 + 1332768 + 360000 + 20728 + 66656 +
// 512 = 1780672.
static_assert(8 + sizeof(GAMEDATA) + sizeof(MONSTER_INFO) * 1000 + sizeof(WIFIDATA) + sizeof(PROFILE_DATA) +
                      sizeof(EXTRA_DATA) ==
                  sizeof(SAVEDATA),
              "SAVEDATA is the sum of its blocks");

// The game part of an upload, with the online battle block: the game-record members up to the
// shop list, without the action record and the party sets. Not part of the image.
struct WiFiUploadSaveData {
  // common_flg and custommonster_param are not in it either. Offsets agree with GAMEDATA only up
  // to feat_record; behind the missing action record they differ, as with event_flg at 3264 here
  // and 3848 there. So it must be filled member by member, not by copying one block.
  struct DATA {
    Tarno::SYSTEM_INFO system;
    PLAYER_INFO player;
    GAMEDATA::MONSTER_RECORD monster_record;
    GAMEDATA::FEAT_RECORD feat_record;
    GAMEDATA::SKILL_RECORD skill_record;
    GAMEDATA::ITEM_RECORD item_record;
    ENDLESSBTL_WINS endlessbtl_record;
    // Keeps event_flg on a multiple of 8, as in GAMEDATA.
    uint8_t reserved_3260[4];
    EVENT_FLG event_flg;
    FLD_INFO fld_info;
    CROSS_INFO cross_info;
    WIRELESS_INFO wireless_info;
    // Does the same for shop_info: 5092 + 4 = 5096.
    uint8_t reserved_5092[4];
    SHOP_INFO shop_info;
  };

  DATA game_data;
  WIFIDATA wifi_data;
};
static_assert(sizeof(WiFiUploadSaveData::DATA) == 5256, "WiFiUploadSaveData::DATA");
static_assert(offsetof(WiFiUploadSaveData::DATA, system) == 0, "DATA.system");
static_assert(offsetof(WiFiUploadSaveData::DATA, player) == 32, "DATA.player");
static_assert(offsetof(WiFiUploadSaveData::DATA, monster_record) == 2204, "DATA.monster_record");
static_assert(offsetof(WiFiUploadSaveData::DATA, feat_record) == 2716, "DATA.feat_record");
static_assert(offsetof(WiFiUploadSaveData::DATA, skill_record) == 2780, "DATA.skill_record");
static_assert(offsetof(WiFiUploadSaveData::DATA, item_record) == 3100, "DATA.item_record");
static_assert(offsetof(WiFiUploadSaveData::DATA, endlessbtl_record) == 3252, "DATA.endlessbtl_record");
static_assert(offsetof(WiFiUploadSaveData::DATA, reserved_3260) == 3260, "DATA reserved 3260");
static_assert(offsetof(WiFiUploadSaveData::DATA, event_flg) == 3264, "DATA.event_flg");
static_assert(offsetof(WiFiUploadSaveData::DATA, fld_info) == 4056, "DATA.fld_info");
static_assert(offsetof(WiFiUploadSaveData::DATA, cross_info) == 4916, "DATA.cross_info");
static_assert(offsetof(WiFiUploadSaveData::DATA, wireless_info) == 5084, "DATA.wireless_info");
static_assert(offsetof(WiFiUploadSaveData::DATA, reserved_5092) == 5092, "DATA reserved 5092");
static_assert(offsetof(WiFiUploadSaveData::DATA, shop_info) == 5096, "DATA.shop_info");
// 5256 bytes of game data and 20728 of online battle data, with nothing between them.
static_assert(sizeof(WiFiUploadSaveData) == 25984, "WiFiUploadSaveData");
static_assert(offsetof(WiFiUploadSaveData, game_data) == 0, "WiFiUploadSaveData.game_data");
static_assert(offsetof(WiFiUploadSaveData, wifi_data) == 5256, "WiFiUploadSaveData.wifi_data");

// The one image: all zero at library load, never freed.
SAVEDATA* SynGame_GetSaveData();
// Points at byte 8 of the image, not at a copy.
GAMEDATA* SynGame_GetGameData();
// Points at byte 1780160 of the same image.
EXTRA_DATA* SynGame_GetExtraData();
