// The development window's size table on arbitrary bytes: the first byte is the day of the
// month. Whatever the file holds, the window is the table's pair or the default.
#include <cstddef>
#include <cstdint>

#include "App/DesignResolution.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const tovix2d::Size s = windowSizeFromTable(data + 1, size - 1, data[0]);
  // NaN would fail both comparisons: sizes come from integers.
  if (!(s.width == s.width) || !(s.height == s.height)) __builtin_trap();
  return 0;
}
