// A hit data member on arbitrary bytes: the reader, loading into the field and camera grids, and
// the move, stand and camera queries on what was loaded.
#include <cstddef>
#include <cstdint>

#include "Tarno/Field/FieldHitAC.h"
#include "Tarno/Field/FieldHitInfoRect.h"
#include "Tarno/Field/FieldMapHit.h"

namespace {
volatile unsigned sink = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using Vop::Mobile::Vector3;
  const FieldHitAC reader(data, size);
  unsigned acc = reader.IsValid() ? static_cast<unsigned>(reader.GetPrimNum()) : 0u;
  // Only members on the field or camera grid reach the map: another division is refused with
  // a line on the error stream, which would only slow the run.
  if (!reader.IsValid() || (reader.GetRectDivision() != 5 && reader.GetRectDivision() != 20)) {
    sink = sink + acc;
    return 0;
  }
  FieldMapHit map(nullptr);
  const bool field = reader.GetRectDivision() == 5;
  const bool loaded = field ? map.CreateFieldHitList(data, size, 1000) : map.CreateCamHitList(data, size, 1000);
  acc += loaded;
  FieldHitInfoRect* list = field ? map.FieldList() : map.CameraList();
  // A model-like addition over the loaded geometry, then its removal.
  const int key = map.AddVertexList(list, nullptr, 0, false, false);
  const Vector3 tri[3] = {{0, 0, 0}, {100, 0, 0}, {0, 0, 100}};
  map.AddVertexList(list, tri, 3, true, false);
  list->Remove(key);
  const Vector3 points[] = {{0, 0, 0}, {500, 20, -300}, {-3000, 100, 3000}, {3749, 0, 3749}};
  for (const Vector3& p : points) {
    FieldMapHitDefs::HIT_PRIM_ID id;
    Vector3 ground;
    acc += map.CheckStandPos(p, 0xFFFFFFFFu, &id, false);
    acc += map.MoveHitNear(p, Vector3(10, 0, 10), 0xFFFFFFFFu, &ground, &id, 0);
    acc += map.MoveHit(p, Vector3(-10, 0, 5), 0xFFFFFFFFu, &ground, &id, 15, false);
    acc += map.MoveHitAll(p, Vector3(3, 0, -7), 0xFFFFFFFFu, &ground, &id, 0);
    // Without floor data no hit type matches a mask: the searches that ignore it reach the
    // primitive tests.
    acc += map.MoveHit(p, Vector3(8, 0, 8), 0xFFFFFFFFu, &ground, &id, 0, true);
    acc += map.MoveHit(p, Vector3(-4, 0, 9), 0xFFFFFFFFu, &ground, &id, 12, true);
    acc += map.CheckAllList(p, Vector3(1, 0, 1), 1, 0, &ground, &id, true, 0, false);
    acc += map.CheckNearList(p, Vector3(1, 0, 1), 1, 5, &ground, &id, 0, false);
    acc += static_cast<unsigned>(map.GetAttr(id));
    Vector3 eye = p + Vector3(0, 50, 300);
    Vector3 target = p;
    acc += map.MoveCameraHit(&eye, &target);
  }
  for (int i = 0; i < 41; ++i) map.UpdateLensFlareOcclusion(Vector3(0, 10, 0), Vector3(0, 1000, 10));
  acc += map.IsLensFlareVisible();
  sink = sink + acc;
  return 0;
}
