#pragma once

namespace Vop {
namespace Crc {

// The CRC-32 of zlib, gzip and PNG, continued from start: Calc32(Calc32(0, A), B) is the
// CRC-32 of A then B. A length of 0 takes data as a zero-terminated text; null data gives
// start back.
unsigned int Calc32(unsigned int start, const unsigned char* data, unsigned int length);
inline unsigned int Calc32(unsigned int start, const char* data, unsigned int length) {
  return Calc32(start, reinterpret_cast<const unsigned char*>(data), length);
}

// A 16-bit check over the polynomial 0x1021 in the same frame (complemented start and
// result). Nothing stores or compares its values.
unsigned short Calc16(unsigned short start, const unsigned char* data, unsigned int length);
inline unsigned short Calc16(unsigned short start, const char* data, unsigned int length) {
  return Calc16(start, reinterpret_cast<const unsigned char*>(data), length);
}

}  // namespace Crc
}  // namespace Vop
