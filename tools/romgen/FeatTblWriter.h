#pragma once

#include <vector>

namespace romgen {

// One trait row.
struct FeatRow {
  bool innate = false;
  bool acquired = false;
  bool stackable = false;
  unsigned upper = 0;
  unsigned work = 0;
  unsigned sort = 0;
  unsigned rateEnmy = 0;
  unsigned rateAlly = 0;
  unsigned rateVs = 0;
  unsigned toldefAlly = 0;
  unsigned toldefEnmy = 0;
  unsigned toler = 0;
  bool minus = false;
};

// Writes "FeatTbl.bin": an 8-byte header with the row count, then 20-byte rows.
class FeatTblWriter {
public:
  explicit FeatTblWriter(int rows) : m_rows(rows) {}
  void set(int feat, const FeatRow& row);
  std::vector<unsigned char> bytes() const;

private:
  std::vector<FeatRow> m_rows;
};

}  // namespace romgen
