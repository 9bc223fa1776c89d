#pragma once

#include <vector>

namespace romgen {

// One row of "TrophyDataTbl.bin".
struct TrophyDataRow {
  unsigned grade = 0;    // 0 bronze, 1 silver, 2 gold; 3 marks a row that is not a trophy
  unsigned side = 0;     // 0 first keyword, 1 second keyword
  unsigned keyword = 0;  // keyword id, 0 = none
  bool use = false;
  int price = 0;  // gold
};

// Writes "TrophyDataTbl.bin": 256 rows of 8 bytes, no header; row i is trophy i: the keyword it
// unlocks and that keyword's price. Rows not set are zero.
class TrophyDataTblWriter {
 public:
  static constexpr int kRows = 256;
  static constexpr int kRowSize = 8;
  void set(int i, const TrophyDataRow& row);
  std::vector<unsigned char> bytes() const;

 private:
  std::vector<TrophyDataRow> m_rows = std::vector<TrophyDataRow>(kRows);
};

}  // namespace romgen
