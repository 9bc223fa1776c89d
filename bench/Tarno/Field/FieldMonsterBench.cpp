#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "BenchFloor.h"
#include "Tarno/Field/FieldFloorData.h"
#include "Tarno/Field/FieldMapHit.h"
#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterAIBase.h"
#include "Tarno/Field/FieldMonsterGenerator.h"
#include "Tarno/Field/FieldMonsterGroup.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "romgen/FloorTableWriter.h"
#include "romgen/HitDataWriter.h"
#include "tovix2d/platform/FileUtils.h"

// Allocations are counted so that a frame that allocates shows in the report; the replaced
// operators pair malloc with free, which the compiler cannot see across them.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
std::atomic<long> gAllocations{0};
}
void* operator new(std::size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Vop::Mobile::Vector3;

constexpr int kColumns = 40, kRows = 40;
constexpr float kSide = 60.0f;

float height(float x, float z) { return 10.0f * std::sin(x / 300.0f) * std::cos(z / 250.0f); }

// A route walker: the shared route walk, round and round the group's closed route.
class RouteWalker : public FieldMonsterAIBase {
public:
  explicit RouteWalker(FieldMonster* m) : FieldMonsterAIBase(m, 2) {}
  bool Init() override {
    FieldMonsterAIBase::Init();
    ChangeTargetMoveSeq();
    return true;
  }
  void Update() override {
    if (CheckExternalFactor() || OverheadProcessOfMainAI()) return;
    if (mSeq == 3 && TargetMove(FieldMonster::MOTION_RUN, 4)) {
      mMonster->ResetTargetIndex();
      mMonster->mIsRouteFinish = true;
      ChangeTargetMoveSeq();
    }
  }
};

class WalkingGroup : public FieldMonsterGroup {
public:
  std::vector<std::unique_ptr<FieldMonster>> members;
  // The route and formations are set by hand, not read from encounter data.
  bool init() override { return true; }
  std::size_t GetMonsterCount() const override { return members.size(); }
  FieldObject* GetMonster(std::size_t i) const override { return GetMember(i); }
  FieldMonster* GetMember(std::size_t i) const override { return i < members.size() ? members[i].get() : nullptr; }
  void update() override {
    for (auto& m : members) {
      m->update();
      m->MonsterUpdate(true, true);
      m->playMotionSE();
    }
  }
};

// The manager as it answered a list walk before: place by place, each place walking the
// groups again (the peer of the frame below).
class PlaceByPlace : public FieldObjectManager {
public:
  using FieldObjectManager::FindObject;
  FieldObject* FindObject(ObjectList list, FindCallback callback, void* accept) const override {
    return FieldObjectScene::FindObject(list, callback, accept);
  }
  using FieldObjectManager::FindObjectNear;
  FieldObject* FindObjectNear(ObjectList list, const HitObj::BoxParam&, FindCallback callback,
                              void* accept) const override {
    return FieldObjectScene::FindObject(list, callback, accept);
  }
};

// The manager as it answered a hit check before its grid: one walk of every monster, each
// pair stopped by its box test.
class EveryMonster : public FieldObjectManager {
public:
  using FieldObjectManager::FindObjectNear;
  FieldObject* FindObjectNear(ObjectList list, const HitObj::BoxParam&, FindCallback callback,
                              void* accept) const override {
    return FindObject(list, callback, accept);
  }
};

// 300 monsters in 30 groups of 10 walking their routes on a ground of 3,200 primitives built
// by the data builder's hit writer; one frame is every step and the frame's sounds.
template <class Manager>
void BM_MonsterFrame300(benchmark::State& state) {
  FieldFloorData floor;
  BenchFloor::load(&floor, "monster_bench");
  romgen::HitDataWriter field(7500, 5, 200);
  const float x0 = -kColumns * kSide / 2, z0 = -kRows * kSide / 2;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      const float xa = x0 + c * kSide, xb = xa + kSide, za = z0 + r * kSide, zb = za + kSide;
      field.addQuad({xa, height(xa, za), za}, {xa, height(xa, zb), zb}, {xb, height(xb, zb), zb},
                    {xb, height(xb, za), za}, 1);
    }
  const std::vector<unsigned char> bytes = field.bytes();
  FieldMapHit hit(&floor);
  hit.CreateFieldHitList(bytes.data(), bytes.size(), 1000);

  Manager objects;
  objects.SetMapHitQuery([&hit] { return &hit; });
  FieldMonsterGenerator generator;
  FieldEncountData::SINGLE_MONSTER_DATA rec{};
  rec.kind = 1;
  rec.cautSearchType = 12;
  rec.ecoSearchType = 12;
  rec.cautionAIType = 7;
  rec.escapeAIType = 101;
  rec.largeAIType = 401;
  rec.moveType = 6;
  generator.mSingle.push_back(rec);
  FieldMonster::Links links;
  links.generator = &generator;
  links.objects = &objects;
  FieldMonster::SetLinks(links);
  long sounds = 0;
  FieldMonster::Services services;
  services.sePlay = [&sounds](uint32_t, float, int, float) { ++sounds; };
  FieldMonster::SetServices(services);

  for (int g = 0; g < 30; ++g) {
    auto group = std::make_unique<WalkingGroup>();
    group->mSerial = static_cast<uint32_t>(g + 1);
    group->mSpeed = 2.0f;
    const Vector3 c(static_cast<float>(g % 6) * 300.0f - 750.0f, 0.0f, static_cast<float>(g / 6) * 300.0f - 600.0f);
    for (const Vector3& p : {Vector3(0, 0, 0), Vector3(0, 0, 150), Vector3(150, 0, 150), Vector3(150, 0, 0),
                             Vector3(0, 0, 0)})
      group->mRoute.push_back({c + p, 0.0f});
    for (int i = 0; i < 10; ++i) {
      auto m = std::make_unique<FieldMonster>(i);
      m->mGroup = group.get();
      m->setScene(&objects);
      m->MonsterInit(0);
      m->mFormationOfs = Vector3(static_cast<float>(i % 5) * 6.0f - 12.0f, 0.0f, static_cast<float>(i / 5) * -6.0f);
      m->mMainAI = std::make_unique<RouteWalker>(m.get());
      m->mIsAppearance = true;
      m->mIsRouteFinish = true;
      m->initPos(c + m->mFormationOfs, false);
      m->setDisp(true);
      group->members.push_back(std::move(m));
    }
    objects.AddMonsterGroup(std::move(group));
  }
  // Settle the first frames (behaviour start-up, first fades) outside the measure.
  for (int i = 0; i < 30; ++i) {
    objects.Update();
    FieldMonster::PlayMonsterSE();
  }

  std::vector<double> frames;
  frames.reserve(1 << 20);
  const long allocBefore = gAllocations.load();
  long measured = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    objects.Update();
    FieldMonster::PlayMonsterSE();
    const auto end = std::chrono::steady_clock::now();
    ++measured;
    if (frames.size() < frames.capacity())
      frames.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  const long allocs = gAllocations.load() - allocBefore;
  if (!frames.empty()) {
    std::sort(frames.begin(), frames.end());
    state.counters["worst_us"] = frames.back();
    state.counters["p99_us"] = frames[frames.size() * 99 / 100];
  }
  state.counters["allocs_per_frame"] = measured > 0 ? static_cast<double>(allocs) / static_cast<double>(measured) : 0.0;
  state.counters["sounds_per_frame"] = measured > 0 ? static_cast<double>(sounds) / static_cast<double>(measured) : 0.0;
  objects.DeleteMonsterGroupAll();
  FieldMonster::SetLinks(FieldMonster::Links());
  FieldMonster::SetServices(FieldMonster::Services());
}
BENCHMARK_TEMPLATE(BM_MonsterFrame300, FieldObjectManager)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_MonsterFrame300, EveryMonster)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_MonsterFrame300, PlaceByPlace)->Unit(benchmark::kMicrosecond);

}  // namespace
