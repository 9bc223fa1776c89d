#pragma once

#include <array>
#include <vector>

namespace romgen {

// One row of "KeyItemMonsterTbl.bin".
struct KeyItemMonsterRow {
  int fieldMonster = 0;         // 0 or less: not in use
  std::array<int, 20> enemy{};  // enemy parameter id by level stage, 0 = none
};

// Writes "KeyItemMonsterTbl.bin": 20 rows of 42 bytes, no header; row i is item monster i: the
// enemy of each key level stage. Rows not set are zero.
class KeyItemMonsterTblWriter {
 public:
  static constexpr int kRows = 20;
  static constexpr int kRowSize = 42;
  void set(int i, const KeyItemMonsterRow& row);
  std::vector<unsigned char> bytes() const;

 private:
  std::vector<KeyItemMonsterRow> m_rows = std::vector<KeyItemMonsterRow>(kRows);
};

}  // namespace romgen
