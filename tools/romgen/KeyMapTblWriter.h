#pragma once

#include <string>
#include <vector>

namespace romgen {

// One row of "KeyMapTbl.bin".
struct KeyMapRow {
  std::string name;  // map key of up to five letters
  unsigned section = 0;
  unsigned placement = 0;
};

// Writes "KeyMapTbl.bin": 256 rows of 8 bytes, no header; row i is key map i. Rows not set are
// zero.
class KeyMapTblWriter {
 public:
  static constexpr int kRows = 256;
  static constexpr int kRowSize = 8;
  void set(int i, const KeyMapRow& row);
  std::vector<unsigned char> bytes() const;

 private:
  std::vector<KeyMapRow> m_rows = std::vector<KeyMapRow>(kRows);
};

}  // namespace romgen
