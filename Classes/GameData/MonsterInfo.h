/*
 * Fixes the byte layout of a stored monster as nested plain records: traits, individual values,
 * parameters with the worn weapon, family and skills sit by value inside one 360-byte record. The
 * static_asserts pin sizes and offsets, so reordering a field, changing its width or adding
 * padding stops the build instead of misreading stored data. FEAT stands apart as a working list
 * that the value functions in MnsPrm.cpp take beside the stored parameters.
 */
#pragma once

#include <cstddef>
#include <cstdint>

// One kept monster and its parts, as the save image, stored parties, profiles and battles
// all hold it. The layout is a file format.

struct OPTIONAL_FEAT {
  uint16_t oldFeat;  // trait that is replaced (0 = none)
  uint16_t newFeat;  // trait that replaces it
  uint16_t demeritFeat[2];
  uint16_t crest_id;  // 0 = none
  uint16_t sp_feat[3];
};
// 2 + 2 + 4 + 2 + 6 bytes, all in 16-bit fields, so no padding arises.
static_assert(sizeof(OPTIONAL_FEAT) == 16, "OPTIONAL_FEAT");
static_assert(offsetof(OPTIONAL_FEAT, oldFeat) == 0, "OPTIONAL_FEAT.oldFeat");
static_assert(offsetof(OPTIONAL_FEAT, newFeat) == 2, "OPTIONAL_FEAT.newFeat");
static_assert(offsetof(OPTIONAL_FEAT, demeritFeat) == 4, "OPTIONAL_FEAT.demeritFeat");
static_assert(offsetof(OPTIONAL_FEAT, crest_id) == 8, "OPTIONAL_FEAT.crest_id");
static_assert(offsetof(OPTIONAL_FEAT, sp_feat) == 10, "OPTIONAL_FEAT.sp_feat");

// Individual values of the six parameters (HP, MP, attack, defence, agility, wisdom).
struct INDIVIDUAL_PARAM {
  int8_t param[6];
  // Fills bytes 6 and 7, so that the record is 8 bytes and couple_plus in MONSTER_INFO starts at
  // 52 + 8 = 60.
  int16_t padding;
};
static_assert(sizeof(INDIVIDUAL_PARAM) == 8, "INDIVIDUAL_PARAM");
static_assert(offsetof(INDIVIDUAL_PARAM, param) == 0, "INDIVIDUAL_PARAM.param");
static_assert(offsetof(INDIVIDUAL_PARAM, padding) == 6, "INDIVIDUAL_PARAM.padding");

// One weapon: worn inside MONSTER_PARAM, or one of the loose pieces of the game record.
struct EQUIP_INFO {
  uint32_t uid;  // 0 = empty slot
  uint16_t item_id;
  uint8_t grade;
  uint8_t reserved_7;
  uint8_t effect[3];  // equipment effect ids, 0 = none
  uint8_t reserved_11;
};
// A multiple of 4, so weapons in an array follow each other without gaps and each uid stays
// aligned.
static_assert(sizeof(EQUIP_INFO) == 12, "EQUIP_INFO");
static_assert(offsetof(EQUIP_INFO, uid) == 0, "EQUIP_INFO.uid");
static_assert(offsetof(EQUIP_INFO, item_id) == 4, "EQUIP_INFO.item_id");
static_assert(offsetof(EQUIP_INFO, grade) == 6, "EQUIP_INFO.grade");
static_assert(offsetof(EQUIP_INFO, reserved_7) == 7, "EQUIP_INFO reserved 7");
static_assert(offsetof(EQUIP_INFO, effect) == 8, "EQUIP_INFO.effect");
static_assert(offsetof(EQUIP_INFO, reserved_11) == 11, "EQUIP_INFO reserved 11");

