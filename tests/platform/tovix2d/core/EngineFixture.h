#pragma once

#include <gtest/gtest.h>

#include "tovix2d/tovix2d.h"

namespace tovix2d::test {

constexpr float kFrame = 1.0f / 30.0f;

// A running engine: fixed 1/30 s frames, a 750 x 1334 view and an empty scene that has
// entered. Everything is torn down after each test.
class EngineTest : public ::testing::Test {
protected:
  void SetUp() override {
    director = Director::getInstance();
    director->setAnimationInterval(kFrame);
    director->setFixedStep(true);
    view = GLView::createWithRect("test", Rect(0, 0, 750, 1334));
    director->setOpenGLView(view);
    scene = Scene::create();
    director->runWithScene(scene);
    frame();
  }

  void TearDown() override {
    Director::destroyInstance();
    AsyncTaskPool::destroyInstance();
    FileUtils::destroyInstance();
  }

  void frame() { director->mainLoop(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  Director* director = nullptr;
  GLView* view = nullptr;
  Scene* scene = nullptr;
};

}  // namespace tovix2d::test
