/*
 * Packs the key map table from 256 rows kept in memory; set checks and replaces one row, and bytes
 * lays them all out.
 */
#include "romgen/KeyMapTblWriter.h"

#include <stdexcept>
#include <string>

#include "romgen/ParamBytes.h"

namespace romgen {

void KeyMapTblWriter::set(int i, const KeyMapRow& row) {
  if (i < 0 || i >= kRows) throw std::runtime_error("row " + std::to_string(i) + " outside KeyMapTbl.bin");
  if (row.name.size() > 5)
    throw std::runtime_error("key map " + std::to_string(i) + ": map key longer than five letters");
  m_rows[static_cast<std::size_t>(i)] = row;
}

std::vector<unsigned char> KeyMapTblWriter::bytes() const {
  std::vector<unsigned char> b(static_cast<std::size_t>(kRows) * kRowSize, 0);
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const KeyMapRow& r = m_rows[i];
    const std::size_t o = i * kRowSize;
    // A name fills bytes 0 to 4 at most, so byte 5 stays zero and ends even a five-letter name.
    for (std::size_t c = 0; c < r.name.size(); ++c) put8(b, o + c, static_cast<unsigned char>(r.name[c]));
    put8(b, o + 6, r.section);
    put8(b, o + 7, r.placement);
  }
  return b;
}

}  // namespace romgen
