/*
 * Lays out enemies in the order added as 96-byte records after an 8-byte header. Offsets not
 * written keep the zeros of the table's padding.
 */
#include "romgen/BtlEnmyPrmWriter.h"

#include "romgen/ParamBytes.h"

namespace romgen {

std::vector<unsigned char> BtlEnmyPrmWriter::bytes() const {
  std::vector<unsigned char> b = countedTable(m_rows.size(), 96);
  auto s16 = [](int v) { return static_cast<unsigned>(v) & 0xFFFF; };
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const EnmyPrmRow& r = m_rows[i];
    const std::size_t o = 8 + i * 96;
    put16(b, o, r.kind);
    // Two nibbles share the byte: step 2 with tactics 5 gives 0x52.
    put8(b, o + 2, (r.step & 15) | ((r.tactics & 15) << 4));
    put8(b, o + 3, r.aiType);
    put8(b, o + 4, r.sex);
    put8(b, o + 5, r.bossClass);
    // The entries are 4 bytes apart but only 2 wide; the last one ends at byte 29, just before the
    // drop item.
    for (std::size_t a = 0; a < 6; ++a) put16(b, o + 8 + 4 * a, r.aiAct[a]);
    put16(b, o + 30, r.dropItem);
    put16(b, o + 32, r.dropRarity);
    put32(b, o + 36, r.gold);
    put32(b, o + 40, r.exp);
    put8(b, o + 44, r.level);
    put8(b, o + 47, r.sctRate);
    put8(b, o + 48, r.alwaysGetup ? 1 : 0);
    // Both six-value groups are filled together, at bytes 50 to 61 and 66 to 77; the fields
    // between them are written afterwards.
    for (std::size_t p = 0; p < 6; ++p) {
      put16(b, o + 50 + 2 * p, s16(r.prm[p]));
      put16(b, o + 66 + 2 * p, s16(r.sctPrm[p]));
    }
    put16(b, o + 62, s16(r.sctValue));
    put8(b, o + 64, r.couplePlus);
    for (std::size_t c = 0; c < 5; ++c) put16(b, o + 84 + 2 * c, r.skillCand[c]);
  }
  return b;
}

}  // namespace romgen
