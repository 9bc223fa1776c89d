/*
 * Packs each library row into 14 bytes at a position fixed by its index, after an 8-byte head
 * whose first four bytes become the tag.
 */
#include "romgen/MonsLibTblWriter.h"

#include <cstring>
#include <stdexcept>

#include "romgen/ParamBytes.h"

namespace romgen {

std::vector<unsigned char> MonsLibTblWriter::bytes(const std::vector<MonsLibRow>& rows) {
  std::vector<unsigned char> b = countedTable(rows.size(), 14);
  std::memcpy(b.data(), "MNSL", 4);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const MonsLibRow& r = rows[i];
    if (r.sortKey > 0x7FFF) throw std::runtime_error("monster library sort key above 32767");
    if (r.habitatMap.size() > 5) throw std::runtime_error("habitat map code " + r.habitatMap + " longer than 5");
    const std::size_t at = 8 + i * 14;
    put16(b, at, r.parent1);
    put16(b, at + 2, r.parent2);
    // The flag takes bit 0 and the key the 15 bits above it, hence the limit of 32767: key 300
    // with the flag gives 601.
    put16(b, at + 4, (r.sortKey << 1) | (r.moreRecipes ? 1u : 0u));
    for (std::size_t c = 0; c < r.habitatMap.size(); ++c) put8(b, at + 6 + c, static_cast<unsigned char>(r.habitatMap[c]));
    put8(b, at + 12, r.habitatNum);
  }
  return b;
}

}  // namespace romgen
