/*
 * Packs personality bonuses into a fixed 180-byte table, in which the rows the caller leaves out
 * stay zero.
 */
#include "romgen/PersonalityDefWriter.h"

#include <stdexcept>

#include "romgen/ParamBytes.h"

namespace romgen {

std::vector<unsigned char> PersonalityDefWriter::bytes(const std::vector<Row>& rows) {
  if (rows.size() > 15) throw std::runtime_error("more than 15 personalities");
  std::vector<unsigned char> b(15 * 12, 0);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // The mask keeps the two's complement: -5 becomes 0xFFFB.
    for (std::size_t i = 0; i < 6; ++i) put16(b, r * 12 + 2 * i, static_cast<unsigned>(rows[r][i]) & 0xFFFF);
  }
  return b;
}

}  // namespace romgen
