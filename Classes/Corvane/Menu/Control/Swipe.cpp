/*
 * Follows touches on one node through a listener and reports a mostly horizontal swipe when the
 * finger lifts. Movement only sets a flag for isSwiping; the end of the touch clears it and
 * decides whether the callback runs. A new setup on a node replaces the earlier listener.
 */
#include "Corvane/Menu/Control/Swipe.h"

#include <cmath>

#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/base/Touch.h"

namespace Corvane {
namespace Menu {
namespace Control {

namespace {

// Travel that counts as swiping while the finger moves, and that a finished swipe must exceed.
constexpr float kSwipingDistance = 49.0f;
constexpr float kSwipeDistance = 50.0f;

class SwipeControlImpl final : public Swipe {
public:
  ~SwipeControlImpl() override {
    if (m_listener) m_listener->removeFromEventDispatcher();
  }
  void setup(tovix2d::Node* node) override {
    if (node == nullptr) return;
    if (m_listener) m_listener->removeFromEventDispatcher();
    m_listener = Tovix2dEx::EventListenerTouchOneByOne::create(*node, 0);
    m_listener->setUnique(false);
    m_listener->setCallbackMoved([this](tovix2d::Touch* touch, tovix2d::Node*) {
      // Once set, the flag stays until the touch ends or is cancelled, even if the finger returns
      // to its start.
      if (std::fabs(touch->getLocation().x - touch->getStartLocation().x) > kSwipingDistance) m_swiping = true;
    });
    m_listener->setCallbackEnded([this](tovix2d::Touch* touch, tovix2d::Node*) {
      const tovix2d::Vec2 d = touch->getLocation() - touch->getStartLocation();
      m_swiping = false;
      // A travel of (60, -20) calls back with true; (60, 80) is mostly vertical and (50, 0) does
      // not exceed the distance, so neither is reported.
      if (std::fabs(d.x) > kSwipeDistance && std::fabs(d.x) > std::fabs(d.y) && m_callback) m_callback(d.x > 0);
    });
    m_listener->setCallbackCanceled([this](tovix2d::Touch*, tovix2d::Node*) { m_swiping = false; });
  }
  void setCallback(std::function<void(bool)> f) override { m_callback = std::move(f); }
  bool isSwiping() const override { return m_swiping; }
  void setPause(bool set, int32_t mask) override {
    // A pause requested before setup is dropped.
    if (m_listener) m_listener->setDisable(set, mask);
  }

private:
  tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne> m_listener;
  bool m_swiping = false;
  std::function<void(bool)> m_callback;
};

}  // namespace

std::unique_ptr<Swipe> Swipe::create() { return std::make_unique<SwipeControlImpl>(); }

}  // namespace Control
}  // namespace Menu
}  // namespace Corvane
