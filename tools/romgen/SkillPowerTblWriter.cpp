/*
 * Collects the powers of actions and traits in one ordered map keyed by table entry, then lays
 * them out as a flat array in which entries never set stay zero.
 */
#include "romgen/SkillPowerTblWriter.h"

#include <stdexcept>
#include <string>

#include "romgen/ParamBytes.h"

namespace romgen {

namespace {
void checkPower(int power, const std::string& what) {
  if (power < -32768 || power > 32767)
    throw std::runtime_error(what + ": power " + std::to_string(power) + " is not 16-bit");
}
}  // namespace

void SkillPowerTblWriter::setAction(int action, int power) {
  if (action < 0 || action >= kActionNum)
    throw std::runtime_error("action " + std::to_string(action) + " outside 0-511");
  checkPower(power, "action " + std::to_string(action));
  m_entries[action] = power;
}

void SkillPowerTblWriter::setTrait(int trait, int power) {
  // The highest trait accepted is 65023, which lands on entry 65535.
  if (trait < 0 || trait > 65535 - kActionNum)
    throw std::runtime_error("trait " + std::to_string(trait) + " outside the table");
  checkPower(power, "trait " + std::to_string(trait));
  m_entries[kActionNum + trait] = power;
}

std::vector<unsigned char> SkillPowerTblWriter::bytes() const {
  // With actions alone the table still has its full 512 entries; with trait 3 the highest key is
  // 515, so it has 516.
  const int entries =
      m_entries.empty() || m_entries.rbegin()->first < kActionNum ? kActionNum : m_entries.rbegin()->first + 1;
  std::vector<unsigned char> b(static_cast<std::size_t>(entries) * 2, 0);
  for (const auto& e : m_entries)
    put16(b, static_cast<std::size_t>(e.first) * 2, static_cast<unsigned>(e.second) & 0xFFFF);
  return b;
}

}  // namespace romgen
