#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../core/EngineFixture.h"
#include "romgen/PngWriter.h"
#include "tovix2d/2d/BMFontConfiguration.h"
#include "tovix2d/2d/FontFreeType.h"
#include "tovix2d/2d/SpriteFrameCache.h"
#include "tovix2d/renderer/TextureCache.h"
#include "tovix2d/tovix2d.h"
#include "TempFolder.h"

namespace tovix2d::test {

// Debian's fonts-dejavu-core; the game's own font name maps to it in the sample data.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The running engine of EngineTest over a data folder of its own. Caches, fonts and the
// folder go after each test.
class WidgetTest : public EngineTest {
protected:
  void SetUp() override {
    root = corvane_test::makeTempFolder("tovix2d-widgets");
    FileUtils::getInstance()->setRootFolder(root.string());
    EngineTest::SetUp();
  }

  void TearDown() override {
    SpriteFrameCache::destroyInstance();
    TextureCache::destroyInstance();
    FontFreeType::releaseAllFonts();
    BMFontConfiguration::releaseAll();
    EngineTest::TearDown();
    std::filesystem::remove_all(root);
  }

  void writeFile(const std::string& name, const std::vector<unsigned char>& bytes) {
    const auto path = root / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void writeFile(const std::string& name, const std::string& text) {
    writeFile(name, std::vector<unsigned char>(text.begin(), text.end()));
  }
  void writePng(const std::string& name, std::uint32_t w, std::uint32_t h, bool alpha = true) {
    writeFile(name, romgen::writePng(w, h, alpha));
  }

  // Touches in world points (y up); the view's frame pixels have y down.
  void down(std::intptr_t id, const Vec2& p) {
    const float x = p.x, y = 1334.0f - p.y;
    view->handleTouchesBegin(1, &id, &x, &y);
  }
  void move(std::intptr_t id, const Vec2& p) {
    const float x = p.x, y = 1334.0f - p.y;
    view->handleTouchesMove(1, &id, &x, &y);
  }
  void up(std::intptr_t id, const Vec2& p) {
    const float x = p.x, y = 1334.0f - p.y;
    view->handleTouchesEnd(1, &id, &x, &y);
  }
  void cancel(std::intptr_t id, const Vec2& p) {
    const float x = p.x, y = 1334.0f - p.y;
    view->handleTouchesCancel(1, &id, &x, &y);
  }
  // A drag in `steps` moves, one frame apart.
  void drag(std::intptr_t id, const Vec2& from, const Vec2& to, int steps) {
    down(id, from);
    for (int i = 1; i <= steps; ++i) {
      frame();
      move(id, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    }
    up(id, to);
  }

  std::filesystem::path root;
};

}  // namespace tovix2d::test
