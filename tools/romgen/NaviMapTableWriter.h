#pragma once

#include <string>
#include <vector>

namespace romgen {

// Writes a navigation-map table ("custom_area_%03d.nut" with array "cloud", "world_map_%s.nut"
// with array "check_point"): one array of 32 x 32 integers, entry 32 x row + column, one grid
// row a line so a designer can edit it.
class NaviMapTableWriter {
 public:
  static constexpr int kGrid = 32;

  // Entries past the grid are refused (std::invalid_argument); missing ones are 0.
  static std::string text(const std::string& array, const std::vector<int>& entries);
  // The grid with the listed cells set to 1.
  static std::vector<int> cells(const std::vector<int>& set);
};

}  // namespace romgen
