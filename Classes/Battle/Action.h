#pragma once

#include <cstddef>
#include <cstdint>

struct FEAT;
struct BTLSTS;
struct MONSTER_SKILL;

// One row of the action table "ActTbl.bin", row i for action id i.
struct ACTTBL {
  uint32_t attr;
  uint16_t attr2;
  int16_t mp;
  uint16_t kind;  // class, range, effect kind, scope: one nibble each from the low end
  int16_t efc_recite;
  int16_t efc_invoke;
  int16_t efc_status;
  int16_t val_min;
  int16_t val_max;
  int16_t val_min_enmy;
  int16_t val_max_enmy;
  int16_t prm_lo;
  int16_t prm_hi;
  int16_t val_cap;
  int8_t prm_kind;
  uint8_t toler;
  uint8_t toler2;
  uint8_t status;
  uint8_t toldef_type;
  uint8_t unused35;
  uint16_t sort;
  uint8_t weapon_attr;
  int8_t one_act;
};
static_assert(sizeof(ACTTBL) == 40, "action row");
static_assert(offsetof(ACTTBL, attr2) == 4, "action row");
static_assert(offsetof(ACTTBL, mp) == 6, "action row");
static_assert(offsetof(ACTTBL, kind) == 8, "action row");
static_assert(offsetof(ACTTBL, efc_recite) == 10, "action row");
static_assert(offsetof(ACTTBL, efc_status) == 14, "action row");
static_assert(offsetof(ACTTBL, val_min) == 16, "action row");
static_assert(offsetof(ACTTBL, val_max_enmy) == 22, "action row");
static_assert(offsetof(ACTTBL, prm_lo) == 24, "action row");
static_assert(offsetof(ACTTBL, prm_hi) == 26, "action row");
static_assert(offsetof(ACTTBL, val_cap) == 28, "action row");
static_assert(offsetof(ACTTBL, prm_kind) == 30, "action row");
static_assert(offsetof(ACTTBL, toler) == 31, "action row");
static_assert(offsetof(ACTTBL, toler2) == 32, "action row");
static_assert(offsetof(ACTTBL, status) == 33, "action row");
static_assert(offsetof(ACTTBL, toldef_type) == 34, "action row");
static_assert(offsetof(ACTTBL, sort) == 36, "action row");
static_assert(offsetof(ACTTBL, weapon_attr) == 38, "action row");
static_assert(offsetof(ACTTBL, one_act) == 39, "action row");

constexpr int kActNum = 512;
constexpr int kActSetWords = kActNum / 32;

// Loading. A file without the "ACT" magic or without a row for every id 0-511 is refused (0).
int Action_ReadActTbl();
int Action_ReadActTblAsync();
int Action_ReleaseActTbl();

// Action ids come from saves, peers and tables: one outside 0-511 reads as an empty row.
const ACTTBL* Action_GetActInfo(int id);
int Action_CheckActAttr(int id, uint32_t mask);
int Action_CheckActAttr2(int id, uint32_t mask);
int Action_CheckActWeaponAttr(int id, uint32_t mask);
int Action_GetStatus(int id);
int Action_GetStatusLevel(int id);
int Action_GetActMp(int id, int mp, const FEAT* feat, const BTLSTS* sts);
bool Action_IsReboundDamageAct(int id);
bool Action_IsTeraOwnAct(int id);
bool Action_IsZiba(int id);
bool Action_IsSong(int id);
bool Action_IsInvalid(int id);
// A recovery-type action, for the MP and recovery traits.
bool Action_IsRecoverAct(int id);
int Action_EnumMasterAction(const MONSTER_SKILL* skills, const FEAT* feat, uint32_t* learned, uint32_t* superseded);
int Action_SetMasterAction(const MONSTER_SKILL* skills, const FEAT* feat, uint32_t* out);

// The MP cost after the traits and statuses of the monster.
int Feat_UseMp(const FEAT* feat, int id, int cost, const BTLSTS* sts);
