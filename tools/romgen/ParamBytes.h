#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace romgen {

// Little-endian stores into a byte image, for the writers of the parameter tables.
inline void put8(std::vector<unsigned char>& b, std::size_t at, unsigned v) { b.at(at) = static_cast<unsigned char>(v); }
inline void put16(std::vector<unsigned char>& b, std::size_t at, unsigned v) {
  put8(b, at, v & 0xFF);
  put8(b, at + 1, (v >> 8) & 0xFF);
}
inline void put32(std::vector<unsigned char>& b, std::size_t at, uint32_t v) {
  put16(b, at, v & 0xFFFF);
  put16(b, at + 2, v >> 16);
}
// The 8-byte header of the counted tables: 4 bytes the readers skip, then the row count.
inline std::vector<unsigned char> countedTable(std::size_t rows, std::size_t rowSize) {
  std::vector<unsigned char> b(8 + rows * rowSize, 0);
  put32(b, 4, static_cast<uint32_t>(rows));
  return b;
}

}  // namespace romgen
