/*
 * Writes all ten points in index order, 60 bytes with no header; a point never set goes out as
 * zeros. Negative values keep their two's complement bits.
 */
#include "romgen/BtlPosTblWriter.h"


namespace romgen {

namespace {

void add16(std::vector<unsigned char>& b, unsigned v) {
  b.push_back(static_cast<unsigned char>(v & 0xFF));
  b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

}  // namespace

std::vector<unsigned char> BtlPosTblWriter::bytes() const {
  std::vector<unsigned char> out;
  for (const Point& p : m_points) {
    add16(out, static_cast<uint16_t>(p.x));
    add16(out, static_cast<uint16_t>(p.z));
    add16(out, static_cast<uint16_t>(p.dir));
  }
  return out;
}

}  // namespace romgen
