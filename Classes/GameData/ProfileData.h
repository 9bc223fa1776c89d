/*
 * Fixes the byte layout of the profile part of the save, 66656 bytes in all. PROFILE_DATA holds
 * the player's own PROFILE_PERSONAL_DATA and thirty PROFILE_ENTRY places, and each entry nests its
 * own personal data, four monsters, library counts, battle results and a send log. The
 * static_asserts stop the build when a checked size or offset moves. The nested profile structs
 * declare a process method that takes a Serialize::Processor, while PROFILE_DATA declares none.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "GameData/KeyRecords.h"
#include "GameData/MonsterInfo.h"
#include "GameData/PlayerRecords.h"
#include "GameData/WiFiData.h"

// The player's own profile data and the pool of received profiles. A file format; received
// names are not promised a NUL (read them through FieldText.h).

struct PROFILE_PERSONAL_DATA {
  uint16_t masterTypeSecond;
  // 241 stands for no hometown; InitPersonalData in ProfileUtility.cpp sets it. A send stamp
  // copies this value into a 32-bit field.
  uint16_t hometown;
  // Doubles as the validity mark of a whole PROFILE_ENTRY: 255 means invalid. A record of zero
  // bytes therefore does not count as invalid, and has to go through InitPersonalData first.
  uint8_t avatarKind;
  uint8_t masterType;
  uint8_t trophy;
  // Eight bits wide, so SynGame_SetPlayerClothes keeps just the low byte of its argument.
  uint8_t clothes;

  void process(Serialize::Processor& processor);
};
// Two 16-bit and four 8-bit fields make 8 bytes without padding. A field added here would shift
// everything behind personalData in PROFILE_ENTRY and behind playersPersonalData in PROFILE_DATA.
static_assert(sizeof(PROFILE_PERSONAL_DATA) == 8, "PROFILE_PERSONAL_DATA");
static_assert(offsetof(PROFILE_PERSONAL_DATA, masterTypeSecond) == 0, "PROFILE_PERSONAL_DATA.masterTypeSecond");
static_assert(offsetof(PROFILE_PERSONAL_DATA, hometown) == 2, "PROFILE_PERSONAL_DATA.hometown");
static_assert(offsetof(PROFILE_PERSONAL_DATA, avatarKind) == 4, "PROFILE_PERSONAL_DATA.avatarKind");
static_assert(offsetof(PROFILE_PERSONAL_DATA, masterType) == 5, "PROFILE_PERSONAL_DATA.masterType");
static_assert(offsetof(PROFILE_PERSONAL_DATA, trophy) == 6, "PROFILE_PERSONAL_DATA.trophy");
static_assert(offsetof(PROFILE_PERSONAL_DATA, clothes) == 7, "PROFILE_PERSONAL_DATA.clothes");

// Counts per monster family.
struct PROFILE_MONSTER_TYPE_NUM {
  // Eight 16-bit counts fill the 16 bytes exactly, and each one can hold up to 65535.
  uint16_t slime;
  uint16_t dragon;
  uint16_t natural;
  uint16_t evilbeast;
  uint16_t material;
  uint16_t devil;
  uint16_t zombie;
  uint16_t unknown;

  void process(Serialize::Processor& processor);
};
static_assert(sizeof(PROFILE_MONSTER_TYPE_NUM) == 16, "PROFILE_MONSTER_TYPE_NUM");
static_assert(offsetof(PROFILE_MONSTER_TYPE_NUM, slime) == 0, "PROFILE_MONSTER_TYPE_NUM.slime");
static_assert(offsetof(PROFILE_MONSTER_TYPE_NUM, dragon) == 2, "PROFILE_MONSTER_TYPE_NUM.dragon");
static_assert(offsetof(PROFILE_MONSTER_TYPE_NUM, natural) == 4, "PROFILE_MONSTER_TYPE_NUM.natural");
static_assert(offsetof(PROFILE_MONSTER_TYPE_NUM, evilbeast) == 6, "PROFILE_MONSTER_TYPE_NUM.evilbeast");
static_assert(offsetof(PROFILE_MONSTER_TYPE_NUM, material) == 8, "PROFILE_MONSTER_TYPE_NUM.material");
static_assert(offsetof(PROFILE_MONSTER_TYPE_NUM, devil) == 10, "PROFILE_MONSTER_TYPE_NUM.devil");
static_assert(offsetof(PROFILE_MONSTER_TYPE_NUM, zombie) == 12, "PROFILE_MONSTER_TYPE_NUM.zombie");
static_assert(offsetof(PROFILE_MONSTER_TYPE_NUM, unknown) == 14, "PROFILE_MONSTER_TYPE_NUM.unknown");

// Two sets of family counts at 0 and 16, then four single counts from 32 on: 16 + 16 + 4 * 2 = 40
// bytes.
struct PROFILE_LIBRARY {
  PROFILE_MONSTER_TYPE_NUM type;
  PROFILE_MONSTER_TYPE_NUM exclude_secret_type;
  uint16_t skill;
  uint16_t action;
  uint16_t feat;
  uint16_t item;

  void process(Serialize::Processor& processor);
};
static_assert(sizeof(PROFILE_LIBRARY) == 40, "PROFILE_LIBRARY");
static_assert(offsetof(PROFILE_LIBRARY, type) == 0, "PROFILE_LIBRARY.type");
static_assert(offsetof(PROFILE_LIBRARY, exclude_secret_type) == 16, "PROFILE_LIBRARY.exclude_secret_type");
static_assert(offsetof(PROFILE_LIBRARY, skill) == 32, "PROFILE_LIBRARY.skill");
static_assert(offsetof(PROFILE_LIBRARY, action) == 34, "PROFILE_LIBRARY.action");
static_assert(offsetof(PROFILE_LIBRARY, feat) == 36, "PROFILE_LIBRARY.feat");
static_assert(offsetof(PROFILE_LIBRARY, item) == 38, "PROFILE_LIBRARY.item");

// One send stamp, built by AddStamp in ProfileSendLog.cpp.
struct PROFILE_SEND_LOG {
  // Local time as seconds times 1000. A value below 1 marks the slot as empty, so zeroed slots
  // need no further setup.
  int64_t dateTime;
  // Wider than the 16-bit hometown it is copied from, so no value is lost.
  uint32_t hometown;
  // 16-bit units, unlike the 8-bit name of PROFILE_ENTRY. A shorter name is followed by 0 units,
  // but a name of 12 or more units fills the field and leaves no 0 at the end, so readers must
  // stop after 12.
  uint16_t name[12];
  // Spells out the tail: the name ends at 12 + 24 = 36, and the 8-byte time field at the front
  // needs a size that is a multiple of 8, here 40.
  uint8_t reserved_36[4];

  void process(Serialize::Processor& processor);
};
static_assert(sizeof(PROFILE_SEND_LOG) == 40, "PROFILE_SEND_LOG");
static_assert(offsetof(PROFILE_SEND_LOG, dateTime) == 0, "PROFILE_SEND_LOG.dateTime");
static_assert(offsetof(PROFILE_SEND_LOG, hometown) == 8, "PROFILE_SEND_LOG.hometown");
static_assert(offsetof(PROFILE_SEND_LOG, name) == 12, "PROFILE_SEND_LOG.name");
static_assert(offsetof(PROFILE_SEND_LOG, reserved_36) == 36, "PROFILE_SEND_LOG reserved 36");

// One profile, either in use or a free place. Cleanup in ProfileUtility.cpp zeroes it byte by
// byte, so each field has to accept zero bytes as its empty state; a member that needs a
// constructor would not fit here.
struct PROFILE_ENTRY {
  int8_t pname_c8[52];  // player name, 8-bit text
  uint32_t playtime;
  int32_t gold;
  float libraryRate;
  PROFILE_PERSONAL_DATA personalData;
  // 1440 bytes for the four, from 72 to 1512, so a size change in MONSTER_INFO moves all that
  // follows by four times as much.
  MONSTER_INFO partyMonster[4];
  CUSTOMMONSTER_PARAM custommonster_param;
  PROFILE_LIBRARY library;
  uint32_t cross_counter;
  uint16_t masterTournament_win;
  uint16_t masterTournament_lose;
  uint16_t masterTournament_point;
  uint16_t masterTournament_times;
  uint16_t themeTournament_win;
  uint16_t themeTournament_lose;
  uint16_t themeTournament_point;
  uint16_t themeTournament_times;
  uint32_t bestRank_ultimate;
  uint32_t bestRank_theme;
  // Eighteen 16-bit counters run from here to couplingCount. They take 36 bytes and end at 1632,
  // where dan_stage_info starts.
  uint16_t wifi_win;
  uint16_t wifi_lose;
  uint16_t wifi_draw;
  uint16_t wireless_win;
  uint16_t wireless_lose;
  uint16_t wireless_draw;
  uint16_t passing_win;
  uint16_t passing_lose;
  uint16_t passing_draw;
  uint16_t trophy_gold;
  uint16_t trophy_silver;
  uint16_t trophy_bronze;
  uint16_t keyGetCount;
  uint16_t keyClearCount;
  uint16_t battleWinCount;
  uint16_t cooperationCount;
  uint16_t scoutSuccessCount;
  uint16_t couplingCount;
  WIFI_DAN_STAGE dan_stage_info;
  // Filled from slot 0 up. Once full, slot 0 stays and the later stamps move down by one for each
  // new send. The length must agree with kLogNum in ProfileSendLog.cpp.
  PROFILE_SEND_LOG log[10];
  // Counts sends beyond the ten logged ones and stops at 65535 instead of wrapping to 0.
  uint16_t sendCount;
  uint16_t flags;
  // Fills 2044 to 2048, where community starts.
  uint8_t reserved_2044[4];
  COMMUNITY_INFO community;
  KEY_INFO sendKeyInfo;

  void process(Serialize::Processor& processor);
};
static_assert(sizeof(PROFILE_ENTRY) == 2120, "PROFILE_ENTRY");
static_assert(offsetof(PROFILE_ENTRY, pname_c8) == 0, "PROFILE_ENTRY.pname_c8");
static_assert(offsetof(PROFILE_ENTRY, playtime) == 52, "PROFILE_ENTRY.playtime");
static_assert(offsetof(PROFILE_ENTRY, gold) == 56, "PROFILE_ENTRY.gold");
static_assert(offsetof(PROFILE_ENTRY, libraryRate) == 60, "PROFILE_ENTRY.libraryRate");
static_assert(offsetof(PROFILE_ENTRY, personalData) == 64, "PROFILE_ENTRY.personalData");
static_assert(offsetof(PROFILE_ENTRY, partyMonster) == 72, "PROFILE_ENTRY.partyMonster");
static_assert(offsetof(PROFILE_ENTRY, custommonster_param) == 1512, "PROFILE_ENTRY.custommonster_param");
static_assert(offsetof(PROFILE_ENTRY, library) == 1528, "PROFILE_ENTRY.library");
static_assert(offsetof(PROFILE_ENTRY, cross_counter) == 1568, "PROFILE_ENTRY.cross_counter");
static_assert(offsetof(PROFILE_ENTRY, masterTournament_win) == 1572, "PROFILE_ENTRY.masterTournament_win");
// Checks the far end of a run whose start is checked above: 1572 + 7 * 2 = 1586. A field added or
// removed between them is caught here, but two swapped fields of the same width are not, so keep
// their order by hand.
static_assert(offsetof(PROFILE_ENTRY, themeTournament_times) == 1586, "PROFILE_ENTRY.themeTournament_times");
static_assert(offsetof(PROFILE_ENTRY, bestRank_ultimate) == 1588, "PROFILE_ENTRY.bestRank_ultimate");
static_assert(offsetof(PROFILE_ENTRY, bestRank_theme) == 1592, "PROFILE_ENTRY.bestRank_theme");
static_assert(offsetof(PROFILE_ENTRY, wifi_win) == 1596, "PROFILE_ENTRY.wifi_win");
// Closes the run of counters in the same way: 1596 + 17 * 2 = 1630.
static_assert(offsetof(PROFILE_ENTRY, couplingCount) == 1630, "PROFILE_ENTRY.couplingCount");
static_assert(offsetof(PROFILE_ENTRY, dan_stage_info) == 1632, "PROFILE_ENTRY.dan_stage_info");
static_assert(offsetof(PROFILE_ENTRY, log) == 1640, "PROFILE_ENTRY.log");
static_assert(offsetof(PROFILE_ENTRY, sendCount) == 2040, "PROFILE_ENTRY.sendCount");
static_assert(offsetof(PROFILE_ENTRY, flags) == 2042, "PROFILE_ENTRY.flags");
static_assert(offsetof(PROFILE_ENTRY, reserved_2044) == 2044, "PROFILE_ENTRY reserved 2044");
static_assert(offsetof(PROFILE_ENTRY, community) == 2048, "PROFILE_ENTRY.community");
static_assert(offsetof(PROFILE_ENTRY, sendKeyInfo) == 2064, "PROFILE_ENTRY.sendKeyInfo");

struct PROFILE_DATA {
  PROFILE_PERSONAL_DATA playersPersonalData;
  // Thirty places of 2120 bytes, 63600 in all, which puts figData_player at 63608. A place is free
  // when its avatarKind is 255.
  PROFILE_ENTRY profile_pool[30];
  Corvane::ChangeCode::DummyFigStoreData figData_player;
  // Has as many places as profile_pool. Each record takes 96 bytes, so the pool ends at 63704 + 30
  // * 96 = 66584.
  Corvane::ChangeCode::DummyFigStoreData figData_pool[30];
  uint64_t transferableIdInTimingWhichWroteSendData;
  uint8_t npcIdStock[8];
  // Separate from the sendKeyInfo inside each PROFILE_ENTRY. Its 56 bytes end the struct at 66656.
  KEY_INFO sendKeyInfo;
};
static_assert(sizeof(PROFILE_DATA) == 66656, "PROFILE_DATA");
static_assert(offsetof(PROFILE_DATA, playersPersonalData) == 0, "PROFILE_DATA.playersPersonalData");
static_assert(offsetof(PROFILE_DATA, profile_pool) == 8, "PROFILE_DATA.profile_pool");
static_assert(offsetof(PROFILE_DATA, figData_player) == 63608, "PROFILE_DATA.figData_player");
static_assert(offsetof(PROFILE_DATA, figData_pool) == 63704, "PROFILE_DATA.figData_pool");
static_assert(offsetof(PROFILE_DATA, transferableIdInTimingWhichWroteSendData) == 66584,
              "PROFILE_DATA.transferableIdInTimingWhichWroteSendData");
static_assert(offsetof(PROFILE_DATA, npcIdStock) == 66592, "PROFILE_DATA.npcIdStock");
static_assert(offsetof(PROFILE_DATA, sendKeyInfo) == 66600, "PROFILE_DATA.sendKeyInfo");
