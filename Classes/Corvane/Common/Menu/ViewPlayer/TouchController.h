#pragma once

#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Vec2.h"

namespace tovix2d {
class Node;
}

namespace Corvane {
namespace Common {
namespace Menu {
namespace ViewPlayer {

// The turn-by-finger input of the 3D viewers, kept here until the player viewers exist: each
// touch move sets the drag to the move's distance from the previous one, 50 points to a unit;
// a frame step clears it.
class TouchController {
public:
  static constexpr float kPointsPerUnit = 50.0f;
  static float getDefaultShortTouchLimit() { return 1.0f; }

  TouchController(tovix2d::Node& area, float shortTouchLimit);
  ~TouchController();
  TouchController(const TouchController&) = delete;
  TouchController& operator=(const TouchController&) = delete;

  const tovix2d::Vec2& getDrag() const { return m_drag; }
  float getShortTouchLimit() const { return m_shortTouchLimit; }
  void update(float dt);

private:
  tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne> m_listener;
  tovix2d::Vec2 m_previous;
  tovix2d::Vec2 m_drag;
  float m_shortTouchLimit;
};

}  // namespace ViewPlayer
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
