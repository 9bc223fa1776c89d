#pragma once

#include <map>
#include <vector>

namespace romgen {

// Writes "SkillPowerTbl.bin": signed 16-bit values, no header; entry a (0-511) is the power
// of action a and entry 512 + t the power of trait t. The file runs to the highest trait set.
class SkillPowerTblWriter {
 public:
  static constexpr int kActionNum = 512;
  void setAction(int action, int power);
  void setTrait(int trait, int power);
  std::vector<unsigned char> bytes() const;

 private:
  std::map<int, int> m_entries;
};

}  // namespace romgen
