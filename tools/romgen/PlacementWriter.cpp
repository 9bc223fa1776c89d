/*
 * Collects placement points and serialises them in the order they were added, little-endian
 * throughout.
 */
#include "PlacementWriter.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace romgen {

namespace {
void putU32(std::vector<unsigned char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void putF32(std::vector<unsigned char>& out, float f) {
  // Copying the bits keeps the float's exact pattern without breaking the aliasing rules.
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  putU32(out, bits);
}
}  // namespace

void PlacementWriter::add(const Point& point) {
  // The limit leaves at least one NUL in the 32-byte field and keeps the memcpy in bytes() within
  // its buffer.
  if (point.name.size() > 31) throw std::invalid_argument("placement name \"" + point.name + "\" is over 31 characters");
  m_points.push_back(point);
}

void PlacementWriter::add(const std::string& name, float x, float y, float z, float rotY) {
  Point p;
  p.name = name;
  p.rot[1] = rotY;
  p.pos[0] = x;
  p.pos[1] = y;
  p.pos[2] = z;
  // Goes through the other overload, so the name check applies here too.
  add(p);
}

std::vector<unsigned char> PlacementWriter::bytes() const {
  std::vector<unsigned char> out;
  // 68 is the 32-byte name plus nine 4-byte floats.
  out.reserve(4 + 68 * m_points.size());
  putU32(out, static_cast<uint32_t>(m_points.size()));
  for (const Point& p : m_points) {
    unsigned char name[32] = {};
    std::memcpy(name, p.name.data(), p.name.size());
    out.insert(out.end(), name, name + 32);
    for (float f : p.rot) putF32(out, f);
    for (float f : p.scale) putF32(out, f);
    for (float f : p.pos) putF32(out, f);
  }
  return out;
}

}  // namespace romgen
