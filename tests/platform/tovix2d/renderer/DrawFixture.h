#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "../widgets/WidgetsFixture.h"
#include "tovix2d/2d/Camera.h"
#include "tovix2d/renderer/FrameBuffer.h"
#include "tovix2d/renderer/PngImage.h"
#include "tovix2d/renderer/Renderer.h"
#include "tovix2d/renderer/SoftwareRenderer.h"
#include "TempFolder.h"

namespace tovix2d::test {

// The widgets' engine with recording on and a software renderer, over a small view whose
// design resolution is its frame size unless a test sets one. Pictures are compared with
// kept references under golden/ (CORVANE_UPDATE_GOLDEN=1 writes them instead).
class DrawTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    director->getRenderer()->setRecording(true);
    drawing.setWarningHandler([this](const std::string& w) { warnings.push_back(w); });
    useView(64, 64);
  }

  void TearDown() override {
    director->getRenderer()->setRecording(false);
    WidgetTest::TearDown();
  }

  void useView(float w, float h) {
    view->setFrameSize(w, h);
    view->setDesignResolutionSize(w, h, ResolutionPolicy::EXACT_FIT);
  }

  // Runs a frame and draws it.
  const Image& draw() {
    frame();
    drawing.render(*director->getRenderer(), *view);
    return drawing.frame();
  }

  // The scene drawn by the general per-pixel path, then by the direct paths (whose picture
  // drawing.frame() then holds): the bytes that differ, all of them when the sizes differ.
  int bytesThePathsDiffer() {
    drawing.setFastSpans(false);
    const Image general = draw();
    drawing.setFastSpans(true);
    const Image& fast = draw();
    if (fast.width != general.width || fast.height != general.height) return static_cast<int>(general.pixels.size());
    int differ = 0;
    for (std::size_t i = 0; i < fast.pixels.size(); ++i) differ += fast.pixels[i] != general.pixels[i];
    return differ;
  }

  // `drawn` against what a new renderer draws of the frame run last: the bytes that differ, all
  // of them when the sizes differ.
  int bytesANewRendererDiffers(const Image& drawn) {
    SoftwareRenderer afresh;
    afresh.render(*director->getRenderer(), *view);
    const Image& fresh = afresh.frame();
    if (fresh.width != drawn.width || fresh.height != drawn.height) return static_cast<int>(drawn.pixels.size());
    int differ = 0;
    for (std::size_t i = 0; i < fresh.pixels.size(); ++i) differ += fresh.pixels[i] != drawn.pixels[i];
    return differ;
  }

  // The scene drawn in four lanes, then in eight where the CPU has them (whose picture
  // drawing.frame() then holds): the bytes that differ, all of them when the sizes differ.
  int bytesTheLanesDiffer() {
    drawing.setWideLanes(false);
    const Image four = draw();
    drawing.setWideLanes(true);
    const Image& wide = draw();
    if (wide.width != four.width || wide.height != four.height) return static_cast<int>(four.pixels.size());
    int differ = 0;
    for (std::size_t i = 0; i < wide.pixels.size(); ++i) differ += wide.pixels[i] != four.pixels[i];
    return differ;
  }

  // The scene drawn by one thread, then by `threads` (whose picture drawing.frame() then
  // holds), by the direct paths or the general one, every target drawn afresh: the bytes
  // that differ.
  int bytesTheBandsDiffer(int threads, bool fastSpans) {
    drawing.setFastSpans(fastSpans);
    drawing.setReuseTargets(false);
    drawing.setDrawThreads(1);
    const Image alone = draw();
    drawing.setDrawThreads(threads);
    const Image& banded = draw();
    drawing.setFastSpans(true);
    drawing.setReuseTargets(true);
    if (banded.width != alone.width || banded.height != alone.height) return static_cast<int>(alone.pixels.size());
    int differ = 0;
    for (std::size_t i = 0; i < banded.pixels.size(); ++i) differ += banded.pixels[i] != alone.pixels[i];
    return differ;
  }

  // A perspective camera of depth -1 drawing what is marked USER1 into a new w x h colour
  // target cleared to `clear`, added to the scene; `fbo` keeps the frame buffer alive. Null
  // when the target cannot be made.
  Camera* cameraIntoTarget(RefPtr<FrameBuffer>& fbo, RenderTarget*& target, int w, int h, const Color4F& clear) {
    fbo = FrameBuffer::create(1, w, h);
    target = RenderTarget::create(w, h);
    if (!fbo || target == nullptr || !fbo->attachRenderTarget(target)) return nullptr;
    fbo->setClearColor(clear);
    Camera* camera = Camera::create();
    camera->setCameraFlag(CameraFlag::USER1);
    camera->setDepth(-1);
    camera->setFrameBufferObject(fbo.get());
    scene->addChild(camera);
    return camera;
  }

  // Renderers of these thread counts, each to draw what `drawing` drew.
  struct Beside {
    int threads;
    std::unique_ptr<SoftwareRenderer> renderer;
  };
  static std::vector<Beside> renderersOf(std::initializer_list<int> threads) {
    std::vector<Beside> out;
    for (int n : threads) {
      out.push_back({n, std::make_unique<SoftwareRenderer>()});
      out.back().renderer->setDrawThreads(n);
    }
    return out;
  }

  // The frame `drawing` drew last is the one each of `others` draws, byte for byte.
  void expectTheSameFrameBeside(std::vector<Beside>& others) {
    for (Beside& other : others) {
      EXPECT_EQ(bytesAnotherRendererDiffers(*other.renderer), 0) << "bytes " << other.threads << " threads draw otherwise";
    }
  }

  // The frame `drawing` drew last, drawn by `other` too: the bytes that differ.
  int bytesAnotherRendererDiffers(SoftwareRenderer& other) {
    other.render(*director->getRenderer(), *view);
    const Image& mine = drawing.frame();
    const Image& theirs = other.frame();
    if (theirs.width != mine.width || theirs.height != mine.height) return static_cast<int>(mine.pixels.size());
    int differ = 0;
    for (std::size_t i = 0; i < mine.pixels.size(); ++i) differ += theirs.pixels[i] != mine.pixels[i];
    return differ;
  }

  static const std::uint8_t* pixel(const Image& image, int x, int y) { return image.at(x, y); }

  void expectMatchesGolden(const Image& actual, const std::string& name) {
    const std::filesystem::path golden = std::filesystem::path(CORVANE_GOLDEN_DIR) / (name + ".png");
    const char* update = std::getenv("CORVANE_UPDATE_GOLDEN");
    if (update != nullptr && std::string(update) == "1") {
      std::string error;
      ASSERT_TRUE(PngImage::writeFile(golden.string(), actual, &error)) << error;
      return;
    }
    Image expected;
    std::string error;
    ASSERT_TRUE(PngImage::readFile(golden.string(), false, expected, &error)) << golden << ": " << error;
    ASSERT_EQ(expected.width, actual.width) << name;
    ASSERT_EQ(expected.height, actual.height) << name;
    int off = 0;
    std::string first;
    for (int y = 0; y < actual.height; ++y) {
      for (int x = 0; x < actual.width; ++x) {
        for (int k = 0; k < 4; ++k) {
          const int d = std::abs(static_cast<int>(actual.at(x, y)[k]) - static_cast<int>(expected.at(x, y)[k]));
          if (d > 2) {
            if (off == 0) first = "(" + std::to_string(x) + "," + std::to_string(y) + ") channel " + std::to_string(k);
            ++off;
            break;
          }
        }
      }
    }
    if (off > 0) {
      // Kept for a look after the run, in a folder no other run writes.
      const auto seen = corvane_test::makeTempFolder("drawn") / (name + ".actual.png");
      PngImage::writeFile(seen.string(), actual, nullptr);
      ADD_FAILURE() << name << ": " << off << " pixels differ by more than 2, first at " << first << "; drawn picture in "
                    << seen;
    }
  }

  SoftwareRenderer drawing;
  std::vector<std::string> warnings;
};

}  // namespace tovix2d::test
