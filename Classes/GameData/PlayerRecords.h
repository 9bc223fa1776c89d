/*
 * Fixes the byte layout of the records that hold a game's progress, from the player and the field
 * down to eggs, shop and online communities. They are plain data with smaller records embedded by
 * value: EGG_INFO in EVENT_FLG, NAVI_INFO through NAVIMAP_DATA in FLD_INFO, CROSS_EGG_INFO in
 * CROSS_INFO. Compile-time checks of size and offsets follow each record, so a field that moves
 * stops the build instead of misreading older saves. When an embedded record changes size, the
 * fields behind it in the outer record shift too, and the outer checks fail as well.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "GameData/DateInfo.h"

// The system, player, flag and field records of the game record and its smaller side
// records. Part of the save image, so a file format.

namespace Tarno {

// Where int64_t is aligned to 8 bytes, the size of this record has to be a multiple of 8: the data
// ends at byte 26 and the reserved bytes bring it to 32.
struct SYSTEM_INFO {
  uint32_t play_time;  // seconds
  // Uid 0 stands for no monster in the party and standby places, so a monster must not be given 0.
  uint32_t monster_uid_cnt;
  uint32_t key_uid_cnt;
  uint32_t equip_uid_cnt;
  int64_t user_time_offset_seconds;
  uint8_t bgm_volume;
  uint8_t se_volume;
  // As named members these bytes are initialised and copied with the record, which the language
  // does not promise for padding the compiler adds by itself.
  uint8_t reserved_26[6];
};
static_assert(sizeof(SYSTEM_INFO) == 32, "SYSTEM_INFO");
// The size alone does not catch two fields of one width trading places: with bgm_volume and
// se_volume swapped the record is still 32 bytes, but their offset checks at 24 and 25 fail.
static_assert(offsetof(SYSTEM_INFO, play_time) == 0, "SYSTEM_INFO.play_time");
static_assert(offsetof(SYSTEM_INFO, monster_uid_cnt) == 4, "SYSTEM_INFO.monster_uid_cnt");
static_assert(offsetof(SYSTEM_INFO, key_uid_cnt) == 8, "SYSTEM_INFO.key_uid_cnt");
static_assert(offsetof(SYSTEM_INFO, equip_uid_cnt) == 12, "SYSTEM_INFO.equip_uid_cnt");
static_assert(offsetof(SYSTEM_INFO, user_time_offset_seconds) == 16, "SYSTEM_INFO.user_time_offset_seconds");
static_assert(offsetof(SYSTEM_INFO, bgm_volume) == 24, "SYSTEM_INFO.bgm_volume");
static_assert(offsetof(SYSTEM_INFO, se_volume) == 25, "SYSTEM_INFO.se_volume");
static_assert(offsetof(SYSTEM_INFO, reserved_26) == 26, "SYSTEM_INFO reserved 26");

}  // namespace Tarno

struct PLAYER_INFO {
  uint8_t name[28];  // message text code
  int32_t gold;      // 0 to 999,999
  int32_t deposit;
  // The backup of the party's condition reads these four as entries 0 to 3 and standby as entries
  // 4 to 7, so both arrays must keep the four places that kSlotNum counts in PartySnapshot.cpp.
  uint32_t party[4];    // monster uids, 0 = empty
  uint32_t standby[4];  // monster uids, 0 = empty
  // Ids run from 0 to 1023, and the count of id 10 lies at byte 68 + 10 * 2 = 88. These 2,048
  // bytes make up most of the record, and another array length would move everything from
  // menu_item on.
  int16_t item[1024];   // count held per item id
  uint8_t menu_item[12];
  uint8_t plSkill_menu[8];
  uint16_t battleWinCount;
  uint16_t scoutSuccessCount;
  uint16_t couplingCount;
  uint8_t reqGetMenuItem;
  uint8_t magazine_flg;
  int32_t shopPartsCount;
  float toramana_dist;
  int8_t btlQuickLevel;
  int8_t playerType;
  uint16_t cooperationCount;
  uint16_t keyGetCount;
  uint16_t keyClearCount;
  uint16_t sendMedalCount;
  uint16_t useSmithCount;
  int16_t shortcutTag;
  uint16_t keyCreateCount;
  uint16_t crestUseCount;
  uint8_t reserved_2170[2];
};
// The fields up to battleWinCount take 28 + 2 * 4 + 2 * 16 + 2048 + 12 + 8 = 2136 bytes, and the
// counters and small fields behind them 36 more.
static_assert(sizeof(PLAYER_INFO) == 2172, "PLAYER_INFO");
static_assert(offsetof(PLAYER_INFO, name) == 0, "PLAYER_INFO.name");
static_assert(offsetof(PLAYER_INFO, gold) == 28, "PLAYER_INFO.gold");
static_assert(offsetof(PLAYER_INFO, deposit) == 32, "PLAYER_INFO.deposit");
static_assert(offsetof(PLAYER_INFO, party) == 36, "PLAYER_INFO.party");
static_assert(offsetof(PLAYER_INFO, standby) == 52, "PLAYER_INFO.standby");
static_assert(offsetof(PLAYER_INFO, item) == 68, "PLAYER_INFO.item");
static_assert(offsetof(PLAYER_INFO, menu_item) == 2116, "PLAYER_INFO.menu_item");
static_assert(offsetof(PLAYER_INFO, plSkill_menu) == 2128, "PLAYER_INFO.plSkill_menu");
static_assert(offsetof(PLAYER_INFO, battleWinCount) == 2136, "PLAYER_INFO.battleWinCount");
static_assert(offsetof(PLAYER_INFO, scoutSuccessCount) == 2138, "PLAYER_INFO.scoutSuccessCount");
static_assert(offsetof(PLAYER_INFO, couplingCount) == 2140, "PLAYER_INFO.couplingCount");
static_assert(offsetof(PLAYER_INFO, reqGetMenuItem) == 2142, "PLAYER_INFO.reqGetMenuItem");
static_assert(offsetof(PLAYER_INFO, magazine_flg) == 2143, "PLAYER_INFO.magazine_flg");
static_assert(offsetof(PLAYER_INFO, shopPartsCount) == 2144, "PLAYER_INFO.shopPartsCount");
static_assert(offsetof(PLAYER_INFO, toramana_dist) == 2148, "PLAYER_INFO.toramana_dist");
static_assert(offsetof(PLAYER_INFO, btlQuickLevel) == 2152, "PLAYER_INFO.btlQuickLevel");
static_assert(offsetof(PLAYER_INFO, playerType) == 2153, "PLAYER_INFO.playerType");
static_assert(offsetof(PLAYER_INFO, cooperationCount) == 2154, "PLAYER_INFO.cooperationCount");
static_assert(offsetof(PLAYER_INFO, keyGetCount) == 2156, "PLAYER_INFO.keyGetCount");
static_assert(offsetof(PLAYER_INFO, keyClearCount) == 2158, "PLAYER_INFO.keyClearCount");
static_assert(offsetof(PLAYER_INFO, sendMedalCount) == 2160, "PLAYER_INFO.sendMedalCount");
static_assert(offsetof(PLAYER_INFO, useSmithCount) == 2162, "PLAYER_INFO.useSmithCount");
static_assert(offsetof(PLAYER_INFO, shortcutTag) == 2164, "PLAYER_INFO.shortcutTag");
static_assert(offsetof(PLAYER_INFO, keyCreateCount) == 2166, "PLAYER_INFO.keyCreateCount");
static_assert(offsetof(PLAYER_INFO, crestUseCount) == 2168, "PLAYER_INFO.crestUseCount");
static_assert(offsetof(PLAYER_INFO, reserved_2170) == 2170, "PLAYER_INFO reserved 2170");

struct ENDLESSBTL_WINS {
  uint16_t max_winsnum;
  uint16_t last_winsnum;
  DATE_INFO date_info;
};
static_assert(sizeof(ENDLESSBTL_WINS) == 8, "ENDLESSBTL_WINS");
static_assert(offsetof(ENDLESSBTL_WINS, max_winsnum) == 0, "ENDLESSBTL_WINS.max_winsnum");
static_assert(offsetof(ENDLESSBTL_WINS, last_winsnum) == 2, "ENDLESSBTL_WINS.last_winsnum");
static_assert(offsetof(ENDLESSBTL_WINS, date_info) == 4, "ENDLESSBTL_WINS.date_info");

// A place is empty by its kind of 255, not by zeros: a zeroed record reads as an egg of kind 0, so
// clearing a place has to set egg_kind itself.
struct EGG_INFO {
  uint8_t egg_kind;  // 0 to 4; 255 = empty egg place
  uint8_t adorn1;
  uint8_t adorn2;
  uint8_t adorn3;
  int32_t exp;
  int16_t mons_kind;
  uint8_t level;
  uint8_t couple_plus;
  uint16_t skill_id;
  // Brings the six 32-bit date parts to byte 16, a multiple of 4, since skill_id ends at 14.
  uint8_t _pad[2];
  int32_t second;
  int32_t minute;
  int32_t hour;
  int32_t day;
  int32_t month;
  int32_t year;
};
static_assert(sizeof(EGG_INFO) == 40, "EGG_INFO");
static_assert(offsetof(EGG_INFO, egg_kind) == 0, "EGG_INFO.egg_kind");
static_assert(offsetof(EGG_INFO, adorn1) == 1, "EGG_INFO.adorn1");
static_assert(offsetof(EGG_INFO, adorn2) == 2, "EGG_INFO.adorn2");
static_assert(offsetof(EGG_INFO, adorn3) == 3, "EGG_INFO.adorn3");
static_assert(offsetof(EGG_INFO, exp) == 4, "EGG_INFO.exp");
static_assert(offsetof(EGG_INFO, mons_kind) == 8, "EGG_INFO.mons_kind");
static_assert(offsetof(EGG_INFO, level) == 10, "EGG_INFO.level");
static_assert(offsetof(EGG_INFO, couple_plus) == 11, "EGG_INFO.couple_plus");
static_assert(offsetof(EGG_INFO, skill_id) == 12, "EGG_INFO.skill_id");
static_assert(offsetof(EGG_INFO, _pad) == 14, "EGG_INFO._pad");
static_assert(offsetof(EGG_INFO, second) == 16, "EGG_INFO.second");
static_assert(offsetof(EGG_INFO, minute) == 20, "EGG_INFO.minute");
static_assert(offsetof(EGG_INFO, hour) == 24, "EGG_INFO.hour");
static_assert(offsetof(EGG_INFO, day) == 28, "EGG_INFO.day");
static_assert(offsetof(EGG_INFO, month) == 32, "EGG_INFO.month");
static_assert(offsetof(EGG_INFO, year) == 36, "EGG_INFO.year");

// Flag words, egg places and dates in one record, which add up as 128 + 332 + 2 * 8 + 2 * 32 + 200
// + 4 + 48 = 792 bytes.
struct EVENT_FLG {
  uint8_t num_flg[128];
  // Sized in 32-bit words: 83 * 32 = 2,656 bits, so flag 2,656 would already fall into guide_flg.
  uint32_t bit_flg[83];  // event bit flags 0 to 2,655
  // There is room for 64 bits in each of the two guide sets and for 256 in each of the two trophy
  // sets. A set and its new_flg twin have the same length, so an index valid in one is valid in
  // the other.
  uint32_t guide_flg[2];
  uint32_t guide_new_flg[2];
  uint32_t trophy_flg[8];
  uint32_t trophy_new_flg[8];
  EGG_INFO egg_info[5];
  // Keeps evt_date at 744 = 93 * 8 even where int64_t is aligned to 4 bytes; without it such a
  // platform would put the dates at 740.
  uint8_t reserved_740[4];
  int64_t evt_date[6];
};
static_assert(sizeof(EVENT_FLG) == 792, "EVENT_FLG");
static_assert(offsetof(EVENT_FLG, num_flg) == 0, "EVENT_FLG.num_flg");
static_assert(offsetof(EVENT_FLG, bit_flg) == 128, "EVENT_FLG.bit_flg");
static_assert(offsetof(EVENT_FLG, guide_flg) == 460, "EVENT_FLG.guide_flg");
static_assert(offsetof(EVENT_FLG, guide_new_flg) == 468, "EVENT_FLG.guide_new_flg");
static_assert(offsetof(EVENT_FLG, trophy_flg) == 476, "EVENT_FLG.trophy_flg");
static_assert(offsetof(EVENT_FLG, trophy_new_flg) == 508, "EVENT_FLG.trophy_new_flg");
static_assert(offsetof(EVENT_FLG, egg_info) == 540, "EVENT_FLG.egg_info");
static_assert(offsetof(EVENT_FLG, reserved_740) == 740, "EVENT_FLG reserved 740");
static_assert(offsetof(EVENT_FLG, evt_date) == 744, "EVENT_FLG.evt_date");

// One area of the navigation map: a 1,024-bit set of uncovered cells and its rate.
struct NAVI_INFO {
  // The set is 32 words of 32 bits. One more word here would lengthen five areas by 4 bytes each,
  // and so move the fields behind naviData in FLD_INFO by 20 bytes.
  uint32_t cloud_flag[32];
  int32_t search_rate;
};
static_assert(sizeof(NAVI_INFO) == 132, "NAVI_INFO");
static_assert(offsetof(NAVI_INFO, cloud_flag) == 0, "NAVI_INFO.cloud_flag");
static_assert(offsetof(NAVI_INFO, search_rate) == 128, "NAVI_INFO.search_rate");

// Five areas of 132 bytes follow one another in a fixed order: snow_ice, the third, starts at 2 *
// 132 = 264. As they share one type, swapping two leaves the size at 660 and would show one area's
// map for another; the offset checks are what catches it.
struct NAVIMAP_DATA {
  NAVI_INFO desert;
  NAVI_INFO water;
  NAVI_INFO snow_ice;
  NAVI_INFO sky;
  NAVI_INFO parasite;
};
static_assert(sizeof(NAVIMAP_DATA) == 660, "NAVIMAP_DATA");
static_assert(offsetof(NAVIMAP_DATA, desert) == 0, "NAVIMAP_DATA.desert");
static_assert(offsetof(NAVIMAP_DATA, water) == 132, "NAVIMAP_DATA.water");
static_assert(offsetof(NAVIMAP_DATA, snow_ice) == 264, "NAVIMAP_DATA.snow_ice");
static_assert(offsetof(NAVIMAP_DATA, sky) == 396, "NAVIMAP_DATA.sky");
static_assert(offsetof(NAVIMAP_DATA, parasite) == 528, "NAVIMAP_DATA.parasite");

// The giant monsters of the field.
struct TERA_INFO {
  int8_t visible;
  int8_t arrival;
  // The reserved bytes of this record fill up to the next multiple of 4 for the wider fields: two
  // here, three after gigaserpent_point from 17 to 20, and two at the end from 30 to 32. The size
  // must stay 32, because the record lies inside FLD_INFO ahead of keyUid.
  uint8_t reserved_2[2];
  int32_t move_cnt;
  float anim_frame;
  uint8_t dedazaduzi_appear;
  uint8_t dedazaduzi_point;
  int8_t biban_oasis_enter;
  uint8_t gigaserpent_appear;
  uint8_t gigaserpent_point;
  uint8_t reserved_17[3];
  float gigaserpent_bridge_time;
  float gigaserpent_levitation_time;
  uint8_t yukiyamammoth_appear;
  uint8_t yukiyamammoth_point;
  uint8_t reserved_30[2];
};
static_assert(sizeof(TERA_INFO) == 32, "TERA_INFO");
static_assert(offsetof(TERA_INFO, visible) == 0, "TERA_INFO.visible");
static_assert(offsetof(TERA_INFO, arrival) == 1, "TERA_INFO.arrival");
static_assert(offsetof(TERA_INFO, reserved_2) == 2, "TERA_INFO reserved 2");
static_assert(offsetof(TERA_INFO, move_cnt) == 4, "TERA_INFO.move_cnt");
static_assert(offsetof(TERA_INFO, anim_frame) == 8, "TERA_INFO.anim_frame");
static_assert(offsetof(TERA_INFO, dedazaduzi_appear) == 12, "TERA_INFO.dedazaduzi_appear");
static_assert(offsetof(TERA_INFO, dedazaduzi_point) == 13, "TERA_INFO.dedazaduzi_point");
static_assert(offsetof(TERA_INFO, biban_oasis_enter) == 14, "TERA_INFO.biban_oasis_enter");
static_assert(offsetof(TERA_INFO, gigaserpent_appear) == 15, "TERA_INFO.gigaserpent_appear");
static_assert(offsetof(TERA_INFO, gigaserpent_point) == 16, "TERA_INFO.gigaserpent_point");
static_assert(offsetof(TERA_INFO, reserved_17) == 17, "TERA_INFO reserved 17");
static_assert(offsetof(TERA_INFO, gigaserpent_bridge_time) == 20, "TERA_INFO.gigaserpent_bridge_time");
static_assert(offsetof(TERA_INFO, gigaserpent_levitation_time) == 24, "TERA_INFO.gigaserpent_levitation_time");
static_assert(offsetof(TERA_INFO, yukiyamammoth_appear) == 28, "TERA_INFO.yukiyamammoth_appear");
static_assert(offsetof(TERA_INFO, yukiyamammoth_point) == 29, "TERA_INFO.yukiyamammoth_point");
static_assert(offsetof(TERA_INFO, reserved_30) == 30, "TERA_INFO reserved 30");

// The first 64 bytes hold place, time, weather and music, then come 660 of map data, 96 of flags
// and timers, 32 of teraData and 8 for the key world and the clothes, together 860.
struct FLD_INFO {
  int16_t worldId;
  uint16_t randSeed;
  int16_t mapId;  // copied into the save header
  int16_t startRoute;
  uint16_t itemRandSeed;
  uint8_t reserved_10[2];
  int32_t startPosType;
  float pos[3];
  float dir;
  float time;
  float fixedTime;
  float weatherWait;
  int32_t weatherState;
  int32_t nextWeatherState;
  uint32_t bgmId;
  uint32_t rangeBgmId;
  uint32_t dizavDecayLevel;
  NAVIMAP_DATA naviData;
  // These 16 words hold 512 bits, the four of fldMnsEncountFlg 128; a bit number at or past those
  // ends would reach into the fields behind.
  uint32_t fldItemFlg[16];
  uint32_t fldMnsEncountIdx;
  uint32_t fldMnsEncountFlg[4];
  uint32_t eventtimer;
  uint32_t eventtimermax;
  uint32_t commontimer;  // one per frame, saturating
  TERA_INFO teraData;
  uint32_t keyUid;  // key world being played, 0 = none
  uint16_t subPlayerClothes;
  uint8_t reserved_858[2];
};
static_assert(sizeof(FLD_INFO) == 860, "FLD_INFO");
static_assert(offsetof(FLD_INFO, worldId) == 0, "FLD_INFO.worldId");
static_assert(offsetof(FLD_INFO, randSeed) == 2, "FLD_INFO.randSeed");
static_assert(offsetof(FLD_INFO, mapId) == 4, "FLD_INFO.mapId");
static_assert(offsetof(FLD_INFO, startRoute) == 6, "FLD_INFO.startRoute");
static_assert(offsetof(FLD_INFO, itemRandSeed) == 8, "FLD_INFO.itemRandSeed");
static_assert(offsetof(FLD_INFO, reserved_10) == 10, "FLD_INFO reserved 10");
static_assert(offsetof(FLD_INFO, startPosType) == 12, "FLD_INFO.startPosType");
static_assert(offsetof(FLD_INFO, pos) == 16, "FLD_INFO.pos");
static_assert(offsetof(FLD_INFO, dir) == 28, "FLD_INFO.dir");
static_assert(offsetof(FLD_INFO, time) == 32, "FLD_INFO.time");
static_assert(offsetof(FLD_INFO, fixedTime) == 36, "FLD_INFO.fixedTime");
static_assert(offsetof(FLD_INFO, weatherWait) == 40, "FLD_INFO.weatherWait");
static_assert(offsetof(FLD_INFO, weatherState) == 44, "FLD_INFO.weatherState");
static_assert(offsetof(FLD_INFO, nextWeatherState) == 48, "FLD_INFO.nextWeatherState");
static_assert(offsetof(FLD_INFO, bgmId) == 52, "FLD_INFO.bgmId");
static_assert(offsetof(FLD_INFO, rangeBgmId) == 56, "FLD_INFO.rangeBgmId");
static_assert(offsetof(FLD_INFO, dizavDecayLevel) == 60, "FLD_INFO.dizavDecayLevel");
static_assert(offsetof(FLD_INFO, naviData) == 64, "FLD_INFO.naviData");
static_assert(offsetof(FLD_INFO, fldItemFlg) == 724, "FLD_INFO.fldItemFlg");
static_assert(offsetof(FLD_INFO, fldMnsEncountIdx) == 788, "FLD_INFO.fldMnsEncountIdx");
static_assert(offsetof(FLD_INFO, fldMnsEncountFlg) == 792, "FLD_INFO.fldMnsEncountFlg");
static_assert(offsetof(FLD_INFO, eventtimer) == 808, "FLD_INFO.eventtimer");
static_assert(offsetof(FLD_INFO, eventtimermax) == 812, "FLD_INFO.eventtimermax");
static_assert(offsetof(FLD_INFO, commontimer) == 816, "FLD_INFO.commontimer");
static_assert(offsetof(FLD_INFO, teraData) == 820, "FLD_INFO.teraData");
static_assert(offsetof(FLD_INFO, keyUid) == 852, "FLD_INFO.keyUid");
static_assert(offsetof(FLD_INFO, subPlayerClothes) == 856, "FLD_INFO.subPlayerClothes");
static_assert(offsetof(FLD_INFO, reserved_858) == 858, "FLD_INFO reserved 858");

// Custom monster number 0 belongs to kind 705, number 1 to kind 706.
struct CUSTOMMONSTER_PARAM {
  // The arrays for id, colour and left-off mark have four entries each. With one index for the
  // three, part 2 has its id at byte 2, its colour at 6 and its mark at 10.
  uint8_t parts_id[4];
  uint8_t parts_color[4];
  // A mark of 0 keeps the part, so a zero-filled record wears four parts of id 0 rather than none.
  uint8_t no_parts[4];  // non-zero: the part is left off
  uint8_t character;
  // A byte holds 255 at most, so the kinds 705 and 706 cannot be stored here as they are.
  uint8_t kind;
  uint8_t sex;
  uint8_t _a;

  // Not virtual, so it adds no bytes. Made virtual, it would put a pointer into the record, and
  // the size and offset checks would fail.
  void process(Serialize::Processor& processor);
};
static_assert(sizeof(CUSTOMMONSTER_PARAM) == 16, "CUSTOMMONSTER_PARAM");
static_assert(offsetof(CUSTOMMONSTER_PARAM, parts_id) == 0, "CUSTOMMONSTER_PARAM.parts_id");
static_assert(offsetof(CUSTOMMONSTER_PARAM, parts_color) == 4, "CUSTOMMONSTER_PARAM.parts_color");
static_assert(offsetof(CUSTOMMONSTER_PARAM, no_parts) == 8, "CUSTOMMONSTER_PARAM.no_parts");
static_assert(offsetof(CUSTOMMONSTER_PARAM, character) == 12, "CUSTOMMONSTER_PARAM.character");
static_assert(offsetof(CUSTOMMONSTER_PARAM, kind) == 13, "CUSTOMMONSTER_PARAM.kind");
static_assert(offsetof(CUSTOMMONSTER_PARAM, sex) == 14, "CUSTOMMONSTER_PARAM.sex");
static_assert(offsetof(CUSTOMMONSTER_PARAM, _a) == 15, "CUSTOMMONSTER_PARAM._a");

struct CROSS_EGG_OFFERING {
  int16_t monsterKind;
  uint8_t sex;
  uint8_t flags;
  uint32_t skillSelect;
};
static_assert(sizeof(CROSS_EGG_OFFERING) == 8, "CROSS_EGG_OFFERING");
static_assert(offsetof(CROSS_EGG_OFFERING, monsterKind) == 0, "CROSS_EGG_OFFERING.monsterKind");
static_assert(offsetof(CROSS_EGG_OFFERING, sex) == 2, "CROSS_EGG_OFFERING.sex");
static_assert(offsetof(CROSS_EGG_OFFERING, flags) == 3, "CROSS_EGG_OFFERING.flags");
static_assert(offsetof(CROSS_EGG_OFFERING, skillSelect) == 4, "CROSS_EGG_OFFERING.skillSelect");

// Ten offerings take 80 bytes, the salutation runs from 80 to 132, and the padding closes the
// record at 136, a multiple of 4 as the uint32_t in the offerings requires.
struct CROSS_EGG_INFO {
  CROSS_EGG_OFFERING offerings[10];
  uint8_t salutation[52];
  uint8_t eggKind;
  uint8_t padding[3];
};
static_assert(sizeof(CROSS_EGG_INFO) == 136, "CROSS_EGG_INFO");
static_assert(offsetof(CROSS_EGG_INFO, offerings) == 0, "CROSS_EGG_INFO.offerings");
static_assert(offsetof(CROSS_EGG_INFO, salutation) == 80, "CROSS_EGG_INFO.salutation");
static_assert(offsetof(CROSS_EGG_INFO, eggKind) == 132, "CROSS_EGG_INFO.eggKind");
static_assert(offsetof(CROSS_EGG_INFO, padding) == 133, "CROSS_EGG_INFO.padding");

// crossEggInfo fills the first 136 bytes, five 32-bit fields reach 156, four 16-bit ones 164 and
// the last four bytes 168, so no gap arises between them.
struct CROSS_INFO {
  CROSS_EGG_INFO crossEggInfo;
  uint32_t total_cnt;
  uint32_t battle_cnt;
  uint32_t win_cnt;
  uint32_t lose_cnt;
  uint32_t start_step;
  uint16_t flags;
  uint16_t encount_flags;
  uint16_t boss_serial_id;
  uint16_t padding;
  // The counters from here on are one byte wide, against 32 bits for total_cnt: the count after
  // 255 would be 0 unless whoever adds to them stops there.
  uint8_t total_cnt_for_pelgrin;
  uint8_t total_cnt_for_vantu;
  uint8_t total_cnt_for_balek;
  uint8_t win_cnt_for_prize;
};
static_assert(sizeof(CROSS_INFO) == 168, "CROSS_INFO");
static_assert(offsetof(CROSS_INFO, crossEggInfo) == 0, "CROSS_INFO.crossEggInfo");
static_assert(offsetof(CROSS_INFO, total_cnt) == 136, "CROSS_INFO.total_cnt");
static_assert(offsetof(CROSS_INFO, battle_cnt) == 140, "CROSS_INFO.battle_cnt");
static_assert(offsetof(CROSS_INFO, win_cnt) == 144, "CROSS_INFO.win_cnt");
static_assert(offsetof(CROSS_INFO, lose_cnt) == 148, "CROSS_INFO.lose_cnt");
static_assert(offsetof(CROSS_INFO, start_step) == 152, "CROSS_INFO.start_step");
static_assert(offsetof(CROSS_INFO, flags) == 156, "CROSS_INFO.flags");
static_assert(offsetof(CROSS_INFO, encount_flags) == 158, "CROSS_INFO.encount_flags");
static_assert(offsetof(CROSS_INFO, boss_serial_id) == 160, "CROSS_INFO.boss_serial_id");
static_assert(offsetof(CROSS_INFO, padding) == 162, "CROSS_INFO.padding");
static_assert(offsetof(CROSS_INFO, total_cnt_for_pelgrin) == 164, "CROSS_INFO.total_cnt_for_pelgrin");
static_assert(offsetof(CROSS_INFO, total_cnt_for_vantu) == 165, "CROSS_INFO.total_cnt_for_vantu");
static_assert(offsetof(CROSS_INFO, total_cnt_for_balek) == 166, "CROSS_INFO.total_cnt_for_balek");
static_assert(offsetof(CROSS_INFO, win_cnt_for_prize) == 167, "CROSS_INFO.win_cnt_for_prize");

// Three 16-bit counters need just 2-byte alignment, so without the padding member the record would
// be 6 bytes long and the second element of an array would start two bytes too early.
struct WIRELESS_INFO {
  uint16_t battle_win;
  uint16_t battle_lose;
  uint16_t battle_draw;
  uint16_t padding;

  void process(Serialize::Processor& processor);
};
static_assert(sizeof(WIRELESS_INFO) == 8, "WIRELESS_INFO");
static_assert(offsetof(WIRELESS_INFO, battle_win) == 0, "WIRELESS_INFO.battle_win");
static_assert(offsetof(WIRELESS_INFO, battle_lose) == 2, "WIRELESS_INFO.battle_lose");
static_assert(offsetof(WIRELESS_INFO, battle_draw) == 4, "WIRELESS_INFO.battle_draw");
static_assert(offsetof(WIRELESS_INFO, padding) == 6, "WIRELESS_INFO.padding");

// The gaps are members because the compiler would not leave them by itself: a one-byte field needs
// no alignment, so without reserved_6 the week would slide from 8 to 6, and without reserved_9 the
// hour from 12 to 9.
struct DateTimeParameters {
  int32_t year;
  int8_t month;
  int8_t day;
  uint8_t reserved_6[2];
  int8_t week;  // day of the week
  uint8_t reserved_9[3];
  int8_t hour;
  int8_t minute;
  int8_t second;
  uint8_t reserved_15;
  int16_t milliSecond;
  uint8_t reserved_18[2];
};
static_assert(sizeof(DateTimeParameters) == 20, "DateTimeParameters");
static_assert(offsetof(DateTimeParameters, year) == 0, "DateTimeParameters.year");
static_assert(offsetof(DateTimeParameters, month) == 4, "DateTimeParameters.month");
static_assert(offsetof(DateTimeParameters, day) == 5, "DateTimeParameters.day");
static_assert(offsetof(DateTimeParameters, reserved_6) == 6, "DateTimeParameters reserved 6");
static_assert(offsetof(DateTimeParameters, week) == 8, "DateTimeParameters.week");
static_assert(offsetof(DateTimeParameters, reserved_9) == 9, "DateTimeParameters reserved 9");
static_assert(offsetof(DateTimeParameters, hour) == 12, "DateTimeParameters.hour");
static_assert(offsetof(DateTimeParameters, minute) == 13, "DateTimeParameters.minute");
static_assert(offsetof(DateTimeParameters, second) == 14, "DateTimeParameters.second");
static_assert(offsetof(DateTimeParameters, reserved_15) == 15, "DateTimeParameters reserved 15");
static_assert(offsetof(DateTimeParameters, milliSecond) == 16, "DateTimeParameters.milliSecond");
static_assert(offsetof(DateTimeParameters, reserved_18) == 18, "DateTimeParameters reserved 18");

// The list takes 128 bytes, and two one-byte fields with two reserved bytes bring firstGetTime to
// 132. Its 20 bytes end at 152 = 19 * 8, so offsetTime is aligned without another gap. Were
// DateTimeParameters 4 bytes longer, offsetTime would move to 160.
struct SHOP_INFO {
  uint32_t item_list[32];
  int8_t service_end;  // non-zero once the service has ended
  uint8_t firstGetWeek;
  uint8_t reserved_130[2];
  DateTimeParameters firstGetTime;
  int64_t offsetTime;
};
static_assert(sizeof(SHOP_INFO) == 160, "SHOP_INFO");
static_assert(offsetof(SHOP_INFO, item_list) == 0, "SHOP_INFO.item_list");
static_assert(offsetof(SHOP_INFO, service_end) == 128, "SHOP_INFO.service_end");
static_assert(offsetof(SHOP_INFO, firstGetWeek) == 129, "SHOP_INFO.firstGetWeek");
static_assert(offsetof(SHOP_INFO, reserved_130) == 130, "SHOP_INFO reserved 130");
static_assert(offsetof(SHOP_INFO, firstGetTime) == 132, "SHOP_INFO.firstGetTime");
static_assert(offsetof(SHOP_INFO, offsetTime) == 152, "SHOP_INFO.offsetTime");

// The uint64_t members want multiples of 8: two fillers of 4 bytes put mCode at 8, and its four
// values end at 40, where mNexID follows. mGatheringID ends at 68, and padding2 rounds the record
// up to 72 = 9 * 8, so array elements stay aligned.
struct COMMUNITY_MYPACK {
  uint32_t padding1;
  uint8_t reserved_4[4];
  uint64_t mCode[4];
  uint64_t mNexID;
  uint32_t mPrincipalID;
  uint32_t mGatheringID[4];
  uint8_t padding2[4];
};
static_assert(sizeof(COMMUNITY_MYPACK) == 72, "COMMUNITY_MYPACK");
static_assert(offsetof(COMMUNITY_MYPACK, padding1) == 0, "COMMUNITY_MYPACK.padding1");
static_assert(offsetof(COMMUNITY_MYPACK, reserved_4) == 4, "COMMUNITY_MYPACK reserved 4");
static_assert(offsetof(COMMUNITY_MYPACK, mCode) == 8, "COMMUNITY_MYPACK.mCode");
static_assert(offsetof(COMMUNITY_MYPACK, mNexID) == 40, "COMMUNITY_MYPACK.mNexID");
static_assert(offsetof(COMMUNITY_MYPACK, mPrincipalID) == 48, "COMMUNITY_MYPACK.mPrincipalID");
static_assert(offsetof(COMMUNITY_MYPACK, mGatheringID) == 52, "COMMUNITY_MYPACK.mGatheringID");
static_assert(offsetof(COMMUNITY_MYPACK, padding2) == 68, "COMMUNITY_MYPACK.padding2");

struct COMMUNITY_INFO {
  uint64_t mCode;
  int8_t mIsPassWord;  // the community has a password
  uint8_t padding[3];
  uint8_t reserved_12[4];

  void process(Serialize::Processor& processor);
};
static_assert(sizeof(COMMUNITY_INFO) == 16, "COMMUNITY_INFO");
static_assert(offsetof(COMMUNITY_INFO, mCode) == 0, "COMMUNITY_INFO.mCode");
static_assert(offsetof(COMMUNITY_INFO, mIsPassWord) == 8, "COMMUNITY_INFO.mIsPassWord");
static_assert(offsetof(COMMUNITY_INFO, padding) == 9, "COMMUNITY_INFO.padding");
static_assert(offsetof(COMMUNITY_INFO, reserved_12) == 12, "COMMUNITY_INFO reserved 12");

// Three 32-bit fields need no padding, so in an array the elements are 12 bytes apart and element
// 2 starts at 24.
struct JOIN_COMMUNITY_INFO {
  uint32_t gid;
  uint32_t last_member_num;
  uint32_t last_matchmake_num;
};
static_assert(sizeof(JOIN_COMMUNITY_INFO) == 12, "JOIN_COMMUNITY_INFO");
static_assert(offsetof(JOIN_COMMUNITY_INFO, gid) == 0, "JOIN_COMMUNITY_INFO.gid");
static_assert(offsetof(JOIN_COMMUNITY_INFO, last_member_num) == 4, "JOIN_COMMUNITY_INFO.last_member_num");
static_assert(offsetof(JOIN_COMMUNITY_INFO, last_matchmake_num) == 8, "JOIN_COMMUNITY_INFO.last_matchmake_num");

// A size of 10 is possible only while DATE_INFO and TIME_INFO hold nothing aligned wider than 2
// bytes: a uint32_t in either would align the record to 4 and round it up to 12.
struct COMMUNITY_ENTRY_INFO {
  DATE_INFO last_date;
  TIME_INFO last_time;
  uint16_t entry_count;
};
static_assert(sizeof(COMMUNITY_ENTRY_INFO) == 10, "COMMUNITY_ENTRY_INFO");
static_assert(offsetof(COMMUNITY_ENTRY_INFO, last_date) == 0, "COMMUNITY_ENTRY_INFO.last_date");
static_assert(offsetof(COMMUNITY_ENTRY_INFO, last_time) == 4, "COMMUNITY_ENTRY_INFO.last_time");
static_assert(offsetof(COMMUNITY_ENTRY_INFO, entry_count) == 8, "COMMUNITY_ENTRY_INFO.entry_count");

struct CONVERT_INFO {
  DATE_INFO date;
  // DATE_INFO ends at 4, and seconds is to start at 8.
  uint8_t reserved_4[4];
  int64_t seconds;
  uint8_t mons_cnt;  // monsters converted
  uint8_t date_change;
  uint8_t is_first;
  // Ends the record at 19 + 45 = 64. A new one-byte field has to be taken from here, with the
  // array shortened by the same amount, or the size check fails.
  uint8_t padding[45];
};
static_assert(sizeof(CONVERT_INFO) == 64, "CONVERT_INFO");
static_assert(offsetof(CONVERT_INFO, date) == 0, "CONVERT_INFO.date");
static_assert(offsetof(CONVERT_INFO, reserved_4) == 4, "CONVERT_INFO reserved 4");
static_assert(offsetof(CONVERT_INFO, seconds) == 8, "CONVERT_INFO.seconds");
static_assert(offsetof(CONVERT_INFO, mons_cnt) == 16, "CONVERT_INFO.mons_cnt");
static_assert(offsetof(CONVERT_INFO, date_change) == 17, "CONVERT_INFO.date_change");
static_assert(offsetof(CONVERT_INFO, is_first) == 18, "CONVERT_INFO.is_first");
static_assert(offsetof(CONVERT_INFO, padding) == 19, "CONVERT_INFO.padding");
