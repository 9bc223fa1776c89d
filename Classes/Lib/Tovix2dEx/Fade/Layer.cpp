/*
 * Shows a fade value as a colour layer: the layer shares ownership of the value, advances it in
 * its update and copies the resulting colour and opacity onto itself. create() gives the layer a
 * fixed name, and instance() searches the running scene for that name and the concrete type, so
 * the layer must already be in that scene.
 */
#include "Tovix2dEx/Fade/Layer.h"

#include <utility>

#include "Base/Exception.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/base/Director.h"

namespace Tovix2dEx {
namespace Fade {

const char* const s_fade_layer_name = "_Tovix2dExFadeLayerName_";

namespace {

// Before every ordinary node, so a fade started in a frame shows in that frame's visit.
constexpr int kUpdatePriority = -99999;

class FadeLayer_Impl final : public Layer {
public:
  explicit FadeLayer_Impl(std::shared_ptr<Value> value) : m_value(std::move(value)) {}

  Value& value() override { return *m_value; }
  const Value& value() const override { return *m_value; }

  bool init() override {
    // Tested first because the later steps, and both value() accessors, dereference m_value
    // unchecked.
    if (!m_value) return false;
    if (!initWithColor(m_value->color4B())) return false;
    showValue();
    scheduleUpdateWithPriority(kUpdatePriority);
    return true;
  }

  void update(float dt) override {
    m_value->update(dt);
    showValue();
  }

private:
  void showValue() {
    setColor(m_value->color3B());
    setOpacity(m_value->opacity());
  }

  std::shared_ptr<Value> m_value;
};

}  // namespace

Layer* Layer::create() { return create(std::shared_ptr<Value>(Value::create())); }

Layer* Layer::create(std::shared_ptr<Value> value) {
  tovix2d::RefPtr<Layer> layer = createNode<FadeLayer_Impl, Layer>(std::move(value));
  layer->setName(s_fade_layer_name);
  // The local RefPtr drops its reference on return. This extra one, handed to the autorelease
  // pool, keeps the layer alive until the pool drains, so the caller must retain it or add it to a
  // parent before then.
  layer->retain();
  layer->autorelease();
  return layer.get();
}

Layer& Layer::instance() {
  tovix2d::Scene& scene = ::refOfThrow(tovix2d::Director::getInstance()->getRunningScene(),
                                       "Director::getInstance()->getRunningScene()", "Classes/Lib/Tovix2dEx/Fade/Layer",
                                       65, "instance");
  return ::refOfThrow<Layer>(findChild<FadeLayer_Impl>(&scene, s_fade_layer_name),
                             "findChild<FadeLayer_Impl>(scene, s_fade_layer_name)", "Classes/Lib/Tovix2dEx/Fade/Layer", 66,
                             "instance");
}

}  // namespace Fade
}  // namespace Tovix2dEx
