#pragma once

#include <memory>

#include "tovix2d/math/Vec2.h"

namespace tovix2d {
class Node;
}

namespace Corvane {
namespace Common {
namespace Menu {
namespace ViewPlayer {

// The finger input of the 3D viewers on a node: a drag turns the figure, 50 points of travel to
// the radian, and a touch held briefly without travel counts as a short touch (a tap on it).
class TouchController {
public:
  static constexpr float kPointsPerRadian = 50.0f;
  // Travel beyond this many points from the start is no short touch any more.
  static constexpr float kShortTouchTravel = 49.0f;
  static float getDefaultShortTouchLimit() { return 1.0f; }

  static std::unique_ptr<TouchController> create(tovix2d::Node& node, float shortTouchLimit);
  virtual ~TouchController() = default;
  TouchController(const TouchController&) = delete;
  TouchController& operator=(const TouchController&) = delete;

  virtual void update(float dt) = 0;
  // The direction from the touch's start, scaled by how far across the screen it went.
  virtual const tovix2d::Vec2& getDragVector() const = 0;
  virtual bool isShortTouch() const = 0;
  virtual bool isDragging() const = 0;
  virtual void setVisible(bool visible) = 0;
  // Radians of turn in x (points in y) of this frame's move; each delta acts for one frame.
  virtual tovix2d::Vec2 getTurnDelta() const = 0;

protected:
  TouchController() = default;
};

}  // namespace ViewPlayer
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
