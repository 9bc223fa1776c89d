#pragma once

#include <vector>

namespace romgen {

// One skill's encyclopedia row: its two sort keys, category and holders.
struct SkillLibRow {
  unsigned sort1 = 0;
  unsigned sort2 = 0;
  unsigned category = 0;
  unsigned holderNum = 0;
  unsigned holder1 = 0;
  unsigned holder2 = 0;
};

// Writes "SkillLibTbl.bin": "SKLL", the row count, then 10-byte rows by skill number.
class SkillLibTblWriter {
public:
  static std::vector<unsigned char> bytes(const std::vector<SkillLibRow>& rows);
};

}  // namespace romgen
