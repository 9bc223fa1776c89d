/*
 * Writes the kinds in the order added, then 0xFFFF, which a signed 16-bit reader sees as -1.
 */
#include "romgen/CombinationNotRankTblWriter.h"

#include "romgen/ParamBytes.h"

namespace romgen {

std::vector<unsigned char> CombinationNotRankTblWriter::bytes() const {
  std::vector<unsigned char> b((m_kinds.size() + 1) * 2, 0);
  for (std::size_t i = 0; i < m_kinds.size(); ++i) put16(b, i * 2, static_cast<unsigned>(m_kinds[i]) & 0xFFFF);
  put16(b, m_kinds.size() * 2, 0xFFFF);
  return b;
}

}  // namespace romgen
