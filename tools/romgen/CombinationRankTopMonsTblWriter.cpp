/*
 * Writes the table without an end mark: its length is two bytes per family, 18 by default.
 */
#include "romgen/CombinationRankTopMonsTblWriter.h"

#include "romgen/ParamBytes.h"

namespace romgen {

std::vector<unsigned char> CombinationRankTopMonsTblWriter::bytes() const {
  std::vector<unsigned char> b(m_top.size() * 2, 0);
  for (std::size_t i = 0; i < m_top.size(); ++i) put16(b, i * 2, static_cast<unsigned>(m_top[i]) & 0xFFFF);
  return b;
}

}  // namespace romgen
