#pragma once

#include <vector>

namespace romgen {

// Writes "SkillEvoTbl.bin": an 8-byte header with the row count, then 6-byte rows
// (skill, evolution flag, evolved skill).
class SkillEvoTblWriter {
public:
  struct Row {
    unsigned skill = 0;
    unsigned flag = 0;
    unsigned evolved = 0;
  };
  void add(const Row& row) { m_rows.push_back(row); }
  std::vector<unsigned char> bytes() const;

private:
  std::vector<Row> m_rows;
};

}  // namespace romgen
