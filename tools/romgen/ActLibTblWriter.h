#pragma once

#include <vector>

namespace romgen {

// One action's encyclopedia row; a second key of 0 leaves the action out.
struct ActLibRow {
  unsigned sort1 = 0;
  unsigned sort2 = 0;
};

// Writes "ActLibTbl.bin": "ACTL", the row count, then 4-byte rows by action number.
class ActLibTblWriter {
public:
  static std::vector<unsigned char> bytes(const std::vector<ActLibRow>& rows);
};

}  // namespace romgen
