// One frame of a debug view of 500 integer lines run by its stack layer: idle, with a finger
// holding the first "[+ ] " (every line is updated and relabelled each frame either way), and
// while a finger drags the list up and down.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Tovix2dEx/DebugMenuScrollView.h"
#include "tovix2d/tovix2d.h"

namespace {

constexpr int kItems = 500;
constexpr float kWidth = 1136.0f;
constexpr float kHeight = 640.0f;

// Owns a whole running scene with the debug menu in it, and takes it down again, so each benchmark
// starts from a new director. The benchmarks drive it by sending touches to the view and running
// the director's main loop, one call a frame.
class DebugView {
public:
  DebugView() {
    m_pool = std::make_unique<tovix2d::AutoreleasePool>("bench");
    director = tovix2d::Director::getInstance();
    director->setAnimationInterval(1.0f / 30.0f);
    director->setFixedStep(true);
    m_view = tovix2d::GLView::createWithRect("bench", tovix2d::Rect(0, 0, kWidth, kHeight));
    director->setOpenGLView(m_view);
    tovix2d::Scene* scene = tovix2d::Scene::create();
    director->runWithScene(scene);
    m_items.reserve(kItems);
    for (int i = 0; i < kItems; ++i) m_items.emplace_back("Line " + std::to_string(i), i, 0, 65535);
    m_menu = std::make_unique<Tovix2dEx::DebugMenuScrollView>();
    m_menu->resetItem(m_items.data(), kItems);
    m_stack = std::make_unique<Tovix2dEx::DebugMenuStackLayer>(m_menu.get());
    scene->addChild(m_stack->createLayer());
    // One frame is run here so that first-frame work stays out of the timing.
    director->mainLoop();
  }
  // The stack was given a raw pointer to the menu, so it goes first; the director and file
  // utilities go last, after the objects that were built on them.
  ~DebugView() {
    m_stack.reset();
    m_menu.reset();
    m_pool.reset();
    tovix2d::Director::destroyInstance();
    tovix2d::FileUtils::destroyInstance();
  }
  DebugView(const DebugView&) = delete;
  DebugView& operator=(const DebugView&) = delete;

  // Sends one touch, always with id 1, so that begin, move and end belong to the same finger.
  // Points are given with y going up while the view's handlers take it going down, hence the flip:
  // y 300 is sent as 340.
  void touch(void (tovix2d::GLView::*f)(int, const std::intptr_t*, const float*, const float*), tovix2d::Vec2 p) {
    const std::intptr_t id = 1;
    const float y = kHeight - p.y;
    (m_view->*f)(1, &id, &p.x, &y);
  }
  // The centre of the first row's Up button in world coordinates, the form touch() expects.
  tovix2d::Vec2 upButton() const {
    const tovix2d::Node& b = *m_menu->rowItem(0, Tovix2dEx::DebugMenuScrollView::Up);
    return b.convertToWorldSpace(tovix2d::Vec2(b.getContentSize().width / 2, b.getContentSize().height / 2));
  }

  tovix2d::Director* director = nullptr;

private:
  std::unique_ptr<tovix2d::AutoreleasePool> m_pool;
  tovix2d::GLView* m_view = nullptr;
  std::vector<DebugMenu::Item> m_items;
  std::unique_ptr<Tovix2dEx::DebugMenuScrollView> m_menu;
  std::unique_ptr<Tovix2dEx::DebugMenuStackLayer> m_stack;
};

void BM_DebugViewIdleFrame(benchmark::State& state) {
  DebugView view;
  for (auto _ : state) view.director->mainLoop();
}
BENCHMARK(BM_DebugViewIdleFrame);

void BM_DebugViewHoldingStepFrame(benchmark::State& state) {
  DebugView view;
  const tovix2d::Vec2 p = view.upButton();
  // The finger goes down once and is lifted only after the loop, so every timed frame sees the
  // button held.
  view.touch(&tovix2d::GLView::handleTouchesBegin, p);
  for (auto _ : state) view.director->mainLoop();
  view.touch(&tovix2d::GLView::handleTouchesEnd, p);
}
BENCHMARK(BM_DebugViewHoldingStepFrame);

void BM_DebugViewScrollFrame(benchmark::State& state) {
  DebugView view;
  tovix2d::Vec2 p(300.0f, 300.0f);
  view.touch(&tovix2d::GLView::handleTouchesBegin, p);
  float dy = 40.0f;
  for (auto _ : state) {
    // The step turns round once the finger has passed a bound: from 300 it climbs by 40 to 580,
    // then falls to 20 and climbs again, staying within the 640-high view.
    if (p.y > 560.0f || p.y < 60.0f) dy = -dy;
    p.y += dy;
    view.touch(&tovix2d::GLView::handleTouchesMove, p);
    view.director->mainLoop();
  }
  view.touch(&tovix2d::GLView::handleTouchesEnd, p);
}
BENCHMARK(BM_DebugViewScrollFrame);

}  // namespace
