/*
 * Times the matrix helpers of Vop::Mobile::Math: a rotation followed by a point transform, and the
 * 4x4 inverse. The inverse runs on the same 64 prepared matrices as the engine's own, so those two
 * results compare directly.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "Mobile/MathMatrix.h"

namespace {

namespace M = Vop::Mobile::Math;
using Vop::Mobile::Matrix34;
using Vop::Mobile::Matrix44;
using Vop::Mobile::Vector3;

// What a field object does per frame: turn by its angles, then place an offset.
void BM_RotXYZRadAndTransform(benchmark::State& state) {
  Matrix34 m;
  Vector3 out;
  const Vector3 offset(0.5f, 1.0f, -2.0f);
  float a = 0.0f;
  for (auto _ : state) {
    M::MTX34RotXYZRad(&m, a, a * 0.5f, -a);
    M::VEC3Transform(&out, &m, &offset);
    benchmark::DoNotOptimize(out);
    // The angles change in each pass, so no result can be reused.
    a += 0.001f;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

std::vector<Matrix44> someMatrices() {
  std::vector<Matrix44> ms;
  for (int i = 0; i < 64; ++i) {
    Matrix44 r;
    M::MTX44RotXYZRad(&r, 0.1f * i, 0.2f * i, 0.05f * i);
    const Vector3 t(static_cast<float>(i), 2.0f, -3.0f);
    M::MTX44MultTranslate(&r, &t, &r);
    // Scaling one element means the upper 3x3 part is no longer a pure rotation, so its transpose
    // would not serve as the inverse.
    r.m[0] *= 1.5f;
    ms.push_back(r);
  }
  return ms;
}

void BM_MTX44Inverse(benchmark::State& state) {
  const std::vector<Matrix44> ms = someMatrices();
  Matrix44 out;
  std::size_t i = 0;
  for (auto _ : state) {
    // The mask wraps the index from 63 to 0. It works because someMatrices returns 64 entries, a
    // power of two; another count needs another mask.
    benchmark::DoNotOptimize(M::MTX44Inverse(&out, &ms[i++ & 63]));
    // Makes the compiler treat the stored matrix as read, so the writes to out are not dropped.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// The engine's cofactor inverse on the same matrices, as a peer.
void BM_EngineMat4Inverse(benchmark::State& state) {
  const std::vector<Matrix44> ms = someMatrices();
  tovix2d::Mat4 out;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ms[i++ & 63].inverse(&out));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

BENCHMARK(BM_RotXYZRadAndTransform);
BENCHMARK(BM_MTX44Inverse);
BENCHMARK(BM_EngineMat4Inverse);

}  // namespace
