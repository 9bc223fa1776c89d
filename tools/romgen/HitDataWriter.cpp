/*
 * Gathers triangles over a shared vertex list and serialises them behind a 0x24-byte header of
 * section offsets. addTriangle() merges equal corners through vertex() and stores a normal with
 * each primitive. bytes() then writes the vertices, the primitives, a grid over x and z listing
 * the primitives in each cell, and for each primitive a list of those close to it. Sections refer
 * to vertices and primitives by index, so the order of adding fixes the numbering. vertexArray()
 * uses none of this state.
 */
#include "HitDataWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <stdexcept>
#include <tuple>

namespace romgen {

namespace {

void put32(std::vector<unsigned char>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void putI(std::vector<unsigned char>& b, int v) { put32(b, static_cast<uint32_t>(v)); }
void putF(std::vector<unsigned char>& b, float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  put32(b, u);
}
// Overwrites bytes already in the buffer, where put32() appends. bytes() uses it to fill in a
// header slot once the position of a section is known.
void set32(std::vector<unsigned char>& b, std::size_t at, int v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(static_cast<uint32_t>(v) >> (8 * i));
}

}  // namespace

HitDataWriter::HitDataWriter(float width, int division, float margin)
    : m_width(width), m_division(division), m_margin(margin) {
  if (division < 1 || width <= 0) throw std::invalid_argument("a hit grid needs a width and a division");
}

// Returns the index of an equal vertex or appends a new one. Coordinates must compare equal, so
// 1.0 and 1.001 stay apart. Vertices are never removed, so indices already handed out remain
// valid.
int HitDataWriter::vertex(const Point& p) {
  const auto key = std::make_tuple(p.x, p.y, p.z);
  auto it = m_index.find(key);
  if (it != m_index.end()) return it->second;
  m_vertices.push_back(p);
  const int i = static_cast<int>(m_vertices.size() - 1);
  m_index.emplace(key, i);
  return i;
}

void HitDataWriter::addTriangle(const Point& a, const Point& b, const Point& c, int attr) {
  // Allows for three new vertices before storing anything, so with 65533 vertices a triangle is
  // refused even if its corners are all known.
  if (m_prims.size() >= 65535 || m_vertices.size() + 3 > 65535) throw std::invalid_argument("more than 65535 entries");
  Prim p;
  p.v[0] = vertex(a);
  p.v[1] = vertex(b);
  p.v[2] = vertex(c);
  p.attr = attr;
  const float ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
  const float vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
  // Cross product of the edges a-b and a-c, so the winding decides the side: a (0,0,0), b (0,0,1),
  // c (1,0,0) gives (0,1,0), facing up the y axis.
  float n[3] = {uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
  const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  // Corners on one line give a zero vector, and dividing by its length would store NaN. Such a
  // triangle is kept, with +y as its normal.
  if (len == 0) {
    n[0] = 0;
    n[1] = 1;
    n[2] = 0;
  } else {
    for (float& k : n) k /= len;
  }
  std::memcpy(p.n, n, sizeof n);
  m_prims.push_back(p);
}

void HitDataWriter::addQuad(const Point& a, const Point& b, const Point& c, const Point& d, int attr) {
  addTriangle(a, b, c, attr);
  addTriangle(a, c, d, attr);
}

std::vector<unsigned char> HitDataWriter::bytes() const {
  const int cells = m_division * m_division;
  std::vector<std::vector<int>> rects(static_cast<std::size_t>(cells));
  struct Box {
    float x0, z0, x1, z1;
  };
  std::vector<Box> boxes;
  for (std::size_t i = 0; i < m_prims.size(); ++i) {
    // Starts inside out, so the first corner replaces both ends of each range.
    Box b{1e30f, 1e30f, -1e30f, -1e30f};
    for (int k = 0; k < 3; ++k) {
      const Point& p = m_vertices[m_prims[i].v[k]];
      b.x0 = std::min(b.x0, p.x);
      b.z0 = std::min(b.z0, p.z);
      b.x1 = std::max(b.x1, p.x);
      b.z1 = std::max(b.z1, p.z);
    }
    boxes.push_back(b);
    // Every cell the primitive's x/z bounds, widened by the margin, reach into.
    const float side = m_width / static_cast<float>(m_division);
    // Maps a coordinate to a cell of a grid centred on the origin. With width 7500 and division 5
    // the side is 1500, so v = 0 gives floor(3750 / 1500) = 2, the middle cell. Clamping puts
    // values beyond the border into the outermost cells.
    const auto cellOf = [&](float v) {
      const float u = m_width / 2 + v;
      return std::clamp(static_cast<int>(std::floor(u / side)), 0, m_division - 1);
    };
    // Without this test the clamp would list primitives lying wholly outside the grid in its edge
    // cells. They are still written as primitives, and their box was pushed before the continue,
    // so boxes stays index-aligned with m_prims.
    if (b.x1 + m_margin < -m_width / 2 || b.x0 - m_margin >= m_width / 2 || b.z1 + m_margin < -m_width / 2 ||
        b.z0 - m_margin >= m_width / 2) {
      continue;
    }
    for (int row = cellOf(b.z0 - m_margin); row <= cellOf(b.z1 + m_margin); ++row) {
      for (int col = cellOf(b.x0 - m_margin); col <= cellOf(b.x1 + m_margin); ++col) {
        rects[col + row * m_division].push_back(static_cast<int>(i));
      }
    }
  }

  // Offsets count from the start of this buffer, so the vertex section is at 0x24. Header slots
  // that are not set below stay zero.
  std::vector<unsigned char> out(0x24, 0);
  set32(out, 0x04, static_cast<int>(out.size()));
  putI(out, static_cast<int>(m_vertices.size()));
  for (const Point& p : m_vertices) {
    putF(out, p.x);
    putF(out, p.y);
    putF(out, p.z);
  }
  set32(out, 0x0C, static_cast<int>(out.size()));
  putI(out, static_cast<int>(m_prims.size()));
  // Each primitive takes nine 32-bit words, 36 bytes, two of them zero.
  for (const Prim& p : m_prims) {
    putI(out, 0);
    for (int k = 0; k < 3; ++k) putI(out, p.v[k]);
    putI(out, 0);
    putI(out, p.attr);
    for (int k = 0; k < 3; ++k) putF(out, p.n[k]);
  }
  set32(out, 0x14, static_cast<int>(out.size()));
  putI(out, m_division);
  // Cells follow row by row, col + row * division. Each list is a count and its indices, so a cell
  // is reached by walking over those before it.
  for (const auto& list : rects) {
    putI(out, static_cast<int>(list.size()));
    for (int i : list) putI(out, i);
  }
  set32(out, 0x1C, static_cast<int>(out.size()));
  constexpr float kTouch = 1.0f;
  for (std::size_t i = 0; i < m_prims.size(); ++i) {
    // The list starts with the primitive itself, then takes the others in ascending order when
    // their x/z boxes lie within kTouch; height is ignored. Every pair is compared, so the time
    // grows with the square of the primitive count.
    std::vector<int> near{static_cast<int>(i)};
    const Box& a = boxes[i];
    for (std::size_t j = 0; j < m_prims.size(); ++j) {
      const Box& b = boxes[j];
      if (j == i || b.x0 > a.x1 + kTouch || a.x0 > b.x1 + kTouch || b.z0 > a.z1 + kTouch || a.z0 > b.z1 + kTouch) continue;
      near.push_back(static_cast<int>(j));
    }
    putI(out, static_cast<int>(near.size()));
    for (int k : near) putI(out, k);
  }
  set32(out, 0x20, static_cast<int>(m_width));
  return out;
}

std::vector<unsigned char> HitDataWriter::vertexArray(const std::vector<Point>& triangles, int attr) {
  if (triangles.size() % 3 != 0) throw std::invalid_argument("a vertex array holds whole triangles");
  std::vector<unsigned char> out;
  putI(out, attr);
  // Counts vertices, not triangles: two triangles give 6.
  putI(out, static_cast<int>(triangles.size()));
  for (std::size_t i = 0; i < triangles.size(); i += 3) {
    // Writes the corners in the order 0, 2, 1, which reverses the winding of the input.
    for (std::size_t k : {i, i + 2, i + 1}) {
      putF(out, triangles[k].x);
      putF(out, triangles[k].y);
      putF(out, triangles[k].z);
    }
  }
  return out;
}

}  // namespace romgen
