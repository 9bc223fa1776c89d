/*
 * Encodes the queued rows, in the order added, as nine 16-bit fields each, and throws on a value
 * outside the signed range rather than letting the mask cut it.
 */
#include "romgen/EndTblWriter.h"

#include <stdexcept>
#include <string>

#include "romgen/ParamBytes.h"

namespace romgen {

std::vector<unsigned char> EndTblWriter::bytes() const {
  std::vector<unsigned char> b(m_rows.size() * 18, 0);
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    for (std::size_t f = 0; f < 9; ++f) {
      const int v = m_rows[i][f];
      if (v < -32768 || v > 32767) {
        throw std::runtime_error("EndTbl: row " + std::to_string(i) + " value " + std::to_string(v) + " outside 16 bits");
      }
      put16(b, i * 18 + f * 2, static_cast<unsigned>(v) & 0xFFFF);
    }
  }
  return b;
}

}  // namespace romgen
