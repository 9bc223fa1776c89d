#include <benchmark/benchmark.h>

#include "Graphics/HitObj.h"

namespace {

using Vop::Mobile::Vector3;

HitObj tenSpheres(float x) {
  HitObj::SphereParam s[10];
  for (int i = 0; i < 10; ++i) s[i] = {x, static_cast<float>(i), 0.0f, 0.4f};
  HitObj h;
  h.SetSpheres(10, s);
  return h;
}

// Range 0: apart, so all 100 pairs are tried; range 1: the last pair touches.
void BM_IsHitTenByTenSpheres(benchmark::State& state) {
  const HitObj a = tenSpheres(0.0f);
  HitObj b = tenSpheres(state.range(0) ? 0.5f : 5.0f);
  if (state.range(0)) {
    HitObj::SphereParam s[10];
    for (int i = 0; i < 10; ++i) s[i] = {5.0f, static_cast<float>(i), 0.0f, 0.4f};
    s[9] = {0.5f, 9.0f, 0.0f, 0.4f};
    b.SetSpheres(10, s);
  }
  Vector3 out;
  for (auto _ : state) benchmark::DoNotOptimize(HitObj::IsHit(&a, &b, &out));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// Range 0: skew capsules that touch through the common normal; 1: parallel ones decided by
// the end tests; 2: apart.
void BM_IsHitCapsulePair(benchmark::State& state) {
  HitObj a, b;
  a.SetLine(0.5f, {-1, 0, 0, 1, 0, 0});
  switch (state.range(0)) {
    case 0:
      b.SetLine(0.5f, {0, 0.8f, -1, 0, 0.8f, 1});
      break;
    case 1:
      b.SetLine(0.5f, {1, 0.9f, 0, 3, 0.9f, 0});
      break;
    default:
      b.SetLine(0.5f, {5, 5, -1, 5, 5, 1});
      break;
  }
  Vector3 out;
  for (auto _ : state) benchmark::DoNotOptimize(HitObj::IsHit(&a, &b, &out));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

BENCHMARK(BM_IsHitTenByTenSpheres)->Arg(0)->Arg(1);
BENCHMARK(BM_IsHitCapsulePair)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
