#pragma once

struct CUSTOMMONSTER_PARAM;

// The custom monster's tables: body types in display order, the part list of each body type
// and part slot, the whole-body patterns, the fixed part rules, and the maker's bookkeeping
// flags. A record from outside (save, peer, master) may hold any byte: the table lookups
// answer -1 (no entry) for a body type, slot or display slot outside the tables.
class CustomUtil {
public:
  static constexpr int kBodyTypeNum = 6;
  static constexpr int kSlotNum = 4;
  static constexpr int kDispSlotNum = 8;
  static constexpr int kPatternNum = 7;
  // Entries of the part list: the empty-slot choice and no entry.
  static constexpr int kNoParts = -2;
  static constexpr int kNone = -1;

  // False during a new game's set-up; otherwise true when the slot being made already holds a
  // custom monster (event flag 946 for slot 0, 947 for slot 1), false for another slot value.
  static bool GetUseOrb();
  // Event number 120.
  static unsigned char GetMakeCustomMonsterNum();
  static void SetMakeCustomMonsterNum(unsigned char num);

  // Empties the slots whose variant the body type's part list does not offer (body type 2:
  // slots 2 and 3 always). Colours, personality and sex stay.
  static void SetFixParameter(CUSTOMMONSTER_PARAM* param);
  // Display index of a body type, -1 for an unknown one; and back (-1 outside 0-5).
  static int GetSelectType(int kind);
  static int GetDispType(int displayIndex);
  // The variant pattern p puts in every slot of the body type at a display index.
  static int GetPatternKind(int displayIndex, int pattern);
  // The part list entry: a variant, kNoParts or kNone.
  static int GetPartsIdxToDispIdx(int kind, int slot, int displaySlot);
  static int GetIconId(unsigned char kind, unsigned char slot, unsigned char displaySlot);
  static bool CheckNoPartsToDisp(int kind, int slot, int displaySlot);
  // The display slot showing the record's choice for a slot; 0 when none shows it.
  static int GetDispIdxToPartsIdx(const CUSTOMMONSTER_PARAM* param, int slot);
  // The slot is empty, or its variant sits in the body type's empty-slot display slot.
  static bool CheckNoPartsToId(const CUSTOMMONSTER_PARAM* param, int slot);
  static void SetNoPartsFlg(CUSTOMMONSTER_PARAM* param, int value, int slot);
};
