// The development window's size table on arbitrary bytes: the first byte is the day of the
// month. Whatever the file holds, the window is the table's pair or the default. The same
// bytes also go the file's own way ("Test/window_size.nut", read on the day of the clock),
// which must give what the table gives for that day.
#include <cstddef>
#include <cstdint>

#include "../MemoryFiles.h"
#include "App/DesignResolution.h"
#include "tovix2d/base/Date.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const tovix2d::Size s = windowSizeFromTable(data + 1, size - 1, data[0]);
  // NaN would fail both comparisons: sizes come from integers.
  if (!(s.width == s.width) || !(s.height == s.height)) __builtin_trap();

  const fuzzing::MemoryInput file("Test/window_size.nut", data + 1, size - 1);
  const int day = tovix2d::Date::getCurrentLocal().day;
  const tovix2d::Size read = calcWindowSize();
  const tovix2d::Size table = windowSizeFromTable(data + 1, size - 1, day);
  // A day that turned meanwhile compares nothing.
  if (day == tovix2d::Date::getCurrentLocal().day && (read.width != table.width || read.height != table.height)) {
    __builtin_trap();
  }
  return 0;
}