struct MONSTER_PARAM {
  // Stored base value, without trait and equipment bonuses. Limit hp by MnsPrm_GetHpMax instead:
  // hpmax 100 with a bonus of 20 allows an hp of 120.
  int16_t hpmax;
  int16_t mpmax;
  // May stand above the effective maximum, for example after a weapon with an HP bonus is taken
  // off; MnsPrm_GetHp then lowers the stored value, as MnsPrm_GetMp does for mp.
  int16_t hp;
  int16_t mp;
  int16_t attack;
  int16_t defense;
  int16_t quick;
  int16_t wise;
  // Compared with the limit of 50, 75 or 100 that SynGame_GetLevelLimit gives for a plus value.
  uint8_t level;
  uint8_t reserved_17;
  uint8_t padding;
  // Trait revisions, equipment and the cap of 9999 still apply to the maximum HP of such a
  // monster.
  uint8_t is_const;  // non-zero: the HP-lowering traits leave HP alone
  uint8_t tactics;
  // MnsPrm_SetDeadRecover clears this together with setting hp; writing hp alone leaves it as it
  // was.
  uint8_t death;
  int8_t field_status;
  uint8_t reserved_23;
  int32_t exp;
  int32_t next_exp;
  int16_t skill_point;
  uint16_t power;
  // Four words of 32 bits give room for 128 actions, k from 0 to 127.
  uint32_t actSetUse[4];  // bit k: action k of the monster's list is in use
  // Keeps equip_info at 56: the words above end at 36 + 16 = 52.
  uint8_t reserved_52[4];
  // Held by value, so copying a monster also copies its weapon with the same uid.
  EQUIP_INFO equip_info;  // uid 0: nothing worn
};
static_assert(sizeof(MONSTER_PARAM) == 68, "MONSTER_PARAM");
static_assert(offsetof(MONSTER_PARAM, hpmax) == 0, "MONSTER_PARAM.hpmax");
static_assert(offsetof(MONSTER_PARAM, mpmax) == 2, "MONSTER_PARAM.mpmax");
static_assert(offsetof(MONSTER_PARAM, hp) == 4, "MONSTER_PARAM.hp");
static_assert(offsetof(MONSTER_PARAM, mp) == 6, "MONSTER_PARAM.mp");
static_assert(offsetof(MONSTER_PARAM, attack) == 8, "MONSTER_PARAM.attack");
static_assert(offsetof(MONSTER_PARAM, defense) == 10, "MONSTER_PARAM.defense");
static_assert(offsetof(MONSTER_PARAM, quick) == 12, "MONSTER_PARAM.quick");
static_assert(offsetof(MONSTER_PARAM, wise) == 14, "MONSTER_PARAM.wise");
static_assert(offsetof(MONSTER_PARAM, level) == 16, "MONSTER_PARAM.level");
static_assert(offsetof(MONSTER_PARAM, reserved_17) == 17, "MONSTER_PARAM reserved 17");
static_assert(offsetof(MONSTER_PARAM, padding) == 18, "MONSTER_PARAM.padding");
static_assert(offsetof(MONSTER_PARAM, is_const) == 19, "MONSTER_PARAM.is_const");
static_assert(offsetof(MONSTER_PARAM, tactics) == 20, "MONSTER_PARAM.tactics");
static_assert(offsetof(MONSTER_PARAM, death) == 21, "MONSTER_PARAM.death");
static_assert(offsetof(MONSTER_PARAM, field_status) == 22, "MONSTER_PARAM.field_status");
static_assert(offsetof(MONSTER_PARAM, reserved_23) == 23, "MONSTER_PARAM reserved 23");
static_assert(offsetof(MONSTER_PARAM, exp) == 24, "MONSTER_PARAM.exp");
static_assert(offsetof(MONSTER_PARAM, next_exp) == 28, "MONSTER_PARAM.next_exp");
static_assert(offsetof(MONSTER_PARAM, skill_point) == 32, "MONSTER_PARAM.skill_point");
static_assert(offsetof(MONSTER_PARAM, power) == 34, "MONSTER_PARAM.power");
static_assert(offsetof(MONSTER_PARAM, actSetUse) == 36, "MONSTER_PARAM.actSetUse");
static_assert(offsetof(MONSTER_PARAM, reserved_52) == 52, "MONSTER_PARAM reserved 52");
static_assert(offsetof(MONSTER_PARAM, equip_info) == 56, "MONSTER_PARAM.equip_info");

struct MONSTER_FAMILY {
  // Fourteen kinds stand in a row: 2 parents, 4 grandparents and 8 great-grandparents. They take
  // 28 bytes, so level_papa starts at 28.
  int16_t kind_papa;
  int16_t kind_mama;
  int16_t kind_grandpapa[2];
  int16_t kind_grandmama[2];
  int16_t kind_great_grandparents[8];
  int16_t level_papa;
  int16_t level_mama;
  uint8_t step_papa;
  uint8_t step_mama;
  uint8_t step_grandpapa[2];
  uint8_t step_grandmama[2];
  // Two bytes shorter than MONSTER_INFO::name, so a longer name must be cut to fit.
  uint8_t name_papa[26];  // message text code
  uint8_t name_mama[26];
};
// Not a multiple of 4, which works because the widest field has 16 bits; skill follows directly at
// 132 + 90 = 222.
static_assert(sizeof(MONSTER_FAMILY) == 90, "MONSTER_FAMILY");
static_assert(offsetof(MONSTER_FAMILY, kind_papa) == 0, "MONSTER_FAMILY.kind_papa");
static_assert(offsetof(MONSTER_FAMILY, kind_mama) == 2, "MONSTER_FAMILY.kind_mama");
static_assert(offsetof(MONSTER_FAMILY, kind_grandpapa) == 4, "MONSTER_FAMILY.kind_grandpapa");
static_assert(offsetof(MONSTER_FAMILY, kind_grandmama) == 8, "MONSTER_FAMILY.kind_grandmama");
static_assert(offsetof(MONSTER_FAMILY, kind_great_grandparents) == 12, "MONSTER_FAMILY.kind_great_grandparents");
static_assert(offsetof(MONSTER_FAMILY, level_papa) == 28, "MONSTER_FAMILY.level_papa");
static_assert(offsetof(MONSTER_FAMILY, level_mama) == 30, "MONSTER_FAMILY.level_mama");
static_assert(offsetof(MONSTER_FAMILY, step_papa) == 32, "MONSTER_FAMILY.step_papa");
static_assert(offsetof(MONSTER_FAMILY, step_mama) == 33, "MONSTER_FAMILY.step_mama");
static_assert(offsetof(MONSTER_FAMILY, step_grandpapa) == 34, "MONSTER_FAMILY.step_grandpapa");
static_assert(offsetof(MONSTER_FAMILY, step_grandmama) == 36, "MONSTER_FAMILY.step_grandmama");
static_assert(offsetof(MONSTER_FAMILY, name_papa) == 38, "MONSTER_FAMILY.name_papa");
static_assert(offsetof(MONSTER_FAMILY, name_mama) == 64, "MONSTER_FAMILY.name_mama");

