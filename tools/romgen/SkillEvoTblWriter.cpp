/*
 * Lays out the rows in the order they were added, each as three 16-bit values after an 8-byte
 * header; row 2 starts at byte 20.
 */
#include "romgen/SkillEvoTblWriter.h"

#include "romgen/ParamBytes.h"

namespace romgen {

std::vector<unsigned char> SkillEvoTblWriter::bytes() const {
  std::vector<unsigned char> b = countedTable(m_rows.size(), 6);
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    put16(b, 8 + i * 6, m_rows[i].skill);
    put16(b, 10 + i * 6, m_rows[i].flag);
    put16(b, 12 + i * 6, m_rows[i].evolved);
  }
  return b;
}

}  // namespace romgen
