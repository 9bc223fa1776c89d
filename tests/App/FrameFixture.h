/*
 * Gives each test an engine that advances by a fixed step over a private temporary folder, and
 * removes both afterwards. Tests put files into the folder with write() and advance the engine
 * with frame() or frames(); 30 frames make one second of engine time.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tovix2d/tovix2d.h"

// A running engine for the application frame: fixed 1/30 s frames, a 750 x 1334 view, a data
// root of its own (empty unless the test writes files) and a save folder inside it.
class FrameTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place, so the pattern must be a writable array. The
    // returned pointer refers to that array and is copied into root before it goes out of scope.
    char pattern[] = "/tmp/corvane-frame-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) throw std::runtime_error("no temporary folder");
    root = made;
    std::filesystem::create_directories(root / "save");
    tovix2d::FileUtils* files = tovix2d::FileUtils::getInstance();
    files->setRootFolder(root.string());
    files->setWritablePath((root / "save").string());
    director = tovix2d::Director::getInstance();
    director->setAnimationInterval(1.0f / 30.0f);
    director->setFixedStep(true);
    view = tovix2d::GLView::createWithRect("test", tovix2d::Rect(0, 0, 750, 1334));
    director->setOpenGLView(view);
  }

  // The engine and its tasks go first, while the folder still exists; the folder is removed last.
  void TearDown() override {
    tovix2d::Director::destroyInstance();
    tovix2d::AsyncTaskPool::destroyInstance();
    tovix2d::FileUtils::getInstance()->setRootFolder(".");
    tovix2d::FileUtils::destroyInstance();
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing out of TearDown.
    std::filesystem::remove_all(root, ignored);
  }

  void write(const std::string& name, const std::vector<unsigned char>& bytes) const {
    const std::filesystem::path path = root / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Cached lookups are dropped, so a file written or replaced in the middle of a test is seen by
    // the next read.
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }
  void write(const std::string& name, const std::string& text) const {
    write(name, std::vector<unsigned char>(text.begin(), text.end()));
  }

  void frame() { director->mainLoop(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  std::filesystem::path root;
  tovix2d::Director* director = nullptr;
  tovix2d::GLView* view = nullptr;
};
