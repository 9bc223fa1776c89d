/*
 * Keeps 256 rows in memory and lays them out as a table of always 1024 bytes, however many rows
 * were set; a second set() of a row replaces the first.
 */
#include "romgen/FirstKeywordTblWriter.h"

#include <stdexcept>
#include <string>

#include "romgen/ParamBytes.h"

namespace romgen {

void FirstKeywordTblWriter::set(int i, const FirstKeywordRow& row) {
  if (i < 0 || i >= kRows) throw std::runtime_error("row " + std::to_string(i) + " outside FirstKeywordTbl.bin");
  m_rows[static_cast<std::size_t>(i)] = row;
}

std::vector<unsigned char> FirstKeywordTblWriter::bytes() const {
  std::vector<unsigned char> b(static_cast<std::size_t>(kRows) * kRowSize, 0);
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const FirstKeywordRow& r = m_rows[i];
    // Row 3 starts at byte 12. No field goes to o + 3, so the fourth byte keeps the zero of the
    // fill.
    const std::size_t o = i * kRowSize;
    put8(b, o, r.familyMask);
    put8(b, o + 1, r.typeMask);
    put8(b, o + 2, r.nameSort);
  }
  return b;
}

}  // namespace romgen
