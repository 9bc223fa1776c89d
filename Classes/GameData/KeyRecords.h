/*
 * Fixes the byte layout of the key records and of several other saved records. KEY_INFO is the
 * centre: a 16-byte head common to all keys, followed by a union of 40 bytes whose valid member is
 * chosen by type. The static_asserts pin sizes and offsets, so a field that is added, resized or
 * moved stops the build instead of silently shifting stored data. Reserved and padding members are
 * part of that layout and have to keep their places.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "GameData/DateInfo.h"

// Keys and the later-game records of the game record. Part of the save image, so a file
// format; a KEY_INFO also travels inside profiles and foreign-master records.

struct SCENARIO_KEY_DATA {
  // IsValidKeyInfo accepts 0 to 7. The value also serves directly as the message id of the key's
  // name.
  uint8_t world_id;
  uint8_t reserved_1;
  // The members are single bytes, so the compiler would add no tail of its own; without these two
  // the size would be 2, not 4.
  uint8_t padding[2];

  void process(Serialize::Processor& processor);
};
static_assert(sizeof(SCENARIO_KEY_DATA) == 4, "SCENARIO_KEY_DATA");
static_assert(offsetof(SCENARIO_KEY_DATA, world_id) == 0, "SCENARIO_KEY_DATA.world_id");
static_assert(offsetof(SCENARIO_KEY_DATA, reserved_1) == 1, "SCENARIO_KEY_DATA reserved 1");
static_assert(offsetof(SCENARIO_KEY_DATA, padding) == 2, "SCENARIO_KEY_DATA.padding");

struct SPECIAL_KEY_DATA {
  // Valid from 0 to 11. It decides how long the key rests: 6 hours for 0, 12 for 1 and 22 for the
  // others.
  uint8_t special_key_id;
  uint8_t reserved_1;
  uint8_t padding[2];

  void process(Serialize::Processor& processor);
};
static_assert(sizeof(SPECIAL_KEY_DATA) == 4, "SPECIAL_KEY_DATA");
static_assert(offsetof(SPECIAL_KEY_DATA, special_key_id) == 0, "SPECIAL_KEY_DATA.special_key_id");
static_assert(offsetof(SPECIAL_KEY_DATA, reserved_1) == 1, "SPECIAL_KEY_DATA reserved 1");
static_assert(offsetof(SPECIAL_KEY_DATA, padding) == 2, "SPECIAL_KEY_DATA.padding");

struct NETWORK_KEY_DATA {
  // IsValidKeyInfo accepts 0 to 5.
  uint8_t network_key_id;
  uint8_t level;
  uint16_t symbol_enemy_kind;
  // Four places are stored however many are in use; the fixed rows in KeyRule.cpp fill the rest
  // with 0.
  uint16_t enemy_param_id[4];
  uint16_t prize_param_id;
  uint16_t rare_prize_param_id;
  uint8_t rare_get_probability;
  uint8_t reserved_17;
  // 0 means the name is built from the prize monster. Another value n picks name message n + 19,
  // so 1 gives message 20. It has no effect on the name while vivedudiz_type is set.
  uint8_t key_name_id;
  // 0 for an ordinary network key. Any other value changes the name and icon, shortens the rest
  // from 22 hours to 6 and keeps IsDeletable from allowing deletion.
  uint8_t vivedudiz_type;

  void process(Serialize::Processor& processor);
};
static_assert(sizeof(NETWORK_KEY_DATA) == 20, "NETWORK_KEY_DATA");
static_assert(offsetof(NETWORK_KEY_DATA, network_key_id) == 0, "NETWORK_KEY_DATA.network_key_id");
static_assert(offsetof(NETWORK_KEY_DATA, level) == 1, "NETWORK_KEY_DATA.level");
static_assert(offsetof(NETWORK_KEY_DATA, symbol_enemy_kind) == 2, "NETWORK_KEY_DATA.symbol_enemy_kind");
static_assert(offsetof(NETWORK_KEY_DATA, enemy_param_id) == 4, "NETWORK_KEY_DATA.enemy_param_id");
static_assert(offsetof(NETWORK_KEY_DATA, prize_param_id) == 12, "NETWORK_KEY_DATA.prize_param_id");
static_assert(offsetof(NETWORK_KEY_DATA, rare_prize_param_id) == 14, "NETWORK_KEY_DATA.rare_prize_param_id");
static_assert(offsetof(NETWORK_KEY_DATA, rare_get_probability) == 16, "NETWORK_KEY_DATA.rare_get_probability");
static_assert(offsetof(NETWORK_KEY_DATA, reserved_17) == 17, "NETWORK_KEY_DATA reserved 17");
static_assert(offsetof(NETWORK_KEY_DATA, key_name_id) == 18, "NETWORK_KEY_DATA.key_name_id");
static_assert(offsetof(NETWORK_KEY_DATA, vivedudiz_type) == 19, "NETWORK_KEY_DATA.vivedudiz_type");

// Only a free serializer form exists for this one.
struct CUSTOM_KEY_DATA {
  // A 0 in either keyword makes the key invalid for IsValidKeyInfo. Both ids feed the name and the
  // price.
  uint8_t first_keyword_id;
  uint8_t second_keyword_id;
  // Valid from 1 to 100. The resting time and the level stage are derived from it.
  uint8_t level;
  uint8_t reserved_3;
  uint32_t rand_seed;  // seed of the key world
  // UTF-16 units, filled up with 0. A name of twelve units has no terminator, so a reader must
  // stop at the twelfth unit as well as at a 0.
  uint16_t log_name[12];
  DATE_INFO log_date;
  uint16_t log_hometown;
  // 0 marks a key still counted as the player's own work, which is what lets UpdateCustomKeyLog
  // rewrite the log. AddLogCount keeps it between 0 and 999.
  uint16_t log_count;
};
static_assert(sizeof(CUSTOM_KEY_DATA) == 40, "CUSTOM_KEY_DATA");
static_assert(offsetof(CUSTOM_KEY_DATA, first_keyword_id) == 0, "CUSTOM_KEY_DATA.first_keyword_id");
static_assert(offsetof(CUSTOM_KEY_DATA, second_keyword_id) == 1, "CUSTOM_KEY_DATA.second_keyword_id");
static_assert(offsetof(CUSTOM_KEY_DATA, level) == 2, "CUSTOM_KEY_DATA.level");
static_assert(offsetof(CUSTOM_KEY_DATA, reserved_3) == 3, "CUSTOM_KEY_DATA reserved 3");
static_assert(offsetof(CUSTOM_KEY_DATA, rand_seed) == 4, "CUSTOM_KEY_DATA.rand_seed");
static_assert(offsetof(CUSTOM_KEY_DATA, log_name) == 8, "CUSTOM_KEY_DATA.log_name");
static_assert(offsetof(CUSTOM_KEY_DATA, log_date) == 32, "CUSTOM_KEY_DATA.log_date");
static_assert(offsetof(CUSTOM_KEY_DATA, log_hometown) == 36, "CUSTOM_KEY_DATA.log_hometown");
static_assert(offsetof(CUSTOM_KEY_DATA, log_count) == 38, "CUSTOM_KEY_DATA.log_count");

// Matches CUSTOM_KEY_DATA in size and in the places of the keywords, seed, name units and date.
// The byte at offset 2 and the last four bytes mean something else, so the two records can't stand
// in for each other.
struct END_CONTENTS_KEY_DATA {
  uint8_t first_keyword_id;
  uint8_t second_keyword_id;
  // Sits where a custom key has its level, but is not one: GetKeyLevel answers 100 for these keys
  // without reading it.
  uint8_t kind;
  uint8_t reserved_3;
  uint32_t rand_seed;  // seed of the key world
  uint16_t dummy_name[12];
  DATE_INFO log_date;
  // Takes the four bytes that hold hometown and log count in a custom key, so this record has no
  // count to raise.
  TIME_INFO log_time;

  void process(Serialize::Processor& processor);
};
static_assert(sizeof(END_CONTENTS_KEY_DATA) == 40, "END_CONTENTS_KEY_DATA");
static_assert(offsetof(END_CONTENTS_KEY_DATA, first_keyword_id) == 0, "END_CONTENTS_KEY_DATA.first_keyword_id");
static_assert(offsetof(END_CONTENTS_KEY_DATA, second_keyword_id) == 1, "END_CONTENTS_KEY_DATA.second_keyword_id");
static_assert(offsetof(END_CONTENTS_KEY_DATA, kind) == 2, "END_CONTENTS_KEY_DATA.kind");
static_assert(offsetof(END_CONTENTS_KEY_DATA, reserved_3) == 3, "END_CONTENTS_KEY_DATA reserved 3");
static_assert(offsetof(END_CONTENTS_KEY_DATA, rand_seed) == 4, "END_CONTENTS_KEY_DATA.rand_seed");
static_assert(offsetof(END_CONTENTS_KEY_DATA, dummy_name) == 8, "END_CONTENTS_KEY_DATA.dummy_name");
static_assert(offsetof(END_CONTENTS_KEY_DATA, log_date) == 32, "END_CONTENTS_KEY_DATA.log_date");
static_assert(offsetof(END_CONTENTS_KEY_DATA, log_time) == 36, "END_CONTENTS_KEY_DATA.log_time");

// Test type before touching the union, for instance with CheckTypeKey; reading another member
// would take the bytes of one key kind for those of another.
struct KEY_INFO {
  uint32_t uid;      // 0 = empty slot, whatever the rest holds
  uint8_t type;      // Key::Type: 1 scenario, 2 special, 3 network, 4 custom, 5 end contents
  // 0 to 3; IsValidKeyInfo rejects more for every type. For custom keys it selects the icon and
  // goes into the price.
  uint8_t material;
  // Non-zero makes MakeClearedIconString show the cleared icon.
  uint8_t clear;
  uint8_t reserved_7;
  // Together with time, the moment at which the key opens again. GetKeyRestoreRemainTime counts
  // down to it, and a date of all zeros lies in the past, so the key is open. Scenario keys don't
  // use it.
  DATE_INFO date;
  TIME_INFO time;
  // The key data: the member that type selects.
  union {
    // A scenario, special or network key fills just the first 4, 4 or 20 bytes of the 40; the
    // remainder carries no data for that type.
    SCENARIO_KEY_DATA scenario;
    SPECIAL_KEY_DATA special;
    NETWORK_KEY_DATA network;
    CUSTOM_KEY_DATA custom;
    END_CONTENTS_KEY_DATA endcontents;
  };

  void process(Serialize::Processor& processor);
};
// 16 bytes of head plus the largest union members, 40 bytes each, make 56.
static_assert(sizeof(KEY_INFO) == 56, "KEY_INFO");
static_assert(offsetof(KEY_INFO, uid) == 0, "KEY_INFO.uid");
static_assert(offsetof(KEY_INFO, type) == 4, "KEY_INFO.type");
static_assert(offsetof(KEY_INFO, material) == 5, "KEY_INFO.material");
static_assert(offsetof(KEY_INFO, clear) == 6, "KEY_INFO.clear");
static_assert(offsetof(KEY_INFO, reserved_7) == 7, "KEY_INFO reserved 7");
static_assert(offsetof(KEY_INFO, date) == 8, "KEY_INFO.date");
static_assert(offsetof(KEY_INFO, time) == 12, "KEY_INFO.time");
static_assert(offsetof(KEY_INFO, scenario) == 16, "KEY_INFO.scenario");
static_assert(offsetof(KEY_INFO, special) == 16, "KEY_INFO.special");
static_assert(offsetof(KEY_INFO, network) == 16, "KEY_INFO.network");
static_assert(offsetof(KEY_INFO, custom) == 16, "KEY_INFO.custom");
static_assert(offsetof(KEY_INFO, endcontents) == 16, "KEY_INFO.endcontents");
// The head of 16 plus offset 4 inside the record puts both seeds at 20.
static_assert(offsetof(KEY_INFO, custom.rand_seed) == 20, "KEY_INFO custom seed");
static_assert(offsetof(KEY_INFO, endcontents.rand_seed) == 20, "KEY_INFO end-contents seed");

struct BOSS_DATA_INFO {
  uint32_t present_id;
  uint32_t marriage_id;
  uint32_t cross_id;
  // Room for growth: a new 32-bit field can take one element from here and leave the record at 32
  // bytes.
  uint32_t reserve[5];
};
static_assert(sizeof(BOSS_DATA_INFO) == 32, "BOSS_DATA_INFO");
static_assert(offsetof(BOSS_DATA_INFO, present_id) == 0, "BOSS_DATA_INFO.present_id");
static_assert(offsetof(BOSS_DATA_INFO, marriage_id) == 4, "BOSS_DATA_INFO.marriage_id");
static_assert(offsetof(BOSS_DATA_INFO, cross_id) == 8, "BOSS_DATA_INFO.cross_id");
static_assert(offsetof(BOSS_DATA_INFO, reserve) == 12, "BOSS_DATA_INFO.reserve");

namespace Corvane {
namespace EndContents {

// With the 16-bit field first and the two bytes after it, the seed falls on offset 4 without
// hidden padding.
struct StageData {
  uint16_t middle_boss;
  uint8_t first_keyword_id;
  uint8_t second_keyword_id;
  uint32_t rand_seed;
};
static_assert(sizeof(StageData) == 8, "StageData");
static_assert(offsetof(StageData, middle_boss) == 0, "StageData.middle_boss");
static_assert(offsetof(StageData, first_keyword_id) == 2, "StageData.first_keyword_id");
static_assert(offsetof(StageData, second_keyword_id) == 3, "StageData.second_keyword_id");
static_assert(offsetof(StageData, rand_seed) == 4, "StageData.rand_seed");

struct DungeonData {
  int32_t stage_num;
  // All six places are stored whatever stage_num holds, so 4 + 6 * 8 + 4 gives the 56 bytes. An
  // index must stay within 0 to 5.
  StageData stage_data[6];
  int32_t boss_type;
};
static_assert(sizeof(DungeonData) == 56, "DungeonData");
static_assert(offsetof(DungeonData, stage_num) == 0, "DungeonData.stage_num");
static_assert(offsetof(DungeonData, stage_data) == 4, "DungeonData.stage_data");
static_assert(offsetof(DungeonData, boss_type) == 52, "DungeonData.boss_type");

}  // namespace EndContents
}  // namespace Corvane

struct CheckTrophyInfo {
  uint16_t auto_coupling_count;
  uint16_t swap_monster_count;
  uint16_t network_marriage_meeting_count;
  // From here on the counters are single bytes: adding 1 to 255 wraps to 0 unless the code that
  // counts stops first.
  uint8_t change_size_other_to_t;
  uint8_t change_size_t_to_other;
  uint8_t hatched_egg[5];
  uint8_t size_t_monster_add_count;
  uint8_t endcontents_key_clear_count;
  // The size would round up to 16 without it, but a named byte can be set and written like the
  // other fields.
  uint8_t _pad;
};
static_assert(sizeof(CheckTrophyInfo) == 16, "CheckTrophyInfo");
static_assert(offsetof(CheckTrophyInfo, auto_coupling_count) == 0, "CheckTrophyInfo.auto_coupling_count");
static_assert(offsetof(CheckTrophyInfo, swap_monster_count) == 2, "CheckTrophyInfo.swap_monster_count");
static_assert(offsetof(CheckTrophyInfo, network_marriage_meeting_count) == 4, "CheckTrophyInfo.network_marriage_meeting_count");
static_assert(offsetof(CheckTrophyInfo, change_size_other_to_t) == 6, "CheckTrophyInfo.change_size_other_to_t");
static_assert(offsetof(CheckTrophyInfo, change_size_t_to_other) == 7, "CheckTrophyInfo.change_size_t_to_other");
static_assert(offsetof(CheckTrophyInfo, hatched_egg) == 8, "CheckTrophyInfo.hatched_egg");
static_assert(offsetof(CheckTrophyInfo, size_t_monster_add_count) == 13, "CheckTrophyInfo.size_t_monster_add_count");
static_assert(offsetof(CheckTrophyInfo, endcontents_key_clear_count) == 14, "CheckTrophyInfo.endcontents_key_clear_count");
static_assert(offsetof(CheckTrophyInfo, _pad) == 15, "CheckTrophyInfo._pad");

// An automatic breeding in progress.
struct AUTOCOUPLING_INFO {
  struct COMPENSATION_INFO {
    uint16_t id;
    int16_t rank;
  };
  // Local time at which the breeding was started (month 1 to 12).
  struct TIME {
    // The order of the fields is that of the C library's tm, but tm_mon runs from 0 to 11, so a
    // month taken from there needs 1 added.
    int32_t second;
    int32_t minute;
    int32_t hour;
    int32_t day;
    int32_t month;
    int32_t year;
  };

  int16_t monster;  // non-zero while a breeding is in progress
  // Holds item at offset 4. The items need only two-byte alignment, so without this field they
  // would move to offset 2 while time stayed at 260.
  int16_t _0;
  // 64 entries of 4 bytes cover offsets 4 to 259, and time follows directly.
  COMPENSATION_INFO item[64];
  TIME time;
};
static_assert(sizeof(AUTOCOUPLING_INFO::COMPENSATION_INFO) == 4, "COMPENSATION_INFO");
static_assert(offsetof(AUTOCOUPLING_INFO::COMPENSATION_INFO, id) == 0, "COMPENSATION_INFO.id");
static_assert(offsetof(AUTOCOUPLING_INFO::COMPENSATION_INFO, rank) == 2, "COMPENSATION_INFO.rank");
static_assert(sizeof(AUTOCOUPLING_INFO) == 284, "AUTOCOUPLING_INFO");
static_assert(offsetof(AUTOCOUPLING_INFO, monster) == 0, "AUTOCOUPLING_INFO.monster");
static_assert(offsetof(AUTOCOUPLING_INFO, _0) == 2, "AUTOCOUPLING_INFO._0");
static_assert(offsetof(AUTOCOUPLING_INFO, item) == 4, "AUTOCOUPLING_INFO.item");
static_assert(offsetof(AUTOCOUPLING_INFO, time.second) == 260, "AUTOCOUPLING_INFO.time.second");
static_assert(offsetof(AUTOCOUPLING_INFO, time.minute) == 264, "AUTOCOUPLING_INFO.time.minute");
static_assert(offsetof(AUTOCOUPLING_INFO, time.hour) == 268, "AUTOCOUPLING_INFO.time.hour");
static_assert(offsetof(AUTOCOUPLING_INFO, time.day) == 272, "AUTOCOUPLING_INFO.time.day");
static_assert(offsetof(AUTOCOUPLING_INFO, time.month) == 276, "AUTOCOUPLING_INFO.time.month");
static_assert(offsetof(AUTOCOUPLING_INFO, time.year) == 280, "AUTOCOUPLING_INFO.time.year");
