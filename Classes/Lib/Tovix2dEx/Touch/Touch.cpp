/*
 * Measures one finger by comparing the live position of its engine touch with two stored ones:
 * where it came down and where it was at the last update. Code that asks about movement must do so
 * before update() runs, since that resets the movement to zero. releaseTouch() settles the flick
 * from the whole swipe and the finger's age.
 */
#include "Tovix2dEx/Touch/Touch.h"

#include <cmath>
#include <limits>

#include "tovix2d/2d/Node.h"
#include "tovix2d/math/Geometry.h"

namespace Tovix2dEx {
namespace {

constexpr float kFlickTime = 0.25f;
constexpr float kFlickDistance = 64.0f;

std::int32_t s_last_id = -1;

std::int32_t nextId() {
  // Wraps to 0 instead of overflowing.
  s_last_id = (s_last_id < 0 || s_last_id == std::numeric_limits<std::int32_t>::max()) ? 0 : s_last_id + 1;
  return s_last_id;
}

// The node's own rectangle placed at its origin in the world; scale and rotation are left out.
bool inNodeRect(const tovix2d::Node& node, const tovix2d::Vec2& point) {
  const tovix2d::Vec2 origin = node.convertToWorldSpace(tovix2d::Vec2(0.0f, 0.0f));
  const tovix2d::Size& size = node.getContentSize();
  return tovix2d::Rect(origin.x, origin.y, size.width, size.height).containsPoint(point);
}

}  // namespace

Touch::Touch(tovix2d::Touch& touch) : m_id(nextId()), m_touch(&touch), m_last_location(touch.getLocation()) {}

// For a finger that slid off the node this holds only until the next update(), which moves
// m_last_location off the node too.
bool Touch::isReleased(const tovix2d::Node& node) const {
  return inNodeRect(node, m_last_location) && (m_released || !inNodeRect(node, m_touch->getLocation()));
}

bool Touch::isWithin(const tovix2d::Node& node) const { return inNodeRect(node, m_touch->getLocation()); }

tovix2d::Vec2 Touch::swipeVec2() const { return m_touch->getLocation() - m_touch->getStartLocation(); }

bool Touch::isSwiping() const { return m_touch->getLocation() != m_touch->getStartLocation(); }

tovix2d::Vec2 Touch::moveVec2() const { return m_touch->getLocation() - m_last_location; }

bool Touch::isMoving() const { return m_touch->getLocation() != m_last_location; }

void Touch::update(float dt) {
  m_elapsed_sec += dt;
  m_last_location = m_touch->getLocation();
}

// The longer axis decides, and a tie counts as vertical: within 0.25 s, (80, -70) is Right, (70,
// 70) is Up, and (50, 60) is no flick because 60 is under 64. A slower finger leaves m_flick
// empty.
void Touch::releaseTouch() {
  if (m_elapsed_sec <= kFlickTime) {
    const tovix2d::Vec2 d = swipeVec2();
    if (d.x == 0.0f && d.y == 0.0f) {
      m_flick.reset();
    } else if (std::fabs(d.x) > std::fabs(d.y)) {
      if (d.x >= kFlickDistance) {
        m_flick = FlickDirection::Right;
      } else if (d.x <= -kFlickDistance) {
        m_flick = FlickDirection::Left;
      } else {
        m_flick.reset();
      }
    } else if (d.y >= kFlickDistance) {
      m_flick = FlickDirection::Up;
    } else if (d.y <= -kFlickDistance) {
      m_flick = FlickDirection::Down;
    } else {
      m_flick.reset();
    }
  }
  m_released = true;
}

}  // namespace Tovix2dEx
