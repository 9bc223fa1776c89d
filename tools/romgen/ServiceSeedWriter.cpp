#include "romgen/ServiceSeedWriter.h"

#include <algorithm>
#include <stdexcept>

namespace romgen {

std::string ServiceSeedWriter::csv(const std::vector<Row>& rows) {
  std::string out;
  for (const Row& row : rows) {
    if (row.empty()) throw std::invalid_argument("a seed row without cells");
    for (std::size_t i = 0; i < row.size(); ++i) {
      const Cell& cell = row[i];
      if (cell.quoted) {
        // The reader splits on every comma and takes no escaped quote.
        if (std::any_of(cell.value.begin(), cell.value.end(),
                        [](char c) { return c == '"' || c == ',' || (c >= 0 && c < 0x20); })) {
          throw std::invalid_argument("the text \"" + cell.value + "\" holds a quote, comma or control character");
        }
        out += "\"" + cell.value + "\"";
      } else {
        out += cell.value;
      }
      out += i + 1 < row.size() ? "," : "\n";
    }
  }
  return out;
}

}  // namespace romgen
