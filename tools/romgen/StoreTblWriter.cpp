/*
 * Keeps one rank value per item, indexed by item number, and writes them behind an 8-byte header
 * whose count is the table's size when bytes() runs.
 */
#include "romgen/StoreTblWriter.h"

#include <stdexcept>

#include "romgen/ParamBytes.h"

namespace romgen {

void StoreTblWriter::set(int item, unsigned rankBits) {
  if (item < 0) throw std::invalid_argument("StoreTblWriter: negative item");
  // Setting item 9 in a table of 5 grows it to 10, with items 5-8 at 0.
  if (static_cast<std::size_t>(item) >= m_ranks.size()) m_ranks.resize(static_cast<std::size_t>(item) + 1, 0);
  m_ranks[static_cast<std::size_t>(item)] = rankBits & 0xFF;
}

std::vector<unsigned char> StoreTblWriter::bytes() const {
  std::vector<unsigned char> b(8 + m_ranks.size(), 0);
  b[0] = 'S';
  b[1] = 'T';
  b[2] = 'R';
  b[3] = 'E';
  put32(b, 4, static_cast<uint32_t>(m_ranks.size()));
  for (std::size_t i = 0; i < m_ranks.size(); ++i) put8(b, 8 + i, m_ranks[i]);
  return b;
}

}  // namespace romgen
