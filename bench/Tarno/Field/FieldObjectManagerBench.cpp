#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "Tarno/Field/FieldObjectManager.h"

using Vop::Mobile::Vector3;

namespace {

// An NPC that walks a step along its heading every frame and turns at the edge of its walk.
class WalkingNpc : public FieldNpc {
public:
  explicit WalkingNpc(int no) : FieldNpc(no) {}
  void update() override {
    if (++m_frames % 120 == 0) setDir(getRot().y + 3.14159265f);
    moveFront(0.0f);
  }

private:
  int m_frames = 0;
};

class OpenField : public FieldObjectManager {
public:
  MoveResult MoveHitNear(const Vector3& from, const Vector3& move, uint32_t, Vector3* out,
                         FieldMapHitDefs::HIT_PRIM_ID*) override {
    *out = from + move;
    MoveResult r;
    r.ok = true;
    return r;
  }
};

// One frame of the object manager with 32 walking NPCs (update and alpha); the worst frame
// and the 99th percentile are reported beside the mean.
void BM_ObjectManagerFrame32Npcs(benchmark::State& state) {
  OpenField field;
  field.SetCameraEye(Vector3(0.0f, 30.0f, -60.0f));
  for (int i = 0; i < 32; ++i) {
    auto npc = std::make_unique<WalkingNpc>(148 + i);
    npc->setActive(true);
    npc->setHitSphere(0, Vector3(), 1.0f);
    npc->setPos(Vector3(static_cast<float>(i % 8) * 6.0f, 0.0f, static_cast<float>(i / 8) * 6.0f));
    npc->setDir(static_cast<float>(i) * 0.7f);
    field.AddNpc(std::move(npc), 0);
  }
  std::vector<double> frames;
  frames.reserve(1 << 20);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    field.Update();
    field.UpdateAlpha();
    const auto end = std::chrono::steady_clock::now();
    if (frames.size() < frames.capacity())
      frames.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  if (!frames.empty()) {
    std::sort(frames.begin(), frames.end());
    state.counters["worst_us"] = frames.back();
    state.counters["p99_us"] = frames[frames.size() * 99 / 100];
  }
}
BENCHMARK(BM_ObjectManagerFrame32Npcs);

}  // namespace
