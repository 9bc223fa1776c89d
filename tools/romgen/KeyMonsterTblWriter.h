#pragma once

#include <vector>

namespace romgen {

// One row of "KeyMonsterTbl.bin".
struct KeyMonsterRow {
  unsigned flags = 0;  // bit 0 never in a key world; bits 1 and 2 only with their option
  unsigned typeMask = 0;
  unsigned exp = 0;
  unsigned gold = 0;
};

// Writes "KeyMonsterTbl.bin": 2048 rows of 12 bytes, no header; row i is monster kind k in key
// worlds. Rows not set are zero.
class KeyMonsterTblWriter {
 public:
  static constexpr int kRows = 2048;
  static constexpr int kRowSize = 12;
  void set(int i, const KeyMonsterRow& row);
  std::vector<unsigned char> bytes() const;

 private:
  std::vector<KeyMonsterRow> m_rows = std::vector<KeyMonsterRow>(kRows);
};

}  // namespace romgen
