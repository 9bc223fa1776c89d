#include <benchmark/benchmark.h>

#include <cstdint>

#include "tovix2d/tovix2d.h"

namespace {

using namespace tovix2d;

// 100 touch events (50 fingers down, then up) through 50 node-bound one-by-one listeners,
// every fifth of which claims the touch, and one all-at-once listener behind them.
void BM_HundredTouchEventsThroughFiftyListeners(benchmark::State& state) {
  Director* director = Director::getInstance();
  director->setFixedStep(true);
  GLView* view = GLView::createWithRect("bench", Rect(0, 0, 750, 1334));
  director->setOpenGLView(view);
  Scene* scene = Scene::create();
  director->runWithScene(scene);
  director->mainLoop();
  std::int64_t began = 0;
  for (int i = 0; i < 50; ++i) {
    Node* n = Node::create();
    scene->addChild(n, i % 7);
    auto* l = EventListenerTouchOneByOne::create();
    const bool claims = i % 5 == 0;
    l->onTouchBegan = [&began, claims](Touch*, Event*) {
      ++began;
      return claims;
    };
    l->onTouchEnded = [](Touch*, Event*) {};
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
  }
  auto* all = EventListenerTouchAllAtOnce::create();
  all->onTouchesEnded = [](const std::vector<Touch*>&, Event*) {};
  director->getEventDispatcher()->addEventListenerWithFixedPriority(all, 1);
  for (auto _ : state) {
    for (std::intptr_t f = 0; f < 50; ++f) {
      float x = 10.0f + static_cast<float>(f), y = 20.0f;
      view->handleTouchesBegin(1, &f, &x, &y);
      view->handleTouchesEnd(1, &f, &x, &y);
    }
  }
  state.counters["began_calls"] = static_cast<double>(began);
  state.SetItemsProcessed(state.iterations() * 100);
  Director::destroyInstance();
}
BENCHMARK(BM_HundredTouchEventsThroughFiftyListeners)->Unit(benchmark::kMicrosecond);

}  // namespace
