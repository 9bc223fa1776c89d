/*
 * Reads the personality table through one FixedTable into static storage and answers lookups from
 * it; the release call leaves the table loaded.
 */
#include "GameData/PersonalityDef.h"

#include "GameData/ParamFile.h"

namespace {

int16_t sTable[kPersonalityNum][6];

ParamFile::FixedTable& table() {
  static ParamFile::FixedTable t(u"rom:/data/Param/PersonalityDef.bin", sTable, kPersonalityDefTblSize);
  return t;
}

}  // namespace

bool BtlDat_ReadPersonalityDefTbl() { return table().Read(); }

bool BtlDat_CheckReadEndPersonalityDefTbl() { return table().CheckReadEnd(); }

void BtlDat_ReleasePersonalityerDefTbl() {}

bool BtlDat_IsLoadedPersonalityDefTbl() { return table().IsLoaded(); }

int16_t BtlDat_GetPersonalityParam(int personality, int stat) {
  // Before the table is loaded, a valid row and stat also give 0, as static storage starts zeroed.
  if (personality < 0 || personality >= kPersonalityNum || stat < 0 || stat >= 6) return 0;
  return sTable[personality][stat];
}
