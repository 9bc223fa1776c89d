#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace romgen {

// Writes "LevelUpTbl.bin": one row of 100 signed 32-bit experience values per type, no header.
class LevelUpTblWriter {
public:
  using Row = std::array<int32_t, 100>;  // value i: experience of level i + 1
  void add(const Row& row) { m_rows.push_back(row); }
  std::vector<unsigned char> bytes() const;

private:
  std::vector<Row> m_rows;
};

}  // namespace romgen
