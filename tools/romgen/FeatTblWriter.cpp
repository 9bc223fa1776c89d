/*
 * Stores rows in a table whose size is fixed at construction, then packs them after the 8-byte
 * header. Rows never set keep their defaults, so the count does not depend on how many were set.
 */
#include "romgen/FeatTblWriter.h"

#include <stdexcept>
#include <string>

#include "romgen/ParamBytes.h"

namespace romgen {

void FeatTblWriter::set(int feat, const FeatRow& row) {
  if (feat < 0 || static_cast<std::size_t>(feat) >= m_rows.size()) {
    throw std::runtime_error("trait " + std::to_string(feat) + " outside the table");
  }
  m_rows[feat] = row;
}

std::vector<unsigned char> FeatTblWriter::bytes() const {
  std::vector<unsigned char> b = countedTable(m_rows.size(), 20);
  for (std::size_t t = 0; t < m_rows.size(); ++t) {
    const FeatRow& r = m_rows[t];
    const std::size_t o = 8 + t * 20;
    // The three flags share one byte: innate and stackable together give 1 + 4 = 5.
    put8(b, o, (r.innate ? 1 : 0) | (r.acquired ? 2 : 0) | (r.stackable ? 4 : 0));
    put16(b, o + 2, r.upper);
    put16(b, o + 4, r.work);
    put16(b, o + 6, r.sort);
    put16(b, o + 8, r.rateEnmy);
    put16(b, o + 10, r.rateAlly);
    put16(b, o + 12, r.rateVs);
    // Row offsets 1, 14 and 15 are not written here and keep what countedTable() put there.
    put8(b, o + 16, r.toldefAlly);
    put8(b, o + 17, r.toldefEnmy);
    put8(b, o + 18, r.toler);
    put8(b, o + 19, r.minus ? 1 : 0);
  }
  return b;
}

}  // namespace romgen
