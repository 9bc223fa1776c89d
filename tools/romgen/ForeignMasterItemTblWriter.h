#pragma once

#include <array>
#include <utility>
#include <vector>

namespace romgen {

// "ForeignMasterItemTbl.bin": 64 rows of 164 bytes, row w + 1 for world w; a row not set is
// all zero (no row for that world).
class ForeignMasterItemTblWriter {
public:
  using Pair = std::pair<int, int>;  // id, percent
  struct Row {
    int marker = 1;
    int poetCap = 0;
    int sailorCap = 0;
    int thiefCap = 0;
    std::array<int, 4> mermaid{};
    std::vector<Pair> sorcerer, bunny, fighterMan, fighterWoman;  // eight at most
    std::vector<Pair> partner;                                     // four at most
  };
  // std::invalid_argument for a row outside 0-63, a list too long or a value out of range.
  void set(int row, const Row& data);
  std::vector<unsigned char> bytes() const { return m_bytes; }

private:
  std::vector<unsigned char> m_bytes = std::vector<unsigned char>(64 * 164, 0);
};

}  // namespace romgen
