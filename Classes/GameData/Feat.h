#pragma once

#include <cstddef>
#include <cstdint>

struct OPTIONAL_FEAT;
struct EQUIP_INFO;
struct MONSTER_INFO;
struct FEAT;

// One row of the trait table "FeatTbl.bin" (after its 8-byte header), row t for trait t.
struct FEATTBL_STRC {
  uint8_t feat_flag;     // bit 0 innate, bit 1 acquired, bit 2 stackable
  uint8_t unused1;
  uint16_t upper;        // upper-grade trait, 0 = none
  uint16_t work;
  uint16_t feat_sort;
  uint16_t rate_enmy;
  uint16_t rate_ally;
  uint16_t rate_vs;
  uint16_t unused14;
  uint8_t toldef_ally;
  uint8_t toldef_enmy;
  uint8_t feat_toler;
  uint8_t minus;
};
static_assert(sizeof(FEATTBL_STRC) == 20, "trait row");
static_assert(offsetof(FEATTBL_STRC, upper) == 2, "trait row");
static_assert(offsetof(FEATTBL_STRC, work) == 4, "trait row");
static_assert(offsetof(FEATTBL_STRC, feat_sort) == 6, "trait row");
static_assert(offsetof(FEATTBL_STRC, rate_enmy) == 8, "trait row");
static_assert(offsetof(FEATTBL_STRC, rate_ally) == 10, "trait row");
static_assert(offsetof(FEATTBL_STRC, rate_vs) == 12, "trait row");
static_assert(offsetof(FEATTBL_STRC, toldef_ally) == 16, "trait row");
static_assert(offsetof(FEATTBL_STRC, toldef_enmy) == 17, "trait row");
static_assert(offsetof(FEATTBL_STRC, feat_toler) == 18, "trait row");
static_assert(offsetof(FEATTBL_STRC, minus) == 19, "trait row");

// One row of the built-in crest table.
struct CRESTDATA_STRC {
  uint16_t crest_id;
  uint16_t grade;
  uint16_t feat[2];
};

constexpr int kFeatListSize = 80;
// Readers scan at most this many entries; assembly never writes past it.
constexpr int kFeatScanNum = 78;

// A trait and its special variant (the number plus 500) count as the same trait.
bool featIsEqualOrSp(int a, int b);

// Adopts a trait table image (8-byte header with the row count at offset 4, then rows);
// the caller keeps it alive and has checked that it holds the rows it announces.
void Feat_SetFeatTbl(const void* image);
const void* Feat_GetFeatTblInfo();
int Feat_GetFeatTblNum();
// The row of trait t, or null with no table or a trait outside the rows.
const FEATTBL_STRC* Feat_GetFeatTblRow(int t);

int Feat_SetMasterFeature(int kind, int step, int plus, const OPTIONAL_FEAT* optionalFeat, const EQUIP_INFO* equip,
                          const MONSTER_INFO* monster, FEAT* feat);
int Feat_SetMasterFeature_Coupling(int kind, int step, int plus, const OPTIONAL_FEAT* optionalFeat, FEAT* feat);
int Feat_SetKindFeat(int kind, int plus, const OPTIONAL_FEAT* optionalFeat, FEAT* feat);
bool Feat_DoesFeatHas(int t, int kind, int step, int plus, const OPTIONAL_FEAT* optionalFeat);
int CheckSentenFeat(const uint16_t* traits, int n, int kind, int step, int plus, const OPTIONAL_FEAT* optionalFeat);
int Feat_GetMasterFeatureNum(int t, const FEAT* feat);
int Feat_GetTeraSizeFeatureNum(const FEAT* feat, uint16_t* trait, uint16_t* replacement);
int Feat_GetCharaNum(int kind, const OPTIONAL_FEAT* optionalFeat);
int Feat_GetSizeFeat(int kind);
int CheckSizeFeat(int t);
int Feat_CheckMasterFeatRepeat(int t, const FEAT* feat, int n);
int Feat_GetReviseMaxHp(const FEAT* feat);
int Feat_GetReviseMaxMp(const FEAT* feat);
int Feat_GetReviseAttack(const FEAT* feat);
int Feat_GetReviseDefense(const FEAT* feat);
int Feat_GetReviseQuick(const FEAT* feat);
int Feat_GetReviseWise(const FEAT* feat);
int Feat_GetUpperGradeFeat(int t);
int Feat_GetLowerGradeFeat(int t);
int Feat_GetFeatSort(int t);
bool Feat_IsCongenitalFeat(int t);
bool Feat_IsAcquiredFeat(int t);
bool Feat_IsEquipEffectFeat(int t);
const CRESTDATA_STRC* getCrestData(int crest);
