#pragma once

#include <cstddef>
#include <cstdint>

// One row of the equipment effect table "EquipEffectDataTbl.bin".
struct EQUIPEFFECTDATA_STRC {
  uint8_t kind;          // 1 stat bonus, 2 tolerance, 3 trait, 4 breeding value
  uint8_t target;
  uint16_t value;
  uint16_t material[3];
  uint8_t material_num[3];
  uint8_t open_flag;
  uint16_t name_sort;
  uint16_t kind_sort;
};
static_assert(sizeof(EQUIPEFFECTDATA_STRC) == 18, "effect row");
static_assert(offsetof(EQUIPEFFECTDATA_STRC, material) == 4, "effect row");
static_assert(offsetof(EQUIPEFFECTDATA_STRC, material_num) == 10, "effect row");
static_assert(offsetof(EQUIPEFFECTDATA_STRC, open_flag) == 13, "effect row");
static_assert(offsetof(EQUIPEFFECTDATA_STRC, name_sort) == 14, "effect row");
static_assert(offsetof(EQUIPEFFECTDATA_STRC, kind_sort) == 16, "effect row");

constexpr int kEquipEffectNum = 128;
constexpr uint32_t kEquipEffectTblSize = kEquipEffectNum * sizeof(EQUIPEFFECTDATA_STRC);

// Reads the table; a file shorter than 2304 bytes is refused and the table stays as it was.
bool EquipEffect_ReadData();
void EquipEffect_SetData(const void* image);

// Effect numbers come from saves and item rows: one outside 0-127 reads as an empty row.
int EquipEffect_GetAtck(int e);
int EquipEffect_GetDeff(int e);
int EquipEffect_GetQuick(int e);
int EquipEffect_GetIntel(int e);
int EquipEffect_GetTolerTarget(int e);
int EquipEffect_GetTolerValue(int e);
int EquipEffect_GetFeat(int e);
int EquipEffect_GetCouple(int e);
int EquipEffect_GetMaterialId(int e, int i);
int EquipEffect_GetMaterialNum(int e, int i);
int EquipEffect_GetOpenFlag(int e);
int EquipEffect_GetNameSort(int e);
int EquipEffect_GetKindSort(int e);
