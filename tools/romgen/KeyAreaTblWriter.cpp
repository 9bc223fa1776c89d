/*
 * Packs the key area table from 256 rows kept in memory; set checks and replaces one row, and
 * bytes lays them all out.
 */
#include "romgen/KeyAreaTblWriter.h"

#include <stdexcept>
#include <string>

#include "romgen/ParamBytes.h"

namespace romgen {

void KeyAreaTblWriter::set(int i, const KeyAreaRow& row) {
  if (i < 0 || i >= kRows) throw std::runtime_error("row " + std::to_string(i) + " outside KeyAreaTbl.bin");
  if (row.name.size() > 3)
    throw std::runtime_error("key area " + std::to_string(i) + ": map key longer than three letters");
  m_rows[static_cast<std::size_t>(i)] = row;
}

std::vector<unsigned char> KeyAreaTblWriter::bytes() const {
  std::vector<unsigned char> b(static_cast<std::size_t>(kRows) * kRowSize, 0);
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const KeyAreaRow& r = m_rows[i];
    const std::size_t o = i * kRowSize;
    // The id byte tells used rows from unused ones: row 4 with a name gets 5, without a name 0.
    if (!r.name.empty()) put8(b, o, static_cast<unsigned>(i + 1));
    put8(b, o + 2, r.size);
    // A name fills bytes 5 to 7 at most, so byte 8 stays zero after it.
    for (std::size_t c = 0; c < r.name.size(); ++c) put8(b, o + 5 + c, static_cast<unsigned char>(r.name[c]));
    put8(b, o + 9, r.section);
    put8(b, o + 10, r.typeMask);
    put8(b, o + 11, r.postFlag);
  }
  return b;
}

}  // namespace romgen
