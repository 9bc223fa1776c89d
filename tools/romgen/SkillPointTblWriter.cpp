/*
 * Packs the 100 values in order, so the byte at offset v belongs to level v + 1.
 */
#include "romgen/SkillPointTblWriter.h"

#include "romgen/ParamBytes.h"

namespace romgen {

std::vector<unsigned char> SkillPointTblWriter::bytes(const std::array<unsigned, 100>& values) {
  std::vector<unsigned char> b(100, 0);
  for (std::size_t v = 0; v < 100; ++v) put8(b, v, values[v]);
  return b;
}

}  // namespace romgen
