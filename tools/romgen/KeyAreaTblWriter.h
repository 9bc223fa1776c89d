#pragma once

#include <string>
#include <vector>

namespace romgen {

// One row of "KeyAreaTbl.bin".
struct KeyAreaRow {
  unsigned size = 0;  // 0-3
  std::string name;   // map key of up to three letters; empty: not in use
  unsigned section = 0;
  unsigned typeMask = 0;
  unsigned postFlag = 0;
};

// Writes "KeyAreaTbl.bin": 256 rows of 12 bytes, no header; row i is key area i; its id byte is
// written as i + 1 for a row in use. Rows not set are zero.
class KeyAreaTblWriter {
 public:
  static constexpr int kRows = 256;
  static constexpr int kRowSize = 12;
  void set(int i, const KeyAreaRow& row);
  std::vector<unsigned char> bytes() const;

 private:
  std::vector<KeyAreaRow> m_rows = std::vector<KeyAreaRow>(kRows);
};

}  // namespace romgen
