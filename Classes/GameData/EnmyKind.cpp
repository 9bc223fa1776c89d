/*
 * Loads the monster kind table, checks it and answers questions about a kind from its row. The
 * rows are used in place inside the file buffer, so table pointers last only until the file is
 * released or replaced. Lookups go through EnmyKind_GetEnmyKindInfo, which gives a zero row
 * instead of null, so callers read fields without a check. Size-dependent answers first settle the
 * size class, where a size trait overrides the row, and then turn it into one of four bands. Kinds
 * 705 and 706 also draw on a custom record, either one set here or the player's or online
 * opponent's.
 */
#include "GameData/EnmyKind.h"

#include <cstddef>
#include <cstring>

#include "GameData/GameDataHooks.h"
#include "GameData/MnsPrm.h"
#include "GameData/ParamFile.h"
#include "GameData/MonsterInfo.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynGameMonster.h"
#include "Math/Random.h"

namespace {

Main::FileRPtr sFile;
const ENMYKINDTBL_STRC* g_pEnmyKindTbl = nullptr;
int g_EnmyKindNum = 0;

CUSTOMMONSTER_PARAM sCustomParam;
bool sSetCustomParam = false;

const ENMYKINDTBL_STRC kEmptyRow = {};

const uint32_t kFootSe[29] = {
    0,          0x010002F1, 0x010002F2, 0x010002F3, 0x010002F4, 0x010002F5, 0x010002F6, 0x010002F7,
    0x010002F8, 0x010002F9, 0x010002FA, 0x010002FB, 0x010002FC, 0x010002FD, 0x010002FE, 0x010002FF,
    0x01000300, 0x01000301, 0x01000302, 0x01000317, 0x01000315, 0x01000316, 0x01000318, 0x0100036E,
    0x01000322, 0x01000331, 0x0100032C, 0x0100033B, 0x01000335,
};

const char16_t kPath[] = u"rom:/data/Param/EnmyKindTbl.bin";

// The file has no sum; a flipped byte shows where a field leaves its range: the sex ratio
// (percent), trait numbers 0-999, the experience type (one of the level-up curves) and the
// foot-step sound. Rank, family and size class are not checked: their readers answer for
// every value (an unknown rank has no bonus, a class above 11 no band). The other fields
// (maxima, growth, offsets, camera and item numbers, names) take any value.
bool soundRow(const unsigned char* row) {
  if (ParamFile::U16(row + offsetof(ENMYKINDTBL_STRC, sex_ratio)) > 100) return false;
  for (int slot = 0; slot < 8; ++slot) {
    if (ParamFile::U16(row + offsetof(ENMYKINDTBL_STRC, feat) + slot * 2) > 999) return false;
  }
  if (row[offsetof(ENMYKINDTBL_STRC, exp_type)] >= kLevelUpTypeNum) return false;
  return row[offsetof(ENMYKINDTBL_STRC, foot_se)] < sizeof(kFootSe) / sizeof(kFootSe[0]);
}

// Every list of kinds runs over 0-2047, so a file without all of them cannot be used.
bool adopt(Main::FileRPtr file) {
  const unsigned char* bytes = ParamFile::Bytes(file.get());
  if (bytes == nullptr) return false;
  const uint32_t size = file->FileSize();
  if (size < kEnmyKindHeaderSize + static_cast<uint32_t>(kEnmyKindNum) * sizeof(ENMYKINDTBL_STRC)) return false;
  for (uint32_t at = kEnmyKindHeaderSize; at + sizeof(ENMYKINDTBL_STRC) <= size; at += sizeof(ENMYKINDTBL_STRC)) {
    if (!soundRow(bytes + at)) return false;
  }
  sFile = std::move(file);
  g_pEnmyKindTbl = reinterpret_cast<const ENMYKINDTBL_STRC*>(bytes + kEnmyKindHeaderSize);
  g_EnmyKindNum = static_cast<int>((size - kEnmyKindHeaderSize) / sizeof(ENMYKINDTBL_STRC));
  return true;
}

// The pending read of the polled form; the loaded table stays in use until it is replaced.
Main::FileRPtr sPending;

// Index into the four-entry arrays of a row. Classes 3-5 give 1, 6-8 give 2 and 9-11 give 3, as in
// (7 - 3) / 3 + 1 = 2; everything else falls to 0, which keeps the index in range for all sixteen
// values of the size nibble.
int band(int sizeClass) {
  if (sizeClass < 3 || sizeClass > 11) return 0;
  return (sizeClass - 3) / 3 + 1;
}

// Each limit belongs to the lower band: level 40 still reads entry 1, level 41 reads entry 2.
int growBand(int level) {
  if (level <= 10) return 0;
  if (level <= 40) return 1;
  if (level <= 50) return 2;
  return 3;
}

int grow(int kind, int stat, int level) { return EnmyKind_GetEnmyKindInfo(kind)->grow[stat][growBand(level)]; }

// Two separate draws: the first alone decides sex 2, and sex_ratio applies only to what is left.
// With neutralBelow 5 and a ratio of 50, a first draw of 3 gives 2, while draws of 5 and then 49
// give 1.
int rollSex(int kind, int neutralBelow) {
  if (Vop::Random::RandInt(100) < neutralBelow) return 2;
  return Vop::Random::RandInt(100) < EnmyKind_GetEnmyKindInfo(kind)->sex_ratio ? 1 : 0;
}

// The online opponent's custom monster is the hand-over's record, not the player's own of that
// kind: both sides then derive the same personality for it.
const CUSTOMMONSTER_PARAM* playerCustomRecord(int kind) {
  if (GameData_OnlinePeerCustomMonsterKind(kind)) return GameData_BattleEnemyCustomMonster();
  return SynGame_GetCustomMonsterData(SynGame_GetCustomMonsterKindToNo(kind));
}

}  // namespace

