#include "Battle/BtlStsTbl.h"

#include <array>
#include <cstring>
#include <stdexcept>

#include "GameData/ParamFile.h"

namespace {

constexpr int kRowsMax = 91;

// Rows are read in place: the buffer keeps the alignment of their 16-bit fields.
alignas(4) std::array<unsigned char, kBtlStsTblSize> sStatus;
std::array<unsigned char, kBtlStsBitTblSize> sCancel;
std::array<unsigned char, kBtlStsBitTblSize> sOccur;
std::array<unsigned char, kTolerDefTblSize> sToler;

// The status table is shorter than its buffer when it holds fewer rows, so it is read whole
// and checked here rather than through a fixed-size read.
struct StatusTable {
  Main::FileRPtr pending;
  bool loaded = false;
};
StatusTable& statusTable() {
  static StatusTable t;
  return t;
}

ParamFile::FixedTable& cancelTable() {
  static ParamFile::FixedTable t(u"rom:/data/Param/BtlStsCancelTbl.bin", sCancel.data(), sCancel.size());
  return t;
}
ParamFile::FixedTable& occurTable() {
  static ParamFile::FixedTable t(u"rom:/data/Param/BtlStsOccurTbl.bin", sOccur.data(), sOccur.size());
  return t;
}
// Of the battle's fixed tables only this one has ranges: each row is analog (0, damage
// percentages, which may pass 100) or digital (1, chances in percent, at most 100). The cancel
// and occurrence tables are bit sets where every bit is a valid answer.
bool soundTolerRows(const unsigned char* bytes) {
  for (uint32_t at = 0; at + 9 <= kTolerDefTblSize; at += 9) {
    if (bytes[at] > 1) return false;
    if (bytes[at] == 1) {
      for (int grade = 1; grade <= 8; ++grade) {
        if (bytes[at + grade] > 100) return false;
      }
    }
  }
  return true;
}

ParamFile::FixedTable& tolerTable() {
  static ParamFile::FixedTable t(u"rom:/data/Param/TaiseiDef.bin", sToler.data(), sToler.size(), soundTolerRows);
  return t;
}

bool bit(const std::array<unsigned char, kBtlStsBitTblSize>& table, int s, int t) {
  const int at = (s - 1) * 12 + (t - 1) / 8;
  return (table[static_cast<std::size_t>(at)] >> ((t - 1) % 8) & 1) != 0;
}

bool namesStatus(int s, int t) { return s >= 1 && s <= 90 && t >= 1 && t <= 90; }

}  // namespace

namespace BtlStsTblDetail {
const BTLSTSTBL* gRows = reinterpret_cast<const BTLSTSTBL*>(sStatus.data() + 8);
// Rows in use: the file's count, cut to the rows the buffer holds.
int gRowCount = 0;
}  // namespace BtlStsTblDetail

int BtlDat_ReadStatusTbl() {
  StatusTable& t = statusTable();
  if (!t.loaded && !t.pending) t.pending = ParamFile::ReadWholeAsync(u"rom:/data/Param/BtlStsTbl.bin");
  return 1;
}

int BtlDat_CheckReadEndStatusTbl() {
  StatusTable& t = statusTable();
  if (t.loaded) return 1;
  if (!t.pending || t.pending->State() == Vop::Mobile::FileR::kRunning) return 0;
  if (const unsigned char* bytes = ParamFile::Bytes(t.pending.get())) BtlDat_SetStatusTbl(bytes, t.pending->FileSize());
  Main::FileDestroy(t.pending);
  t.pending.reset();
  return 1;
}

void BtlDat_ReleaseStatusTbl() {}

bool BtlDat_SetStatusTbl(const void* bytes, uint32_t size) {
  if (bytes == nullptr || size < 8) return false;
  const auto* b = static_cast<const unsigned char*>(bytes);
  const uint32_t announced = ParamFile::U32(b + 4);
  // A count past the 91 rows of the buffer is cut to them; rows the file lacks are refused.
  const uint32_t rows = announced < kRowsMax ? announced : kRowsMax;
  if (size < 8 + rows * 16) return false;
  sStatus.fill(0);
  std::memcpy(sStatus.data(), b, 8 + rows * 16);
  BtlStsTblDetail::gRowCount = static_cast<int>(rows);
  statusTable().loaded = true;
  return true;
}

int BtlDat_ReadStsCancelTbl() { return cancelTable().Read() ? 1 : 0; }
int BtlDat_CheckReadEndStsCancelTbl() { return cancelTable().CheckReadEnd() ? 1 : 0; }
void BtlDat_ReleaseStsCancelTbl() {}
bool BtlDat_SetStsCancelTbl(const void* bytes, uint32_t size) { return cancelTable().Set(bytes, size); }

int BtlDat_ReadStsOccurTbl() { return occurTable().Read() ? 1 : 0; }
int BtlDat_CheckReadEndStsOccurTbl() { return occurTable().CheckReadEnd() ? 1 : 0; }
void BtlDat_ReleaseStsOccurTbl() {}
bool BtlDat_SetStsOccurTbl(const void* bytes, uint32_t size) { return occurTable().Set(bytes, size); }

int BtlDat_ReadTolerDefTbl() { return tolerTable().Read() ? 1 : 0; }
int BtlDat_CheckReadEndTolerDefTbl() { return tolerTable().CheckReadEnd() ? 1 : 0; }
void BtlDat_ReleaseTolerDefTbl() {}
bool BtlDat_SetTolerDefTbl(const void* bytes, uint32_t size) { return tolerTable().Set(bytes, size); }

bool BtlDat_IsLoadedStsCancelTbl() { return cancelTable().IsLoaded(); }
bool BtlDat_IsLoadedStsOccurTbl() { return occurTable().IsLoaded(); }
bool BtlDat_IsLoadedTolerDefTbl() { return tolerTable().IsLoaded(); }

void BtlDat_ResetStatusTables() {
  statusTable().loaded = false;
  statusTable().pending.reset();
  BtlStsTblDetail::gRowCount = 0;
  cancelTable().Forget();
  occurTable().Forget();
  tolerTable().Forget();
  sStatus.fill(0);
  sCancel.fill(0);
  sOccur.fill(0);
  sToler.fill(0);
}


int BtlDat_CheckCancelSts(int s, int t) {
  if (!namesStatus(s, t) || !cancelTable().IsLoaded()) return 0;
  return bit(sCancel, s, t) ? 1 : 0;
}

int BtlDat_CheckOccurSts(int s, int t) {
  if (!namesStatus(s, t) || !occurTable().IsLoaded()) return 1;
  return bit(sOccur, s, t) ? 0 : 1;
}

int BtlDat_GetTolDef(int type, int grade) {
  if (type < 0 || type > 15 || grade < 0 || grade > 7) throw std::out_of_range("tolerance definition");
  return sToler[static_cast<std::size_t>(type * 9 + 1 + grade)];
}

int BtlDat_GetTolDefAnaDig(int type) {
  if (type < 0 || type > 15) throw std::out_of_range("tolerance definition");
  return sToler[static_cast<std::size_t>(type * 9)];
}
