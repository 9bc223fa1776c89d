/*
 * Packs the rows back to back in the order added, so level 1 of type 2 sits at byte 800.
 */
#include "romgen/LevelUpTblWriter.h"

#include "romgen/ParamBytes.h"

namespace romgen {

std::vector<unsigned char> LevelUpTblWriter::bytes() const {
  std::vector<unsigned char> b(m_rows.size() * 400, 0);
  for (std::size_t t = 0; t < m_rows.size(); ++t) {
    for (std::size_t i = 0; i < 100; ++i) put32(b, t * 400 + i * 4, static_cast<uint32_t>(m_rows[t][i]));
  }
  return b;
}

}  // namespace romgen
