#include "Corvane/Field/Menu/Top/Controls.h"

#include <algorithm>

namespace Corvane {
namespace Field {
namespace Menu {
namespace Top {

void ControllerStick::setup(float areaWidth, float padWidth) {
  m_radius = (areaWidth - padWidth * 1.2f) / 2.0f;
  m_padOffset = tovix2d::Vec2(0.0f, 0.0f);
  m_vector = tovix2d::Vec2(0.0f, 0.0f);
  m_inactive = true;
  m_move = true;
  m_tapCandidate = false;
}

tovix2d::Vec2 ControllerStick::getInputDirection() const {
  const float len = m_vector.length();
  if (len == 0.0f) return tovix2d::Vec2(0.0f, 1.0f);
  return m_vector / len;
}

void ControllerStick::touchBegan(bool enableTouch) {
  m_holding = true;
  m_touchEnded = false;
  if (!enableTouch) {
    m_inactive = true;
    return;
  }
  m_inactive = false;
  pressLook();
  m_tapCandidate = true;
}

void ControllerStick::touchMoved(const tovix2d::Vec2& start, const tovix2d::Vec2& location) {
  if (m_inactive) return;
  tovix2d::Vec2 d = location - start;
  m_tapDuringAutoRun = false;
  const float len = d.length();
  if (d.dot(d) > m_radius * m_radius && len > 0.0f) d = d / len * m_radius;
  m_padOffset = d;
  if (d.length() > kDeadZone) {
    m_vector = m_radius > 0.0f ? d / m_radius : tovix2d::Vec2(0.0f, 0.0f);
    if (m_vector == tovix2d::Vec2(0.0f, 0.0f)) m_vector = tovix2d::Vec2(0.0f, 0.000001f);
    m_move = true;
    m_tapCandidate = false;
  } else {
    m_move = false;
  }
  m_enabled = m_move;
}

void ControllerStick::touchEnded() {
  m_holding = false;
  m_touchEnded = true;
  if (m_inactive) return;
  release();
}

void ControllerStick::resetTouch() {
  if (!m_holding) return;
  m_inactive = true;
  release();
}

void ControllerStick::update(bool enableTouch) {
  if (m_holding && m_inactive && enableTouch) {
    m_inactive = false;
    pressLook();
    m_tapCandidate = false;
  }
  // A lifted finger counts as just ended until the next frame, like the engine's listener.
  m_touchEnded = false;
}

void ControllerStick::release() {
  m_padOffset = tovix2d::Vec2(0.0f, 0.0f);
  m_vector = tovix2d::Vec2(0.0f, 0.0f);
  m_enabled = false;
  m_inactive = true;
}

void ControllerStick::setActionIcon(int index, bool show) {
  if (index < 0 || index >= 3) return;
  // An icon pops up only while the pad is free, so a held finger does not hit it by accident.
  m_iconVisible[index] = show && !m_holding && !m_touchEnded;
  m_currentIcon = index;
}

void ControllerCamera::touchBegan(bool enableTouch) {
  if (!enableTouch) return;
  ++m_touchCount;
  if (m_touchCount == 1 || m_released) {
    m_released = false;
    m_drag = tovix2d::Vec2(0.0f, 0.0f);
    m_heldTime = 0.0f;
  }
}

void ControllerCamera::touchMoved(const tovix2d::Vec2& start, const tovix2d::Vec2& location) {
  if (m_released) return;
  const tovix2d::Vec2 d = location - start;
  m_drag = d;
  const float len = d.length();
  if (len == 0.0f) return;
  // Turning saturates quickly, the height step slowly.
  m_drag = d / len;
  m_drag.x *= std::min(len / 16.0f, 1.0f);
  m_drag.y *= std::min(len / 200.0f, 1.0f);
}

void ControllerCamera::touchEnded() {
  if (m_released) return;
  const int before = m_touchCount;
  if (m_touchCount > 0) --m_touchCount;
  if (before == 1) release();
}

void ControllerCamera::release() {
  // Only a held touch can be a tap: a reset while idle must not turn the camera.
  if (!m_released && m_heldTime < kTapSeconds) m_tapped = true;
  m_released = true;
  m_touchCount = 0;
  m_drag = tovix2d::Vec2(0.0f, 0.0f);
}

}  // namespace Top
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
