/*
 * Collects placement points and serialises them in the order they were added, with numbers low
 * byte first. archive() wraps that list in a one-member container and compresses the result.
 */
#include "romgen/EventArrangeWriter.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "romgen/GzipWriter.h"
#include "romgen/XbbWriter.h"

namespace romgen {

namespace {
// The memcpy takes the float's bit pattern without an aliasing violation; 1.0f goes out as 00 00
// 80 3F.
void putFloat(std::vector<unsigned char>& out, float f) {
  uint32_t w;
  std::memcpy(&w, &f, sizeof w);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(w >> (8 * i)));
}
}  // namespace

void EventArrangeWriter::add(const Point& point) {
  // The limit leaves a NUL in the 32-byte name field and keeps the copy in bytes() within it.
  if (point.name.size() > 31) throw std::runtime_error("arrange point name \"" + point.name + "\" over 31 characters");
  m_points.push_back(point);
}

void EventArrangeWriter::add(const std::string& name, float x, float y, float z, float yaw) {
  // Yaw is the middle rotation component.
  add(Point{name, {0.0f, yaw, 0.0f}, {1.0f, 1.0f, 1.0f}, {x, y, z}});
}

std::vector<unsigned char> EventArrangeWriter::bytes() const {
  std::vector<unsigned char> out;
  const uint32_t n = static_cast<uint32_t>(m_points.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(n >> (8 * i)));
  for (const Point& p : m_points) {
    char name[32] = {};
    std::memcpy(name, p.name.data(), p.name.size());
    out.insert(out.end(), name, name + sizeof name);
    for (float f : p.rot) putFloat(out, f);
    for (float f : p.other) putFloat(out, f);
    for (float f : p.pos) putFloat(out, f);
  }
  return out;
}

std::vector<unsigned char> EventArrangeWriter::archive(const std::string& member) const {
  XbbWriter xbb;
  xbb.add(member, bytes());
  return writeGzip(xbb.bytes());
}

}  // namespace romgen
