/*
 * Keeps the rows in the order they were added and lays each out with skills at offset 0, points at
 * 12 and the result at 24.
 */
#include "romgen/SkillSpEvoTblWriter.h"

#include "romgen/ParamBytes.h"

namespace romgen {

std::vector<unsigned char> SkillSpEvoTblWriter::bytes() const {
  std::vector<unsigned char> b = countedTable(m_rows.size(), 28);
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const std::size_t o = 8 + i * 28;
    for (std::size_t j = 0; j < 6; ++j) {
      put16(b, o + 2 * j, m_rows[i].skill[j]);
      put16(b, o + 12 + 2 * j, m_rows[i].points[j]);
    }
    put16(b, o + 24, m_rows[i].result);
  }
  return b;
}

}  // namespace romgen
