/*
 * Turns integers into the text of a 32 x 32 array assignment. cells() makes a full grid of 0 and 1
 * from cell numbers, and text() prints such a grid or a shorter list.
 */
#include "romgen/NaviMapTableWriter.h"

#include <stdexcept>

namespace romgen {

std::string NaviMapTableWriter::text(const std::string& array, const std::vector<int>& entries) {
  constexpr std::size_t kCells = kGrid * kGrid;
  if (entries.size() > kCells) throw std::invalid_argument("navigation map table " + array + ": more than 1024 entries");
  std::string out = array + " <- [\n";
  for (int row = 0; row < kGrid; ++row) {
    out += "  ";
    for (int column = 0; column < kGrid; ++column) {
      const std::size_t i = static_cast<std::size_t>(row * kGrid + column);
      out += std::to_string(i < entries.size() ? entries[i] : 0);
      // Cells at a row's end still need a comma; just the final cell of the grid goes without.
      out += row == kGrid - 1 && column == kGrid - 1 ? "" : ",";
      if (column != kGrid - 1) out += ' ';
    }
    out += '\n';
  }
  return out + "];\n";
}

std::vector<int> NaviMapTableWriter::cells(const std::vector<int>& set) {
  std::vector<int> grid(static_cast<std::size_t>(kGrid * kGrid), 0);
  // Cell 33 lands in row 1, column 1; a repeated cell changes nothing.
  for (int cell : set) {
    if (cell < 0 || cell >= kGrid * kGrid) throw std::invalid_argument("navigation map cell " + std::to_string(cell) + " outside the grid");
    grid[static_cast<std::size_t>(cell)] = 1;
  }
  return grid;
}

}  // namespace romgen
