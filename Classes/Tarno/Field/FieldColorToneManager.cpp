/*
 * Fades the camera tone between ground colours as a small state machine driven by Update(). State
 * 0 takes the ground's second triple at once, state 1 waits for a different target, and state 2
 * runs the fade. A finished fade to the first triple starts another to the second when the two
 * differ, so the tone rests on a second triple.
 */
#include "Tarno/Field/FieldColorToneManager.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr float kNightStart = 15120.0f;

}  // namespace

bool FieldColorToneManager::ColorRate::operator==(const ColorRate& o) const {
  return std::equal(std::begin(v), std::end(v), std::begin(o.v));
}

bool FieldColorToneManager::ColorRate::TriplesDiffer() const {
  return v[0] != v[3] || v[1] != v[4] || v[2] != v[5];
}

bool FieldColorToneManager::IsToneOff(bool offByWeather, int visualWeather, bool offByTime, float time) {
  return (offByWeather && visualWeather == 1) || (offByTime && time >= kNightStart);
}

void FieldColorToneManager::Init() {
  m_state = 0;
  m_counter = -1;
  m_changeFrames = 0;
  m_secondPhase = 0;
  m_targetRate = ColorRate();
  m_currentRate = ColorRate();
  m_forced = false;
  m_forcedRate = ColorRate();
  m_forcedFrames = 0;
}

// Both triples get the same colour, so the change ends after one fade.
void FieldColorToneManager::ForceChangeColorTone(float r, float g, float b, int frames) {
  m_forced = true;
  m_forcedRate.v[0] = m_forcedRate.v[3] = r;
  m_forcedRate.v[1] = m_forcedRate.v[4] = g;
  m_forcedRate.v[2] = m_forcedRate.v[5] = b;
  m_forcedFrames = frames;
}

void FieldColorToneManager::SetCamera(const float* c) { std::copy(c, c + 3, m_camera); }

void FieldColorToneManager::Startup(int phase, int frames, const float* from, const float* to) {
  m_secondPhase = phase;
  m_state = 2;
  m_changeFrames = frames;
  m_counter = frames;
  std::copy(from, from + 3, m_from);
  std::copy(to, to + 3, m_to);
}

// With 30 frames the first call gives r = 29/30, the thirtieth r = 0, and the one after that
// returns true. A frame count of 0 or less jumps to the end colour.
bool FieldColorToneManager::UpdateChange() {
  const int a = m_counter;
  m_counter = a - 1;
  if (a <= 0 || m_changeFrames <= 0) {
    SetCamera(m_to);
    return true;
  }
  const float r = static_cast<float>(a - 1) / static_cast<float>(m_changeFrames);
  float c[3];
  for (int i = 0; i < 3; ++i) c[i] = r * m_from[i] + (1.0f - r) * m_to[i];
  SetCamera(c);
  return false;
}

void FieldColorToneManager::Update(const Frame& frame) {
  if (!frame.hasCamera) return;
  switch (m_state) {
    case 0:
      m_currentRate = frame.ground;
      SetCamera(m_currentRate.v + 3);
      m_state = 1;
      break;
    case 1:
      if (m_forced) {
        m_targetRate = m_forcedRate;
        m_changeFrames = m_forcedFrames;
      } else {
        m_targetRate = frame.toneOff ? ColorRate() : frame.ground;
        m_changeFrames = CHANGE_FRAMES;
      }
      // A target that changes during a fade is noticed only here, after the fade has ended.
      if (m_targetRate == m_currentRate) break;
      Startup(0, m_changeFrames, m_currentRate.v + 3, m_targetRate.v);
      break;
    default:
      if (!UpdateChange()) break;
      if (m_secondPhase == 0 && m_targetRate.TriplesDiffer()) {
        Startup(1, m_changeFrames, m_targetRate.v, m_targetRate.v + 3);
      } else {
        m_state = 1;
        m_currentRate = m_targetRate;
      }
      break;
  }
}
