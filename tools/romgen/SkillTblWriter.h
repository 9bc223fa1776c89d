#pragma once

#include <array>
#include <vector>

namespace romgen {

// One skill: up to ten levels, each reached at a point threshold, granting an action
// (which supersedes up to four lower ranks) or a trait.
struct SkillRow {
  struct Level {
    unsigned points = 0;
    unsigned action = 0;
    std::array<unsigned, 4> lower{};
    unsigned feat = 0;
  };
  std::array<Level, 10> level{};
  bool spoiler = false;
};

// Writes "SkillTbl.bin": an 8-byte header with the row count, then 132-byte rows.
class SkillTblWriter {
public:
  explicit SkillTblWriter(int rows) : m_rows(rows) {}
  void set(int skill, const SkillRow& row);
  std::vector<unsigned char> bytes() const;

private:
  std::vector<SkillRow> m_rows;
};

}  // namespace romgen