int EnmyKind_ReadEnmyKindTbl() {
  // Drops a polled read still under way, so it cannot later replace the table read here.
  sPending.reset();
  return adopt(ParamFile::ReadWhole(kPath)) ? 1 : 0;
}

int EnmyKind_ReadEnmyKindTblAsync() { return ParamFile::PollRead(sPending, kPath, adopt); }

int EnmyKind_ReleaseEnmyKindTbl() {
  if (sFile) {
    Main::FileDestroy(sFile);
    sFile.reset();
  }
  sPending.reset();
  // The rows lived in the handle's buffer.
  g_pEnmyKindTbl = nullptr;
  g_EnmyKindNum = 0;
  return 1;
}

const ENMYKINDTBL_STRC* EnmyKind_GetEnmyKindInfo(int kind) {
  if (kind < 0 || kind >= g_EnmyKindNum) return &kEmptyRow;
  return &g_pEnmyKindTbl[kind];
}

// The count may exceed 2048 when the file has more rows. Without a table the answer is null,
// unlike the row lookup.
const ENMYKINDTBL_STRC* EnmyKind_GetEnmyKindTbl(int* count) {
  if (count != nullptr) *count = g_EnmyKindNum;
  return g_pEnmyKindTbl;
}

bool EnmyKind_CheckValid(int kind) { return (EnmyKind_GetEnmyKindInfo(kind)->rank_family & 0x0F) != 0; }

// Step 1 answers 9 for any kind, even one not in use. Otherwise plus only lifts ranks 1-5: from 50
// on all become 6, and from 25 to 49 ranks 1-3 become 4 while 4 and 5 stay. Rank 0 is left alone,
// so an unused kind does not gain a rank.
int EnmyKind_GetRank(int kind, int step, int plus) {
  if (step == 1) return 9;
  const int r = EnmyKind_GetEnmyKindInfo(kind)->rank_family & 0x0F;
  if (r >= 1 && r <= 5) {
    if (plus >= 50) return r > 6 ? r : 6;
    if (plus >= 25) return r > 4 ? r : 4;
  }
  return r;
}

int EnmyKind_GetDispStringRank(int rank) { return rank == 9 ? 8 : rank; }

// Agrees with EnmyKind_GetRank: a kind whose own rank is 9 starts at step 1, which also answers 9.
int EnmyKind_GetDefStep(int kind) { return (EnmyKind_GetEnmyKindInfo(kind)->rank_family & 0x0F) == 9 ? 1 : 0; }

bool EnmyKind_CheckHolyBeast(int kind) { return (EnmyKind_GetEnmyKindInfo(kind)->size_flags & 0x20) != 0; }

int EnmyKind_GetExpType(int kind, int /*step*/) { return EnmyKind_GetEnmyKindInfo(kind)->exp_type; }

