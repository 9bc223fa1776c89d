/*
 * Times single draws from Vop::Random, and a bare call of its engine, through one shared loop.
 */
#include <benchmark/benchmark.h>

#include "Math/Random.h"

namespace {

// The draw is a template parameter, so each lambda can be inlined and the loop adds no indirect
// call.
template <class Draw>
void drawLoop(benchmark::State& state, Draw draw) {
  // Every benchmark sets the same seed before its loop.
  Vop::Random::SetSeed(1);
  for (auto _ : state) benchmark::DoNotOptimize(draw());
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_Rand(benchmark::State& state) { drawLoop(state, [] { return Vop::Random::Rand(); }); }
void BM_RandInt(benchmark::State& state) { drawLoop(state, [] { return Vop::Random::RandInt(100); }); }
void BM_RandIntDist(benchmark::State& state) { drawLoop(state, [] { return Vop::Random::RandIntDist(100); }); }
void BM_RandFloat(benchmark::State& state) { drawLoop(state, [] { return Vop::Random::RandFloat(); }); }
void BM_FreeEngine(benchmark::State& state) { drawLoop(state, [] { return Vop::Random::Corvane::engine()(); }); }

BENCHMARK(BM_Rand);
BENCHMARK(BM_RandInt);
BENCHMARK(BM_RandIntDist);
BENCHMARK(BM_RandFloat);
BENCHMARK(BM_FreeEngine);

}  // namespace
