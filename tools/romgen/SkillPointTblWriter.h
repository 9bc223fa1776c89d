#pragma once

#include <array>
#include <vector>

namespace romgen {

// Writes "SkillPointTbl.bin": the skill points of levels 1-100, one byte each, no header.
class SkillPointTblWriter {
public:
  static std::vector<unsigned char> bytes(const std::array<unsigned, 100>& values);
};

}  // namespace romgen
