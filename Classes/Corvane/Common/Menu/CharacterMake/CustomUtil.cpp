/*
 * Translates between a custom monster's stored parts and the maker's display positions, and keeps
 * the event number and flags that go with the maker. Lookups from a display position end in
 * GetPartsIdxToDispIdx, whose range check answers kNone for an index outside the tables, while the
 * reverse lookups search a table row for the stored value. A record describes a slot with parts_id
 * and no_parts together, and in the reverse lookups a no_parts of 1 outranks the variant.
 */
#include "Corvane/Common/Menu/CharacterMake/CustomUtil.h"

#include "GameData/PlayerRecords.h"
#include "GameData/SynGameFlag.h"
#include "OldMenu/PlayerSetting.h"

namespace {

constexpr int kMakeCustomMonsterNum = 120;
constexpr int kMadeFlag[2] = {946, 947};

constexpr int N = CustomUtil::kNoParts;
constexpr int X = CustomUtil::kNone;

// Body types by display index.
constexpr int kDispType[CustomUtil::kBodyTypeNum] = {4, 0, 3, 5, 1, 2};

// The part list by body type (not display index) and part slot.
constexpr int kPartsTable[CustomUtil::kBodyTypeNum][CustomUtil::kSlotNum][CustomUtil::kDispSlotNum] = {
    // body type 0
    {{0, 1, 2, 3, 4, 5, 6, X}, {0, 1, 2, 3, 4, 5, 6, X}, {0, 1, 2, 3, 4, 5, 6, X}, {0, 1, 2, N, 4, 5, 6, X}},
    // body type 1
    {{0, 1, 2, 3, 4, 5, 6, X}, {0, 1, 2, 3, 4, 5, 6, X}, {0, 1, 2, 3, 4, 5, 6, X}, {0, 1, 2, 3, N, 5, 6, X}},
    // body type 2
    {{6, 1, 2, 3, 4, 5, 0, X}, {6, 1, 2, 3, 4, 5, 0, X}, {N, 6, 1, 2, 3, 4, 5, 0}, {N, 6, 1, 2, 3, 4, 5, 0}},
    // body type 3
    {{1, 0, 2, 3, 4, 5, 6, X}, {1, 0, 2, 3, 4, 5, 6, X}, {1, 0, 2, 3, 4, 5, 6, X}, {1, 0, 2, 3, 4, N, 6, X}},
    // body type 4
    {{4, 1, 2, 3, 0, 5, 6, X}, {4, 1, 2, 3, 0, 5, 6, X}, {4, 1, 2, 3, 0, 5, 6, X}, {4, 1, 2, 3, 0, 5, 6, X}},
    // body type 5
    {{1, 0, 2, 3, 4, 5, 6, X}, {1, 0, N, 3, 4, 5, 6, X}, {1, 0, 2, 3, 4, 5, 6, X}, {1, 0, 2, 3, 4, 5, 6, X}},
};

// The slot a body type always empties of one variant (slot -1: none; every slot: type 2).
struct FixRule {
  int slot;
  int variant;
};
// Each slot rule names the variant missing from that row of kPartsTable: body type 0 has N where
// variant 3 would stand in slot 3, hence {3, 3}. Changing one table means changing the other.
constexpr FixRule kFixRule[CustomUtil::kBodyTypeNum] = {{3, 3}, {3, 4}, {-1, -1}, {3, 5}, {-1, -1}, {1, 2}};
constexpr int kTwoEmptySlotsKind = 2;

bool inTable(int kind, int slot, int displaySlot) {
  return kind >= 0 && kind < CustomUtil::kBodyTypeNum && slot >= 0 && slot < CustomUtil::kSlotNum &&
         displaySlot >= 0 && displaySlot < CustomUtil::kDispSlotNum;
}

// Both fields are written because parts_id 0 alone still means variant 0.
void emptySlot(CUSTOMMONSTER_PARAM* param, int slot) {
  param->parts_id[slot] = 0;
  param->no_parts[slot] = 1;
}

// The display slot holding value for (kind, slot); -1 when none does.
int findDisplaySlot(int kind, int slot, int value) {
  // The kind and slot index the table unchecked here, so callers run validSlot first. For body
  // type 2, slot 2, kNoParts is found at 0 and variant 6 at 1.
  for (int d = 0; d < CustomUtil::kDispSlotNum; ++d) {
    if (kPartsTable[kind][slot][d] == value) return d;
  }
  return -1;
}

bool validSlot(const CUSTOMMONSTER_PARAM* param, int slot) {
  return param != nullptr && param->kind < CustomUtil::kBodyTypeNum && slot >= 0 && slot < CustomUtil::kSlotNum;
}

}  // namespace

