#pragma once

#include <vector>

namespace romgen {

// Writes "CombinationKindTbl.bin": 8-byte rows {child, unused, first parent, second parent},
// then the end row (first parent 0xFFFF). Rows are written as given; the readers find a row
// only when the smaller kind comes first.
class CombinationKindTblWriter {
public:
  void add(int child, int first, int second) { m_rows.push_back({child, first, second}); }
  std::vector<unsigned char> bytes() const;

private:
  struct Row {
    int child, first, second;
  };
  std::vector<Row> m_rows;
};

}  // namespace romgen
