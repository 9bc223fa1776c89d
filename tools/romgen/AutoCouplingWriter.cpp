/*
 * Turns the rows gathered by the small writers into packed members, then bundles named members
 * into one archive. The add methods accept any int; the range checks happen in bytes(), which
 * throws with the field's label and the value. Row order is kept, and a writer without rows gives
 * an empty member.
 */
#include "romgen/AutoCouplingWriter.h"

#include <stdexcept>

#include "romgen/ParamBytes.h"
#include "romgen/XbbWriter.h"

namespace romgen {

namespace {

// Refuses a value that does not fit instead of letting it wrap: 70000 would otherwise be stored as
// 4464.
unsigned u16(int v, const char* what) {
  if (v < 0 || v > 0xFFFF) throw std::runtime_error(std::string("AutoCoupling: ") + what + " " + std::to_string(v) + " outside 0..65535");
  return static_cast<unsigned>(v);
}

// Checks the signed range first, then keeps the two's complement bits, so -1 becomes 0xFFFF.
unsigned s16(int v, const char* what) {
  if (v < -32768 || v > 32767) throw std::runtime_error(std::string("AutoCoupling: ") + what + " " + std::to_string(v) + " outside -32768..32767");
  return static_cast<unsigned>(v) & 0xFFFF;
}

}  // namespace

std::vector<unsigned char> RankPointWriter::bytes() const {
  std::vector<unsigned char> b(m_rows.size() * 4, 0);
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    put16(b, i * 4, s16(m_rows[i].first, "rank"));
    put16(b, i * 4 + 2, u16(m_rows[i].second, "points"));
  }
  return b;
}

// Three words fill bytes 0 to 5 of each row; bytes 6 and 7 keep the zeros of the initial fill.
std::vector<unsigned char> LevelPointWriter::bytes() const {
  std::vector<unsigned char> b(m_rows.size() * 8, 0);
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    put16(b, i * 8, u16(m_rows[i][0], "level"));
    put16(b, i * 8 + 2, u16(m_rows[i][1], "level"));
    put16(b, i * 8 + 4, u16(m_rows[i][2], "points"));
  }
  return b;
}

// The words at 2 and 10 are skipped and stay zero, which is why the offsets jump from 0 to 4 and
// the row is 12 bytes long.
std::vector<unsigned char> CompensationMonstersWriter::bytes() const {
  std::vector<unsigned char> b(m_rows.size() * 12, 0);
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    put16(b, i * 12, s16(m_rows[i][0], "rank"));
    put16(b, i * 12 + 4, u16(m_rows[i][1], "power"));
    put16(b, i * 12 + 6, u16(m_rows[i][2], "power"));
    put16(b, i * 12 + 8, s16(m_rows[i][3], "child rank"));
  }
  return b;
}

std::vector<unsigned char> LotteryWriter::bytes() const {
  std::vector<unsigned char> b(m_rows.size() * 28, 0);
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const std::size_t at = i * 28;
    put16(b, at, u16(m_rows[i].lowest, "power"));
    put16(b, at + 2, u16(m_rows[i].highest, "power"));
    for (std::size_t k = 0; k < 6; ++k) {
      // Slots start after the two power words and take 4 bytes each; slot 5 lands at bytes 24 to
      // 27 and ends the row.
      put16(b, at + 4 + 4 * k, u16(m_rows[i].slots[k].first, "prize group"));
      put16(b, at + 6 + 4 * k, u16(m_rows[i].slots[k].second, "count"));
    }
  }
  return b;
}

std::vector<unsigned char> PrizeWriter::bytes() const {
  std::vector<unsigned char> b(m_rows.size() * 4, 0);
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    put16(b, i * 4, u16(m_rows[i].first, "prize group"));
    put16(b, i * 4 + 2, u16(m_rows[i].second, "item"));
  }
  return b;
}

std::vector<unsigned char> autoCouplingArchive(const std::map<std::string, std::vector<unsigned char>>& members) {
  XbbWriter w;
  for (const auto& [name, data] : members) w.add(name, data);
  return w.bytes();
}

}  // namespace romgen
