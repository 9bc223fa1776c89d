/*
 * Holds a fixed number of rows that set replaces by skill number, and serialises them all, so a
 * skill never set is written with default values.
 */
#include "romgen/SkillTblWriter.h"

#include <stdexcept>
#include <string>

#include "romgen/ParamBytes.h"

namespace romgen {

void SkillTblWriter::set(int skill, const SkillRow& row) {
  if (skill < 0 || static_cast<std::size_t>(skill) >= m_rows.size()) {
    throw std::runtime_error("skill " + std::to_string(skill) + " outside the table");
  }
  m_rows[skill] = row;
}

std::vector<unsigned char> SkillTblWriter::bytes() const {
  constexpr std::size_t kRow = 132;
  std::vector<unsigned char> b = countedTable(m_rows.size(), kRow);
  for (std::size_t s = 0; s < m_rows.size(); ++s) {
    const std::size_t o = 8 + s * kRow;
    for (std::size_t k = 0; k < 10; ++k) {
      const SkillRow::Level& lv = m_rows[s].level[k];
      put8(b, o + k, lv.points);
      // An action and its four lower ranks take 10 bytes per level, so level index 9 fills offsets
      // 100-109, right before the feats at 110.
      put16(b, o + 10 + 10 * k, lv.action);
      for (std::size_t j = 0; j < 4; ++j) put16(b, o + 12 + 10 * k + 2 * j, lv.lower[j]);
      put16(b, o + 110 + 2 * k, lv.feat);
    }
    put8(b, o + 130, m_rows[s].spoiler ? 1 : 0);
  }
  return b;
}

}  // namespace romgen
