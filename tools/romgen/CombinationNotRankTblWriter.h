#pragma once

#include <vector>

namespace romgen {

// Writes "CombinationNotRankTbl.bin": signed 16-bit kinds ended by -1.
class CombinationNotRankTblWriter {
public:
  void add(int kind) { m_kinds.push_back(kind); }
  std::vector<unsigned char> bytes() const;

private:
  std::vector<int> m_kinds;
};

}  // namespace romgen
