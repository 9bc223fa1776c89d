#pragma once

#include <vector>

namespace romgen {

// One trait's encyclopedia row: its two sort keys, category and holders.
struct TraitLibRow {
  unsigned sort1 = 0;
  unsigned sort2 = 0;
  unsigned category = 0;
  unsigned holderNum = 0;
  unsigned holder1 = 0;
  unsigned holder2 = 0;
};

// Writes "TraitLibTbl.bin": "TRTL", the row count, then 12-byte rows by trait number.
class TraitLibTblWriter {
public:
  static std::vector<unsigned char> bytes(const std::vector<TraitLibRow>& rows);
};

}  // namespace romgen
