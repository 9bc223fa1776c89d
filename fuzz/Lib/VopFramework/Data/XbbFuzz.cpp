/*
 * Hands the input to the reader and, once it is accepted, adds up each byte, name length and ID of
 * up to 4096 files, so that a bad address is actually read.
 */
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Data/Xbb.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Vop::Xbb xbb;
  if (!xbb.SetData(data, size)) return 0;
  unsigned int sum = 0;
  // Every file, name and byte the reader hands out must lie inside the input.
  const unsigned int n = xbb.FileCount();
  for (unsigned int i = 0; i < n && i < 4096; ++i) {
    const auto* p = static_cast<const std::uint8_t*>(xbb.FileAddress(i));
    for (unsigned int k = 0; k < xbb.FileSize(i); ++k) sum += p[k];
    if (const char* name = xbb.FileName(i)) {
      sum += static_cast<unsigned int>(std::strlen(name));
      sum += xbb.FileID(name);
    }
  }
  sum += xbb.FileID("") + xbb.FileID("map/field01.bin") + xbb.SearchHash(sum);
  // Indexes past the end: n is one beyond the last file, the other the largest 32-bit value.
  sum += xbb.FileSize(n) + xbb.FileOffset(0xFFFFFFFFu);
  return static_cast<int>(sum & 0);
}
