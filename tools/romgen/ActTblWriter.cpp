/*
 * Collects action rows in a fixed array of 512 and packs them into 40-byte records at their id's
 * place. Actions never set are written as zero rows, so the output is 20488 bytes however few were
 * given.
 */
#include "romgen/ActTblWriter.h"

#include <stdexcept>
#include <string>

#include "romgen/ParamBytes.h"

namespace romgen {

void ActTblWriter::set(int id, const ActRow& row) {
  if (id < 0 || id >= 512) throw std::runtime_error("action " + std::to_string(id) + " outside the table");
  m_rows[id] = row;
}

std::vector<unsigned char> ActTblWriter::bytes() const {
  std::vector<unsigned char> b(8 + 512 * 40, 0);
  b[0] = 'A';
  b[1] = 'C';
  b[2] = 'T';
  // Keeps the low 16 bits of a signed value in two's complement, so -1 is stored as 0xFFFF.
  auto s16 = [](int v) { return static_cast<unsigned>(v) & 0xFFFF; };
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const ActRow& r = m_rows[i];
    const std::size_t o = 8 + i * 40;
    put32(b, o, r.attr);
    put16(b, o + 4, r.attr2);
    put16(b, o + 6, s16(r.mp));
    // Four nibbles share one word, lowest first: class 1, range 2, effect 3 and scope 4 give
    // 0x4321. Values above 15 lose their upper bits.
    put16(b, o + 8, (r.actClass & 15) | ((r.range & 15) << 4) | ((r.effectKind & 15) << 8) | ((r.scope & 15) << 12));
    put16(b, o + 10, s16(r.efcRecite));
    put16(b, o + 12, s16(r.efcInvoke));
    put16(b, o + 14, s16(r.efcStatus));
    put16(b, o + 16, s16(r.valMin));
    put16(b, o + 18, s16(r.valMax));
    put16(b, o + 20, s16(r.valMinEnmy));
    put16(b, o + 22, s16(r.valMaxEnmy));
    put16(b, o + 24, s16(r.prmLo));
    put16(b, o + 26, s16(r.prmHi));
    put16(b, o + 28, s16(r.valCap));
    put8(b, o + 30, static_cast<unsigned>(r.prmKind) & 0xFF);
    put8(b, o + 31, r.toler);
    put8(b, o + 32, r.toler2);
    put8(b, o + 33, r.status);
    put8(b, o + 34, r.toldefType);
    put16(b, o + 36, r.sort);
    put8(b, o + 38, r.weaponAttr);
    put8(b, o + 39, static_cast<unsigned>(r.oneAct) & 0xFF);
  }
  return b;
}

}  // namespace romgen
