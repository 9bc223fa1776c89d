#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "tovix2d/tovix2d.h"

namespace Tovix2dEx::test {

constexpr float kFrame = 1.0f / 30.0f;
constexpr float kViewHeight = 1334.0f;

// A running engine with fixed 1/30 s frames, a 750 x 1334 view and an entered scene; fingers
// are given in world points.
class TouchTest : public ::testing::Test {
protected:
  void SetUp() override {
    director = tovix2d::Director::getInstance();
    director->setAnimationInterval(kFrame);
    director->setFixedStep(true);
    view = tovix2d::GLView::createWithRect("touch", tovix2d::Rect(0, 0, 750, kViewHeight));
    director->setOpenGLView(view);
    scene = tovix2d::Scene::create();
    director->runWithScene(scene);
    frame();
  }

  // The unique touch is shared by every listener of the process: lift the fingers still down
  // and let one listener update, so that no test starts with a touch held.
  void TearDown() override {
    const std::set<std::intptr_t> held = m_down;
    for (std::intptr_t id : held) cancel(id, 0, 0);
    tovix2d::Node* sweeper = tovix2d::Node::create();
    scene->addChild(sweeper);
    Tovix2dEx::EventListenerTouchOneByOne::create(*sweeper, 0);
    frame();
    tovix2d::Director::destroyInstance();
    tovix2d::AsyncTaskPool::destroyInstance();
    tovix2d::FileUtils::destroyInstance();
  }

  void frame() { director->mainLoop(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  void down(std::intptr_t id, float x, float y) {
    const float fy = kViewHeight - y;
    view->handleTouchesBegin(1, &id, &x, &fy);
    m_down.insert(id);
  }
  void move(std::intptr_t id, float x, float y) {
    const float fy = kViewHeight - y;
    view->handleTouchesMove(1, &id, &x, &fy);
  }
  void up(std::intptr_t id, float x, float y) {
    const float fy = kViewHeight - y;
    view->handleTouchesEnd(1, &id, &x, &fy);
    m_down.erase(id);
  }
  void cancel(std::intptr_t id, float x, float y) {
    const float fy = kViewHeight - y;
    view->handleTouchesCancel(1, &id, &x, &fy);
    m_down.erase(id);
  }

  // A plain node of that size with its lower left corner at (x, y) in the scene.
  tovix2d::Node* box(float x, float y, float w, float h) {
    tovix2d::Node* n = tovix2d::Node::create();
    n->setContentSize(tovix2d::Size(w, h));
    n->setPosition(x, y);
    scene->addChild(n);
    return n;
  }

  tovix2d::Director* director = nullptr;
  tovix2d::GLView* view = nullptr;
  tovix2d::Scene* scene = nullptr;

private:
  std::set<std::intptr_t> m_down;
};

}  // namespace Tovix2dEx::test