struct MONSTER_SKILL {
  uint16_t id;     // 0 = empty slot
  uint16_t value;  // skill points given
};
static_assert(sizeof(MONSTER_SKILL) == 4, "MONSTER_SKILL");
static_assert(offsetof(MONSTER_SKILL, id) == 0, "MONSTER_SKILL.id");
static_assert(offsetof(MONSTER_SKILL, value) == 2, "MONSTER_SKILL.value");

struct MONSTER_INFO {
  // 28 bytes put uid on a multiple of 4, so no hidden padding follows.
  uint8_t name[28];  // message text code, NUL-terminated, rest zero
  uint32_t uid;      // 0 = free slot
  // MonsterChange takes a monster's number of places from kind and optional_feat together, so a
  // change to either can alter how much room it needs in a row.
  int16_t kind;
  uint8_t step;  // step 1 with plus value 100: a neo monster
  uint8_t sex;
  OPTIONAL_FEAT optional_feat;
  INDIVIDUAL_PARAM individual_param;
  uint8_t couple_plus;
  uint8_t guest_flg;
  uint8_t couple_count;
  uint8_t sleep_flg;
  MONSTER_PARAM prm;
  MONSTER_FAMILY family;
  MONSTER_SKILL skill[6];
  int16_t icon;
  int16_t favorite_act[56];
};
// A multiple of 4, so record i of an array starts at byte i * 360.
static_assert(sizeof(MONSTER_INFO) == 360, "MONSTER_INFO");
static_assert(offsetof(MONSTER_INFO, name) == 0, "MONSTER_INFO.name");
static_assert(offsetof(MONSTER_INFO, uid) == 28, "MONSTER_INFO.uid");
static_assert(offsetof(MONSTER_INFO, kind) == 32, "MONSTER_INFO.kind");
static_assert(offsetof(MONSTER_INFO, step) == 34, "MONSTER_INFO.step");
static_assert(offsetof(MONSTER_INFO, sex) == 35, "MONSTER_INFO.sex");
static_assert(offsetof(MONSTER_INFO, optional_feat) == 36, "MONSTER_INFO.optional_feat");
static_assert(offsetof(MONSTER_INFO, individual_param) == 52, "MONSTER_INFO.individual_param");
static_assert(offsetof(MONSTER_INFO, individual_param.padding) == 58, "MONSTER_INFO.individual_param.padding");
static_assert(offsetof(MONSTER_INFO, couple_plus) == 60, "MONSTER_INFO.couple_plus");
static_assert(offsetof(MONSTER_INFO, guest_flg) == 61, "MONSTER_INFO.guest_flg");
static_assert(offsetof(MONSTER_INFO, couple_count) == 62, "MONSTER_INFO.couple_count");
static_assert(offsetof(MONSTER_INFO, sleep_flg) == 63, "MONSTER_INFO.sleep_flg");
static_assert(offsetof(MONSTER_INFO, prm) == 64, "MONSTER_INFO.prm");
// prm starts at 64, so its offsets 18 and 19 become 82 and 83 here.
static_assert(offsetof(MONSTER_INFO, prm.padding) == 82, "MONSTER_INFO.prm.padding");
static_assert(offsetof(MONSTER_INFO, prm.is_const) == 83, "MONSTER_INFO.prm.is_const");
static_assert(offsetof(MONSTER_INFO, family) == 132, "MONSTER_INFO.family");
static_assert(offsetof(MONSTER_INFO, skill) == 222, "MONSTER_INFO.skill");
static_assert(offsetof(MONSTER_INFO, icon) == 246, "MONSTER_INFO.icon");
static_assert(offsetof(MONSTER_INFO, favorite_act) == 248, "MONSTER_INFO.favorite_act");

// The effective trait list of one monster, built on demand and never saved: filled from the
// front, ended by the first 0.
struct FEAT {
  // A list that uses all 80 places has no 0, so a scan must stop at kCount too.
  static constexpr int kCount = 80;
  // An id behind the first 0 does not count, so taking one out means closing the gap.
  uint16_t id[kCount];
};
static_assert(sizeof(FEAT) == 160, "FEAT");
