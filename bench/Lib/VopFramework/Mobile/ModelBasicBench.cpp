/*
 * Measures whole engine frames with many animated models on screen. The box model's files are
 * written to a temporary folder and the engine is set up once; each run then fills a new scene
 * with a camera, a fog and the models, runs one frame untimed, and times director->mainLoop(). The
 * scene is emptied at the end, while the camera, fog and resource manager that its models were
 * given still exist.
 */
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BoxModel.h"
#include "Mobile/Animation/Camera.h"
#include "Mobile/Animation/Fog.h"
#include "Mobile/ModelBasic.h"
#include "tovix2d/tovix2d.h"

// One engine frame (update, animation and the visit that sends every model's shader values)
// of 50 and of 200 box monsters playing their looping animation under a camera and fog. The
// counter "frame%" is the share of the 33.3 ms frame of the game's 30 frames a second.
namespace {

// A folder of the process's own, removed when it ends.
const std::filesystem::path& root() {
  static const std::filesystem::path r = [] {
    std::string t = (std::filesystem::temp_directory_path() / "corvane-model-bench-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so the string must be writable, and the path is
    // made from it only afterwards.
    if (mkdtemp(t.data()) == nullptr) std::abort();
    std::atexit([] { std::filesystem::remove_all(root()); });
    return std::filesystem::path(t);
  }();
  return r;
}

// Handed to boxmodel::write as its sink. Names are relative to root() and may contain folders,
// which are created on the way.
void writeFile(const std::string& name, const std::string& bytes) {
  const std::filesystem::path p = root() / name;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// The static flag makes the body run once, although the benchmark library calls ModelsFrame
// several times.
void setUpEngine() {
  static const bool done = [] {
    boxmodel::write(writeFile);
    tovix2d::FileUtils::getInstance()->setRootFolder(root().string());
    tovix2d::Director* director = tovix2d::Director::getInstance();
    director->setAnimationInterval(1.0f / 30.0f);
    director->setFixedStep(true);
    director->setOpenGLView(tovix2d::GLView::createWithRect("bench", tovix2d::Rect(0, 0, 1136, 640)));
    return true;
  }();
  (void)done;
}

void ModelsFrame(benchmark::State& state) {
  setUpEngine();
  tovix2d::Director* director = tovix2d::Director::getInstance();
  tovix2d::RefPtr<tovix2d::Scene> scene(tovix2d::Scene::create());
  // The director outlives a single run: the first run finds no scene and starts one, later runs
  // replace the scene left by the run before.
  if (director->getRunningScene() == nullptr) {
    director->runWithScene(scene.get());
  } else {
    director->replaceScene(scene.get());
  }
  Resource::Manager manager;
  std::unique_ptr<Vop::Mobile::Base::CameraBase> camera(Vop::Mobile::Base::CameraBase::Create(45, 1.775f, 1, 200));
  camera->SetPosition(Vop::Mobile::Vector3(0, 5, 30));
  camera->Update(0.0f);
  tovix2d::RefPtr<Vop::Mobile::Base::FogBase> fog(Vop::Mobile::Base::FogBase::create(nullptr, 0));
  scene->addChild(camera->GetEngineCamera());
  scene->addChild(fog.get());
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    Vop::Mobile::ModelBasic* m = Vop::Mobile::ModelBasic::create(manager, Resource::MONSTER, boxmodel::kFolder, "m_box");
    if (m == nullptr) {
      state.SkipWithError("the box monster did not load");
      return;
    }
    m->attachEnv(fog.get(), camera.get());
    m->setCameraMask(2, true);
    // Rows of 20 models, 2 units apart, going away from the camera: model 45 stands at x = 5 * 2 -
    // 20 = -10 and z = -4.
    m->setPosition3D(tovix2d::Vec3(static_cast<float>(i % 20) * 2.0f - 20.0f, 0.0f, -static_cast<float>(i / 20) * 2.0f));
    // Even and odd models play different animations, so the crowd does not share a single one.
    m->attachAnim(i % 2 == 0 ? 0 : 1, 0);
    m->setLoop(true);
    scene->addChild(m);
  }
  // One frame before the loop takes up the new scene and the first-time work, which would
  // otherwise be counted in the first pass.
  director->mainLoop();
  double seconds = 0.0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    director->mainLoop();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  // A mean frame of 5 ms gives 100 * 0.005 / (1 / 30) = 15, that is 15 percent of the frame.
  state.counters["frame%"] = 100.0 * seconds / static_cast<double>(state.iterations()) / (1.0 / 30.0);
  scene->removeAllChildren();
  // An untimed frame on the emptied scene, run before the camera and the manager go out of scope.
  director->mainLoop();
}
BENCHMARK(ModelsFrame)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace


