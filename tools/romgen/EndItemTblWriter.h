#pragma once

#include <cstdint>
#include <vector>

namespace romgen {

// "Param/EndItemTbl.bin": 12-byte weighted treasure rows {weight u32, kind u8, grade u8,
// item id u16, count s32}. No header.
class EndItemTblWriter {
public:
  struct Row {
    uint32_t weight;
    int kind;
    int grade;
    int itemId;
    int32_t count;
  };
  void add(const Row& row) { m_rows.push_back(row); }
  std::vector<unsigned char> bytes() const;

private:
  std::vector<Row> m_rows;
};

}  // namespace romgen
