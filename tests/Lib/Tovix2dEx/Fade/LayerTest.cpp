/*
 * Runs a fade layer inside a live scene and checks that it shows its value, steps it once per
 * frame, and can be found from the running scene. The layer and the test share one value, so a
 * fade started on the value appears on the layer after the next frame().
 */
#include "Tovix2dEx/Fade/Layer.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "../EngineFixture.h"

namespace Tovix2dEx::test {
namespace {

using FadeLayerTest = EngineTest;

// Gives an empty string when nothing was thrown, so a search in the result finds nothing and the
// expectation fails.
std::string errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return {};
}

TEST_F(FadeLayerTest, LayerShowsItsValueAndAdvancesItEveryFrame) {
  std::shared_ptr<Fade::Value> value = Fade::Value::sharedOrNew();
  value->reset(tovix2d::Color3B(255, 255, 255), 0);
  Fade::Layer* layer = Fade::Layer::create(value);
  scene->addChild(layer);
  EXPECT_EQ(layer->getName(), "_Tovix2dExFadeLayerName_");
  EXPECT_EQ(layer->getColor(), tovix2d::Color3B(255, 255, 255));
  EXPECT_EQ(layer->getOpacity(), 0);
  value->out(0.5f);
  frame();
  EXPECT_EQ(layer->getOpacity(), 17);
  EXPECT_EQ(&layer->value(), value.get());
  for (int i = 0; i < 20; ++i) frame();
  EXPECT_EQ(layer->getOpacity(), 255);
}

// A node updated every frame sees the fade of that frame already applied.
TEST_F(FadeLayerTest, LayerAdvancesBeforeOrdinaryNodesUpdate) {
  struct Observer : tovix2d::Node {
    Fade::Layer* layer = nullptr;
    int seen = -1;
    void update(float /*dt*/) override { seen = layer->getOpacity(); }
  };
  auto* observer = tovix2d::createAutoreleased<Observer>();
  scene->addChild(observer);
  // The observer is scheduled before the layer exists, so insertion order cannot explain the layer
  // updating first.
  observer->scheduleUpdate();
  Fade::Layer* layer = Fade::Layer::create();
  scene->addChild(layer);
  observer->layer = layer;
  layer->value().out(0.5f);
  frame();
  EXPECT_EQ(observer->seen, 17);
}

// A breadth-first search would meet the scene's direct child first; pre-order enters holder, added
// earlier, and finds deep.
TEST_F(FadeLayerTest, InstanceIsTheFirstFadeLayerOfTheRunningSceneInPreOrder) {
  tovix2d::Node* holder = tovix2d::Node::create();
  scene->addChild(holder);
  Fade::Layer* deep = Fade::Layer::create();
  holder->addChild(deep);
  scene->addChild(Fade::Layer::create());
  EXPECT_EQ(&Fade::Layer::instance(), deep);
}

TEST_F(FadeLayerTest, InstanceWithoutLayerOrSceneAndLayerWithoutValueRaise) {
  EXPECT_NE(errorOf([] { Fade::Layer::instance(); }).find("findChild<FadeLayer_Impl>(scene, s_fade_layer_name)"),
            std::string::npos);
  EXPECT_NE(errorOf([] { Fade::Layer::create(nullptr); }).find("cond: !p->init()"), std::string::npos);
  // Comes last because the fixture's director and scene pointers are unusable afterwards.
  tovix2d::Director::destroyInstance();
  EXPECT_NE(errorOf([] { Fade::Layer::instance(); }).find("getRunningScene()"), std::string::npos);
}

}  // namespace
}  // namespace Tovix2dEx::test
