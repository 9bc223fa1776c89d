#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "romgen/PngWriter.h"
#include "tovix2d/2d/ClippingNode.h"
#include "tovix2d/2d/DrawNode.h"
#include "tovix2d/2d/FontFreeType.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/renderer/FrameBuffer.h"
#include "tovix2d/renderer/SoftwareRenderer.h"
#include "tovix2d/renderer/TextureCache.h"
#include "tovix2d/tovix2d.h"
#include "BenchTempFolder.h"

namespace {

using namespace tovix2d;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A 540 x 960 engine whose scene holds 500 textured sprites (every other one rotated) and 50
// labels, placed by a fixed pattern; torn down with the object.
// The renderer's band threads draw beside the main thread, so the figures are wall time: the
// main thread's CPU time alone would count a frame the workers drew as almost free.
// draw_threads: the count the renderer drew with at the end (not "threads", the benchmark
// library's own key in the JSON output, which a counter of that name would repeat).
struct Frame {
  std::filesystem::path root;

  // With targets, two cameras draw a few sprites each into off-screen targets of their own
  // (2048 and 1024 square, as a shadow map and a view rendered to a texture) that the screen
  // shows as sprites.
  explicit Frame(bool recording, bool targets = false) {
    root = BenchTemp::makeFolder("software-renderer");
    std::vector<std::uint32_t> pixels(48 * 48);
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 48; ++x) {
        const std::uint32_t alpha = (x - 24) * (x - 24) + (y - 24) * (y - 24) < 22 * 22 ? 0xFF : 0x40;
        pixels[static_cast<std::size_t>(y * 48 + x)] = ((x * 5u) << 24) | ((y * 5u) << 16) | (0x80u << 8) | alpha;
      }
    }
    const std::vector<unsigned char> png = romgen::writePng(48, 48, pixels);
    std::ofstream((root / "ball.png").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    FileUtils::getInstance()->setRootFolder(root.string());
    Director* director = Director::getInstance();
    director->setAnimationInterval(1.0f / 30.0f);
    director->setFixedStep(true);
    director->setOpenGLView(GLView::createWithRect("bench", Rect(0, 0, kWidth, kHeight)));
    director->getRenderer()->setRecording(recording);
    Scene* scene = Scene::create();
    for (int i = 0; i < 500; ++i) {
      Sprite* s = Sprite::create("ball.png");
      s->setPosition(static_cast<float>((i * 37) % kWidth), static_cast<float>((i * 53) % kHeight));
      if (i % 2 == 1) s->setRotation(static_cast<float>(i % 90) + 10.0f);
      scene->addChild(s);
    }
    for (int i = 0; i < 50; ++i) {
      Label* l = Label::createWithTTF("Label " + std::to_string(i), kFont, 18);
      l->setPosition(static_cast<float>(60 + (i * 71) % 420), static_cast<float>(20 + i * 18));
      scene->addChild(l);
    }
    if (targets) addTargets(scene);
    director->runWithScene(scene);
    director->mainLoop();
  }
  static void addTargets(Scene* scene) {
    const int sides[2] = {2048, 1024};
    for (int k = 0; k < 2; ++k) {
      FrameBuffer* fbo = FrameBuffer::create(static_cast<unsigned>(k + 1), sides[k], sides[k]);
      RenderTarget* target = RenderTarget::create(sides[k], sides[k]);
      fbo->attachRenderTarget(target);
      fbo->setClearColor(Color4F(1.0f, 1.0f, 1.0f, 1.0f));
      const auto flag = k == 0 ? CameraFlag::USER1 : CameraFlag::USER2;
      Camera* camera = Camera::create();
      camera->setCameraFlag(flag);
      camera->setDepth(static_cast<float>(k - 2));
      camera->setFrameBufferObject(fbo);
      scene->addChild(camera);
      for (int i = 0; i < 20; ++i) {
        Sprite* s = Sprite::create("ball.png");
        s->setPosition(static_cast<float>(200 + (i * 13) % 140), static_cast<float>(300 + (i * 29) % 200));
        s->setCameraMask(static_cast<unsigned short>(flag));
        scene->addChild(s);
      }
      Sprite* shown = Sprite::createWithTexture(target->getTexture());
      shown->setFlippedY(true);
      shown->setScale(0.1f);
      shown->setPosition(static_cast<float>(100 + 200 * k), 100.0f);
      scene->addChild(shown);
    }
  }
  ~Frame() {
    Director::destroyInstance();
    TextureCache::destroyInstance();
    FontFreeType::releaseAllFonts();
    AsyncTaskPool::destroyInstance();
    FileUtils::destroyInstance();
    std::filesystem::remove_all(root);
  }
};

