// Whole headless battles on the sample bestiary: battles, turns and actions per second, the
// allocations the turns make, and frames per second with the worst frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "HeadlessBattle.h"
#include "tovix2d/platform/FileUtils.h"

namespace {
std::atomic<long> g_allocs{0};
}  // namespace

// Every allocation of the run is counted; the replaced pair hands memory out from malloc.
void* operator new(std::size_t n) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// Allocations between the first and the last action of a battle: what its turns cost.
struct FightAllocs {
  long first = -1;
  long last = 0;
};

void onAction(const headless::TurnReport&, void* user) {
  auto* f = static_cast<FightAllocs*>(user);
  const long now = g_allocs.load(std::memory_order_relaxed);
  if (f->first < 0) f->first = now;
  f->last = now;
}

// The sample data, built once by the data builder into a folder of the benchmark's own.
struct World {
  std::filesystem::path root;
  bool ok = false;

  World() {
    char pattern[] = "/tmp/corvane-bench-battle-XXXXXX";
    root = mkdtemp(pattern);
    const std::string command = std::string(CORVANE_ROMGEN) + " --only param --source " + CORVANE_SAMPLE_SOURCE +
                                " --out " + root.string() + " > /dev/null";
    if (std::system(command.c_str()) != 0) return;
    tovix2d::FileUtils::getInstance()->setRootFolder(root.string());
    std::string error;
    ok = headless::LoadBattleTables(&error);
    if (!ok) std::fprintf(stderr, "%s\n", error.c_str());
  }
  ~World() { std::filesystem::remove_all(root); }
};

World& world() {
  static World w;
  return w;
}

void BM_WildBattle(benchmark::State& state) {
  if (!world().ok) {
    state.SkipWithError("the sample data could not be built or read");
    return;
  }
  const int enemies = static_cast<int>(state.range(0));
  // The peer: every battle finds and reads its camera files again, as the first of a run does.
  const bool cold = state.range(1) != 0;
  long turns = 0;
  long actions = 0;
  long frames = 0;
  long allocs = 0;
  uint32_t seed = 1;
  for (auto _ : state) {
    headless::BattleSetup s;
    for (int i = 0; i < 4; ++i) {
      s.enemyRows[i] = i < enemies ? 1 + static_cast<int>((seed * 7u + static_cast<uint32_t>(i) * 5u) % 25u) : 0;
    }
    s.seed = seed++;
    if (cold) tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    headless::SetUpWildBattle(s);
    FightAllocs fight;
    // Turns by the battle's own pace: the frames are not timed one by one here.
    const headless::BattleResult r = headless::RunBattle(100000, onAction, &fight, false);
    if (fight.first >= 0) allocs += fight.last - fight.first;
    turns += r.turns + 1;  // the deciding turn is not counted as completed
    actions += r.actions;
    frames += r.frames;
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["turns/s"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
  state.counters["actions/s"] = benchmark::Counter(static_cast<double>(actions), benchmark::Counter::kIsRate);
  state.counters["frames/battle"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["allocs/turn"] = static_cast<double>(allocs) / static_cast<double>(turns > 0 ? turns : 1);
}
// Rates by the wall clock: the main thread's CPU leaves out what a busy machine takes from it.
BENCHMARK(BM_WildBattle)->ArgNames({"enemies", "cold"})->ArgsProduct({{1, 2, 4}, {0, 1}})->UseRealTime();

// The same battles frame by frame, now that every action plays its own sequence with its
// camera, effects and messages: frames per second and the longest single frame.
void BM_WildBattleFrames(benchmark::State& state) {
  if (!world().ok) {
    state.SkipWithError("the sample data could not be built or read");
    return;
  }
  const int enemies = static_cast<int>(state.range(0));
  long frames = 0;
  double worst = 0.0;
  uint32_t seed = 1;
  for (auto _ : state) {
    headless::BattleSetup s;
    for (int i = 0; i < 4; ++i) {
      s.enemyRows[i] = i < enemies ? 1 + static_cast<int>((seed * 7u + static_cast<uint32_t>(i) * 5u) % 25u) : 0;
    }
    s.seed = seed++;
    headless::SetUpWildBattle(s);
    const headless::BattleResult r = headless::RunBattle(100000, nullptr, nullptr);
    frames += r.frames;
    if (r.worstFrameMs > worst) worst = r.worstFrameMs;
    benchmark::DoNotOptimize(r);
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["worst frame ms"] = worst;
}
BENCHMARK(BM_WildBattleFrames)->Arg(1)->Arg(4)->UseRealTime();

}  // namespace
