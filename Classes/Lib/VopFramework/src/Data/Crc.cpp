/*
 * Computes continuable 32-bit and 16-bit CRCs over a byte range, the first through zlib and the
 * second through a table built at compile time. Both take the previous result as start and resolve
 * a zero length through the same helper.
 */
#include "Data/Crc.h"

#include <array>
#include <cstring>

#include <zlib.h>

namespace Vop {
namespace Crc {

namespace {

constexpr std::array<unsigned short, 256> makeTable16() {
  std::array<unsigned short, 256> t{};
  for (unsigned int i = 0; i < 256; ++i) {
    unsigned int c = i << 8;
    // c may grow past 16 bits; the cast below drops the excess, so the loop needs no mask.
    for (int k = 0; k < 8; ++k) c = (c & 0x8000) ? (c << 1) ^ 0x1021 : c << 1;
    t[i] = static_cast<unsigned short>(c);
  }
  return t;
}

constexpr std::array<unsigned short, 256> kTable16 = makeTable16();
static_assert(kTable16[1] == 0x1021 && kTable16[3] == 0x3063, "table of 0x1021 from the high bit");

unsigned int lengthOf(const unsigned char* data, unsigned int length) {
  return length != 0 ? length : static_cast<unsigned int>(std::strlen(reinterpret_cast<const char*>(data)));
}

}  // namespace

unsigned int Calc32(unsigned int start, const unsigned char* data, unsigned int length) {
  if (data == nullptr) return start;
  // zlib's CRC-32 has this very frame (complemented start and result) and is much faster
  // than one table lookup per byte.
  return static_cast<unsigned int>(crc32(start, data, lengthOf(data, length)));
}

unsigned short Calc16(unsigned short start, const unsigned char* data, unsigned int length) {
  if (data == nullptr) return start;
  const unsigned int n = lengthOf(data, length);
  unsigned int reg = static_cast<unsigned short>(~start);
  // Start 0 and the single byte 0xFE: index 0x01 gives 0x1021, xor 0x00FF is 0x10DE, and the
  // complement returned is 0xEF21.
  for (unsigned int i = 0; i < n; ++i) reg = kTable16[(reg ^ data[i]) & 0xFF] ^ (reg >> 8);
  return static_cast<unsigned short>(~reg);
}

}  // namespace Crc
}  // namespace Vop
