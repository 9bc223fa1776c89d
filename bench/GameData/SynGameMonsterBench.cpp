#include <benchmark/benchmark.h>

#include <cstring>

#include "GameData/SaveData.h"
#include "GameData/SynGameMonster.h"

namespace {

constexpr int kKept = 999;

// A keep of 999 monsters with uids 1 to 999, no tables loaded (every kind an empty row).
void keep999() {
  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  for (int i = 0; i < kKept; ++i) SynGame_AddMonster(1, 0);
}

// The thousandth monster joins; it leaves again outside the timing.
void BM_AddMonster(benchmark::State& state) {
  keep999();
  for (auto _ : state) {
    const unsigned uid = SynGame_AddMonster(1, 0);
    state.PauseTiming();
    SynGame_DelMonster(uid);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// A monster in the middle of the keep leaves; a new one takes its place outside the timing.
void BM_DelMonster(benchmark::State& state) {
  keep999();
  for (auto _ : state) {
    state.PauseTiming();
    const unsigned uid = SynGame_GetMonsterInfoByArrayIndex(kKept / 2)->uid;
    state.ResumeTiming();
    SynGame_DelMonster(uid);
    state.PauseTiming();
    SynGame_AddMonster(1, 0);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// Lookups by uid walk the keep: the first record, the middle one, the last one and a uid no
// monster has.
void BM_GetMonsterInfo(benchmark::State& state) {
  keep999();
  const unsigned uid = static_cast<unsigned>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(SynGame_GetMonsterInfo(uid));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_SortMonster(benchmark::State& state) {
  keep999();
  for (auto _ : state) SynGame_SortMonster();
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

BENCHMARK(BM_AddMonster);
BENCHMARK(BM_DelMonster);
BENCHMARK(BM_GetMonsterInfo)->Arg(1)->Arg(500)->Arg(999)->Arg(5000);
BENCHMARK(BM_SortMonster);

}  // namespace
