#pragma once

#include <array>
#include <vector>

namespace romgen {

// One row of "SecondKeywordTbl.bin".
struct SecondKeywordRow {
  unsigned resultRate = 0;  // bit 0 clear time, 1 turns, 2 battles, 3 monsters fallen
  unsigned sizeMask = 0;    // bit s admits areas of size s
  unsigned missionType = 0;
  std::array<unsigned, 2> prizeKind{};
  unsigned specialPrizeOdds = 0;
  unsigned missionValue = 0;
  std::array<unsigned, 2> prizeValue{};
  unsigned prizeOdds = 0;  // of the second prize
  unsigned nameSort = 0;
  unsigned specialPrize = 0;
};

// Writes "SecondKeywordTbl.bin": 256 rows of 16 bytes, no header; row i is second keyword i. Rows
// not set are zero.
class SecondKeywordTblWriter {
 public:
  static constexpr int kRows = 256;
  static constexpr int kRowSize = 16;
  void set(int i, const SecondKeywordRow& row);
  std::vector<unsigned char> bytes() const;

 private:
  std::vector<SecondKeywordRow> m_rows = std::vector<SecondKeywordRow>(kRows);
};

}  // namespace romgen
