/*
 * Holds the six AI parameter tables as raw byte images in static buffers and decodes rows from
 * them by offset. A table number indexes kDesc and sTables alike, and the read and check calls
 * pass it as a literal, so the order of the lists must not change. Loading goes through
 * ParamFile::FixedTable; the getters read the buffers directly without asking whether a load has
 * ended, so callers have to check that first. Most getters throw std::out_of_range on a bad index,
 * while the index and Try variants answer false.
 */
#include "Battle/BtlAIDat.h"

#include <cstring>
#include <stdexcept>

#include "Battle/BtlMns.h"
#include "GameData/ParamFile.h"

namespace {

// The stored images; multi-byte values are little-endian.
alignas(4) unsigned char sBase[kAIBaseTblSize];
// Two parts: kAIActNum pairs of 16-bit row numbers, then the 4-byte rows themselves.
alignas(4) unsigned char sAction[kAIActionTblSize];
alignas(4) unsigned char sActCond[kAIActConditionTblSize];
alignas(4) unsigned char sTarget[kAITargetTblSize];
alignas(4) unsigned char sTgtCond[kAITgtConditionTblSize];
alignas(4) unsigned char sChange[kAIChangeTblSize];

struct Desc {
  const char* name;
  const char16_t* path;
  unsigned char* buffer;
  uint32_t size;
};
const Desc kDesc[kAITblNum] = {
    {"AIBaseTbl", u"rom:/data/Param/AIBaseTbl.bin", sBase, kAIBaseTblSize},
    {"AIActionTbl", u"rom:/data/Param/AIActionTbl.bin", sAction, kAIActionTblSize},
    {"AIActionConditionTbl", u"rom:/data/Param/AIActionConditionTbl.bin", sActCond, kAIActConditionTblSize},
    {"AITargetTbl", u"rom:/data/Param/AITargetTbl.bin", sTarget, kAITargetTblSize},
    {"AITgtConditionTbl", u"rom:/data/Param/AITgtConditionTbl.bin", sTgtCond, kAITgtConditionTblSize},
    {"AIChangeTbl", u"rom:/data/Param/AIChangeTbl.bin", sChange, kAIChangeTblSize},
};

ParamFile::FixedTable sTables[kAITblNum] = {
    {kDesc[0].path, kDesc[0].buffer, kDesc[0].size}, {kDesc[1].path, kDesc[1].buffer, kDesc[1].size},
    {kDesc[2].path, kDesc[2].buffer, kDesc[2].size}, {kDesc[3].path, kDesc[3].buffer, kDesc[3].size},
    {kDesc[4].path, kDesc[4].buffer, kDesc[4].size}, {kDesc[5].path, kDesc[5].buffer, kDesc[5].size},
};

ParamFile::FixedTable& table(int n) { return sTables[n]; }

// The 1 says nothing about the outcome of the load; completion has to be asked for through
// readEnd.
int read(int n) {
  table(n).Read();
  return 1;
}
int readEnd(int n) { return table(n).CheckReadEnd() ? 1 : 0; }

[[noreturn]] void outOfRange() { throw std::out_of_range("array::at"); }

// Built byte by byte, so the result does not depend on the machine's byte order: 0x34, 0x12 reads
// as 0x1234.
unsigned u16(const unsigned char* p) { return static_cast<unsigned>(p[0] | (p[1] << 8)); }

}  // namespace

int BtlAIDat_ReadAIBaseTbl() { return read(0); }
int BtlAIDat_ReadAIActionTbl() { return read(1); }
int BtlAIDat_ReadAIActConditionTbl() { return read(2); }
int BtlAIDat_ReadAITargetTbl() { return read(3); }
int BtlAIDat_ReadAITgtConditionTbl() { return read(4); }
int BtlAIDat_ReadAIChangeTbl() { return read(5); }
int BtlAIDat_CheckReadEndAIBaseTbl() { return readEnd(0); }
int BtlAIDat_CheckReadEndAIActionTbl() { return readEnd(1); }
int BtlAIDat_CheckReadEndAIActConditionTbl() { return readEnd(2); }
int BtlAIDat_CheckReadEndAITargetTbl() { return readEnd(3); }
int BtlAIDat_CheckReadEndAITgtConditionTbl() { return readEnd(4); }
int BtlAIDat_CheckReadEndAIChangeTbl() { return readEnd(5); }
// The buffers are static and keep their contents until the process ends.
int BtlAIDat_ReleaseAIBaseTbl() { return 1; }
int BtlAIDat_ReleaseAIActionTbl() { return 1; }
int BtlAIDat_ReleaseAIActConditionTbl() { return 1; }
int BtlAIDat_ReleaseAITargetTbl() { return 1; }
int BtlAIDat_ReleaseAITgtConditionTbl() { return 1; }
int BtlAIDat_ReleaseAIChangeTbl() { return 1; }