unsigned char CustomUtil::GetMakeCustomMonsterNum() {
  return static_cast<unsigned char>(SynGame_GetEvtNumFlg(kMakeCustomMonsterNum));
}

void CustomUtil::SetMakeCustomMonsterNum(unsigned char num) { SynGame_SetEvtNumFlg(kMakeCustomMonsterNum, num); }

bool CustomUtil::GetUseOrb() {
  if (const PlayerSetting* setting = PlayerSetting::GetInstance(); setting != nullptr && setting->mIsNewGame) {
    return false;
  }
  const int num = GetMakeCustomMonsterNum();
  // Keeps num within the two entries of kMadeFlag.
  if (num != 0 && num != 1) return false;
  return SynGame_GetEvtBitFlg(kMadeFlag[num]) > 0;
}

void CustomUtil::SetFixParameter(CUSTOMMONSTER_PARAM* param) {
  if (param == nullptr || param->kind >= kBodyTypeNum) return;
  if (param->kind == kTwoEmptySlotsKind) {
    emptySlot(param, 2);
    emptySlot(param, 3);
    return;
  }
  const FixRule& rule = kFixRule[param->kind];
  // The slot test comes first so that -1 never becomes an index. With body type 3, variant 5 in
  // slot 3 is emptied, while variant 4 there stays.
  if (rule.slot >= 0 && param->parts_id[rule.slot] == rule.variant) emptySlot(param, rule.slot);
}

// Searches kDispType backwards: body type 4 gives 0, body type 2 gives 5.
int CustomUtil::GetSelectType(int kind) {
  for (int d = 0; d < kBodyTypeNum; ++d) {
    if (kDispType[d] == kind) return d;
  }
  return -1;
}

int CustomUtil::GetDispType(int displayIndex) {
  return displayIndex >= 0 && displayIndex < kBodyTypeNum ? kDispType[displayIndex] : -1;
}

int CustomUtil::GetPatternKind(int displayIndex, int pattern) {
  // Each pattern row repeats the first seven display slots of the body type's slot 0.
  if (pattern < 0 || pattern >= kPatternNum) return kNone;
  // An unknown display index arrives as body type -1 and comes back as kNone. Display index 0 is
  // body type 4, so its pattern 4 reads variant 0.
  return GetPartsIdxToDispIdx(GetDispType(displayIndex), 0, pattern);
}

int CustomUtil::GetPartsIdxToDispIdx(int kind, int slot, int displaySlot) {
  return inTable(kind, slot, displaySlot) ? kPartsTable[kind][slot][displaySlot] : kNone;
}

int CustomUtil::GetIconId(unsigned char kind, unsigned char slot, unsigned char displaySlot) {
  return GetPartsIdxToDispIdx(kind, slot, displaySlot);
}

bool CustomUtil::CheckNoPartsToDisp(int kind, int slot, int displaySlot) {
  return GetPartsIdxToDispIdx(kind, slot, displaySlot) == kNoParts;
}

int CustomUtil::GetDispIdxToPartsIdx(const CUSTOMMONSTER_PARAM* param, int slot) {
  if (!validSlot(param, slot)) return kNone;
  const int value = param->no_parts[slot] == 1 ? kNoParts : param->parts_id[slot];
  const int d = findDisplaySlot(param->kind, slot, value);
  // A variant missing from the row falls back to the first display slot, as variant 3 does in slot
  // 3 of body type 0.
  return d >= 0 ? d : 0;
}

bool CustomUtil::CheckNoPartsToId(const CUSTOMMONSTER_PARAM* param, int slot) {
  if (!validSlot(param, slot)) return false;
  if (param->no_parts[slot] == 1) return true;
  const int d = findDisplaySlot(param->kind, slot, param->parts_id[slot]);
  // An unlisted variant is judged by display slot 0, which is the empty choice in slots 2 and 3 of
  // body type 2.
  return CheckNoPartsToDisp(param->kind, slot, d >= 0 ? d : 0);
}

void CustomUtil::SetNoPartsFlg(CUSTOMMONSTER_PARAM* param, int value, int slot) {
  if (param == nullptr || slot < 0 || slot >= kSlotNum) return;
  // Any value other than kNoParts clears the flag, kNone included; parts_id is left as it was.
  param->no_parts[slot] = value == kNoParts ? 1 : 0;
}
