/*
 * Collects rows by index in a fixed 256-row table and serialises them in one pass, so rows may be
 * set in any order and a second set for the same index replaces the first.
 */
#include "romgen/SecondKeywordTblWriter.h"

#include <stdexcept>
#include <string>

#include "romgen/ParamBytes.h"

namespace romgen {

void SecondKeywordTblWriter::set(int i, const SecondKeywordRow& row) {
  if (i < 0 || i >= kRows) throw std::runtime_error("row " + std::to_string(i) + " outside SecondKeywordTbl.bin");
  m_rows[static_cast<std::size_t>(i)] = row;
}

std::vector<unsigned char> SecondKeywordTblWriter::bytes() const {
  std::vector<unsigned char> b(static_cast<std::size_t>(kRows) * kRowSize, 0);
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const SecondKeywordRow& r = m_rows[i];
    // Row 3 starts at byte 48; its last field, at 62, closes the 16 bytes.
    const std::size_t o = i * kRowSize;
    put8(b, o, r.resultRate);
    put8(b, o + 1, r.sizeMask);
    put8(b, o + 2, r.missionType);
    put8(b, o + 3, r.prizeKind[0]);
    put8(b, o + 4, r.prizeKind[1]);
    put8(b, o + 5, r.specialPrizeOdds);
    put16(b, o + 6, r.missionValue);
    put16(b, o + 8, r.prizeValue[0]);
    put16(b, o + 10, r.prizeValue[1]);
    put8(b, o + 12, r.prizeOdds);
    put8(b, o + 13, r.nameSort);
    put16(b, o + 14, r.specialPrize);
  }
  return b;
}

}  // namespace romgen