bool BtlAIDat_IsLoaded(int n) { return n >= 0 && n < kAITblNum && table(n).IsLoaded(); }
const char* BtlAIDat_GetTableName(int n) { return n >= 0 && n < kAITblNum ? kDesc[n].name : ""; }
uint32_t BtlAIDat_GetTableSize(int n) { return n >= 0 && n < kAITblNum ? kDesc[n].size : 0; }

bool BtlAIDat_SetTable(int n, const void* bytes, uint32_t size) {
  return n >= 0 && n < kAITblNum && table(n).Set(bytes, size);
}

// The buffers are cleared as well, because the getters would otherwise go on serving the old rows
// after Forget.
void BtlAIDat_ResetTables() {
  for (int n = 0; n < kAITblNum; ++n) {
    table(n).Forget();
    std::memset(kDesc[n].buffer, 0, kDesc[n].size);
  }
}

const AI_BASE_INFO* BtlAIDat_GetAIBaseInfo(int act) {
  // As an unsigned value a negative index becomes very large, so one comparison covers both ends.
  if (static_cast<unsigned>(act) >= static_cast<unsigned>(kAIActNum)) outOfRange();
  // The pointer leads into the static buffer: it stays valid, but what it shows changes when the
  // table is reset or filled again.
  return reinterpret_cast<const AI_BASE_INFO*>(sBase + static_cast<std::size_t>(act) * sizeof(AI_BASE_INFO));
}

// Each action has 4 bytes, so action 10 reads bytes 40-41 for first and 42-43 for last. On a bad
// action the outputs stay untouched.
bool BtlAIDat_GetAIActionIndex(int act, int* first, int* last) {
  if (static_cast<unsigned>(act) >= static_cast<unsigned>(kAIActNum)) return false;
  const unsigned char* p = sAction + static_cast<std::size_t>(act) * 4;
  if (first != nullptr) *first = static_cast<int>(u16(p));
  if (last != nullptr) *last = static_cast<int>(u16(p + 2));
  return true;
}

const AI_ACTION_FIX* BtlAIDat_GetAIActionFix(int row) {
  if (static_cast<unsigned>(row) >= static_cast<unsigned>(kAIActionFixNum)) outOfRange();
  // Rows are numbered through the whole table, not per action, and start behind the index pairs.
  return reinterpret_cast<const AI_ACTION_FIX*>(sAction + kAIActNum * 4 + static_cast<std::size_t>(row) * 4);
}

// Answers the masked bits in place, not 0 or 1: a byte of 0x0C with mask 0x08 gives 8.
int BtlAIDat_GetAIActConditionAttr(int cond, uint8_t mask) {
  if (static_cast<unsigned>(cond) >= kAIActConditionTblSize) outOfRange();
  return sActCond[cond] & mask;
}

bool BtlAIDat_TryGetAITargetFunc(int side, int level, int act, int* no) {
  if (static_cast<unsigned>(act) >= static_cast<unsigned>(kAIActNum)) return false;
  // A row has eight 16-bit columns; sides under manual AI count from column 0, others from column
  // 5. Level 1 of action 3 without manual AI is column 6, at byte 3 * 16 + 12 = 60.
  const unsigned column = static_cast<unsigned>(level) + (BtlMns_IsManualAI(side) ? 0u : 5u);
  if (column >= 8) return false;
  if (no != nullptr) *no = static_cast<int>(u16(sTarget + static_cast<std::size_t>(act) * 16 + column * 2));
  return true;
}

int BtlAIDat_GetAITargetFunc(int side, int level, int act) {
  int no = 0;
  if (!BtlAIDat_TryGetAITargetFunc(side, level, act, &no)) outOfRange();
  return no;
}

int BtlAIDat_CheckAITgtConditionAttr(int row, int bit) {
  if (static_cast<unsigned>(row) >= static_cast<unsigned>(kAIActNum)) outOfRange();
  // Most significant byte first; the byte index is taken before the test, as a signed value.
  const int byte = 7 - bit / 8;
  if (byte < 0 || byte > 7) outOfRange();
  // Bit 10 lies in byte 6 at shift 2, bit 63 in byte 0 at shift 7. Adding 8 before the second
  // remainder keeps the shift from going negative.
  return (sTgtCond[static_cast<std::size_t>(row) * 8 + static_cast<std::size_t>(byte)] >> (bit % 8 + 8) % 8) & 1;
}

// This table has a single pair for all its rows, not one per action, which is why the rows start
// at byte 4.
bool BtlAIDat_GetAIChangeIndex(int* first, int* last) {
  if (first != nullptr) *first = static_cast<int>(u16(sChange));
  if (last != nullptr) *last = static_cast<int>(u16(sChange + 2));
  return true;
}

const AI_ACTION_FIX* BtlAIDat_GetAIChangeFix(int row) {
  if (static_cast<unsigned>(row) >= static_cast<unsigned>(kAIChangeFixNum)) outOfRange();
  return reinterpret_cast<const AI_ACTION_FIX*>(sChange + 4 + static_cast<std::size_t>(row) * 4);
}
