#pragma once

#include <string>
#include <vector>

namespace romgen {

// Writes a map's placement member ("%s_M.bin", "%s_P.bin", ...): an int32 count, then per point
// a 32-byte NUL-padded name and nine floats (rotation, scale, position).
class PlacementWriter {
 public:
  struct Point {
    std::string name;
    float rot[3] = {0, 0, 0};
    float scale[3] = {1, 1, 1};
    float pos[3] = {0, 0, 0};
  };

  // Names longer than 31 characters are refused (std::invalid_argument).
  void add(const Point& point);
  void add(const std::string& name, float x, float y, float z, float rotY = 0);
  std::vector<unsigned char> bytes() const;

 private:
  std::vector<Point> m_points;
};

}  // namespace romgen
