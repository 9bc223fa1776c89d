/*
 * Builds the AI parameter tables as byte images of fixed size. Setters check their indexes and
 * collect entries in any order; bytes() then starts from a zeroed image and writes each entry at
 * an offset computed from its index. It changes nothing in the writer, so it can be called again
 * after more entries are added.
 */
#include "romgen/AITblWriter.h"

#include <stdexcept>

#include "romgen/ParamBytes.h"

namespace romgen {

namespace {

constexpr int kActNum = 512;
constexpr int kActionRows = 6500;
constexpr int kChangeRows = 30;

void checkAct(int act) {
  if (act < 0 || act >= kActNum) throw std::out_of_range("AI table action number");
}

// Writes one four-byte row: the condition number in two bytes, then the two scores. Scores are
// signed and stored as two's complement, so -1 becomes 255 and -128 becomes 128; the range check
// keeps the mask from cutting a larger value.
void putRow(std::vector<unsigned char>& b, std::size_t at, const AICondRow& r) {
  if (r.cond > 511) throw std::out_of_range("AI condition number");
  if (r.ifTrue < -128 || r.ifTrue > 127 || r.ifFalse < -128 || r.ifFalse > 127) throw std::out_of_range("AI score");
  put16(b, at, r.cond);
  put8(b, at + 2, static_cast<unsigned>(r.ifTrue) & 0xFF);
  put8(b, at + 3, static_cast<unsigned>(r.ifFalse) & 0xFF);
}

}  // namespace

void AIBaseTblWriter::set(int act, const Row& row) {
  checkAct(act);
  m_rows[act] = row;
}

// Row n starts at byte n * 9: action 2 has its scores at 18 to 21, the second set at 22 to 25 and
// its flags at 26. Actions never set stay zero.
std::vector<unsigned char> AIBaseTblWriter::bytes() const {
  std::vector<unsigned char> b(kActNum * 9, 0);
  for (const auto& [act, r] : m_rows) {
    const std::size_t at = static_cast<std::size_t>(act) * 9;
    for (std::size_t i = 0; i < 4; ++i) {
      put8(b, at + i, r.score[i]);
      put8(b, at + 4 + i, r.scoreUse[i]);
    }
    put8(b, at + 8, r.flags);
  }
  return b;
}

void AIActionTblWriter::add(int act, const AICondRow& row) {
  checkAct(act);
  m_rows[act].push_back(row);
}

std::vector<unsigned char> AIActionTblWriter::bytes() const {
  std::vector<unsigned char> b(kActNum * 4 + kActionRows * 4, 0);
  // Every action starts out with first above last. A pair of 0, 0 would instead claim row 0, which
  // belongs to another action.
  for (int act = 0; act < kActNum; ++act) {
    put16(b, static_cast<std::size_t>(act) * 4, 1);
    put16(b, static_cast<std::size_t>(act) * 4 + 2, 0);
  }
  std::size_t next = 0;
  // The map yields actions in rising order, and next counts the rows placed so far. If action 3
  // has two rows and action 7 one, their pairs are 0, 1 and 2, 2, and the rows start at byte 2048,
  // behind the pairs. The last index is inclusive, hence the - 1.
  for (const auto& [act, rows] : m_rows) {
    if (rows.empty()) continue;
    if (next + rows.size() > kActionRows) throw std::out_of_range("AI condition rows");
    put16(b, static_cast<std::size_t>(act) * 4, static_cast<unsigned>(next));
    put16(b, static_cast<std::size_t>(act) * 4 + 2, static_cast<unsigned>(next + rows.size() - 1));
    for (const AICondRow& r : rows) putRow(b, kActNum * 4 + 4 * next++, r);
  }
  return b;
}

void AIActConditionTblWriter::set(int cond, unsigned levels) {
  if (cond < 0 || cond >= 512 || levels > 0xFF) throw std::out_of_range("AI condition mask");
  m_masks[cond] = levels;
}

std::vector<unsigned char> AIActConditionTblWriter::bytes() const {
  std::vector<unsigned char> b(512, 0);
  for (const auto& [cond, mask] : m_masks) put8(b, static_cast<std::size_t>(cond), mask);
  return b;
}

// All eight numbers are checked before the row is stored, so a refused call leaves the action's
// earlier row as it was.
void AITargetTblWriter::set(int act, const std::array<unsigned, 8>& funcs) {
  checkAct(act);
  for (unsigned f : funcs) {
    if (f > 0xFFFF) throw std::out_of_range("AI target function");
  }
  m_rows[act] = funcs;
}

std::vector<unsigned char> AITargetTblWriter::bytes() const {
  std::vector<unsigned char> b(kActNum * 16, 0);
  for (const auto& [act, funcs] : m_rows) {
    for (std::size_t c = 0; c < 8; ++c) put16(b, static_cast<std::size_t>(act) * 16 + c * 2, funcs[c]);
  }
  return b;
}

// Calls add up: each one contributes a bit to the function's set, and a repeated pair changes
// nothing because bytes() combines them with OR.
void AITgtConditionTblWriter::set(int func, int bit) {
  if (func < 0 || func >= kActNum || bit < 0 || bit > 63) throw std::out_of_range("AI target condition");
  m_bits.push_back({func, bit});
}

std::vector<unsigned char> AITgtConditionTblWriter::bytes() const {
  std::vector<unsigned char> b(kActNum * 8, 0);
  for (const auto& [func, bit] : m_bits) {
    // Function 1, bit 10: byte 8 + 7 - 1 = 14, mask 1 << 2 = 4.
    const std::size_t at = static_cast<std::size_t>(func) * 8 + static_cast<std::size_t>(7 - bit / 8);
    b.at(at) = static_cast<unsigned char>(b.at(at) | (1u << (bit % 8)));
  }
  return b;
}

void AIChangeTblWriter::add(const AICondRow& row) {
  if (m_rows.size() >= kChangeRows) throw std::out_of_range("AI change rows");
  m_rows.push_back(row);
}

std::vector<unsigned char> AIChangeTblWriter::bytes() const {
  std::vector<unsigned char> b(4 + kChangeRows * 4, 0);
  // Without rows the pair is 1, 0, first above last; three rows give 0, 2. The image stays 124
  // bytes long either way.
  put16(b, 0, m_rows.empty() ? 1 : 0);
  put16(b, 2, m_rows.empty() ? 0 : static_cast<unsigned>(m_rows.size() - 1));
  for (std::size_t i = 0; i < m_rows.size(); ++i) putRow(b, 4 + i * 4, m_rows[i]);
  return b;
}

}  // namespace romgen
