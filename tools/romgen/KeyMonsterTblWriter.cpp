/*
 * Packs the key monster table from 2048 rows kept in memory; set replaces one row, and bytes lays
 * them all out.
 */
#include "romgen/KeyMonsterTblWriter.h"

#include <stdexcept>
#include <string>

#include "romgen/ParamBytes.h"

namespace romgen {

void KeyMonsterTblWriter::set(int i, const KeyMonsterRow& row) {
  if (i < 0 || i >= kRows) throw std::runtime_error("row " + std::to_string(i) + " outside KeyMonsterTbl.bin");
  m_rows[static_cast<std::size_t>(i)] = row;
}

std::vector<unsigned char> KeyMonsterTblWriter::bytes() const {
  std::vector<unsigned char> b(static_cast<std::size_t>(kRows) * kRowSize, 0);
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const KeyMonsterRow& r = m_rows[i];
    const std::size_t o = i * kRowSize;
    // Bytes 2 and 3 of a row stay zero, which puts the two 32-bit values at offsets 4 and 8.
    put8(b, o, r.flags);
    put8(b, o + 1, r.typeMask);
    put32(b, o + 4, r.exp);
    put32(b, o + 8, r.gold);
  }
  return b;
}

}  // namespace romgen
