/*
 * Packs the item monster table from 20 rows kept in memory; set replaces one row, and bytes gives
 * each 2 bytes for the field monster and 20 times 2 for the enemies.
 */
#include "romgen/KeyItemMonsterTblWriter.h"

#include <stdexcept>
#include <string>

#include "romgen/ParamBytes.h"

namespace romgen {

void KeyItemMonsterTblWriter::set(int i, const KeyItemMonsterRow& row) {
  if (i < 0 || i >= kRows) throw std::runtime_error("row " + std::to_string(i) + " outside KeyItemMonsterTbl.bin");
  m_rows[static_cast<std::size_t>(i)] = row;
}

std::vector<unsigned char> KeyItemMonsterTblWriter::bytes() const {
  std::vector<unsigned char> b(static_cast<std::size_t>(kRows) * kRowSize, 0);
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const KeyItemMonsterRow& r = m_rows[i];
    const std::size_t o = i * kRowSize;
    // The mask keeps the low 16 bits, so -1 is written as 0xFFFF and reads back as -1 from an
    // int16.
    put16(b, o, static_cast<unsigned>(r.fieldMonster) & 0xFFFF);
    for (std::size_t s = 0; s < r.enemy.size(); ++s)
      put16(b, o + 2 + 2 * s, static_cast<unsigned>(r.enemy[s]) & 0xFFFF);
  }
  return b;
}

}  // namespace romgen
