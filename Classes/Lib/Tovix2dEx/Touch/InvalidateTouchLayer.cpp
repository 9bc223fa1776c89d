/*
 * Builds a colour layer with its own touch listener, which claims a touch as it begins if the
 * layer and its ancestors are visible at that moment. The factories differ only in the colour they
 * pass on, and setActive() works purely through visibility, so hiding the layer leaves the
 * listener registered.
 */
#include "Tovix2dEx/Touch/InvalidateTouchLayer.h"

#include "Tovix2dEx/Utility.h"
#include "tovix2d/base/EventDispatcher.h"
#include "tovix2d/base/EventListenerTouchOneByOne.h"

namespace Tovix2dEx {
namespace {

class InvalidateTouchLayer_Impl final : public InvalidateTouchLayer {
public:
  explicit InvalidateTouchLayer_Impl(const tovix2d::Color4B& color) : m_color(color) {}

  bool init() override {
    if (!initWithColor(m_color)) return false;
    tovix2d::RefPtr<tovix2d::EventListenerTouchOneByOne> listener = tovix2d::makeRef<tovix2d::EventListenerTouchOneByOne>();
    if (!listener) return false;
    listener->setSwallowTouches(true);
    // Claiming the touch is what makes the swallowing take effect; while the layer is hidden, the
    // false answer lets the touch travel on to later listeners.
    listener->onTouchBegan = [this](tovix2d::Touch*, tovix2d::Event*) { return isShowing(*this); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), this);
    return true;
  }

  void setActive(bool active) override { setVisible(active); }

private:
  tovix2d::Color4B m_color;
};

}  // namespace

tovix2d::RefPtr<InvalidateTouchLayer> InvalidateTouchLayer::create() { return create(tovix2d::Color4B(0, 0, 0, 0)); }

tovix2d::RefPtr<InvalidateTouchLayer> InvalidateTouchLayer::create(const tovix2d::Color4B& color) {
  return createNode<InvalidateTouchLayer_Impl, InvalidateTouchLayer>(color);
}

tovix2d::RefPtr<InvalidateTouchLayer> InvalidateTouchLayer::createBlackBoard(std::uint8_t opacity) {
  return create(tovix2d::Color4B(0, 0, 0, opacity));
}

}  // namespace Tovix2dEx
