/*
 * Splits CSV text into trimmed fields and keeps each row's line number beside them. Quotes have no
 * special meaning.
 */
#include "CsvSource.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace romgen {
namespace csv {

std::vector<std::string> splitFields(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream s(line);
  std::string field;
  // An empty field in the middle is kept, so "a,,b" gives three, but "a," gives one.
  while (std::getline(s, field, ',')) {
    const auto a = field.find_first_not_of(" \t\r");
    const auto b = field.find_last_not_of(" \t\r");
    out.push_back(a == std::string::npos ? std::string() : field.substr(a, b - a + 1));
  }
  return out;
}

std::vector<std::pair<int, std::vector<std::string>>> readRows(const std::filesystem::path& file) {
  std::ifstream f(file);
  if (!f) throw std::runtime_error("cannot read " + file.string());
  std::vector<std::pair<int, std::vector<std::string>>> rows;
  std::string line;
  int n = 0;
  while (std::getline(f, line)) {
    // Counted before anything is skipped, so the numbers match the file as an editor shows it.
    ++n;
    const auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    rows.emplace_back(n, splitFields(line));
  }
  return rows;
}

}  // namespace csv
}  // namespace romgen
