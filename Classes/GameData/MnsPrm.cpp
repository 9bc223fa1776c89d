/*
 * Keeps experience curves read from a file, turns experience into a level, and works out a
 * monster's effective values from its stored ones. The direct and the polled load share one copy
 * step, which fills the rows and sets the loaded flag; lookups before that find null rows and
 * answer null or 0. Releasing frees the rows and allows a new load. The value getters don't use
 * the table: they add trait and equipment bonuses to the stored number and cap the sum.
 */
#include "GameData/MnsPrm.h"

#include <array>
#include <cstring>
#include <memory>
#include <new>

#include "GameData/Equip.h"
#include "GameData/Feat.h"
#include "GameData/ParamFile.h"
#include "GameData/MonsterInfo.h"

namespace {

constexpr uint32_t kRowBytes = kLevelUpRowLength * 4;
const char16_t kPath[] = u"rom:/data/Param/LevelUpTbl.bin";

// A slot stays null when the file is shorter or its allocation failed, even while sLoaded is 1.
std::array<std::unique_ptr<int32_t[]>, kLevelUpTypeNum> sRows;
int sLoaded = 0;
Main::FileRPtr sPending;

// A curve starts at no experience below zero and never falls: the file has no sum, and a
// flipped byte shows as a level that needs less than the one below it.
bool soundRow(const unsigned char* row) {
  // Starting from 0 makes a negative first value fail; equal neighbours pass, so 0, 0, 50 is
  // accepted.
  int32_t before = 0;
  for (int v = 0; v < kLevelUpRowLength; ++v) {
    const auto value = static_cast<int32_t>(ParamFile::U32(row + v * 4));
    if (value < before) return false;
    before = value;
  }
  return true;
}

// Copies the complete rows out of the file; a file without one complete row, or with a row
// that fails its check, is refused.
int copyRows(Main::FileRPtr file) {
  const unsigned char* bytes = ParamFile::Bytes(file.get());
  if (bytes == nullptr) return 0;
  const uint32_t size = file->FileSize();
  if (size < kRowBytes) return 0;
  // All rows are checked before the first is copied, so a bad later row leaves no half-filled
  // table. A cut last row is ignored: 1000 bytes hold two rows of 400.
  for (uint32_t i = 0; i < static_cast<uint32_t>(kLevelUpTypeNum) && (i + 1) * kRowBytes <= size; ++i) {
    if (!soundRow(bytes + i * kRowBytes)) {
      Main::FileDestroy(file);
      return 0;
    }
  }
  for (uint32_t i = 0; i < static_cast<uint32_t>(kLevelUpTypeNum) && (i + 1) * kRowBytes <= size; ++i) {
    if (sRows[i]) continue;
    std::unique_ptr<int32_t[]> row(new (std::nothrow) int32_t[kLevelUpRowLength]);
    if (!row) continue;
    for (int v = 0; v < kLevelUpRowLength; ++v) {
      row[v] = static_cast<int32_t>(ParamFile::U32(bytes + i * kRowBytes + v * 4));
    }
    sRows[i] = std::move(row);
  }
  Main::FileDestroy(file);
  sLoaded = 1;
  return 1;
}

const int32_t* row(int expType) {
  if (expType < 0 || expType >= kLevelUpTypeNum) return nullptr;
  return sRows[expType].get();
}

int capped(int value) { return value < 9999 ? value : 9999; }

int reduceHp(int h, const FEAT* feat) {
  // Adding 7 before dividing by 8 rounds up, so 1 HP stays 1. With both traits the steps chain:
  // 100 gives 707 / 8 = 88, then 535 / 8 = 66.
  if (Feat_GetMasterFeatureNum(44, feat) > 0) h = (7 * h + 7) / 8;
  if (Feat_GetMasterFeatureNum(45, feat) > 0) h = (6 * h + 7) / 8;
  return h;
}

}  // namespace

int MnsPrm_ReadLevelUpTbl() {
  if (sLoaded == 1) return 1;
  return copyRows(ParamFile::ReadWhole(kPath));
}

int MnsPrm_ReadLevelUpTblAsync() {
  if (sLoaded == 1) return 1;
  // A failed read ends the wait too; the table stays unloaded and a later call reads again.
  return ParamFile::PollRead(sPending, kPath, copyRows);
}

