// MeshParam.bin on arbitrary bytes: the records of the maps the bytes name, and the lookups.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>

#include "Tarno/Field/FieldFloorData.h"

namespace {
volatile unsigned sink = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  unsigned acc = 0;
  // Takes a map name from the start of each of the first four records at most. All five name bytes
  // must be present, so a shorter tail is ignored.
  for (size_t at = 0; at + 5 <= size && at < 4 * FieldFloorData::kMeshParamSize; at += FieldFloorData::kMeshParamSize) {
    // The sixth byte stays zero and ends the name.
    char name[6] = {};
    std::memcpy(name, data + at, 5);
    std::map<int, FieldFloorData::MeshParam> meshes;
    // Each name rereads the whole input into a fresh map, so results do not mix.
    FieldFloorData::ReadMeshParamRecords(data, size, name, &meshes);
    for (const auto& [id, m] : meshes) {
      acc += static_cast<unsigned>(id) + m.hitPrimSeId + static_cast<unsigned>(m.battleBack[0]) +
             static_cast<unsigned>(m.battleBack[4]);
    }
  }
  sink = sink + acc;
  return 0;
}
