#pragma once

#include <array>
#include <vector>

namespace romgen {

// Writes "PersonalityDef.bin": 15 rows of six signed 16-bit bonuses (HP, MP, attack,
// defence, agility, wisdom), no header.
class PersonalityDefWriter {
public:
  using Row = std::array<int, 6>;
  static std::vector<unsigned char> bytes(const std::vector<Row>& rows);
};

}  // namespace romgen
