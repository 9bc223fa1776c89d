/*
 * Measures the fog work of one frame in two ways. The first steps 200 FogAnimManager objects with
 * three colour curves each and makes a FogBase rebuild its factor table during a visit; the second
 * does the like with plain arrays and a local table. Both use the same key values, start frames
 * and fog distances, and both count curves as items, so their rates can be set side by side. A
 * change to the curves or distances in one has to be made in the other.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Mobile/Animation/Fog.h"
#include "Resource/EnvSettingAnalysis.h"
#include "tovix2d/2d/Camera.h"
#include "tovix2d/base/AutoreleasePool.h"

namespace {

constexpr int kManagers = 200;
constexpr int kChannels = 3;
constexpr int kKeys = 5;

// Three Hermite colour curves of five keys over 120 frames, as a fog animation gives them.
std::vector<std::unique_ptr<Resource::FogColorAnimSetting>> makeCurves() {
  std::vector<std::unique_ptr<Resource::FogColorAnimSetting>> curves;
  for (int ch = 0; ch < kChannels; ++ch) {
    auto c = std::make_unique<Resource::FogColorAnimSetting>();
    c->name = "fog";
    c->subType = ch;
    c->loop = true;
    c->endTime = 120.0f * Resource::kFrameToSecond;
    for (int k = 0; k < kKeys; ++k) {
      Resource::AnimKeyFrame key;
      // Keys lie at frames 0, 30, 60, 90 and 120, so the last one falls exactly on endTime.
      key.time = 30.0f * static_cast<float>(k) * Resource::kFrameToSecond;
      key.interpolation = 2;
      // Shifts the values by channel: channel 0 gets 0, 0.2, 0.4, 0.6, 0 and channel 1 gets 0.2,
      // 0.4, 0.6, 0, 0.2.
      key.value = 0.2f * static_cast<float>((k + ch) % 4);
      key.inSlope = 0.01f;
      key.outSlope = -0.01f;
      c->keys.push_back(key);
    }
    curves.push_back(std::move(c));
  }
  return curves;
}

// One frame of a view: every model's three-curve manager stepped, then the fog table rebuilt.
void BM_HermiteManagersAndFogRebuild(benchmark::State& state) {
  auto curves = makeCurves();
  std::vector<std::unique_ptr<Vop::Mobile::FogAnimManager>> managers;
  for (int i = 0; i < kManagers; ++i) {
    auto m = std::make_unique<Vop::Mobile::FogAnimManager>();
    // The animations receive raw pointers to the curves. The curves vector is declared before the
    // managers and so outlives them.
    for (auto& c : curves) m->pushBack(std::make_unique<Vop::Mobile::FogAnim>(c.get(), true));
    // Spreads the managers over the 120 frames, so that they do not all look up the same segment;
    // manager 120 starts at frame 0 again.
    m->setFrame(static_cast<float>(i % 120));
    managers.push_back(std::move(m));
  }
  Resource::FogSettingAnalysis setting;
  setting.fogs.resize(1);
  setting.fogs[0].minDepth = 10.0f;
  setting.fogs[0].maxDepth = 400.0f;
  tovix2d::RefPtr<Vop::Mobile::Base::FogBase> fog(Vop::Mobile::Base::FogBase::create(&setting, 0));
  tovix2d::RefPtr<tovix2d::Camera> camera(tovix2d::Camera::createPerspective(45.0f, 1.5f, 1.0f, 1000.0f));
  camera->setCameraFlagBits(2);
  // Fog and camera are held by RefPtr and survive this; other objects left in the pool by the
  // setup are let go before timing.
  tovix2d::AutoreleasePool::current().clear();
  float far = 1000.0f;
  for (auto _ : state) {
    for (auto& m : managers) {
      m->update(0.0f);
      benchmark::DoNotOptimize(m->color);
    }
    // The far distance differs from the last pass each time, so the table of the pass before no
    // longer fits.
    far = far == 1000.0f ? 999.0f : 1000.0f;
    fog->farOverride = far;
    // The visiting camera is set just for the visit and cleared afterwards, so that no pointer to
    // this camera stays behind.
    tovix2d::Camera::setVisitingCamera(camera.get());
    fog->visit(nullptr, tovix2d::Mat4(), 0);
    tovix2d::Camera::setVisitingCamera(nullptr);
    benchmark::DoNotOptimize(fog->GetFactorTable()[64]);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kManagers * kChannels);
}

struct PlainKey {
  float time, value, inSlope, outSlope;
};

// The peer: the same polynomial over flat arrays, one time per manager, and the same table.
void BM_PlainHermiteLoopAndTable(benchmark::State& state) {
  std::vector<PlainKey> keys[kChannels];
  for (int ch = 0; ch < kChannels; ++ch) {
    for (int k = 0; k < kKeys; ++k) {
      keys[ch].push_back({30.0f * static_cast<float>(k) * Resource::kFrameToSecond, 0.2f * static_cast<float>((k + ch) % 4),
                          0.01f, -0.01f});
    }
  }
  const float total = 120.0f * Resource::kFrameToSecond;
  std::vector<float> times(kManagers);
  for (int i = 0; i < kManagers; ++i) times[static_cast<std::size_t>(i)] = static_cast<float>(i % 120) * Resource::kFrameToSecond;
  std::vector<float> out(static_cast<std::size_t>(kManagers * kChannels));
  float table[128];
  float far = 1000.0f;
  for (auto _ : state) {
    for (int i = 0; i < kManagers; ++i) {
      float& t = times[static_cast<std::size_t>(i)];
      t += Resource::kFrameToSecond;
      // One subtraction is enough, as a step is a single frame; it keeps any overshoot instead of
      // restarting at zero.
      if (t >= total) t -= total;
      for (int ch = 0; ch < kChannels; ++ch) {
        const std::vector<PlainKey>& ks = keys[ch];
        // Finds the last key at or before t. On the last key there is no segment to blend, and v
        // stays at that key's value.
        std::size_t b = 0;
        while (b + 1 < ks.size() && ks[b + 1].time <= t) ++b;
        float v = ks[b].value;
        if (b + 1 < ks.size()) {
          // Distances are turned back into frames, because the slopes are values per frame.
          const float x = (t - ks[b].time) / Resource::kFrameToSecond;
          const float n = (ks[b + 1].time - ks[b].time) / Resource::kFrameToSecond;
          const float u = x / n;
          // At frame 45 of channel 0, v is 0.2, the next value 0.4, x = 15, n = 30 and u = 0.5.
          // The first term adds 0.1 and the slope term adds -0.075, which gives 0.225.
          v = v + u * u * (2.0f * u - 3.0f) * (v - ks[b + 1].value) +
              x * (u - 1.0f) * ((u - 1.0f) * ks[b].outSlope + u * ks[b + 1].inSlope);
        }
        out[static_cast<std::size_t>(i * kChannels + ch)] = v;
      }
    }
    benchmark::DoNotOptimize(out.data());
    far = far == 1000.0f ? 999.0f : 1000.0f;
    for (int i = 0; i < 128; ++i) {
      const float s = static_cast<float>(i) / 127.0f;
      // Turns a depth-buffer value s back into a distance for a near plane of 1: s = 0 gives 1 and
      // s = 1 gives far.
      const float d = 1.0f / ((1.0f - s) / 1.0f + s / far);
      // The factor is 1 up to distance 10, 0 beyond 400 and linear between them, over a span of
      // 390. With far at 1000, entry 126 lies at about 112.8 and gets about 0.74.
      table[i] = d <= 10.0f ? 1.0f : d > 400.0f ? 0.0f : (400.0f - d) / 390.0f;
    }
    benchmark::DoNotOptimize(table);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kManagers * kChannels);
}

BENCHMARK(BM_HermiteManagersAndFogRebuild);
BENCHMARK(BM_PlainHermiteLoopAndTable);

}  // namespace
