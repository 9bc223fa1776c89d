/*
 * Fills a fixed table in place, so entries may be set in any order and unset ones stay zero.
 */
#include "romgen/CustomColorWriter.h"

#include <stdexcept>

#include "romgen/ParamBytes.h"

namespace romgen {

void CustomColorWriter::set(int body, int shape, int colour, unsigned red, unsigned green, unsigned blue,
                            unsigned extra) {
  if (body < 0 || body >= kBodies || shape < 0 || shape >= kShapes || colour < 0 || colour >= kColors) {
    throw std::invalid_argument("CustomColorWriter: entry outside the table");
  }
  // Body 1, shape 2, colour 3 gives 672 + 192 + 24 = 888.
  const std::size_t o = static_cast<std::size_t>(672 * body + 96 * shape + 8 * colour);
  put16(m_bytes, o, red);
  put16(m_bytes, o + 2, green);
  put16(m_bytes, o + 4, blue);
  put16(m_bytes, o + 6, extra);
}

}  // namespace romgen
