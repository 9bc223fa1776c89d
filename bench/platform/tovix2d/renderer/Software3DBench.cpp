#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../BoxMonster.h"
#include "romgen/ModelFileWriter.h"
#include "romgen/PngWriter.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/renderer/SoftwareRenderer.h"
#include "tovix2d/renderer/TextureCache.h"
#include "tovix2d/tovix2d.h"
#include "BenchTempFolder.h"

namespace {

using namespace tovix2d;
using W = romgen::ModelFileWriter;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

void writeFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
  std::ofstream(path.string(), std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A box monster of the sample's shape: five bones, four textured skinned boxes.
std::vector<unsigned char> monster() {
  W w;
  W::Mesh mesh;
  mesh.attribs = {{3, W::POSITION}, {3, W::NORMAL}, {2, W::TEX_COORD}, {4, W::BLEND_WEIGHT}, {4, W::BLEND_INDEX}};
  bench::addBoxMonsterSkeleton(w);
  W::Node model{"m", false, W::kIdentity, {}, {}};
  const float centres[4][3] = {{0, 0.5f, 0}, {0, 1.45f, 0}, {0.75f, 0.6f, 0}, {-0.75f, 0.6f, 0}};
  const float sizes[4] = {1.0f, 0.7f, 0.3f, 0.3f};
  for (int b = 1; b < 5; ++b) {
    const float* c = centres[b - 1];
    bench::addBoxMonsterPart(mesh, model, b, c[0], c[1], c[2], sizes[b - 1]);
  }
  w.meshes.push_back(mesh);
  w.nodes.push_back(model);
  w.materials.push_back({"mat", {{"diffuse", "skin.png", 2, 0x2901, 0x2901}}});
  return w.bytes();
}

// A 540 x 960 frame of what the field shows in 2D (60 textured sprites under the default
// camera) and `models` box monsters in rows under a lit perspective camera drawn first.
struct Field {
  std::filesystem::path root;

  Field(int models, bool recording) {
    root = BenchTemp::makeFolder("software-3d");
    std::vector<std::uint32_t> pixels(16 * 16);
    for (int i = 0; i < 256; ++i) pixels[static_cast<std::size_t>(i)] = ((i * 13u) << 24) | (0x90u << 16) | (0x40u << 8) | 0xFFu;
    writeFile(root / "skin.png", romgen::writePng(16, 16, pixels));
    writeFile(root / "ui.png", romgen::writePng(40, 40, std::vector<std::uint32_t>(1600, 0xC0C0E0C0u)));
    writeFile(root / "m.c3b", monster());
    FileUtils::getInstance()->setRootFolder(root.string());
    Director* director = Director::getInstance();
    director->setAnimationInterval(1.0f / 30.0f);
    director->setFixedStep(true);
    director->setOpenGLView(GLView::createWithRect("bench", Rect(0, 0, kWidth, kHeight)));
    director->getRenderer()->setRecording(recording);
    Scene* scene = Scene::create();
    Camera* camera = Camera::createPerspective(50.0f, static_cast<float>(kWidth) / kHeight, 0.1f, 200.0f);
    camera->setCameraFlagBits(2);
    camera->setDepth(-1);
    camera->setPosition3D(Vec3(0, 14, 26));
    scene->addChild(camera);
    camera->lookAt(Vec3(0, 0, 0));
    scene->addChild(DirectionLight::create(Vec3(-1, -2, -1), Color3B::WHITE));
    scene->addChild(AmbientLight::create(Color3B(64, 64, 64)));
    for (int i = 0; i < models; ++i) {
      Sprite3D* sprite = Sprite3D::create("m.c3b");
      sprite->setPosition3D(Vec3(static_cast<float>(i % 10) * 2.0f - 9.0f, 0, static_cast<float>(i / 10) * -2.5f + 8.0f));
      sprite->setRotation3D(Vec3(0, static_cast<float>(i * 17 % 360), 0));
      sprite->setCameraMask(2, true);
      scene->addChild(sprite);
    }
    for (int i = 0; i < 60; ++i) {
      Sprite* s = Sprite::create("ui.png");
      s->setPosition(static_cast<float>((i * 37) % kWidth), static_cast<float>((i * 53) % kHeight));
      scene->addChild(s);
    }
    director->runWithScene(scene);
    director->mainLoop();
  }
  ~Field() {
    Director::destroyInstance();
    TextureCache::destroyInstance();
    AsyncTaskPool::destroyInstance();
    FileUtils::destroyInstance();
    std::filesystem::remove_all(root);
  }
};

// The host's frame with drawing on: the engine's frame (visits, skinning uniforms, recording)
// and the software renderer, for 0 (the 2D-only frame) to 200 models. Wall time, as the band
// threads draw beside the main thread.
void BM_FieldFrameWithModels(benchmark::State& state) {
  const int models = static_cast<int>(state.range(0));
  Field field(models, true);
  Director* director = Director::getInstance();
  SoftwareRenderer drawing;
  for (auto _ : state) {
    director->mainLoop();
    drawing.render(*director->getRenderer(), *director->getOpenGLView());
    benchmark::DoNotOptimize(drawing.frame().pixels.data());
  }
  state.counters["draw_threads"] = drawing.drawThreads();
  state.SetLabel(std::to_string(models) + " models");
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FieldFrameWithModels)->Arg(0)->Arg(10)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Drawing only, the frame of 50 models by the general per-pixel path (0) and with the direct
// paths (1): the lanes' bilinear fetch, no texture coordinates for untextured meshes, clear
// pixels left as they are.
void BM_DrawFieldFramePaths(benchmark::State& state) {
  Field field(50, true);
  Director* director = Director::getInstance();
  SoftwareRenderer drawing;
  drawing.setFastSpans(state.range(0) != 0);
  drawing.render(*director->getRenderer(), *director->getOpenGLView());
  for (auto _ : state) {
    drawing.render(*director->getRenderer(), *director->getOpenGLView());
    benchmark::DoNotOptimize(drawing.frame().pixels.data());
  }
  state.counters["draw_threads"] = drawing.drawThreads();
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawFieldFramePaths)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same frames headless (drawing off): what the models cost without pixels.
void BM_FieldFrameHeadless(benchmark::State& state) {
  const int models = static_cast<int>(state.range(0));
  Field field(models, false);
  Director* director = Director::getInstance();
  for (auto _ : state) {
    director->mainLoop();
    benchmark::DoNotOptimize(director->getRenderer()->drawCalls());
  }
  state.SetLabel(std::to_string(models) + " models, drawing off");
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FieldFrameHeadless)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
