#pragma once

#include <array>
#include <vector>

namespace romgen {

// Writes "Combination4GTbl.bin": 16-byte rows {child, 6 unused bytes, four grandparent kinds},
// then the end row (first grandparent 0xFFFF). Kinds are written in the order given; the
// readers find a row only when they ascend.
class Combination4GTblWriter {
public:
  void add(int child, const std::array<int, 4>& grandparents) { m_rows.push_back({child, grandparents}); }
  std::vector<unsigned char> bytes() const;

private:
  struct Row {
    int child;
    std::array<int, 4> grand;
  };
  std::vector<Row> m_rows;
};

}  // namespace romgen
