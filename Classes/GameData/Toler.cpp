/*
 * Works out a monster's 30 tolerance grades and answers questions about the finished record.
 * Grades start from the kind row, take trait changes, then equipment, and are cut to their limits
 * last; the running values are signed so that penalties can go below 0 on the way.
 */
#include "GameData/Toler.h"

#include <cstring>
#include <initializer_list>

#include "GameData/EnmyKind.h"
#include "GameData/Equip.h"
#include "GameData/EquipEffect.h"
#include "GameData/Feat.h"
#include "GameData/MonsterInfo.h"

namespace {

// Bit offset of each slot's 4-bit value in the kind row; entry 0 is unused. Every offset is a
// multiple of 4, so a value never crosses a byte: slot 2 is at bit 24, the low half of byte 3.
const int kSlotBit[31] = {-1, 0,  24, 4,  8,  12, 32, 16, 20,  28,  36,  40,  44,  52,  56, 88,
                          84, 92, 96, 48, 60, 116, 64, 68, 72, 76, 80, 100, 104, 108, 112};

const int kGrowing[8][4] = {
    {1, 2, 3, 5}, {1, 1, 1, 2}, {1, 1, 1, 3}, {1, 3, 4, 5}, {1, 1, 2, 3}, {1, 2, 3, 4}, {0, 0, 0, 0}, {0, 0, 0, 0},
};

struct TolerFeat {
  uint16_t feat;
  uint8_t slot;
};
// Each trait here adds 2 to its slot, and the trait numbered 500 higher adds 3 to the same slot:
// 201 gives slot 1 two grades, 701 three.
const TolerFeat kTolerFeat[30] = {
    {201, 1},  {202, 3},  {203, 4},  {204, 5},  {205, 7},  {206, 8},  {207, 24}, {208, 2},  {209, 23}, {210, 9},
    {211, 10}, {212, 11}, {213, 12}, {214, 19}, {215, 13}, {216, 20}, {217, 22}, {218, 25}, {219, 26}, {220, 16},
    {221, 15}, {222, 17}, {223, 18}, {224, 27}, {225, 28}, {226, 29}, {227, 30}, {228, 21}, {239, 6},  {240, 14},
};

bool has(const FEAT* feat, int t) { return Feat_GetMasterFeatureNum(t, feat) > 0; }

void addRange(int16_t* w, int first, int last, int amount) {
  for (int k = first; k <= last; ++k) w[k] = static_cast<int16_t>(w[k] + amount);
}

}  // namespace

int Toler_GetKindTolerance(int kind, int step, int plus, int slot) {
  if (slot < 1 || slot > kTolerSlotNum) return 0;
  const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(kind);
  const int bit = kSlotBit[slot];
  const int packed = (row->toler[bit / 8] >> (bit % 8)) & 0x0F;
  if (packed < 8) return packed;
  // Step 1 takes the last column whatever plus is. A packed 11 uses row 3: at plus 30 it gives 3,
  // at step 1 it gives 5.
  const int c = step == 1 ? 3 : plus >= 50 ? 2 : plus >= 25 ? 1 : 0;
  return kGrowing[packed - 8][c];
}

void Toler_SetMasterTolerance(int kind, int step, int plus, const EQUIP_INFO* equip, const FEAT* feat,
                              TOLER_STRC* result) {
  std::memset(result, 0, sizeof(*result));
  int16_t w[31] = {};
  int16_t b[31] = {};
  for (int k = 1; k <= kTolerSlotNum; ++k) {
    w[k] = b[k] = static_cast<int16_t>(Toler_GetKindTolerance(kind, step, plus, k));
  }
  if (feat != nullptr) {
    const uint16_t* list = feat->id;
    // The list ends at its first 0, so ids behind a gap do not count.
    for (int i = 0; i < kFeatScanNum && list[i] != 0; ++i) {
      for (const TolerFeat& tf : kTolerFeat) {
        if (list[i] == tf.feat) w[tf.slot] = static_cast<int16_t>(w[tf.slot] + 2);
        if (list[i] == tf.feat + 500) w[tf.slot] = static_cast<int16_t>(w[tf.slot] + 3);
      }
    }
  }
  // In each of these chains the first trait found decides alone, while the chains themselves add
  // up.
  if (has(feat, 287)) {
    addRange(w, 1, 30, 1);
  } else if (has(feat, 787)) {
    addRange(w, 1, 30, 2);
  }
  if (has(feat, 8)) {
    addRange(w, 13, 18, 2);
  } else if (has(feat, 9)) {
    addRange(w, 13, 18, -2);
  } else if (has(feat, 284)) {
    addRange(w, 13, 18, -5);
  }
  if (has(feat, 28)) {
    addRange(w, 12, 18, 2);
  } else if (has(feat, 29)) {
    addRange(w, 12, 18, 3);
  } else if (has(feat, 238)) {
    addRange(w, 12, 18, 4);
  }
  if (has(feat, 121)) {
    addRange(w, 1, 11, 1);
  } else if (has(feat, 2) || has(feat, 122) || has(feat, 283)) {
    addRange(w, 1, 11, 2);
  }
  if (has(feat, 2) || has(feat, 122) || has(feat, 283)) {
    for (int k : {13, 14, 16, 17, 18}) w[k] = static_cast<int16_t>(w[k] + 1);
  }
  // An empty equipment record (uid 0) wears nothing, whatever its other bytes hold.
  if (equip != nullptr && equip->uid != 0) {
    int effects[5];
    Equip_GetEffects(equip, effects);
    for (int e : effects) {
      const int slot = EquipEffect_GetTolerTarget(e);
      if (slot < 1 || slot > kTolerSlotNum) continue;
      // A trait penalty below 0 is dropped before equipment counts: a running grade of -4 with an
      // effect of 2 gives 2, not -2.
      const int base = w[slot] > 0 ? w[slot] : 0;
      w[slot] = static_cast<int16_t>(base + EquipEffect_GetTolerValue(e));
    }
  }
  for (int k = 1; k <= kTolerSlotNum; ++k) {
    // Bonuses reach 6 at most, but a kind whose own grade is 7 may keep it; that is why the base
    // grades are held apart in b.
    const int top = b[k] > 6 ? b[k] : 6;
    const int g = w[k] < 0 ? 0 : w[k] > top ? top : w[k];
    result->grade[k] = static_cast<uint8_t>(g);
  }
}

int Toler_GetVariedTolerNum(const TOLER_STRC* record) {
  int n = 0;
  for (int k = 1; k <= kTolerSlotNum; ++k) {
    if (record->grade[k] != 1) ++n;
  }
  return n;
}

bool Toler_IsSpecialMember(int slot, int mode) {
  if (mode == 2) return true;
  if (mode != 1) return false;
  switch (slot) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 7:
    case 8: return true;
    default: return false;
  }
}

bool Toler_CheckSpecialTolerance(const TOLER_STRC* record, int mode) {
  for (int k = 1; k <= kTolerSlotNum; ++k) {
    // A mode other than 1 or 2 has no members, so nothing can fail and the answer is true.
    if (Toler_IsSpecialMember(k, mode) && record->grade[k] < 5) return false;
  }
  return true;
}

int Toler_GetSpecialTolerance(const TOLER_STRC* record) {
  // Mode 2 asks for all 30 slots and so includes mode 1; it has to be tried first.
  if (Toler_CheckSpecialTolerance(record, 2)) return 2;
  if (Toler_CheckSpecialTolerance(record, 1)) return 1;
  return 0;
}
