#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "romgen/SceneFileWriter.h"
#include "tovix2d/2d/SpriteFrameCache.h"
#include "tovix2d/renderer/TextureCache.h"
#include "tovix2d/tovix2d.h"
#include "TempFolder.h"

namespace Tovix2dEx::test {

// The engine running over a data folder of the test's own: fixed 1/30 s frames, a view of
// 1136 x 640 and an entered scene. Everything the engine cached goes with the test.
class EngineTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_root = corvane_test::makeTempFolder("tovix2dex");
    tovix2d::FileUtils::getInstance()->setRootFolder(m_root.string());
    m_pool = std::make_unique<tovix2d::AutoreleasePool>("test");
    director = tovix2d::Director::getInstance();
    director->setAnimationInterval(1.0f / 30.0f);
    director->setFixedStep(true);
    view = tovix2d::GLView::createWithRect("test", tovix2d::Rect(0, 0, 1136, 640));
    director->setOpenGLView(view);
    scene = tovix2d::Scene::create();
    director->runWithScene(scene);
    frame();
  }

  void TearDown() override {
    m_pool.reset();
    tovix2d::SpriteFrameCache::destroyInstance();
    tovix2d::TextureCache::destroyInstance();
    tovix2d::Director::destroyInstance();
    tovix2d::AsyncTaskPool::destroyInstance();
    tovix2d::FileUtils::destroyInstance();
    std::filesystem::remove_all(m_root);
  }

  void frame() { director->mainLoop(); }
  // Frames until the task pool has nothing left (reads and writes on it are quick).
  void settle() {
    for (int i = 0; i < 200 && tovix2d::AsyncTaskPool::getInstance()->pendingCount() > 0; ++i) {
      frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    frame();
  }

  std::filesystem::path path(const std::string& name) const { return m_root / name; }
  void writeFile(const std::string& name, const std::vector<unsigned char>& bytes) const {
    const auto p = path(name);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void writeFile(const std::string& name, const std::string& text) const {
    writeFile(name, std::vector<unsigned char>(text.begin(), text.end()));
  }
  std::vector<unsigned char> readFile(const std::string& name) const {
    std::ifstream f(path(name), std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  // A scene file from its JSON form, written where the engine finds `name`.
  void writeScene(const std::string& name, const std::string& json) const {
    writeFile(name, romgen::SceneFileWriter::fromJson(json, name));
  }

  tovix2d::Director* director = nullptr;
  tovix2d::GLView* view = nullptr;
  tovix2d::Scene* scene = nullptr;

private:
  std::filesystem::path m_root;
  std::unique_ptr<tovix2d::AutoreleasePool> m_pool;
};

}  // namespace Tovix2dEx::test
