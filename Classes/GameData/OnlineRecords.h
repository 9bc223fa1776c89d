/*
 * Fixes the byte layout of the online part of the game record: the player's own profile and
 * results, other players, an official opponent, marriage meeting monsters, presents, history
 * entries and operator notices. The types are plain storage that nest by value, with Save as the
 * largest block, and the rules about their contents are left to the code that uses them. Padding
 * is spelled out as reserved fields, and compile-time checks pin sizes and offsets, so a change
 * that would shift stored data stops the build.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "GameData/KeyRecords.h"
#include "GameData/MonsterInfo.h"
#include "GameData/PlayerRecords.h"

// What the online features leave behind in the game record. Part of the save image, so a
// file format. Text fields arrive from other players and the service: read them bounded by
// their field (FieldText.h), never up to a NUL that may be missing.

struct QenUserData {
  char uuid[37];  // 36 characters and NUL
  char friend_code[21];
  char friend_code_for_display[12];
  char support_code[12];
  uint8_t is_reregistered;
};
// The size check alone would miss two swapped fields of equal size, such as
// friend_code_for_display and support_code. The offset checks catch that.
static_assert(sizeof(QenUserData) == 83, "QenUserData");
static_assert(offsetof(QenUserData, uuid) == 0, "QenUserData.uuid");
static_assert(offsetof(QenUserData, friend_code) == 37, "QenUserData.friend_code");
static_assert(offsetof(QenUserData, friend_code_for_display) == 58, "QenUserData.friend_code_for_display");
static_assert(offsetof(QenUserData, support_code) == 70, "QenUserData.support_code");
static_assert(offsetof(QenUserData, is_reregistered) == 82, "QenUserData.is_reregistered");

namespace Corvane {
namespace OnlineForeignMaster {
namespace Data {

// Two groups of four full monster records. Each record takes 360 bytes, so any growth of
// MONSTER_INFO moves the standby group and everything after the party in Profile.
struct Party {
  // Value-initialises both arrays, so a Party is cleared even when it is declared without braces.
  // The plain integer and character fields of an enclosing Profile get no such treatment and need
  // Profile{} or an explicit clear.
  Party() : party_monster_infos{}, standby_monster_infos{} {}

  MONSTER_INFO party_monster_infos[4];
  MONSTER_INFO standby_monster_infos[4];
};
static_assert(sizeof(Party) == 2880, "Party");
static_assert(offsetof(Party, party_monster_infos) == 0, "Party.party_monster_infos");
static_assert(offsetof(Party, standby_monster_infos) == 1440, "Party.standby_monster_infos");

// What is known of one player, used alike for the player's own entry and for others. It needs only
// 4-byte alignment and ends at 3532, which is not a multiple of 8; the types that embed it have to
// allow for that.
struct Profile {
  char name[52];
  uint32_t fame_point;
  uint32_t play_sec;
  // 64 words of 32 bits hold kinds 0 to 2047. A kind of 2048 or more has no bit here and must be
  // rejected before indexing.
  uint32_t monster_nakama[64];  // joined-kind bit set of that player's library
  char free_comment[92];
  uint8_t trophy;
  // Fills the three bytes after trophy so that key_info starts at 412, a multiple of 4.
  uint8_t reserved_409[3];
  KEY_INFO key_info;
  uint32_t number_of_won;
  uint32_t stage_point;
  uint32_t ranking;
  uint32_t highest_ranking;
  uint32_t danbattle_of_won;
  // Takes 2880 of the 3532 bytes, so copying a Profile by value is mostly copying eight monsters.
  Party party;
  uint8_t avatar_type;
  uint8_t clothes_id;
  // These three counters have 16 bits, unlike the 32-bit ones above, and wrap after 65535 unless
  // the writer caps them.
  uint16_t battle_win_count;
  uint16_t coupling_count;
  uint16_t key_get_count;
  uint8_t change_looks;
  // Brings master_of_won to offset 3380, again a multiple of 4.
  uint8_t reserved_3377[3];
  uint32_t master_of_won;
  CUSTOMMONSTER_PARAM custom_param;
  char wifi_battle_free_comment[92];
  uint32_t dummy_param[10];
};
// The total depends on types from other headers too: key_info takes 56 bytes and custom_param 16.
// A change to either one fails here or at the offsets behind it.
static_assert(sizeof(Profile) == 3532, "Profile");
static_assert(offsetof(Profile, name) == 0, "Profile.name");
static_assert(offsetof(Profile, fame_point) == 52, "Profile.fame_point");
static_assert(offsetof(Profile, play_sec) == 56, "Profile.play_sec");
static_assert(offsetof(Profile, monster_nakama) == 60, "Profile.monster_nakama");
static_assert(offsetof(Profile, free_comment) == 316, "Profile.free_comment");
static_assert(offsetof(Profile, trophy) == 408, "Profile.trophy");
static_assert(offsetof(Profile, reserved_409) == 409, "Profile reserved 409");
static_assert(offsetof(Profile, key_info) == 412, "Profile.key_info");
// number_of_won to danbattle_of_won are five neighbours of the same type. Swapping two of them
// would leave the size intact and exchange their stored values, which only these offset checks
// notice.
static_assert(offsetof(Profile, number_of_won) == 468, "Profile.number_of_won");
static_assert(offsetof(Profile, stage_point) == 472, "Profile.stage_point");
static_assert(offsetof(Profile, ranking) == 476, "Profile.ranking");
static_assert(offsetof(Profile, highest_ranking) == 480, "Profile.highest_ranking");
static_assert(offsetof(Profile, danbattle_of_won) == 484, "Profile.danbattle_of_won");
static_assert(offsetof(Profile, party) == 488, "Profile.party");
static_assert(offsetof(Profile, avatar_type) == 3368, "Profile.avatar_type");
static_assert(offsetof(Profile, clothes_id) == 3369, "Profile.clothes_id");
static_assert(offsetof(Profile, battle_win_count) == 3370, "Profile.battle_win_count");
static_assert(offsetof(Profile, coupling_count) == 3372, "Profile.coupling_count");
static_assert(offsetof(Profile, key_get_count) == 3374, "Profile.key_get_count");
static_assert(offsetof(Profile, change_looks) == 3376, "Profile.change_looks");
static_assert(offsetof(Profile, reserved_3377) == 3377, "Profile reserved 3377");
static_assert(offsetof(Profile, master_of_won) == 3380, "Profile.master_of_won");
static_assert(offsetof(Profile, custom_param) == 3384, "Profile.custom_param");
static_assert(offsetof(Profile, wifi_battle_free_comment) == 3400, "Profile.wifi_battle_free_comment");
static_assert(offsetof(Profile, dummy_param) == 3492, "Profile.dummy_param");

// One entry of the history in Record. unique_id and entry_count have the same widths as in
// OfficialNpc, so values pass between the two without being shortened.
struct OfficialNpcHistory {
  uint64_t unique_id;
  uint64_t updated_unix_time;
  uint8_t is_won;
  uint8_t reserved_17;
  uint16_t entry_count;
  // Rounds 20 used bytes up to 24, so that the 8-byte unique_id of the next array element is
  // aligned.
  uint8_t reserved_20[4];
};
static_assert(sizeof(OfficialNpcHistory) == 24, "OfficialNpcHistory");
static_assert(offsetof(OfficialNpcHistory, unique_id) == 0, "OfficialNpcHistory.unique_id");
static_assert(offsetof(OfficialNpcHistory, updated_unix_time) == 8, "OfficialNpcHistory.updated_unix_time");
static_assert(offsetof(OfficialNpcHistory, is_won) == 16, "OfficialNpcHistory.is_won");
static_assert(offsetof(OfficialNpcHistory, reserved_17) == 17, "OfficialNpcHistory reserved 17");
static_assert(offsetof(OfficialNpcHistory, entry_count) == 18, "OfficialNpcHistory.entry_count");
static_assert(offsetof(OfficialNpcHistory, reserved_20) == 20, "OfficialNpcHistory reserved 20");

// Holds its own number_of_won beside the one in Profile. They are separate fields, and writing one
// does not update the other.
struct Record {
  uint32_t number_of_won;
  uint32_t number_of_battle;
  // Sixteen fixed places with no count beside them: 16 * 24 = 384 bytes, which puts
  // updated_unix_time at 392.
  OfficialNpcHistory official_npc_historys[16];
  uint64_t updated_unix_time;
};
static_assert(sizeof(Record) == 400, "Record");
static_assert(offsetof(Record, number_of_won) == 0, "Record.number_of_won");
static_assert(offsetof(Record, number_of_battle) == 4, "Record.number_of_battle");
static_assert(offsetof(Record, official_npc_historys) == 8, "Record.official_npc_historys");
static_assert(offsetof(Record, updated_unix_time) == 392, "Record.updated_unix_time");

// The player's own entry: a profile followed by the battle record, which the entries of other
// players do not have.
struct Player {
  Profile profile;
  // Record holds 64-bit times and needs an offset divisible by 8. Profile ends at 3532, so these
  // four bytes move it to 3536 and make the gap part of the format.
  uint8_t reserved_3532[4];
  Record record;
};
static_assert(sizeof(Player) == 3936, "Player");
static_assert(offsetof(Player, profile) == 0, "Player.profile");
static_assert(offsetof(Player, reserved_3532) == 3532, "Player reserved 3532");
static_assert(offsetof(Player, record) == 3536, "Player.record");

// A profile with two result flags in place of a Record. Its size of 3536 is a multiple of 8, so a
// whole array of these leaves the next 8-byte aligned member in place.
struct OtherPlayer {
  Profile profile;
  uint8_t is_battled;
  uint8_t is_won;
  uint8_t reserved_3534[2];
};
static_assert(sizeof(OtherPlayer) == 3536, "OtherPlayer");
static_assert(offsetof(OtherPlayer, profile) == 0, "OtherPlayer.profile");
static_assert(offsetof(OtherPlayer, is_battled) == 3532, "OtherPlayer.is_battled");
static_assert(offsetof(OtherPlayer, is_won) == 3533, "OtherPlayer.is_won");
static_assert(offsetof(OtherPlayer, reserved_3534) == 3534, "OtherPlayer reserved 3534");

// Wraps an OtherPlayer in the data of an official opponent. The four leading fields add up to 8 +
// 2 + 2 + 4 = 16 bytes, so no padding is needed before other_player.
struct OfficialNpc {
  uint64_t unique_id;
  uint16_t avatar_id;
  uint16_t entry_count;
  uint32_t reward_monster_kind;
  OtherPlayer other_player;
};
static_assert(sizeof(OfficialNpc) == 3552, "OfficialNpc");
static_assert(offsetof(OfficialNpc, unique_id) == 0, "OfficialNpc.unique_id");
static_assert(offsetof(OfficialNpc, avatar_id) == 8, "OfficialNpc.avatar_id");
static_assert(offsetof(OfficialNpc, entry_count) == 10, "OfficialNpc.entry_count");
static_assert(offsetof(OfficialNpc, reward_monster_kind) == 12, "OfficialNpc.reward_monster_kind");
static_assert(offsetof(OfficialNpc, other_player) == 16, "OfficialNpc.other_player");

// The whole block in stored order. The ten other players are a fixed array, and Save has no field
// that says how many are in use.
struct Save {
  Player player;
  OtherPlayer other_players[10];
  OfficialNpc official_npc;
  OtherPlayer invitation_master;
};
// The parts follow each other without gaps: 3936 + 10 * 3536 = 39296, then 3552 for the official
// opponent gives 42848, and a last 3536 gives 46384.
static_assert(sizeof(Save) == 46384, "Save");
static_assert(offsetof(Save, player) == 0, "Save.player");
static_assert(offsetof(Save, other_players) == 3936, "Save.other_players");
static_assert(offsetof(Save, official_npc) == 39296, "Save.official_npc");
static_assert(offsetof(Save, invitation_master) == 42848, "Save.invitation_master");

}  // namespace Data
}  // namespace OnlineForeignMaster
}  // namespace Corvane

// A reduced monster record of 70 bytes against the 360 of MONSTER_INFO. It has no uid, experience
// or current HP and MP, so a full record cannot be restored from it alone.
struct NetworkMarriageMeetingMonster {
  uint8_t name[28];
  int16_t kind;
  uint8_t plus;
  uint8_t sex;
  uint8_t level;
  // Evens out the five single bytes around it, so the 16-bit values start at the even offset 34.
  uint8_t reserved_33;
  int16_t max_hp;
  int16_t max_mp;
  int16_t attack;
  int16_t defense;
  int16_t quick;
  int16_t wise;
  // Six skills of 4 bytes each end the record at 70. Its widest alignment is 2, so array elements
  // follow each other directly.
  MONSTER_SKILL skill[6];
};
static_assert(sizeof(NetworkMarriageMeetingMonster) == 70, "NetworkMarriageMeetingMonster");
static_assert(offsetof(NetworkMarriageMeetingMonster, name) == 0, "NetworkMarriageMeetingMonster.name");
static_assert(offsetof(NetworkMarriageMeetingMonster, kind) == 28, "NetworkMarriageMeetingMonster.kind");
static_assert(offsetof(NetworkMarriageMeetingMonster, plus) == 30, "NetworkMarriageMeetingMonster.plus");
static_assert(offsetof(NetworkMarriageMeetingMonster, sex) == 31, "NetworkMarriageMeetingMonster.sex");
static_assert(offsetof(NetworkMarriageMeetingMonster, level) == 32, "NetworkMarriageMeetingMonster.level");
static_assert(offsetof(NetworkMarriageMeetingMonster, reserved_33) == 33, "NetworkMarriageMeetingMonster reserved 33");
static_assert(offsetof(NetworkMarriageMeetingMonster, max_hp) == 34, "NetworkMarriageMeetingMonster.max_hp");
static_assert(offsetof(NetworkMarriageMeetingMonster, max_mp) == 36, "NetworkMarriageMeetingMonster.max_mp");
static_assert(offsetof(NetworkMarriageMeetingMonster, attack) == 38, "NetworkMarriageMeetingMonster.attack");
static_assert(offsetof(NetworkMarriageMeetingMonster, defense) == 40, "NetworkMarriageMeetingMonster.defense");
static_assert(offsetof(NetworkMarriageMeetingMonster, quick) == 42, "NetworkMarriageMeetingMonster.quick");
static_assert(offsetof(NetworkMarriageMeetingMonster, wise) == 44, "NetworkMarriageMeetingMonster.wise");
static_assert(offsetof(NetworkMarriageMeetingMonster, skill) == 46, "NetworkMarriageMeetingMonster.skill");

// Five records without a count: 5 * 70 = 350 bytes.
struct NetworkMarriageMeetingMonsters {
  NetworkMarriageMeetingMonster monster[5];
};
static_assert(sizeof(NetworkMarriageMeetingMonsters) == 350, "NetworkMarriageMeetingMonsters");

struct NetworkMarriageMeetingSaveData {
  uint8_t is_marriaged;
  // The monsters need an even offset, so one byte is reserved after the flag.
  uint8_t reserved_1;
  NetworkMarriageMeetingMonsters monsters;
};
static_assert(sizeof(NetworkMarriageMeetingSaveData) == 352, "NetworkMarriageMeetingSaveData");
static_assert(offsetof(NetworkMarriageMeetingSaveData, is_marriaged) == 0, "NetworkMarriageMeetingSaveData.is_marriaged");
static_assert(offsetof(NetworkMarriageMeetingSaveData, reserved_1) == 1, "NetworkMarriageMeetingSaveData reserved 1");
static_assert(offsetof(NetworkMarriageMeetingSaveData, monsters) == 2, "NetworkMarriageMeetingSaveData.monsters");

// The total of 1976 bytes is nearly all text: 8 bytes of numbers, then 44 for the header and 1924
// for the body.
struct NetworkPresent {
  uint32_t item_id;  // 0 = empty entry, whatever the rest holds
  uint32_t num;
  char message_header[44];
  char message_body[1924];
};
static_assert(sizeof(NetworkPresent) == 1976, "NetworkPresent");
static_assert(offsetof(NetworkPresent, item_id) == 0, "NetworkPresent.item_id");
static_assert(offsetof(NetworkPresent, num) == 4, "NetworkPresent.num");
static_assert(offsetof(NetworkPresent, message_header) == 8, "NetworkPresent.message_header");
static_assert(offsetof(NetworkPresent, message_body) == 52, "NetworkPresent.message_body");

struct NetworkHistory {
  char user_id[12];
  // As wide as Profile::name, so a name in either field fits the other, terminator included.
  char user_name[52];
};
static_assert(sizeof(NetworkHistory) == 64, "NetworkHistory");
static_assert(offsetof(NetworkHistory, user_id) == 0, "NetworkHistory.user_id");
static_assert(offsetof(NetworkHistory, user_name) == 12, "NetworkHistory.user_name");

// A single notice takes about 20 KB, almost all of it body text, so it is better held in static or
// heap storage than on a small stack.
struct OperatorInformationData {
  uint64_t begin_date_time;  // Unix time
  uint64_t end_date_time;    // Unix time
  uint8_t is_read;
  uint8_t is_force;
  uint8_t category;
  char title[204];   // at most 203 characters and NUL
  char body[20004];  // at most 20,003 characters and NUL
  // The used bytes end at 20227. Five more reach 20232, a multiple of 8, which keeps the 64-bit
  // times aligned when notices stand in an array.
  uint8_t reserved_20227[5];
};
static_assert(sizeof(OperatorInformationData) == 20232, "OperatorInformationData");
static_assert(offsetof(OperatorInformationData, begin_date_time) == 0, "OperatorInformationData.begin_date_time");
static_assert(offsetof(OperatorInformationData, end_date_time) == 8, "OperatorInformationData.end_date_time");
static_assert(offsetof(OperatorInformationData, is_read) == 16, "OperatorInformationData.is_read");
static_assert(offsetof(OperatorInformationData, is_force) == 17, "OperatorInformationData.is_force");
static_assert(offsetof(OperatorInformationData, category) == 18, "OperatorInformationData.category");
// The title starts at the odd offset 19, which suits single bytes only. Changing its element type
// to a wider one would move the title and the body.
static_assert(offsetof(OperatorInformationData, title) == 19, "OperatorInformationData.title");
static_assert(offsetof(OperatorInformationData, body) == 223, "OperatorInformationData.body");
static_assert(offsetof(OperatorInformationData, reserved_20227) == 20227, "OperatorInformationData reserved 20227");

// Last play dates of the present battle and present key; described by the save schema, not
// part of the image. Laid out as DATE_INFO.
struct PRESENT_BTL_LAST_PLAY_DATE {
  uint16_t year;
  uint8_t month;
  uint8_t day;
};
// The offset of year needs no check, since the first member of such a struct is always at 0.
static_assert(sizeof(PRESENT_BTL_LAST_PLAY_DATE) == 4, "PRESENT_BTL_LAST_PLAY_DATE");
static_assert(offsetof(PRESENT_BTL_LAST_PLAY_DATE, month) == 2, "PRESENT_BTL_LAST_PLAY_DATE.month");
static_assert(offsetof(PRESENT_BTL_LAST_PLAY_DATE, day) == 3, "PRESENT_BTL_LAST_PLAY_DATE.day");

// Has the same fields as PRESENT_BTL_LAST_PLAY_DATE but is a type of its own, so the compiler
// refuses to assign one date to the other.
struct PRESENT_KEY_LAST_PLAY_DATE {
  uint16_t year;
  uint8_t month;
  uint8_t day;
};
static_assert(sizeof(PRESENT_KEY_LAST_PLAY_DATE) == 4, "PRESENT_KEY_LAST_PLAY_DATE");
static_assert(offsetof(PRESENT_KEY_LAST_PLAY_DATE, month) == 2, "PRESENT_KEY_LAST_PLAY_DATE.month");
static_assert(offsetof(PRESENT_KEY_LAST_PLAY_DATE, day) == 3, "PRESENT_KEY_LAST_PLAY_DATE.day");

// Begins with the same year, month and day layout as the two date types and adds the time of day.
struct PRESENT_KEY_DATE_TIME {
  uint16_t year;
  uint8_t month;
  uint8_t day;
  uint8_t hour;
  uint8_t min;
  uint8_t sec;
  // Seven bytes are used; the eighth is named because the 16-bit year makes the size even anyway.
  uint8_t reserved_7;
};
static_assert(sizeof(PRESENT_KEY_DATE_TIME) == 8, "PRESENT_KEY_DATE_TIME");
static_assert(offsetof(PRESENT_KEY_DATE_TIME, year) == 0, "PRESENT_KEY_DATE_TIME.year");
static_assert(offsetof(PRESENT_KEY_DATE_TIME, month) == 2, "PRESENT_KEY_DATE_TIME.month");
static_assert(offsetof(PRESENT_KEY_DATE_TIME, day) == 3, "PRESENT_KEY_DATE_TIME.day");
static_assert(offsetof(PRESENT_KEY_DATE_TIME, hour) == 4, "PRESENT_KEY_DATE_TIME.hour");
static_assert(offsetof(PRESENT_KEY_DATE_TIME, min) == 5, "PRESENT_KEY_DATE_TIME.min");
static_assert(offsetof(PRESENT_KEY_DATE_TIME, sec) == 6, "PRESENT_KEY_DATE_TIME.sec");
static_assert(offsetof(PRESENT_KEY_DATE_TIME, reserved_7) == 7, "PRESENT_KEY_DATE_TIME reserved 7");
