/*
 * Holds the action table and answers questions about its rows: attributes, status, MP cost and
 * which actions a monster's skills teach. A read passes through adopt, which checks the file and
 * points sTable into its bytes; lookups then go through Action_GetActInfo. Feat_UseMp applies
 * traits and states to a cost, and Action_SetMasterAction builds on Action_EnumMasterAction to
 * leave only the actions that no better one replaces.
 */
#include "Battle/Action.h"

#include <cstring>
#include <initializer_list>

#include "Battle/BtlSts.h"
#include "GameData/Feat.h"
#include "GameData/MonsterInfo.h"
#include "GameData/ParamFile.h"
#include "GameData/Skill.h"

namespace {

const char16_t kPath[] = u"rom:/data/Param/ActTbl.bin";
constexpr uint32_t kTableSize = 8 + kActNum * sizeof(ACTTBL);

Main::FileRPtr sFile;
const ACTTBL* sTable = nullptr;
const ACTTBL kEmptyRow = {};

int adopt(Main::FileRPtr file) {
  // Cleared first, so that a file that fails the checks leaves no table rather than a pointer into
  // the old file.
  sTable = nullptr;
  sFile = std::move(file);
  const unsigned char* bytes = ParamFile::Bytes(sFile.get());
  if (bytes == nullptr || sFile->FileSize() < kTableSize) return 0;
  if (std::memcmp(bytes, "ACT\0", 4) != 0) return 0;
  sTable = reinterpret_cast<const ACTTBL*>(bytes + 8);
  return 1;
}

// Bits 8 to 11 of kind: 0x0302 gives 3.
int effectKind(const ACTTBL* row) { return (row->kind >> 8) & 0x0F; }

int halve(int cost) {
  const int h = cost / 2;
  // A cost never falls to zero by halving: 5 gives 2, and 1 stays 1.
  return h < 1 ? 1 : h;
}

// x3/2 and x5/2 round up for a positive cost.
int times(int cost, int num, int den) {
  // A cost of 5 at 3/2 gives 16 / 2 = 8, where plain division would give 7.
  if (cost > 0 && den == 2) return (cost * num + 1) / 2;
  return cost * num / den;
}

bool isOn(const BTLSTS* sts, int id) { return sts != nullptr && sts->level[id] != 0; }

void setBit(uint32_t* set, int id) {
  // Action 70 is bit 6 of word 2. Null sets and ids out of range are ignored, so callers need not
  // check.
  if (set != nullptr && id >= 0 && id < kActNum) set[id / 32] |= 1u << (id % 32);
}

}  // namespace

int Action_ReadActTbl() { return adopt(ParamFile::ReadWhole(kPath)); }

int Action_ReadActTblAsync() {
  // Keeps the read going between calls; the finished file goes through the same checks as the
  // direct read.
  static Main::FileRPtr pending;
  return ParamFile::PollRead(pending, kPath, adopt);
}

int Action_ReleaseActTbl() {
  if (!sFile) return 0;
  Main::FileDestroy(sFile);
  sFile.reset();
  // The rows lie inside the file's bytes, so row pointers handed out earlier must not be used
  // after a release.
  sTable = nullptr;
  return 1;
}

// Never answers null: with no table or a bad id the caller gets a row of zeros and can read its
// fields without a check.
const ACTTBL* Action_GetActInfo(int id) {
  if (sTable == nullptr || id < 0 || id >= kActNum) return &kEmptyRow;
  return &sTable[id];
}

int Action_CheckActAttr(int id, uint32_t mask) { return (Action_GetActInfo(id)->attr & mask) != 0 ? 1 : 0; }

int Action_CheckActAttr2(int id, uint32_t mask) {
  return (Action_GetActInfo(id)->attr2 & (mask & 0xFFFF)) != 0 ? 1 : 0;
}

int Action_CheckActWeaponAttr(int id, uint32_t mask) {
  return (Action_GetActInfo(id)->weapon_attr & mask) != 0 ? 1 : 0;
}

int Action_GetStatus(int id) { return Action_GetActInfo(id)->status; }

// For a status action, val_min holds the level; the damage rules read the same field as the least
// value.
int Action_GetStatusLevel(int id) { return Action_GetActInfo(id)->val_min; }

int Action_GetActMp(int id, int mp, const FEAT* feat, const BTLSTS* sts) {
  const int cost = Action_GetActInfo(id)->mp;
  // The three codes depend on the MP passed in and skip Feat_UseMp, so traits and states do not
  // change them. With 7 MP, 10001 costs 4 and 10002 costs 150.
  switch (cost) {
    case 10002: return mp > 150 ? mp : 150;
    case 10001: return mp == 0 ? 1 : (mp + 1) / 2;
    case 10000: return mp == 0 ? 1 : mp;
    default: return Feat_UseMp(feat, id, cost, sts);
  }
}

bool Action_IsReboundDamageAct(int id) {
  for (int a : {46, 56, 121, 151, 152, 163, 258, 264, 301, 304}) {
    if (id == a) return true;
  }
  return false;
}

bool Action_IsTeraOwnAct(int id) { return (id >= 330 && id <= 345) || id == 350 || id == 357 || id == 358; }

