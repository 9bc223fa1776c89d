/*
 * Packs the given rows, in their order, into 10-byte records after an 8-byte header.
 */
#include "romgen/SkillLibTblWriter.h"

#include <cstring>

#include "romgen/ParamBytes.h"

namespace romgen {

std::vector<unsigned char> SkillLibTblWriter::bytes(const std::vector<SkillLibRow>& rows) {
  std::vector<unsigned char> b = countedTable(rows.size(), 10);
  // Replaces the first four bytes laid down by countedTable; the literal's terminating null is not
  // copied, so byte 4 stays as it was.
  std::memcpy(b.data(), "SKLL", 4);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const SkillLibRow& r = rows[i];
    const std::size_t at = 8 + i * 10;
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
