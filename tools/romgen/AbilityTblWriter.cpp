/*
 * Lays the growth types out one after another in a zero-filled image of 3200 bytes.
 */
#include "romgen/AbilityTblWriter.h"

#include <stdexcept>

#include "romgen/ParamBytes.h"

namespace romgen {

std::vector<unsigned char> AbilityTblWriter::bytes(const std::vector<Row>& rows) {
  if (rows.size() > 32) throw std::runtime_error("more than 32 growth types");
  std::vector<unsigned char> b(32 * 100, 0);
  // Type 2's gain for level 5 lands at byte 204; types not given stay zero.
  for (std::size_t g = 0; g < rows.size(); ++g) {
    for (std::size_t v = 0; v < 100; ++v) put8(b, g * 100 + v, rows[g][v]);
  }
  return b;
}

}  // namespace romgen
