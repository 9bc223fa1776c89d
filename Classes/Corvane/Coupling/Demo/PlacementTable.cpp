/*
 * Turns a placement CSV into twelve slots per kind and answers lookups from them. Reading maps a
 * row's size code to a slot and overwrites just that slot, so entries build up over rows and over
 * repeated reads until the table is cleared. Lookups then fall back on the rows of key 0.
 */
#include "Corvane/Coupling/Demo/PlacementTable.h"

#include <cstring>

#include "GameData/EnmyKind.h"
#include "Text/CSVAnalysis.h"

namespace Corvane {
namespace Coupling {
namespace Demo {

namespace {

constexpr int kCodeSize = 128;

}  // namespace

int PlacementTable::sizeSlotOfCode(int key, const char* code) {
  struct Fixed {
    const char* code;
    int slot;
  };
  static const Fixed kFixed[] = {{"S", 1}, {"L", 6}, {"M", 3}, {"T", 9}, {"SS", 0}};
  for (const Fixed& f : kFixed) {
    if (std::strcmp(code, f.code) == 0) return f.slot;
  }
  if (std::strcmp(code, "DEFAULT") == 0) return EnmyKind_GetDataSize9Rank(key);
  // The numbered codes count for key 0 alone: "M1" gives 3 there, but -1 for key 5, which read()
  // then stores in slot 0.
  if (key != 0) return -1;
  static const char* const kRanked[kSlotNum] = {"S1", "S2", "S3", "M1", "M2", "M3",
                                                "L1", "L2", "L3", "T1", "T2", "T3"};
  for (int i = 0; i < kSlotNum; ++i) {
    if (std::strcmp(code, kRanked[i]) == 0) return i;
  }
  return -1;
}

bool PlacementTable::read(const unsigned char* data, size_t length) {
  if (data == nullptr || length == 0 || length > 0xFFFFFFFFu) return false;
  CSVAnalysis csv;
  csv.setData(data, static_cast<unsigned>(length));
  if (!csv.isValid()) return false;
  for (int row = 1; row < csv.nRow(); ++row) {
    const int key = csv.getInt(row, 0, 0);
    char code[kCodeSize] = {};
    csv.getStr(row, 6, code, sizeof(code));
    code[kCodeSize - 1] = '\0';
    int slot = sizeSlotOfCode(key, code);
    // A rank outside the twelve (an unknown code, or a kind's own rank out of range) lands in 0.
    if (slot < 0 || slot >= kSlotNum) slot = 0;
    // Starting from the stored entry keeps the slots that earlier rows filled; a repeated key and
    // slot takes the last row's values.
    Entry entry{};
    auto found = m_entries.find(key);
    if (found != m_entries.end()) entry = found->second;
    SizePlacement& p = entry[static_cast<size_t>(slot)];
    p.scale = csv.getFloat(row, 1, 0.0f);
    p.x = csv.getFloat(row, 2, 0.0f);
    p.y = csv.getFloat(row, 3, 0.0f);
    p.z = csv.getFloat(row, 4, 0.0f);
    m_entries[key] = entry;
  }
  return true;
}

SizePlacement PlacementTable::lookup(int kind, int rank) const {
  if (rank < 0 || rank >= kSlotNum) return {};
  const size_t r = static_cast<size_t>(rank);
  auto own = m_entries.find(kind);
  auto fallback = m_entries.find(0);
  // Slots no row has filled keep scale 0. If kind 7 has only slot 3, rank 3 is its own and rank 4
  // comes from key 0.
  if (own == m_entries.end() || own->second[r].scale == 0.0f) {
    if (fallback != m_entries.end()) return fallback->second[r];
    return own == m_entries.end() ? SizePlacement{} : own->second[r];
  }
  return own->second[r];
}

}  // namespace Demo
}  // namespace Coupling
}  // namespace Corvane
