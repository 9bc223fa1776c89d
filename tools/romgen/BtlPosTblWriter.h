#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace romgen {

// Writes "Param/BtlPosTbl.bin": ten stand points of 6 bytes (x, z of side 0, direction in
// degrees of side 1; signed 16-bit little-endian).
class BtlPosTblWriter {
public:
  struct Point {
    int16_t x = 0;
    int16_t z = 0;
    int16_t dir = 0;
  };
  static constexpr int kNum = 10;

  void set(int n, const Point& p) { m_points.at(static_cast<std::size_t>(n)) = p; }
  std::vector<unsigned char> bytes() const;

private:
  std::array<Point, kNum> m_points{};
};

}  // namespace romgen
