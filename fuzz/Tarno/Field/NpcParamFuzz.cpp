// The NPC parameter table on arbitrary text: loaded, then every NPC number looked up.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Tarno/Field/FieldNpcData.h"

namespace {
volatile float sink = 0.0f;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FieldNpcData table;
  std::string error;
  float acc = 0.0f;
  if (table.Load(data, size, &error)) {
    for (int n = -1; n <= FieldNpcData::kLastNpcNo + 1; ++n) {
      const FieldNpcData::Setting s = table.GetNpcSettingParam(n);
      acc += s.walkSpeed + s.size;
    }
  } else {
    acc += static_cast<float>(error.size());
  }
  sink = sink + acc;
  return 0;
}
