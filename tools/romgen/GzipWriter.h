#pragma once

#include <cstddef>
#include <vector>

namespace romgen {

// One gzip member of the bytes (the compressed forms ".gz_kiv" and others).
std::vector<unsigned char> writeGzip(const void* data, std::size_t size, int level = 9);
inline std::vector<unsigned char> writeGzip(const std::vector<unsigned char>& bytes, int level = 9) {
  return writeGzip(bytes.data(), bytes.size(), level);
}

}  // namespace romgen
