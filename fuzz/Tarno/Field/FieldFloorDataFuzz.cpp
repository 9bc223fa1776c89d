// A floor's data from arbitrary files: the field constant table ("Field/Table/map.nut"), the
// map's common record (CommonMapInfo.bin) and its mesh parameters (MeshParam.bin). The input is
// two little-endian 16-bit lengths (cut to what is there), the common records, the mesh
// records, then the table text; the floor is the first record's map, or "AWA01". Every query
// of the floor follows, over its whole grid and past it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "../../MemoryFiles.h"
#include "Tarno/Field/FieldFloorData.h"

namespace {

volatile unsigned sink = 0;

unsigned fold(float f) { return f == f && f > -1e9f && f < 1e9f ? static_cast<unsigned>(static_cast<int>(f)) : 7u; }

void query(const FieldFloorData& floor) {
  sink += fold(floor.GetWeatherProbability()) + fold(floor.GetAreaInitValue()) + floor.GetLadderSeType();
  float rate[2] = {};
  floor.GetWeatherRate(rate);
  sink += fold(rate[0]) + fold(rate[1]);
  for (int i = -1; i <= floor.GetStartPointCount(); ++i) {
    sink += static_cast<unsigned char>(floor.GetStartPointName(i)[0]);
  }
  const int cells = floor.GetTableSize();
  for (int level = 0; level <= 4; ++level) {
    for (int cell = -1; cell <= cells && cell < 4096; ++cell) sink += floor.IsAreaParts(level, cell) ? 1u : 0u;
  }
  for (int cell : floor.GetLevel1Cells()) {
    const Vop::Mobile::Vector3 centre = floor.GetAreaCenterPos(cell);
    sink += static_cast<unsigned>(floor.PosToIndex(centre.x, centre.z));
  }
  sink += static_cast<unsigned>(floor.PosToIndex(1e30f, -1e30f)) + floor.GetMapPosOffsetX() + floor.GetMapPosOffsetY();
  for (int id = -1; id < 8; ++id) {
    float r = 0, g = 0, b = 0;
    floor.GetColorToneRate(&r, &g, &b, id, id & 1);
    sink += floor.GetMapHitType(id) + floor.GetBadStatus(id) + floor.GetHitPrimSeId(id) + fold(r + g + b) +
            static_cast<unsigned>(floor.GetBattleBack(id % 5, id));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  std::size_t common = data[0] | data[1] << 8;
  std::size_t mesh = data[2] | data[3] << 8;
  const uint8_t* p = data + 4;
  std::size_t left = size - 4;
  if (common > left) common = left;
  left -= common;
  if (mesh > left) mesh = left;
  left -= mesh;
  const fuzzing::MemoryInput commonFile("Param/CommonMapInfo.bin", p, common);
  const fuzzing::MemoryInput meshFile("Param/MeshParam.bin", p + common, mesh);
  const fuzzing::MemoryInput table("Field/Table/map.nut", p + common + mesh, left);
  char name[6] = "AWA01";
  if (common >= 5 && p[0] != 0) {
    std::memcpy(name, p, 5);
    name[5] = '\0';
  }
  {
    FieldFloorData floor;
    floor.Init(name, false);
    query(floor);
    floor.Exit();
  }
  // Nothing stays loaded between inputs.
  if (FieldFloorData::DataRefCount() != 0 || FieldFloorData::CommonMapInfoRefCount() != 0 ||
      FieldFloorData::MeshParamRefCount() != 0) {
    __builtin_trap();
  }
  return 0;
}
