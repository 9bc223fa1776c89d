#pragma once

#include <map>
#include <tuple>
#include <vector>

namespace romgen {

// Writes a hit data member from triangles: the vertices (equal corners shared), the primitives
// with their unit normals, the cell lists of a square grid (a primitive is listed in every cell
// its x/z bounds reach, widened by the margin) and per primitive its near list (itself first, then
// every primitive whose x/z bounds touch its own, so steps and slopes next to it are found).
class HitDataWriter {
 public:
  struct Point {
    float x = 0, y = 0, z = 0;
  };

  HitDataWriter(float width, int division, float margin);

  void addTriangle(const Point& a, const Point& b, const Point& c, int attr);
  // Two triangles (a, b, c) and (a, c, d).
  void addQuad(const Point& a, const Point& b, const Point& c, const Point& d, int attr);
  int primitiveCount() const { return static_cast<int>(m_prims.size()); }
  std::vector<unsigned char> bytes() const;

  // The vertex array form of the vertex-array import (corners b and c stored swapped, as the
  // import swaps them back): an int32 attribute, an int32 vertex count, then three floats each.
  static std::vector<unsigned char> vertexArray(const std::vector<Point>& triangles, int attr);

 private:
  struct Prim {
    int v[3];
    int attr;
    float n[3];
  };
  int vertex(const Point& p);

  float m_width;
  int m_division;
  float m_margin;
  std::vector<Point> m_vertices;
  std::map<std::tuple<float, float, float>, int> m_index;
  std::vector<Prim> m_prims;
};

}  // namespace romgen
