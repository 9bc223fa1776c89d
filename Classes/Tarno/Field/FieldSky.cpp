#include "Tarno/Field/FieldSky.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDay = 21600.0f;
constexpr float kDusk = 15120.0f;
constexpr float kNight = kDay - kDusk;
constexpr float kSkyOffset = 300.0f;

}  // namespace

float FieldSky::ConvSkyTime(float time) {
  float b = std::fmod(time - kSkyOffset, kDay);
  if (b < 0.0f) b += kDay;
  return b >= kDay ? b - kDay : b;
}

float FieldSky::ConvAnimFrame(float b, float animTotal) {
  const float h = animTotal * 0.5f;
  if (b < kDusk) return std::min(h, std::max(0.0f, b - (kDusk - h)));
  return h + std::min(h, std::max(0.0f, (b - kDusk) - (kNight - h)));
}

float FieldSky::CalcSunMoonRot(float b) {
  if (b < kDusk) return -PI / 2.0f + b * PI / kDusk;
  return PI / 2.0f + (b - kDusk) * PI / kNight;
}

void FieldSky::Update(float time) {
  const float b = ConvSkyTime(time);
  if (m_animTotal > 0.0f) m_animFrame = ConvAnimFrame(b, m_animTotal);
  if (m_hasRig) m_sunMoonRot = Vop::Mobile::Vector3(0.0f, 0.0f, CalcSunMoonRot(b));
}
