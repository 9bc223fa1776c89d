/*
 * Shifts a finger's current point into the previous one on each move, in both coordinate systems,
 * so getDelta() is zero after setTouchInfo and covers the latest step after moveTo.
 */
#include "tovix2d/base/Touch.h"

namespace tovix2d {

void Touch::setTouchInfo(int id, const Vec2& location, const Vec2& locationInView) {
  m_id = id;
  m_location = m_previousLocation = m_startLocation = location;
  m_locationInView = m_previousLocationInView = m_startLocationInView = locationInView;
}

void Touch::moveTo(const Vec2& location, const Vec2& locationInView) {
  m_previousLocation = m_location;
  m_location = location;
  m_previousLocationInView = m_locationInView;
  m_locationInView = locationInView;
}

}  // namespace tovix2d
