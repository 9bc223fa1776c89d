/*
 * Appends fixed-size rows to one growing buffer, so they come out in the order of the add() calls;
 * the key length is checked before the buffer grows, the numbers as they are written.
 */
#include "romgen/FixItemTblWriter.h"

#include <stdexcept>

namespace romgen {
namespace {

void put16(std::vector<unsigned char>& out, std::size_t at, int v) {
  if (v < -32768 || v > 32767) throw std::invalid_argument("fixed item value " + std::to_string(v) + " is not 16-bit");
  // Negative values are stored as two's complement: the default flag -1 becomes FF FF.
  out[at] = static_cast<unsigned char>(v & 0xFF);
  out[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

}  // namespace

void FixItemTblWriter::add(const Row& row) {
  if (row.map.size() != 5) throw std::invalid_argument("fixed item map key \"" + row.map + "\" is not five characters");
  const std::size_t base = m_bytes.size();
  // The zero fill supplies the terminator at base + 5, which no line below writes.
  m_bytes.resize(base + 16, 0);
  for (std::size_t i = 0; i < 5; ++i) m_bytes[base + i] = static_cast<unsigned char>(row.map[i]);
  put16(m_bytes, base + 6, row.flag);
  put16(m_bytes, base + 8, row.point);
  put16(m_bytes, base + 10, row.symbol);
  put16(m_bytes, base + 12, row.item);
  put16(m_bytes, base + 14, row.value);
}

}  // namespace romgen
