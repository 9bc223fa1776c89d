#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace romgen {

// One seed file of the loopback service's catalogue: the CSV body it answers, a row a line,
// cells split by commas, a text cell in double quotes and a number bare.
class ServiceSeedWriter {
public:
  struct Cell {
    bool quoted = false;
    std::string value;
  };
  using Row = std::vector<Cell>;

  static Cell text(const std::string& value) { return Cell{true, value}; }
  static Cell number(long long value) { return Cell{false, std::to_string(value)}; }

  // std::invalid_argument for an empty row or a text the reader cannot carry (a quote, a comma
  // or a control character).
  static std::string csv(const std::vector<Row>& rows);

  // "master.bin": per master its party rank as the client asks for it (1-8, 32-bit) and its
  // serialised profile. "npc_master.bin": the entry count (64-bit), then the "Npc-Data" list
  // as served: a 32-bit count and the official masters' records. Little-endian throughout.
  // std::invalid_argument for a rank outside 1-8 or a record of the wrong size.
  using RankedMaster = std::pair<uint32_t, std::vector<unsigned char>>;
  static std::string masters(const std::vector<RankedMaster>& masters);
  static std::string officialMasters(uint64_t entryCount, const std::vector<std::vector<unsigned char>>& officials);
};

}  // namespace romgen