int EnmyKind_GetScoutKind(int kind) { return EnmyKind_GetEnmyKindInfo(kind)->scout_kind; }

int EnmyKind_GetLargeNo(int kind) { return EnmyKind_GetEnmyKindInfo(kind)->large_no; }

int EnmyKind_GetForceCamera(int kind) { return EnmyKind_GetEnmyKindInfo(kind)->force_camera; }

const char* EnmyKind_GetModelName(int kind) { return EnmyKind_GetEnmyKindInfo(kind)->model_name; }

int EnmyKind_GetCharaIdTblNo(int kind, int slot) {
  if (slot < 0 || slot >= 8) return 0;
  return EnmyKind_GetEnmyKindInfo(kind)->feat[slot];
}

bool EnmyKind_CheckEquip(int kind, int weaponType) {
  if (weaponType < 0 || weaponType > 6) return false;
  return (EnmyKind_GetEnmyKindInfo(kind)->weapon_type >> weaponType) & 1;
}

int EnmyKind_GetGrowHpMax(int kind, int level) { return grow(kind, 0, level); }
int EnmyKind_GetGrowMpMax(int kind, int level) { return grow(kind, 1, level); }
int EnmyKind_GetGrowAttack(int kind, int level) { return grow(kind, 2, level); }
int EnmyKind_GetGrowDefense(int kind, int level) { return grow(kind, 3, level); }
int EnmyKind_GetGrowQuick(int kind, int level) { return grow(kind, 4, level); }
int EnmyKind_GetGrowWise(int kind, int level) { return grow(kind, 5, level); }

uint32_t EnmyKind_GetFootSe(int kind) {
  const unsigned index = EnmyKind_GetEnmyKindInfo(kind)->foot_se;
  return index < sizeof(kFootSe) / sizeof(kFootSe[0]) ? kFootSe[index] : 0;
}

int SyncPHP_GetMonsterInfoSize() { return static_cast<int>(sizeof(MONSTER_INFO)); }

int EnmyKind_GetDataSize9Rank(int kind) { return EnmyKind_GetEnmyKindInfo(kind)->size_flags & 0x0F; }

// Groups the size classes by three: 0-2 give 0, 6-8 give 2, 9-11 give 3.
int EnmyKind_GetDataSize(int kind) { return EnmyKind_GetDataSize9Rank(kind) / 3; }

int EnmyKind_SizeOfSizeFeat(int feat) {
  switch (feat) {
    case 264: return 0;
    case 263: return 1;
    case 28: return 3;
    case 29: return 6;
    case 238: return 9;
    default: return -1;
  }
}

// A size trait replaces the row's class outright. The test is size >= 0 because class 0 is a real
// answer (trait 264) and only -1 means that the trait says nothing about size.
int SynGame_GetMonsterSize(int kind, const OPTIONAL_FEAT* optionalFeat) {
  if (optionalFeat != nullptr) {
    const int size = EnmyKind_SizeOfSizeFeat(optionalFeat->newFeat);
    if (size >= 0) return size;
  }
  return EnmyKind_GetDataSize9Rank(kind);
}

int SynGame_GetMonsterDataSize(int kind, const OPTIONAL_FEAT* optionalFeat) {
  return SynGame_GetMonsterSize(kind, optionalFeat) / 3;
}

int EnmyKind_GetCameraID(int kind, const OPTIONAL_FEAT* optionalFeat) {
  return EnmyKind_GetEnmyKindInfo(kind)->camera_id[band(SynGame_GetMonsterSize(kind, optionalFeat))];
}

// Differs from the one-argument form, which reads large_no: here an ordinary kind gets its camera
// id. Only a custom kind with a record and size 2 or 3 gets a number built from the record, so
// record kind 4 at size 3 gives 125. Smaller custom monsters fall back to the camera id.
int EnmyKind_GetLargeNo(int kind, const OPTIONAL_FEAT* optionalFeat, const CUSTOMMONSTER_PARAM* custom) {
  if (EnmyKind_CheckCustomMonster(kind) && custom != nullptr) {
    const int dataSize = SynGame_GetMonsterDataSize(kind, optionalFeat);
    if (dataSize == 3) return custom->kind + 121;
    if (dataSize == 2) return custom->kind + 115;
  }
  return EnmyKind_GetCameraID(kind, optionalFeat);
}

