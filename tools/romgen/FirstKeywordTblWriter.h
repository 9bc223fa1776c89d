#pragma once

#include <vector>

namespace romgen {

// One row of "FirstKeywordTbl.bin".
struct FirstKeywordRow {
  unsigned familyMask = 0;  // bit f - 1 admits family f
  unsigned typeMask = 0;
  unsigned nameSort = 0;
};

// Writes "FirstKeywordTbl.bin": 256 rows of 4 bytes, no header; row i is first keyword i. Rows
// not set are zero.
class FirstKeywordTblWriter {
 public:
  static constexpr int kRows = 256;
  static constexpr int kRowSize = 4;
  void set(int i, const FirstKeywordRow& row);
  std::vector<unsigned char> bytes() const;

 private:
  std::vector<FirstKeywordRow> m_rows = std::vector<FirstKeywordRow>(kRows);
};

}  // namespace romgen
