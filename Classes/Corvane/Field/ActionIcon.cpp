#include "Corvane/Field/ActionIcon.h"

namespace Corvane {
namespace Field {

void ActionIcon::update() {
  if (m_state == STATE_DECIDING) {
    if (m_step < kDecideSteps) {
      ++m_step;
      m_scale = m_baseScale + (m_baseScale * kDecideFactor - m_baseScale) / kDecideSteps * static_cast<float>(m_step);
    } else {
      hide();
    }
  } else if (m_state == STATE_PRESSED) {
    if (m_step < kPressSteps) {
      ++m_step;
      m_scale = m_baseScale + (m_baseScale * kPressFactor - m_baseScale) / kPressSteps * static_cast<float>(m_step);
    }
  } else if (m_state == STATE_APPEARING) {
    if (m_appearEnded) m_state = STATE_SHOWN;
  }
}

void ActionIcon::show() {
  if (m_state != STATE_HIDDEN) return;
  m_state = STATE_APPEARING;
  m_visible = true;
  m_scale = m_baseScale;
}

void ActionIcon::hide() {
  m_state = STATE_HIDDEN;
  m_visible = false;
}

void ActionIcon::press() {
  if (!isShown()) return;
  m_step = 0;
  m_state = STATE_PRESSED;
}

void ActionIcon::release() {
  if (m_state != STATE_PRESSED) return;
  m_scale = m_baseScale;
  m_state = STATE_SHOWN;
}

void ActionIcon::decide() {
  if (m_state != STATE_PRESSED) return;
  m_step = 0;
  m_state = STATE_DECIDING;
}

}  // namespace Field
}  // namespace Corvane
