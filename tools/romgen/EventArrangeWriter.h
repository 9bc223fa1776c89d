#pragma once

#include <string>
#include <vector>

namespace romgen {

// Writes the placement list of an event arrange member: a 32-bit record count, then 68-byte
// records (name of at most 31 characters, rotation in degrees, a further triple, position).
// The archive "NAME.xbb.gz_kiv" holds it as member "NAME.bin" (XbbWriter, then gzip).
class EventArrangeWriter {
public:
  struct Point {
    std::string name;
    float rot[3];
    float other[3];
    float pos[3];
  };

  void add(const Point& point);
  void add(const std::string& name, float x, float y, float z, float yaw = 0.0f);
  std::vector<unsigned char> bytes() const;
  // The gzip-compressed archive with the list as its one member.
  std::vector<unsigned char> archive(const std::string& member) const;

private:
  std::vector<Point> m_points;
};

}  // namespace romgen
