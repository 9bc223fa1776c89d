#pragma once

#include <array>
#include <vector>

namespace romgen {

// Writes "AbilityTbl.bin": 32 growth types of 100 one-byte gains, no header.
class AbilityTblWriter {
public:
  using Row = std::array<unsigned, 100>;  // entry v - 1: the gain on reaching level v
  static std::vector<unsigned char> bytes(const std::vector<Row>& rows);
};

}  // namespace romgen
