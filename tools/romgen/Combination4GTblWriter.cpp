/*
 * Lays the grandparent rows out in a zeroed buffer with one row to spare for the end mark.
 */
#include "romgen/Combination4GTblWriter.h"

#include "romgen/ParamBytes.h"

namespace romgen {

std::vector<unsigned char> Combination4GTblWriter::bytes() const {
  std::vector<unsigned char> b((m_rows.size() + 1) * 16, 0);
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    put16(b, i * 16, static_cast<unsigned>(m_rows[i].child) & 0xFFFF);
    // For row 1 the four kinds land at bytes 24, 26, 28 and 30.
    for (std::size_t g = 0; g < 4; ++g) put16(b, i * 16 + 8 + 2 * g, static_cast<unsigned>(m_rows[i].grand[g]) & 0xFFFF);
  }
  for (std::size_t g = 0; g < 4; ++g) put16(b, m_rows.size() * 16 + 8 + 2 * g, 0xFFFF);
  put16(b, m_rows.size() * 16, 0xFFFF);
  return b;
}

}  // namespace romgen
