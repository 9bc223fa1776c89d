#include <cstddef>
#include <cstdint>
#include <vector>

#include "tovix2d/platform/PngHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<unsigned char> bytes(data, data + size);
  tovix2d::PngHeader header;
  if (!tovix2d::PngHeader::read(bytes.data(), bytes.size(), header)) return 0;
  // A header that reads must describe a real image.
  if (header.width == 0 || header.height == 0) __builtin_trap();
  return 0;
}
