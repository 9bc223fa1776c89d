#pragma once

#include <array>
#include <vector>

namespace romgen {

// "Param/EndTbl.bin": one 18-byte row per boss type, nine signed 16-bit fields in the order
// stage count, prize monster kind, item prize kind, grade, count, prize monster parameter row,
// monster prize rate, boss trigger radius and shift. No header.
class EndTblWriter {
public:
  using Row = std::array<int, 9>;
  void add(const Row& row) { m_rows.push_back(row); }
  std::vector<unsigned char> bytes() const;

private:
  std::vector<Row> m_rows;
};

}  // namespace romgen
