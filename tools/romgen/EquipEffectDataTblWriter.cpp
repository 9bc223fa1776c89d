/*
 * Range-checks and stores rows by effect number, then packs the whole table little more than field
 * by field at effect * 18. Rows never set come out as zero bytes.
 */
#include "romgen/EquipEffectDataTblWriter.h"

#include <stdexcept>
#include <string>

#include "romgen/ParamBytes.h"

namespace romgen {

void EquipEffectDataTblWriter::set(int effect, const EquipEffectRow& row) {
  if (effect < 0 || effect >= 128) throw std::runtime_error("effect " + std::to_string(effect) + " outside the table");
  m_rows[effect] = row;
}

std::vector<unsigned char> EquipEffectDataTblWriter::bytes() const {
  std::vector<unsigned char> b(128 * 18, 0);
  for (std::size_t e = 0; e < m_rows.size(); ++e) {
    const EquipEffectRow& r = m_rows[e];
    const std::size_t o = e * 18;
    put8(b, o, r.kind);
    put8(b, o + 1, r.target);
    put16(b, o + 2, r.value);
    for (std::size_t i = 0; i < 3; ++i) {
      // Three 16-bit materials fill offsets 4-9 and their byte counts 10-12.
      put16(b, o + 4 + 2 * i, r.material[i]);
      put8(b, o + 10 + i, r.materialNum[i]);
    }
    // A non-zero mask wins over `open`: mask 6 writes 6, mask 0 with `open` set writes 1.
    put8(b, o + 13, r.stageMask != 0 ? (r.stageMask & 0xffu) : (r.open ? 1u : 0u));
    put16(b, o + 14, r.nameSort);
    put16(b, o + 16, r.kindSort);
  }
  return b;
}

}  // namespace romgen
