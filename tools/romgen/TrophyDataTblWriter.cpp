/*
 * Holds trophy rows in a fixed array and flattens them on request, so rows may be set in any order
 * and a later set for the same index replaces the earlier one.
 */
#include "romgen/TrophyDataTblWriter.h"

#include <stdexcept>
#include <string>

#include "romgen/ParamBytes.h"

namespace romgen {

void TrophyDataTblWriter::set(int i, const TrophyDataRow& row) {
  if (i < 0 || i >= kRows) throw std::runtime_error("row " + std::to_string(i) + " outside TrophyDataTbl.bin");
  m_rows[static_cast<std::size_t>(i)] = row;
}

std::vector<unsigned char> TrophyDataTblWriter::bytes() const {
  std::vector<unsigned char> b(static_cast<std::size_t>(kRows) * kRowSize, 0);
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const TrophyDataRow& r = m_rows[i];
    // Row 3 starts at 3 * 8 = 24 and its price at 28.
    const std::size_t o = i * kRowSize;
    put8(b, o, r.grade);
    put8(b, o + 1, r.side);
    put8(b, o + 2, r.keyword);
    put8(b, o + 3, r.use ? 1 : 0);
    put32(b, o + 4, static_cast<uint32_t>(r.price));
  }
  return b;
}

}  // namespace romgen
