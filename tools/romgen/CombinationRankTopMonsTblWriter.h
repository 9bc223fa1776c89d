#pragma once

#include <vector>

namespace romgen {

// Writes "CombinationRankTopMonsTbl.bin": one unsigned 16-bit kind per family number, family 0
// first; families not set hold 0.
class CombinationRankTopMonsTblWriter {
public:
  explicit CombinationRankTopMonsTblWriter(int families = 9) : m_top(static_cast<std::size_t>(families), 0) {}
  void set(int family, int kind) { m_top.at(static_cast<std::size_t>(family)) = kind; }
  std::vector<unsigned char> bytes() const;

private:
  std::vector<int> m_top;
};

}  // namespace romgen
