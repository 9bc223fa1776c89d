/*
 * Times one frame of effect churn: an effect is deleted, another is set in its stead and the
 * manager is updated. A temporary folder with placeholder files serves as the resource root, and
 * the global resource manager is created for the run and torn down after it.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "App/StaticInstance.h"
#include "Graphics/EffectManager.h"
#include "tovix2d/tovix2d.h"
#include "BenchTempFolder.h"

namespace {

// One manager frame with 64 live particle effects, one of them replaced every frame.
void BM_EffectManagerUpdateChurn(benchmark::State& state) {
  const std::filesystem::path root = BenchTemp::makeFolder("effect");
  std::filesystem::create_directories(root / "3D/effect/efc_020");
  for (const char* f : {"EFC_020.pu", "EFC_m020.material"}) std::ofstream(root / "3D/effect/efc_020" / f) << "x";
  tovix2d::FileUtils::getInstance()->setRootFolder(root.string());
  auto pool = std::make_unique<tovix2d::AutoreleasePool>("bench");
  StaticInstance::mResourceMgr = std::make_unique<Resource::Manager>();
  {
    // The inner block ends the manager and the parent before the resource manager and the pool are
    // reset below.
    tovix2d::RefPtr<tovix2d::Node> parent = tovix2d::Node::create();
    EffectManager manager;
    for (int i = 0; i < 64; ++i) manager.setWorldEffect(20, parent, 0, 0, 0, nullptr);
    int next = 1;
    for (auto _ : state) {
      manager.deleteEffect(next);
      benchmark::DoNotOptimize(manager.setWorldEffect(20, parent, 0, 0, 0, nullptr));
      manager.update(1.0f / 30.0f, nullptr, nullptr);
      // Goes round 1 to 64: after 1 comes 2, and after 64 comes 64 % 64 + 1 = 1.
      next = next % 64 + 1;
    }
  }
  StaticInstance::mResourceMgr.reset();
  pool.reset();
  tovix2d::FileUtils::destroyInstance();
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_EffectManagerUpdateChurn);

}  // namespace
