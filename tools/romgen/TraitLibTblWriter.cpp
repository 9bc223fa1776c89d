/*
 * Turns trait rows into one byte buffer, where a row's position in the vector decides its place in
 * the table.
 */
#include "romgen/TraitLibTblWriter.h"

#include <cstring>

#include "romgen/ParamBytes.h"

namespace romgen {

std::vector<unsigned char> TraitLibTblWriter::bytes(const std::vector<TraitLibRow>& rows) {
  std::vector<unsigned char> b = countedTable(rows.size(), 12);
  std::memcpy(b.data(), "TRTL", 4);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TraitLibRow& r = rows[i];
    // Skips the 8-byte header, so row 2 starts at 8 + 2 * 12 = 32.
    const std::size_t at = 8 + i * 12;
    put16(b, at, r.sort1);
    put16(b, at + 2, r.sort2);
    put8(b, at + 4, r.category);
    put8(b, at + 5, r.holderNum);
    put16(b, at + 6, r.holder1);
    put16(b, at + 8, r.holder2);
  }
  return b;
}

}  // namespace romgen
