/*
 * Holds the equipment effect table in memory and answers lookups by effect number. The table
 * starts zeroed and is filled by EquipEffect_ReadData or EquipEffect_SetData; until then every
 * getter returns 0. The kind of a row decides which getters see it, so one effect number can be
 * put to each of them and only the fitting ones give a value.
 */
#include "GameData/EquipEffect.h"

#include <cstring>

#include "GameData/ParamFile.h"

namespace {

EQUIPEFFECTDATA_STRC sTable[kEquipEffectNum];
const EQUIPEFFECTDATA_STRC kEmptyRow = {};

const EQUIPEFFECTDATA_STRC& row(int e) {
  if (e < 0 || e >= kEquipEffectNum) return kEmptyRow;
  return sTable[e];
}

int stat(int e, int target) {
  const EQUIPEFFECTDATA_STRC& r = row(e);
  // Kind and target must both match, so a row raises at most one stat.
  return r.kind == 1 && r.target == target ? r.value : 0;
}

}  // namespace

bool EquipEffect_ReadData() {
  Main::FileRPtr file = ParamFile::ReadWhole(u"rom:/data/Param/EquipEffectDataTbl.bin");
  const unsigned char* bytes = ParamFile::Bytes(file.get());
  // Bytes past the table size are ignored, so a longer file is accepted.
  const bool ok = bytes != nullptr && file->FileSize() >= kEquipEffectTblSize;
  if (ok) std::memcpy(sTable, bytes, kEquipEffectTblSize);
  Main::FileDestroy(file);
  return ok;
}

void EquipEffect_SetData(const void* image) {
  // The image must hold at least kEquipEffectTblSize bytes, since no length is passed in.
  if (image != nullptr) std::memcpy(sTable, image, kEquipEffectTblSize);
}

int EquipEffect_GetAtck(int e) { return stat(e, 1); }
int EquipEffect_GetDeff(int e) { return stat(e, 2); }
int EquipEffect_GetQuick(int e) { return stat(e, 3); }
int EquipEffect_GetIntel(int e) { return stat(e, 4); }

int EquipEffect_GetTolerTarget(int e) { return row(e).kind == 2 ? row(e).target : 0; }

int EquipEffect_GetTolerValue(int e) { return row(e).kind == 2 && row(e).target != 0 ? row(e).value : 0; }

int EquipEffect_GetFeat(int e) { return row(e).kind == 3 ? row(e).value : 0; }

// For kind 4 the result is in target, not in value.
int EquipEffect_GetCouple(int e) { return row(e).kind == 4 ? row(e).target : 0; }

int EquipEffect_GetMaterialId(int e, int i) { return i >= 0 && i < 3 ? row(e).material[i] : 0; }

int EquipEffect_GetMaterialNum(int e, int i) { return i >= 0 && i < 3 ? row(e).material_num[i] : 0; }

int EquipEffect_GetOpenFlag(int e) { return row(e).open_flag; }

int EquipEffect_GetNameSort(int e) { return row(e).name_sort; }

int EquipEffect_GetKindSort(int e) { return row(e).kind_sort; }
