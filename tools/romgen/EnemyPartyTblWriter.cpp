/*
 * Fills one row of a table that exists in full, zeroed, from construction, so parties can be set
 * in any order. Setting a party again overwrites every byte of its row.
 */
#include "romgen/EnemyPartyTblWriter.h"

#include <stdexcept>

#include "romgen/ParamBytes.h"

namespace romgen {

void EnemyPartyTblWriter::set(int party, const EnemyPartyRow& r) {
  if (party < 1 || party > kRows) throw std::invalid_argument("EnemyPartyTblWriter: party outside 1-512");
  // Negative values keep their low 16 bits, so the default of -1 is stored as 0xFFFF.
  auto s16 = [](int v) { return static_cast<unsigned>(v) & 0xFFFF; };
  const std::size_t o = static_cast<std::size_t>(party - 1) * kRowSize;
  put16(m_bytes, o, r.use ? 1 : 0);
  for (std::size_t i = 0; i < 4; ++i) {
    put16(m_bytes, o + 2 + 2 * i, s16(r.enemy[i]));
    put16(m_bytes, o + 10 + 2 * i, s16(r.value[i]));
  }
  put16(m_bytes, o + 18, s16(r.mapId));
  put8(m_bytes, o + 20, r.mapSub);
  put8(m_bytes, o + 21, r.enemyMaster);
  put8(m_bytes, o + 22, r.bgm);
  put8(m_bytes, o + 23, r.encount);
  put8(m_bytes, o + 24, r.loseStay ? 1 : 0);
  for (std::size_t i = 0; i < 8; ++i) put8(m_bytes, o + 25 + i, r.rule[i] ? 1 : 0);
  put8(m_bytes, o + 33, r.boss ? 1 : 0);
}

}  // namespace romgen
