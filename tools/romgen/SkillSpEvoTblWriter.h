#pragma once

#include <array>
#include <vector>

namespace romgen {

// Writes "SkillSpEvoTbl.bin": an 8-byte header with the row count, then 28-byte rows of
// six required skills, their points and the resulting skill.
class SkillSpEvoTblWriter {
public:
  struct Row {
    std::array<unsigned, 6> skill{};
    std::array<unsigned, 6> points{};
    unsigned result = 0;
  };
  void add(const Row& row) { m_rows.push_back(row); }
  std::vector<unsigned char> bytes() const;

private:
  std::vector<Row> m_rows;
};

}  // namespace romgen
