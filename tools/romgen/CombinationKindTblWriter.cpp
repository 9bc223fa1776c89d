/*
 * Lays the parent pairs out in a zeroed buffer; with no pairs added, only the end row is written.
 */
#include "romgen/CombinationKindTblWriter.h"

#include "romgen/ParamBytes.h"

namespace romgen {

std::vector<unsigned char> CombinationKindTblWriter::bytes() const {
  std::vector<unsigned char> b((m_rows.size() + 1) * 8, 0);
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    put16(b, i * 8, static_cast<unsigned>(m_rows[i].child) & 0xFFFF);
    // Row 1 has its parents at bytes 12 and 14; bytes 10 and 11 stay zero.
    put16(b, i * 8 + 4, static_cast<unsigned>(m_rows[i].first) & 0xFFFF);
    put16(b, i * 8 + 6, static_cast<unsigned>(m_rows[i].second) & 0xFFFF);
  }
  put16(b, m_rows.size() * 8, 0xFFFF);
  put16(b, m_rows.size() * 8 + 4, 0xFFFF);
  put16(b, m_rows.size() * 8 + 6, 0xFFFF);
  return b;
}

}  // namespace romgen
