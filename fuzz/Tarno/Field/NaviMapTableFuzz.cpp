// Navigation-map tables on arbitrary text: both arrays read, every entry folded in.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Tarno/Field/FieldNaviCloud.h"

namespace {
volatile unsigned long sink = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  long acc = 0;
  for (const char* array : {"cloud", "check_point"}) {
    std::vector<int> out;
    std::string error;
    if (FieldNaviCloud::ParseTable(data, size, array, &out, &error)) {
      for (int v : out) acc += v != 0;
    } else {
      acc += static_cast<long>(error.size());
    }
  }
  sink = sink + acc;
  return 0;
}
