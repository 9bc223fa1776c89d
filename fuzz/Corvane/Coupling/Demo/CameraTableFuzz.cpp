// The breeding demo's camera script as arbitrary text, asked for the kind its first byte names.
#include <cstddef>
#include <cstdint>

#include "Corvane/Coupling/Demo/CameraTable.h"

using Corvane::Coupling::Demo::CameraTable;

namespace {
// Kept so the work is not optimised away.
volatile float sink = 0;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const unsigned kind = size > 0 ? data[0] : 0;
  const CameraTable::Offsets offsets = CameraTable::offsetsFromScript(data, size, kind);
  float sum = 0.0f;
  for (const auto& o : offsets) sum += o.x + o.y + o.z;
  sink = sink + sum;
  return 0;
}
