// A placement CSV of the breeding demo, as arbitrary text; then every kind and rank is looked up.
#include <cstddef>
#include <cstdint>

#include "Corvane/Coupling/Demo/PlacementTable.h"

using Corvane::Coupling::Demo::PlacementTable;

namespace {
// Kept so the look-ups are not optimised away.
volatile float sink = 0.0f;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PlacementTable table;
  table.read(data, size);
  float sum = 0.0f;
  for (const auto& entry : table.entries()) {
    for (int rank = -1; rank <= PlacementTable::kSlotNum; ++rank) sum += table.lookup(entry.first, rank).scale;
  }
  sink = sum;
  return 0;
}
