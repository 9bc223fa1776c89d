#pragma once

#include <vector>

namespace romgen {

// Writes "CombinationKindTypeTbl.bin": 8-byte rows {child, unused, parent kind, family of the
// other parent}, then the end row (parent kind 0xFFFF).
class CombinationKindTypeTblWriter {
public:
  void add(int child, int kind, int family) { m_rows.push_back({child, kind, family}); }
  std::vector<unsigned char> bytes() const;

private:
  struct Row {
    int child, kind, family;
  };
  std::vector<Row> m_rows;
};

}  // namespace romgen