float EnmyKind_GetMonsterZOffsetPos(int kind, const OPTIONAL_FEAT* optionalFeat) {
  return EnmyKind_GetEnmyKindInfo(kind)->z_offset[band(SynGame_GetMonsterSize(kind, optionalFeat))] / 100.0f;
}

float EnmyKind_GetMonsterMotionScale(int kind, const OPTIONAL_FEAT* optionalFeat) {
  return EnmyKind_GetEnmyKindInfo(kind)->motion_scale[band(SynGame_GetMonsterSize(kind, optionalFeat))] / 100.0f;
}

// Adapts the row's position to the size the monster has now, which a trait may have changed. At
// size 3, positions 0, 3 and 4 become 5 if the kind is that large by its own row, and 9 if only
// the trait made it so. At other sizes the positions 5-10 are brought back to 1-3: a kind with
// position 7 that trait 264 makes small gets 1.
int EnmyKind_GetFarmPos(int kind, const OPTIONAL_FEAT* optionalFeat) {
  const int p = EnmyKind_GetEnmyKindInfo(kind)->farm_pos;
  if (SynGame_GetMonsterDataSize(kind, optionalFeat) == 3) {
    switch (p) {
      case 1: return 7;
      case 2: return 2;
      case 0:
      case 3:
      case 4: return EnmyKind_GetDataSize(kind) == 3 ? 5 : 9;
      default: return p;
    }
  }
  switch (p) {
    case 5: return 3;
    case 6: return 2;
    case 7: return 1;
    case 8:
    case 9:
    case 10: return 3;
    default: return p;
  }
}

// Sex 2 is decided by a limit of 5 here and 15 for coupling; the rest of the roll is shared.
int EnmyKind_GetMonsterSex(int kind) { return rollSex(kind, 5); }

int EnmyKind_GetCouplingSex(int kind) { return rollSex(kind, 15); }

bool EnmyKind_CheckCustomMonster(int kind) { return kind == kCustomMonsterKind0 || kind == kCustomMonsterKind1; }

bool EnmyKind_CheckCustomMonsterPersonalityKind(int kind) { return kind >= 1110 && kind <= 1123; }

// Keeps a copy, so later changes to the caller's record have no effect. Null leaves the earlier
// record in force; only the reset ends it. The answer is the caller's own pointer, not the copy.
const CUSTOMMONSTER_PARAM* EnmyKind_SetCustomMonsterData(const CUSTOMMONSTER_PARAM* custom) {
  if (custom != nullptr) {
    std::memcpy(&sCustomParam, custom, sizeof(sCustomParam));
    sSetCustomParam = true;
  }
  return custom;
}

void EnmyKind_ResetCustomMonsterData() {
  std::memset(&sCustomParam, 0, sizeof(sCustomParam));
  sSetCustomParam = false;
}

const CUSTOMMONSTER_PARAM* EnmyKind_GetUseCustomMonsterData(int kind) {
  if (!EnmyKind_CheckCustomMonster(kind)) return nullptr;
  // The set record wins for both custom kinds and hides the player's and the opponent's until it
  // is reset.
  if (sSetCustomParam) return &sCustomParam;
  return playerCustomRecord(kind);
}

int EnmyKind_GetKindToPersonalityKind(int kind) {
  const CUSTOMMONSTER_PARAM* custom = EnmyKind_GetUseCustomMonsterData(kind);
  // A personality outside the seven of a custom kind (a damaged save or peer record) names
  // no personality row.
  if (custom == nullptr || custom->character > 6) return kind;
  // Seven rows per custom kind, 1110-1116 for 705 and 1117-1123 for 706: personality 3 gives 1113
  // or 1120. EnmyKind_CheckCustomMonsterPersonalityKind tests this same span, so the two must
  // change together.
  return custom->character + (kind == kCustomMonsterKind0 ? 1110 : 1117);
}

// The two ranges do not overlap, so a book is never both normal and golden.
bool EnmyKind_CheckDemonBook(int kind) { return EnmyKind_CheckNormalDemonBook(kind) || EnmyKind_CheckGoldenDemonBook(kind); }

bool EnmyKind_CheckNormalDemonBook(int kind) { return kind >= 641 && kind <= 643; }

bool EnmyKind_CheckGoldenDemonBook(int kind) { return kind >= 855 && kind <= 857; }