bool Action_IsZiba(int id) { return id == 210 || id == 211 || (id >= 351 && id <= 356); }

bool Action_IsSong(int id) { return id >= 295 && id <= 300; }

// The cast turns negative ids into large numbers, so one comparison covers both ends.
bool Action_IsInvalid(int id) { return static_cast<unsigned>(id) > 511; }

bool Action_IsRecoverAct(int id) {
  const ACTTBL* row = Action_GetActInfo(id);
  const int effect = effectKind(row);
  if ((effect == 2 && row->prm_kind == 3) || effect == 3 || effect == 8) return true;
  if (id == 56 || id == 163) return true;
  switch (row->status) {
    case 33:
    case 34:
    case 37:
    case 28:
    case 79: return true;
    default: return false;
  }
}

// A free action stays free, and state 87 sets the cost to 1 before any trait counts. Then the
// trait list is applied in order, and after it two groups of surcharges, with at most one from
// each. A recovery action of cost 10 goes to 5 with trait 16, to 8 with 121 and to 12 with 118.
int Feat_UseMp(const FEAT* feat, int id, int cost, const BTLSTS* sts) {
  if (cost == 0) return 0;
  if (isOn(sts, 87)) return 1;
  const ACTTBL* row = Action_GetActInfo(id);
  static const int kTolerFeat[9][2] = {{17, 1}, {18, 3}, {19, 4}, {20, 5}, {21, 7}, {22, 8}, {70, 2}, {250, 9}, {249, 6}};
  if (feat != nullptr) {
    // The first zero id ends the list.
    for (int i = 0; i < kFeatScanNum && feat->id[i] != 0; ++i) {
      const int t = feat->id[i];
      if (featIsEqualOrSp(t, 16) && Action_IsRecoverAct(id)) cost = halve(cost);
      for (const auto& tf : kTolerFeat) {
        // A trait that matches both toler and toler2 still halves the cost only once.
        if (featIsEqualOrSp(t, tf[0]) && (row->toler == tf[1] || row->toler2 == tf[1])) cost = halve(cost);
      }
      if (featIsEqualOrSp(t, 96) && (row->attr & 0x8) != 0) cost = halve(cost);
      if (featIsEqualOrSp(t, 97) && (row->attr & 0x4) != 0) cost = halve(cost);
      if (t == 26) cost = halve(cost);
      if (t == 25) {
        cost = cost * 3 / 4;
        if (cost < 1) cost = 1;
      }
      // Doubles the cost, or makes it four times as high under state 74; state 73 cancels the
      // increase.
      if (featIsEqualOrSp(t, 60) && !isOn(sts, 73)) cost *= isOn(sts, 74) ? 4 : 2;
    }
  }
  auto has = [&](int t) { return Feat_GetMasterFeatureNum(t, feat) > 0; };
  if (has(121)) {
    cost = times(cost, 3, 2);
  } else if (has(2)) {
    cost *= 2;
  } else if (has(122)) {
    cost = times(cost, 5, 2);
  } else if (has(283)) {
    cost *= 3;
  }
  if (has(118) || has(618)) {
    cost = times(cost, 3, 2);
  } else if (has(285) || has(785)) {
    cost *= 2;
  } else if (has(286) || has(786)) {
    cost = times(cost, 5, 2);
  }
  return cost;
}

int Action_EnumMasterAction(const MONSTER_SKILL* skills, const FEAT* /*feat*/, uint32_t* learned,
                            uint32_t* superseded) {
  if (learned != nullptr) std::memset(learned, 0, kActSetWords * sizeof(uint32_t));
  if (superseded != nullptr) std::memset(superseded, 0, kActSetWords * sizeof(uint32_t));
  // Actions 0 to 2 are learned without any skill, even when skills is null.
  for (int a = 0; a < 3; ++a) setBit(learned, a);
  if (skills == nullptr) return 1;
  for (int slot = 0; slot < 6; ++slot) {
    const MONSTER_SKILL& skill = skills[slot];
    if (skill.id == 0) continue;
    const SKILLTBL_STRC* row = Skill_GetSkillTblData(skill.id);
    if (row == nullptr) continue;
    // Stops at the first threshold not reached, so thresholds must rise. A value of 25 against 10,
    // 20 and 30 takes the first two levels.
    for (int k = 0; k < 10 && skill.value >= row->threshold[k]; ++k) {
      const SKILLTBL_LV& lv = row->lv[k];
      if (lv.act == 0) continue;
      setBit(learned, lv.act);
      for (int j = 0; j < 4 && lv.lower[j] != 0; ++j) setBit(superseded, lv.lower[j]);
    }
  }
  return 1;
}

int Action_SetMasterAction(const MONSTER_SKILL* skills, const FEAT* feat, uint32_t* out) {
  uint32_t superseded[kActSetWords];
  Action_EnumMasterAction(skills, feat, out, superseded);
  if (out != nullptr) {
    // Removed only after all slots are read, so a replaced action goes even if another skill, in
    // whichever slot, teaches it too.
    for (int w = 0; w < kActSetWords; ++w) out[w] &= ~superseded[w];
  }
  return 1;
}
