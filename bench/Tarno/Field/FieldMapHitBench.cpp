#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchFloor.h"
#include "Mobile/MathIntersect.h"
#include "Tarno/Field/FieldFloorData.h"
#include "Tarno/Field/FieldMapHit.h"
#include "romgen/FloorTableWriter.h"
#include "romgen/HitDataWriter.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

using FieldMapHitDefs::HIT_PRIM_ID;
using Vop::Mobile::Vector3;

constexpr int kColumns = 80, kRows = 100;  // 8000 quads, 16000 triangles
constexpr float kSide = 72.0f;

float height(float x, float z) { return 20.0f * std::sin(x / 300.0f) * std::cos(z / 250.0f); }

// One map built once for every benchmark: rolling ground of 16,000 primitives, a camera list
// of walls, and a sample of positions with the ground id each object keeps.
struct Map {
  FieldFloorData floor;
  std::vector<unsigned char> fieldBytes, cameraBytes;
  std::unique_ptr<FieldMapHit> hit;
  std::vector<Vector3> positions;
  std::vector<HIT_PRIM_ID> ids;

  Map() {
    BenchFloor::load(&floor, "map_hit_bench");
    romgen::HitDataWriter field(7500, 5, 200);
    const float x0 = -kColumns * kSide / 2, z0 = -kRows * kSide / 2;
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kColumns; ++c) {
        const float xa = x0 + c * kSide, xb = xa + kSide, za = z0 + r * kSide, zb = za + kSide;
        field.addQuad({xa, height(xa, za), za}, {xa, height(xa, zb), zb}, {xb, height(xb, zb), zb},
                      {xb, height(xb, za), za}, 1);
      }
    }
    fieldBytes = field.bytes();
    romgen::HitDataWriter camera(7500, 20, 70);
    for (int k = 0; k < 400; ++k) {
      const float x = -3000.0f + 15.0f * static_cast<float>(k), z = 100.0f * std::sin(static_cast<float>(k));
      camera.addQuad({x, -50, z}, {x, 250, z}, {x + 12, 250, z}, {x + 12, -50, z}, 1);
    }
    cameraBytes = camera.bytes();
    hit = std::make_unique<FieldMapHit>(&floor);
    hit->CreateFieldHitList(fieldBytes.data(), fieldBytes.size(), 1000);
    hit->CreateCamHitList(cameraBytes.data(), cameraBytes.size(), 1000);
    for (int k = 0; k < 1024; ++k) {
      const float x = -2800.0f + 5.4f * static_cast<float>(k), z = 1200.0f * std::sin(static_cast<float>(k) * 0.01f);
      Vector3 p(x, height(x, z), z);
      HIT_PRIM_ID id;
      hit->CheckStandPos(p, 1, &id, false);
      positions.push_back(p);
      ids.push_back(id);
    }
  }
};

Map& map() {
  static Map m;
  return m;
}

const Vector3 kMove(6.0f, 0.0f, 2.0f);

void BM_MoveHitNear(benchmark::State& state) {
  Map& m = map();
  std::size_t k = 0;
  std::int64_t found = 0;
  for (auto _ : state) {
    HIT_PRIM_ID id = m.ids[k];
    Vector3 ground;
    const bool ok = m.hit->MoveHitNear(m.positions[k], kMove, 1, &ground, &id, 0);
    found += ok;
    benchmark::DoNotOptimize(ok);
    k = (k + 1) & 1023;
  }
  // The share of queries that found ground: the searches measured are the ones that succeed.
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// Range 0: from the kept ground (neighbour search first); 1: no kept ground (the grid search).
void BM_MoveHit(benchmark::State& state) {
  Map& m = map();
  std::size_t k = 0;
  std::int64_t found = 0;
  for (auto _ : state) {
    HIT_PRIM_ID id = state.range(0) ? HIT_PRIM_ID() : m.ids[k];
    Vector3 ground;
    const bool ok = m.hit->MoveHit(m.positions[k], kMove, 1, &ground, &id, 0, false);
    found += ok;
    benchmark::DoNotOptimize(ok);
    k = (k + 1) & 1023;
  }
  // The share of queries that found ground: the searches measured are the ones that succeed.
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_CheckStandPos(benchmark::State& state) {
  Map& m = map();
  std::size_t k = 0;
  std::int64_t found = 0;
  for (auto _ : state) {
    HIT_PRIM_ID id = state.range(0) ? HIT_PRIM_ID() : m.ids[k];
    const bool ok = m.hit->CheckStandPos(m.positions[k], 1, &id, false);
    found += ok;
    benchmark::DoNotOptimize(ok);
    k = (k + 1) & 1023;
  }
  // The share of queries that found ground: the searches measured are the ones that succeed.
  state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// The peer: the ground under the target by testing every primitive of the list, as a store
// without cells or near lists must.
void BM_BruteForceGround(benchmark::State& state) {
  Map& m = map();
  const FieldHitInfoRect* list = m.hit->FieldList();
  std::size_t k = 0;
  std::int64_t hits = 0;
  for (auto _ : state) {
    const Vector3& pos = m.positions[k];
    const Vector3 probe(pos.x + kMove.x, pos.y + 15.0f, pos.z + kMove.z);
    int found = -1;
    for (int i = 0; i < list->GetPrimCapacity() && found < 0; ++i) {
      if (!list->IsUsed(i)) continue;
      const Vector3 *a, *b, *c;
      list->Corners(i, &a, &b, &c);
      Vector3 out;
      if (Vop::Mobile::Math::IntersectY(&out, probe, *a, *b, *c, list->Prim(i).normal) && out.y >= pos.y - 300.0f) {
        found = i;
      }
    }
    hits += found >= 0;
    benchmark::DoNotOptimize(found);
    k = (k + 1) & 1023;
  }
  state.counters["found"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_MoveCameraHit(benchmark::State& state) {
  Map& m = map();
  std::size_t k = 0;
  for (auto _ : state) {
    Vector3 target = m.positions[k] + Vector3(0, 20, 0);
    Vector3 eye = target + Vector3(0, 60, 250);
    benchmark::DoNotOptimize(m.hit->MoveCameraHit(&eye, &target));
    k = (k + 1) & 1023;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// One call: a fortieth of the camera list's 9500 slots against the ray to the light.
void BM_LensFlareSlice(benchmark::State& state) {
  Map& m = map();
  const Vector3 eye(0, 30, -400), sun(2000, 3000, 2000);
  for (auto _ : state) {
    m.hit->ResetLensFlareOcclusion();
    m.hit->UpdateLensFlareOcclusion(eye, sun);
    benchmark::DoNotOptimize(m.hit->IsLensFlareVisible());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

BENCHMARK(BM_MoveHitNear);
BENCHMARK(BM_MoveHit)->Arg(0)->Arg(1);
BENCHMARK(BM_CheckStandPos)->Arg(0)->Arg(1);
BENCHMARK(BM_BruteForceGround);
BENCHMARK(BM_MoveCameraHit);
BENCHMARK(BM_LensFlareSlice);

}  // namespace