void BM_DrawFrameOf500SpritesAnd50Labels(benchmark::State& state) {
  Frame frame(true);
  Director* director = Director::getInstance();
  SoftwareRenderer drawing;
  drawing.render(*director->getRenderer(), *director->getOpenGLView());
  for (auto _ : state) {
    drawing.render(*director->getRenderer(), *director->getOpenGLView());
    benchmark::DoNotOptimize(drawing.frame().pixels.data());
  }
  state.counters["draw_threads"] = drawing.drawThreads();
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawFrameOf500SpritesAnd50Labels)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The frame above over a menu's worth of opaque panels, drawn by the general per-pixel path
// (0) and with the direct paths for flat opaque spans and sprites at their size (1).
void BM_DrawFrameSpanPaths(benchmark::State& state) {
  Frame frame(true);
  Director* director = Director::getInstance();
  Scene* scene = director->getRunningScene();
  for (int i = 0; i < 12; ++i) {
    LayerColor* panel = LayerColor::create(Color4B(static_cast<std::uint8_t>(20 * i), 40, 90, 255), kWidth, 80);
    panel->setPosition(0.0f, static_cast<float>(i * 80));
    panel->setLocalZOrder(-1);
    scene->addChild(panel);
  }
  director->mainLoop();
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
BENCHMARK(BM_DrawFrameSpanPaths)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The frame above with eight scrolled lists over it, as menus show them: each a clip of a
// 540 x 90 band holding 30 sprites, most of them scrolled out of it. The general path (0)
// works each clip's coverage over the whole frame and draws every row; the direct one (1)
// keeps both to the stencil's bounds.
void BM_DrawFrameClipPaths(benchmark::State& state) {
  Frame frame(true);
  Director* director = Director::getInstance();
  Scene* scene = director->getRunningScene();
  for (int k = 0; k < 8; ++k) {
    DrawNode* band = DrawNode::create();
    const float y0 = static_cast<float>(20 + k * 115);
    band->drawSolidRect(Vec2(0, y0), Vec2(kWidth, y0 + 90), Color4F(1, 1, 1, 1));
    ClippingNode* clip = ClippingNode::create(band);
    for (int i = 0; i < 30; ++i) {
      Sprite* s = Sprite::create("ball.png");
      s->setPosition(static_cast<float>(30 + (i % 10) * 50), y0 - 300.0f + static_cast<float>(i / 10) * 170.0f);
      clip->addChild(s);
    }
    scene->addChild(clip);
  }
  director->mainLoop();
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
BENCHMARK(BM_DrawFrameClipPaths)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same frame with two off-screen targets, each drawn over a small part: what the targets
// add beside the frame above.
void BM_DrawFrameWithTwoTargets(benchmark::State& state) {
  Frame frame(true, true);
  Director* director = Director::getInstance();
  SoftwareRenderer drawing;
  drawing.render(*director->getRenderer(), *director->getOpenGLView());
  for (auto _ : state) {
    drawing.render(*director->getRenderer(), *director->getOpenGLView());
    benchmark::DoNotOptimize(drawing.frame().pixels.data());
  }
  state.counters["draw_threads"] = drawing.drawThreads();
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawFrameWithTwoTargets)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The floor: clearing the same frame buffer.
void BM_MemsetFrameBuffer(benchmark::State& state) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
  for (auto _ : state) {
    std::memset(pixels.data(), 0, pixels.size());
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MemsetFrameBuffer)->Unit(benchmark::kMicrosecond);

// A plain source-over blend of one colour into every pixel of the frame, once.
void BM_PlainPerPixelBlendLoop(benchmark::State& state) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4, 40);
  const unsigned src[4] = {200, 100, 50, 180};
  for (auto _ : state) {
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
      for (std::size_t k = 0; k < 4; ++k) {
        pixels[i + k] = static_cast<std::uint8_t>((src[k] * src[3] + pixels[i + k] * (255 - src[3]) + 127) / 255);
      }
    }
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainPerPixelBlendLoop)->Unit(benchmark::kMicrosecond);

// What the host does per frame: the engine's frame, with drawing off (the default) and on
// (recording plus the software renderer).
void BM_HostFrame(benchmark::State& state) {
  const bool drawingOn = state.range(0) != 0;
  Frame frame(drawingOn);
  Director* director = Director::getInstance();
  SoftwareRenderer drawing;
  for (auto _ : state) {
    director->mainLoop();
    if (drawingOn) drawing.render(*director->getRenderer(), *director->getOpenGLView());
    benchmark::DoNotOptimize(director->getRenderer()->drawCalls());
  }
  state.SetLabel(drawingOn ? "drawing on" : "drawing off");
  if (drawingOn) state.counters["draw_threads"] = drawing.drawThreads();
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HostFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
