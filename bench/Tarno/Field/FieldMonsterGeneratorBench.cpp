/*
 * Measures the cost of one frame of monster generation while a player circles through 30 routes,
 * and reports whether the heap keeps growing. Replaced global allocation operators feed two
 * counters that the benchmark reads before and after its timed loop. The set-up joins point,
 * encounter row and group by route number, then hands the same point source to the generator and
 * the scheduler. Each step moves the player, lets the generator decide, then updates the objects.
 * The links given to the monster classes are static and lead to locals of the benchmark, so they
 * are cleared before it returns.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterGenerator.h"
#include "Tarno/Field/FieldMonsterGroup.h"
#include "Tarno/Field/FieldMonsterScheduler.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldObjectPosData.h"
#include "Tarno/Field/FieldResManager.h"

// Live allocations are counted so that heap growth after the warm-up shows in the report.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
std::atomic<long> gAllocations{0};
// Blocks now held: raised by new and lowered by delete, while the other counter only rises.
std::atomic<long> gLive{0};
}  // namespace
void* operator new(std::size_t n) {
  ++gAllocations;
  ++gLive;
  // malloc may answer a request for zero bytes with null, which would look like a failure here, so
  // one byte is asked for instead.
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  // Deleting null is legal and has no matching new, so it must not lower the live count.
  if (p != nullptr) --gLive;
  std::free(p);
}
// The compiler may call this sized form instead of the plain one, so both have to keep the count.
void operator delete(void* p, std::size_t) noexcept {
  if (p != nullptr) --gLive;
  std::free(p);
}

namespace {

using Vop::Mobile::Vector3;

constexpr int kRoutes = 30;
// Whole division gives 93, which leaves 10 of the 2,800 points to be handed out in the loop below.
constexpr int kPointsPerRoute = 2800 / kRoutes;

// 2,800 monster points on 30 routes round the player, one encounter row and one group of three
// per route; the player walks a slow circle so groups appear, act and leave.
void BM_MonsterGeneratorFrame(benchmark::State& state) {
  FieldObjectPosData pos;
  for (int r = 0; r < kRoutes; ++r) {
    const float a = 6.2831853f * static_cast<float>(r) / kRoutes;
    const Vector3 c(700.0f * std::sin(a), 0.0f, 700.0f * std::cos(a));
    // The first 10 routes take one extra point: 10 x 94 + 20 x 93 = 2,800.
    for (int i = 0; i < kPointsPerRoute + (r < 2800 % kRoutes ? 1 : 0); ++i) {
      FieldObjectPosData::OBJECT_POS_DATA d;
      const float b = 6.2831853f * static_cast<float>(i) / kPointsPerRoute;
      d.pos = c + Vector3(120.0f * std::sin(b), 0.0f, 120.0f * std::cos(b));
      d.pointId = static_cast<int16_t>(r + 1);
      // Every sixteenth point gets a number and the others get -1. Points 0, 16, 32, 48, 64 and 80
      // become 1 to 6, so each route holds each number once.
      d.posId = static_cast<int16_t>(i % 16 == 0 ? 1 + (i / 16) % 6 : -1);
      d.area = 0;
      pos.monsterNulls.push_back(d);
    }
  }
  FieldObjectManager objects;
  FieldResManager res;
  FieldMonsterGenerator gen;
  Vector3 player;
  FieldMonsterGenerator::Field f;
  f.objects = &objects;
  f.res = &res;
  f.posData = [&pos]() -> const FieldObjectPosData* { return &pos; };
  f.playerPos = [&player] { return player; };
  f.playerArea = [] { return 0; };
  f.schedulePoint = [] { return 1; };
  f.weatherState = [] { return 0; };
  gen.SetField(f);
  FieldMonsterScheduler::Source src;
  src.posData = f.posData;
  src.timePoint = f.schedulePoint;
  FieldMonsterScheduler::SetSource(src);
  FieldMonsterGroup::Field gf;
  gf.weatherState = f.weatherState;
  FieldMonsterGroup::SetField(gf);
  FieldMonster::Links links;
  links.generator = &gen;
  links.objects = &objects;
  FieldMonster::SetLinks(links);

  // The encounter tables are filled between LoadMap and InitArea, so the area starts with its rows
  // in place.
  gen.LoadMap();
  FieldEncountData* data = gen.GetEncountData();
  for (int k = 1; k <= 3; ++k) {
    FieldEncountData::SINGLE_MONSTER_DATA s{};
    s.id = static_cast<int16_t>(k);
    s.kind = static_cast<int16_t>(k);
    s.escapeAIType = 101;
    s.largeAIType = 401;
    data->AddSingleMonsterData(s);
  }
  for (int r = 1; r <= kRoutes; ++r) {
    FieldEncountData::GROUP_MONSTER_DATA g{};
    g.id = static_cast<int16_t>(r);
    g.waitFormation = static_cast<int16_t>(2 + r % 4);
    g.moveFormation = 2;
    g.speed = 1.5f;
    g.moveRadius = 150;
    // Members name the single monster records by id, 1 to 3, as added above.
    for (int m = 0; m < 3; ++m) g.member[m] = {static_cast<uint16_t>(1 + m), 1.0f};
    data->AddGroupMonsterData(g);
    FieldEncountData::ENCOUNT_TABLE_DATA row{};
    row.id = static_cast<int16_t>(r);
    row.groupMonsterId = static_cast<int16_t>(r);
    row.route = static_cast<int16_t>(r);
    row.appearRate = 100;
    row.fineWeather = row.badWeather = true;
    for (auto& b : row.schedule) b = {1, 0.0f, 1, 1};
    data->AddEncountData(row);
  }
  gen.InitArea();

  int frame = 0;
  auto step = [&] {
    // The frame count runs on from the warm-up into the timed loop, so the player never jumps
    // back. A step is 0.002 x 600 = 1.2 units, and a full circle takes about 3,142 frames.
    const float a = 0.002f * static_cast<float>(frame++);
    player = Vector3(600.0f * std::sin(a), 0.0f, 600.0f * std::cos(a));
    gen.Update();
    objects.Update();
  };
  // Warm-up: the first passes build the groups and the lists reach their sizes.
  for (int i = 0; i < 600; ++i) step();

  std::vector<double> frames;
  // Reserved before the baselines are read, so storing a time does not count as an allocation. The
  // capacity check in the loop keeps the vector from growing, and frames past 1,048,576 are left
  // out of the times only.
  frames.reserve(1 << 20);
  const long allocBefore = gAllocations.load(), liveBefore = gLive.load();
  long measured = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    step();
    const auto end = std::chrono::steady_clock::now();
    ++measured;
    if (frames.size() < frames.capacity()) frames.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  // Both counters are read before the report is written, because adding entries to it may
  // allocate.
  const long allocs = gAllocations.load() - allocBefore;
  const long growth = gLive.load() - liveBefore;
  if (!frames.empty()) {
    std::sort(frames.begin(), frames.end());
    state.counters["worst_us"] = frames.back();
    // The index stays in range for any non-empty list: 1,000 frames read entry 990, and a single
    // frame reads entry 0.
    state.counters["p99_us"] = frames[frames.size() * 99 / 100];
  }
  int built = 0;
  for (const auto& r : gen.GetGenerateDataList()) built += r.state == FieldMonsterGenerator::STATE_BUILT ? 1 : 0;
  state.counters["groups"] = built;
  state.counters["allocs_per_frame"] = measured > 0 ? static_cast<double>(allocs) / static_cast<double>(measured) : 0.0;
  state.counters["live_growth"] = static_cast<double>(growth);
  // The groups go while the generator and the static links are still in place; the links are
  // cleared last.
  objects.DeleteMonsterGroupAll();
  gen.ExitArea();
  gen.ExitMap();
  FieldMonster::SetLinks(FieldMonster::Links());
  FieldMonsterScheduler::SetSource(FieldMonsterScheduler::Source());
  FieldMonsterGroup::SetField(FieldMonsterGroup::Field());
}
BENCHMARK(BM_MonsterGeneratorFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
