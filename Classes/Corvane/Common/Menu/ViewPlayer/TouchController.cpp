/*
 * Turns the touch callbacks of one listener into a drag vector, a per-frame turn and a short-touch
 * test. The callbacks store their results in shared members, which the getters hand out. update
 * adds to the hold time and clears the turn, so a turn has to be read between the move that made
 * it and the next update.
 */
#include "Corvane/Common/Menu/ViewPlayer/TouchController.h"

#include <algorithm>
#include <cmath>

#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/base/Touch.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace ViewPlayer {
namespace {

class TouchControllerImpl final : public TouchController {
public:
  TouchControllerImpl(tovix2d::Node& node, float shortTouchLimit)
      : m_node(node),
        m_shortTouchLimit(shortTouchLimit),
        m_visibleWidth(tovix2d::Director::getInstance()->getVisibleSize().width) {
    m_listener = Tovix2dEx::EventListenerTouchOneByOne::create(node, 0);
    m_listener->setCallbackBegan([this](tovix2d::Touch* t, tovix2d::Node*) {
      // While a touch is held a second begin is ignored, so the start point and hold time of the
      // first one stay.
      if (!m_released) return;
      m_released = false;
      m_drag = m_turn = tovix2d::Vec2();
      m_last = t->getStartLocation();
      m_held = 0.0f;
    });
    m_listener->setCallbackMoved([this](tovix2d::Touch* t, tovix2d::Node*) {
      if (m_released) return;
      const tovix2d::Vec2 at = t->getLocation();
      const tovix2d::Vec2 d = at - t->getStartLocation();
      // The turn is measured from the previous move, not from the start: 25 points to the right
      // give 0.5 radians.
      m_turn = tovix2d::Vec2((at.x - m_last.x) / kPointsPerRadian, at.y - m_last.y);
      // A finger exactly on its start point has length 0, and the division below would fail; the
      // earlier drag is kept.
      if (d.x != 0.0f || d.y != 0.0f) {
        // With a width of 300, a drag of (30, 40) covers 0.1 of the screen and gives 0.1 * (0.6,
        // 0.8) = (0.06, 0.08).
        const float across = m_visibleWidth > 0.0f ? std::min(std::fabs(d.x) / m_visibleWidth, 1.0f) : 1.0f;
        m_drag = d / d.length() * across;
      }
      // Lifting the hold time to the limit ends the short touch for good, even if the finger comes
      // back.
      if (d.length() > kShortTouchTravel) m_held = m_shortTouchLimit;
      m_last = at;
    });
    m_listener->setCallbackEnded([this](tovix2d::Touch*, tovix2d::Node*) {
      if (m_released) return;
      m_released = true;
      m_drag = m_turn = m_last = tovix2d::Vec2();
    });
    // A cancelled touch gets no end: left held, the next touch would not begin and its first
    // move would turn the figure from the origin.
    m_listener->setCallbackCanceled([this](tovix2d::Touch*, tovix2d::Node*) {
      m_released = true;
      m_drag = m_turn = m_last = tovix2d::Vec2();
    });
  }
  ~TouchControllerImpl() override {
    // The callbacks capture this, so the listener must be out of the dispatcher before the object
    // goes.
    if (m_listener) m_listener->removeFromEventDispatcher();
  }

  void update(float dt) override {
    if (m_listener->isTouching()) m_held += dt;
    m_turn = tovix2d::Vec2();
  }
  const tovix2d::Vec2& getDragVector() const override { return m_drag; }
  bool isShortTouch() const override { return m_held < m_shortTouchLimit && m_listener->isTouching(); }
  bool isDragging() const override { return m_listener->isTouching() && (m_drag.x != 0.0f || m_drag.y != 0.0f); }
  void setVisible(bool visible) override { m_node.setVisible(visible); }
  tovix2d::Vec2 getTurnDelta() const override { return m_turn; }

private:
  tovix2d::Node& m_node;
  tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne> m_listener;
  tovix2d::Vec2 m_drag;
  tovix2d::Vec2 m_turn;
  tovix2d::Vec2 m_last;
  bool m_released = true;
  float m_held = 0.0f;
  float m_shortTouchLimit;
  float m_visibleWidth;
};

}  // namespace

std::unique_ptr<TouchController> TouchController::create(tovix2d::Node& node, float shortTouchLimit) {
  return std::make_unique<TouchControllerImpl>(node, shortTouchLimit);
}

}  // namespace ViewPlayer
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
