#include "Tarno/Field/FieldWeather.h"

#include <algorithm>

float FieldWeather::ChangeWeather(int state, float duration) {
  if (duration <= 0.0f) duration = 1.0f;  // a zero length would divide the progress by zero
  if (state == m_target) {
    m_elapsed = m_elapsed < m_duration ? m_elapsed * duration / m_duration : duration;
    m_duration = duration;
    return m_elapsed;
  }
  m_target = state;
  m_elapsed = (1.0f - m_elapsed / m_duration) * duration;
  m_duration = duration;
  return m_elapsed;
}

void FieldWeather::Update(bool advance) {
  if (!advance) return;
  float p = 1.0f;
  if (m_elapsed < m_duration) {
    m_elapsed = std::clamp(m_elapsed + m_step, 0.0f, m_duration);
    p = m_elapsed / m_duration;
  }
  m_blend = m_target == 1 ? p : 1.0f - p;
  m_visualBad = m_blend > 0.8f ? 1 : 0;
}
