#pragma once

#include <string>
#include <vector>

#include "tovix2d/math/Geometry.h"
#include "tovix2d/renderer/Quad.h"

namespace tovix2d {

// Triangles a sprite draws instead of its quad: vertices and 16-bit indices, three per
// triangle, with the rectangle they came from.
struct PolygonInfo {
  std::vector<V3F_C4B_T2F> vertices;
  std::vector<unsigned short> indices;
  Rect rect;
  std::string filename;

  std::size_t getVertCount() const { return vertices.size(); }
  std::size_t getTrianglesCount() const { return indices.size() / 3; }
  // Every index names an existing vertex and the indices make whole triangles.
  bool isValid() const {
    if (indices.size() % 3 != 0) return false;
    for (unsigned short i : indices) {
      if (i >= vertices.size()) return false;
    }
    return true;
  }
};

}  // namespace tovix2d
