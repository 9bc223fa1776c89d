// CommonMapInfo.bin on arbitrary bytes: every record looked up by the names the bytes hold.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Tarno/Field/FieldFloorData.h"

namespace {
volatile unsigned sink = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  unsigned acc = 0;
  // Up to four records give names; at + 5 <= size keeps the copy inside a cut last record.
  for (size_t at = 0; at + 5 <= size && at < 4 * FieldFloorData::kCommonMapInfoSize; at += FieldFloorData::kCommonMapInfoSize) {
    // The sixth byte stays zero and ends the name.
    char name[6] = {};
    std::memcpy(name, data + at, 5);
    FieldFloorData::CommonMapInfo info;
    acc += FieldFloorData::FindCommonMapInfo(data, size, name, &info);
    acc += static_cast<unsigned>(info.cellSize) + static_cast<unsigned>(info.cellCount) + (info.shadowDistance > 0);
  }
  // A fixed name is looked up too, even when the input is too short to hold one.
  FieldFloorData::CommonMapInfo info;
  acc += FieldFloorData::FindCommonMapInfo(data, size, "AWA01", &info);
  sink = sink + acc;
  return 0;
}
