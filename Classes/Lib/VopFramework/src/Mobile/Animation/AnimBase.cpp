/*
 * Moves a play position along a key-frame curve and samples it by the mode of the key last passed:
 * 0 holds, 1 is linear, 2 is a cubic with slopes. update first wraps or stops the time, then finds
 * the key and computes the value. setFrame only moves the time, for the next update to sample.
 */
#include "Mobile/Animation/AnimBase.h"

#include <climits>
#include <cmath>

#include "Resource/AnimSettingAnalysis.h"

namespace Vop {
namespace Mobile {

namespace {
constexpr float kEndEpsilon = 1.1920929e-7f;
}

int secondsToFrames(float seconds) {
  const float frames = seconds / kAnimFrameTime;
  // The negated tests also catch NaN, which gives 0, and stop values whose cast to int would be
  // undefined.
  if (!(frames > static_cast<float>(INT_MIN))) return frames != frames ? 0 : INT_MIN;
  if (!(frames < static_cast<float>(INT_MAX))) return INT_MAX;
  return static_cast<int>(frames);
}

AnimBase::AnimBase(Resource::AnimSettingBase* setting, bool loop, float totalTime)
    : m_setting(setting), m_initialLoop(loop), m_loop(loop),
      m_totalTime(totalTime < 0.0f ? (setting ? setting->endTime : 0.0f) : totalTime) {}

AnimBase::~AnimBase() = default;

void AnimBase::reset() {
  m_time = 0.0f;
  m_value = 0.0f;
  // No key has index -1, so a held key reports its value again after a reset.
  m_keyIndex = -1;
}

void AnimBase::setUnformVec2(std::string, Vector2&) {}
void AnimBase::setUnformVec4(std::string, Vector4&) {}
void AnimBase::setUniformMatrix4fv(std::string, Matrix44&) {}
void AnimBase::setVisible(bool) {}

bool AnimBase::isEnd() const { return m_time + kEndEpsilon >= m_totalTime && !m_loop; }

void AnimBase::setFrame(float frame) { m_time = frame * kAnimFrameTime; }

int AnimBase::getProgressFrame() const { return secondsToFrames(m_time); }
int AnimBase::getTotalFrame() const { return secondsToFrames(m_totalTime); }

bool AnimBase::update(float dt) {
  if (m_pause) return false;
  m_time += dt;
  if (m_time + kEndEpsilon >= m_totalTime) {
    if (m_loop) {
      const float over = m_time - m_totalTime;
      // A range of no length loops on the spot instead of dividing by zero.
      if (!(m_totalTime > 0.0f)) {
        m_time = 0.0f;
      } else {
        // With a length of 1, a time of 3.5 leaves 2.5 over and wraps to 0.5.
        m_time = over > m_totalTime ? std::fmod(over, m_totalTime) : over;
      }
    } else {
      m_time = m_totalTime;
    }
  }
  // A curve whose settings had no "Frames" plays on but never changes its value.
  if (m_setting == nullptr || m_setting->keys.empty()) return false;
  const std::vector<Resource::AnimKeyFrame>& keys = m_setting->keys;

  float t = m_time;
  if (t > m_totalTime) t = m_totalTime;
  if (t < 0.0f) t = 0.0f;

  // Keys must be in ascending time, as the scan stops at the first later one; of keys at the same
  // time the last wins.
  std::size_t b = 0;
  for (std::size_t i = 0; i < keys.size() && keys[i].time <= t; ++i) b = i;
  const Resource::AnimKeyFrame& k0 = keys[b];
  const bool hasNext = b + 1 < keys.size();
  switch (k0.interpolation) {
    case 2:
      m_keyIndex = static_cast<int>(b);
      if (hasNext) {
        const Resource::AnimKeyFrame& k1 = keys[b + 1];
        const float x = (t - k0.time) / kAnimFrameTime;
        const float n = (k1.time - k0.time) / kAnimFrameTime;
        const float u = x * (1.0f / n);
        // Slopes are per frame. Halfway through 10 frames from 0 to 8, with outSlope 1 and inSlope
        // 0, this gives 4 + 1.25 = 5.25.
        m_value = k0.value + u * u * (2.0f * u - 3.0f) * (k0.value - k1.value) +
                  x * (u - 1.0f) * ((u - 1.0f) * k0.outSlope + u * k1.inSlope);
        return true;
      }
      break;
    case 1:
      m_keyIndex = static_cast<int>(b);
      if (hasNext) {
        const Resource::AnimKeyFrame& k1 = keys[b + 1];
        m_value = k0.value + (k1.value - k0.value) * (t - k0.time) / (k1.time - k0.time);
        return true;
      }
      break;
    case 0:
      // A held value is reported once, on entering its key.
      if (static_cast<int>(b) == m_keyIndex) return false;
      m_keyIndex = static_cast<int>(b);
      break;
    default:
      return false;
  }
  // Modes 1 and 2 land here on the last key and return true on every update, even at rest.
  m_value = k0.value;
  return true;
}

}  // namespace Mobile
}  // namespace Vop