// Pointers from MnsPrm_GetLevelUpTbl dangle after this.
void MnsPrm_ReleaseLevelUpTbl() {
  if (sLoaded != 1) return;
  for (auto& r : sRows) r.reset();
  sLoaded = 0;
}

int MnsPrm_IsReadLevelUpTbl() { return sLoaded; }

const int32_t* MnsPrm_GetLevelUpTbl(int expType, int* length) {
  // The length is set even when the row is null, so test the pointer.
  if (length != nullptr) *length = kLevelUpRowLength;
  return row(expType);
}

int32_t MnsPrm_GetLevelExp(int expType, int level) {
  const int32_t* r = row(expType);
  if (r == nullptr || level < 1 || level > kLevelUpRowLength) return 0;
  return r[level - 1];
}

int MnsPrm_GetLevel(int expType, int32_t exp, int plus) {
  const int32_t* r = row(expType);
  if (r == nullptr) return 0;
  int level = kLevelUpRowLength;
  for (int i = 0; i < kLevelUpRowLength; ++i) {
    // Entry i is what level i + 1 needs, so the first entry above exp gives level i. In a row 0,
    // 10, 30, exp 10 and 15 both give level 2.
    if (r[i] > exp) {
      level = i;
      break;
    }
  }
  const int cap = SynGame_GetLevelLimit(static_cast<unsigned char>(plus));
  return level < cap ? level : cap;
}

bool MnsPrm_CheckCanNextLevelUp(const MONSTER_PARAM* param, int plus) {
  return param->level < SynGame_GetLevelLimit(static_cast<unsigned char>(plus));
}

int SynGame_GetLevelLimit(unsigned char plus) {
  if (plus <= 3) return 50;
  if (plus <= 9) return 75;
  return 100;
}

int MnsPrm_GetHpMax(const MONSTER_PARAM* param, const FEAT* feat) {
  int h = param->hpmax;
  // Reduced before the bonuses are added, so these count in full: 100 stored with trait 44 and
  // bonuses of 15 give 88 + 15 = 103.
  if (param->is_const == 0) h = reduceHp(h, feat);
  return capped(h + Feat_GetReviseMaxHp(feat) + Equip_GetMaxHp(&param->equip_info));
}

int MnsPrm_GetMpMax(const MONSTER_PARAM* param, const FEAT* feat) {
  return capped(param->mpmax + Feat_GetReviseMaxMp(feat) + Equip_GetMaxMp(&param->equip_info));
}

int MnsPrm_GetAttack(const MONSTER_PARAM* param, const FEAT* feat) {
  return capped(param->attack + Feat_GetReviseAttack(feat) + Equip_GetAtck(&param->equip_info));
}

int MnsPrm_GetDefense(const MONSTER_PARAM* param, const FEAT* feat) {
  return capped(param->defense + Feat_GetReviseDefense(feat) + Equip_GetDeff(&param->equip_info));
}

int MnsPrm_GetQuick(const MONSTER_PARAM* param, const FEAT* feat) {
  return capped(param->quick + Feat_GetReviseQuick(feat) + Equip_GetQuick(&param->equip_info));
}

int MnsPrm_GetWise(const MONSTER_PARAM* param, const FEAT* feat) {
  return capped(param->wise + Feat_GetReviseWise(feat) + Equip_GetIntel(&param->equip_info));
}

// The trait step alone: is_const, bonuses and the cap play no part.
int MnsPrm_GetFeatAutoMaxHp(int value, const FEAT* feat) { return reduceHp(value, feat); }

int MnsPrm_GetHp(MONSTER_PARAM* param, const FEAT* feat) {
  const int m = MnsPrm_GetHpMax(param, feat);
  // The cast fits, as m is at most 9999.
  if (param->hp > m) param->hp = static_cast<int16_t>(m);
  return param->hp < m ? param->hp : m;
}

int MnsPrm_GetMp(MONSTER_PARAM* param, const FEAT* feat) {
  const int m = MnsPrm_GetMpMax(param, feat);
  if (param->mp > m) param->mp = static_cast<int16_t>(m);
  return param->mp < m ? param->mp : m;
}

int MnsPrm_SetDeadRecover(MONSTER_PARAM* param, int percent, const FEAT* feat) {
  // Multiplied first, since percent / 100 alone would be 0 below 100: 35 at 50 percent gives 1750
  // / 100 = 17.
  param->hp = static_cast<int16_t>(MnsPrm_GetHpMax(param, feat) * percent / 100);
  param->death = 0;
  return 0;
}
