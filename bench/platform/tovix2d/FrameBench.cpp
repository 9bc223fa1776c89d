#include <benchmark/benchmark.h>

#include "tovix2d/tovix2d.h"

namespace {

using namespace tovix2d;

// One frame of a scene of 10,000 nodes (100 groups of 99 leaves) of which 1,000 run an
// endless move: the scheduler pass, the action steps and the visit of the whole tree.
void BM_FrameOfTenThousandNodesWithThousandActions(benchmark::State& state) {
  Director* director = Director::getInstance();
  director->setAnimationInterval(1.0f / 30.0f);
  director->setFixedStep(true);
  director->setOpenGLView(GLView::createWithRect("bench", Rect(0, 0, 750, 1334)));
  Scene* scene = Scene::create();
  int nodes = 1;
  int actions = 0;
  for (int g = 0; g < 100; ++g) {
    Node* group = Node::create();
    group->setPosition(static_cast<float>(g * 7), static_cast<float>(g * 13));
    scene->addChild(group, g % 5);
    ++nodes;
    for (int i = 0; i < 99; ++i) {
      Node* leaf = Node::create();
      leaf->setPosition(static_cast<float>(i), static_cast<float>(i * 2));
      leaf->setContentSize(Size(10, 10));
      group->addChild(leaf, i % 3 - 1);
      ++nodes;
      if (actions < 1000 && i % 10 == 0) {
        leaf->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.5f, Vec2(5, 0)), MoveBy::create(0.5f, Vec2(-5, 0)))));
        ++actions;
      }
    }
  }
  director->runWithScene(scene);
  director->mainLoop();
  Renderer* renderer = director->getRenderer();
  for (auto _ : state) {
    director->mainLoop();
    benchmark::DoNotOptimize(renderer->visitedNodes());
  }
  state.counters["nodes"] = static_cast<double>(renderer->visitedNodes());
  state.counters["actions"] = static_cast<double>(director->getActionManager()->getNumberOfRunningActions());
  Director::destroyInstance();
}
BENCHMARK(BM_FrameOfTenThousandNodesWithThousandActions)->Unit(benchmark::kMicrosecond);

}  // namespace
