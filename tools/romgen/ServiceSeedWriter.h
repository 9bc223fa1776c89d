#pragma once

#include <string>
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
};

}  // namespace romgen
