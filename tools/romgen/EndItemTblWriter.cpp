/*
 * Encodes the queued treasure rows as 12-byte records in the order they were added, so row 2
 * starts at byte 24. Kind, grade and item id are range-checked, and a bad one stops the whole
 * table with an error naming its row.
 */
#include "romgen/EndItemTblWriter.h"

#include <stdexcept>
#include <string>

#include "romgen/ParamBytes.h"

namespace romgen {

namespace {

unsigned bounded(int v, int high, const char* what, std::size_t row) {
  if (v < 0 || v > high) {
    throw std::runtime_error("EndItemTbl: row " + std::to_string(row) + " " + what + " " + std::to_string(v) +
                             " outside 0.." + std::to_string(high));
  }
  return static_cast<unsigned>(v);
}

}  // namespace

std::vector<unsigned char> EndItemTblWriter::bytes() const {
  std::vector<unsigned char> b(m_rows.size() * 12, 0);
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const Row& r = m_rows[i];
    put32(b, i * 12, r.weight);
    put8(b, i * 12 + 4, bounded(r.kind, 0xFF, "kind", i));
    put8(b, i * 12 + 5, bounded(r.grade, 0xFF, "grade", i));
    put16(b, i * 12 + 6, bounded(r.itemId, 0xFFFF, "item id", i));
    // A negative count keeps its two's complement bits.
    put32(b, i * 12 + 8, static_cast<uint32_t>(r.count));
  }
  return b;
}

}  // namespace romgen
