/*
 * Supplies easing curves by name; each takes a segment's progress k and returns the shaped
 * progress. getFunction searches a table that is built on first use and holds both plain functions
 * and curves composed by makeOutIn. The curves are meant for k from 0 to 1 and, apart from
 * constant, run from 0 to 1 over it. The back and elastic ones leave that range in between.
 */
#include "Tovix2dEx/Animation/Easing.h"

#include <cmath>
#include <unordered_map>
#include <utility>

namespace creator {
namespace Easing {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Sets how far the back curves swing out: backIn dips to about -0.1 near k = 0.42.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = 2.5949094f;  // kBack * 1.525 as a float
constexpr double kElasticPeriod = 0.4;
// A quarter of the period, which puts the sine at -1 where the swing is widest, so the elastic
// curves meet their end value there.
constexpr double kElasticShift = 0.1;

float squared(float v) { return v * v; }

const std::unordered_map<std::string, Function>& table() {
  // Keys are matched exactly, including case. A curve without an entry here cannot be reached by
  // name and plays as linear.
  static const std::unordered_map<std::string, Function> s_table = {
      {"constant", constant},
      {"linear", linear},
      {"quadIn", quadIn},
      {"quadOut", quadOut},
      {"quadInOut", quadInOut},
      {"cubicIn", cubicIn},
      {"cubicOut", cubicOut},
      {"cubicInOut", cubicInOut},
      {"quartIn", quartIn},
      {"quartOut", quartOut},
      {"quartInOut", quartInOut},
      {"quintIn", quintIn},
      {"quintOut", quintOut},
      {"quintInOut", quintInOut},
      {"sineIn", sineIn},
      {"sineOut", sineOut},
      {"sineInOut", sineInOut},
      {"expoIn", expoIn},
      {"expoOut", expoOut},
      {"expoInOut", expoInOut},
      {"circIn", circIn},
      {"circOut", circOut},
      {"circInOut", circInOut},
      {"elasticIn", elasticIn},
      {"elasticOut", elasticOut},
      {"elasticInOut", elasticInOut},
      {"backIn", backIn},
      {"backOut", backOut},
      {"backInOut", backInOut},
      {"bounceIn", bounceIn},
      {"bounceOut", bounceOut},
      {"bounceInOut", bounceInOut},
      {"quadOutIn", makeOutIn(quadIn, quadOut)},
      {"cubicOutIn", makeOutIn(cubicIn, cubicOut)},
      {"quartOutIn", makeOutIn(quartIn, quartOut)},
      {"quintOutIn", makeOutIn(quintIn, quintOut)},
      {"sineOutIn", makeOutIn(sineIn, sineOut)},
      {"expoOutIn", makeOutIn(expoIn, expoOut)},
      {"circOutIn", makeOutIn(circIn, circOut)},
      {"backOutIn", makeOutIn(backIn, backOut)},
      {"smooth", smooth},
      {"fade", fade},
  };
  return s_table;
}

}  // namespace

Function getFunction(const std::string& name) {
  const auto& t = table();
  auto found = t.find(name);
  // Calling an empty std::function would throw, so an unknown name gets a usable curve.
  if (found == t.end()) return linear;
  return found->second;
}

// The In curve is passed first but plays second. With quadIn and quadOut, k = 0.25 gives 0.5 ·
// quadOut(0.5) = 0.375 and k = 0.75 gives 0.5 · quadIn(0.5) + 0.5 = 0.625.
Function makeOutIn(Function first, Function second) {
  return [first = std::move(first), second = std::move(second)](float k) {
    if (k < 0.5f) return 0.5f * second(k * 2.0f);
    return 0.5f * first(k * 2.0f - 1.0f) + 0.5f;
  };
}

// Progress stays 0, so the key's value holds until the next key takes over with a jump.
float constant(float) { return 0.0f; }
float linear(float k) { return k; }

float quadIn(float k) { return k * k; }
float quadOut(float k) { return k * (2.0f - k); }
// Doubling k gives each half its own unit range; 0.25 gives 0.125 and 0.75 gives 0.875.
float quadInOut(float k) {
  const float k2 = k * 2.0f;
  if (k2 < 1.0f) return 0.5f * k2 * k2;
  return -0.5f * ((k2 - 1.0f) * (k2 - 3.0f) - 1.0f);
}

float cubicIn(float k) { return k * k * k; }
float cubicOut(float k) {
  // j runs from -1 to 0, which mirrors the In curve: k = 0.5 gives -0.125 + 1 = 0.875.
  const float j = k - 1.0f;
  return j * j * j + 1.0f;
}
float cubicInOut(float k) {
  const float k2 = k * 2.0f;
  if (k2 < 1.0f) return 0.5f * k2 * k2 * k2;
  const float j = k2 - 2.0f;
  return 0.5f * (j * j * j + 2.0f);
}

float quartIn(float k) { return k * k * k * k; }
float quartOut(float k) {
  const float j = k - 1.0f;
  // An even power of the negative j is positive, so it is subtracted here where the cubic and
  // quintic forms add.
  return 1.0f - j * j * j * j;
}
float quartInOut(float k) {
  const float k2 = k * 2.0f;
  if (k2 < 1.0f) return 0.5f * k2 * k2 * k2 * k2;
  const float j = k2 - 2.0f;
  // The sign differs from cubicInOut for the same reason; k = 0.75 gives j = -0.5 and 0.96875.
  return -0.5f * (j * j * j * j - 2.0f);
}

float quintIn(float k) { return k * k * k * k * k; }
float quintOut(float k) {
  const float j = k - 1.0f;
  return j * j * j * j * j + 1.0f;
}
float quintInOut(float k) {
  const float k2 = k * 2.0f;
  if (k2 < 1.0f) return 0.5f * k2 * k2 * k2 * k2 * k2;
  const float j = k2 - 2.0f;
  return 0.5f * (j * j * j * j * j + 2.0f);
}

// kPi is a double, so the sine curves are computed in double and narrowed at the end.
float sineIn(float k) { return static_cast<float>(1.0 - std::cos(k * kPi / 2.0)); }
float sineOut(float k) { return static_cast<float>(std::sin(k * kPi / 2.0)); }
float sineInOut(float k) { return static_cast<float>(0.5 * (1.0 - std::cos(k * kPi))); }

float expoIn(float k) {
  // The power alone would give 2^-10, about 0.001, and the segment would start with a small step.
  // expoOut has the same remainder at k = 1.
  if (k == 0.0f) return 0.0f;
  return static_cast<float>(std::pow(2.0, 10.0 * (k - 1.0)));
}
float expoOut(float k) {
  if (k == 1.0f) return 1.0f;
  return static_cast<float>(1.0 - std::pow(2.0, -10.0 * k));
}
float expoInOut(float k) {
  if (k == 0.0f) return 0.0f;
  if (k == 1.0f) return 1.0f;
  const float k2 = k * 2.0f;
  if (k2 < 1.0f) return static_cast<float>(0.5 * std::pow(2.0, 10.0 * (k2 - 1.0)));
  // Both halves meet at 0.5, since k2 = 1 gives 0.5 · (2 - 1).
  return static_cast<float>(0.5 * (2.0 - std::pow(2.0, -10.0 * (k2 - 1.0))));
}

// An arc of the unit circle. k must not exceed 1, or the root of a negative number gives NaN.
float circIn(float k) { return 1.0f - std::sqrt(1.0f - k * k); }
float circOut(float k) { return std::sqrt(1.0f - squared(k - 1.0f)); }
float circInOut(float k) {
  const float k2 = k * 2.0f;
  if (k2 < 1.0f) return -0.5f * (std::sqrt(1.0f - k2 * k2) - 1.0f);
  return 0.5f * (std::sqrt(1.0f - squared(k2 - 2.0f)) + 1.0f);
}

float elasticIn(float k) {
  // The exact ends are returned directly, because the damped sine still has a remainder of about
  // 0.001 at its quiet end.
  if (k == 0.0f) return 0.0f;
  if (k == 1.0f) return 1.0f;
  const double j = k - 1.0;
  return static_cast<float>(-std::pow(2.0, 10.0 * j) * std::sin((j - kElasticShift) * 2.0 * kPi / kElasticPeriod));
}
float elasticOut(float k) {
  if (k == 0.0f) return 0.0f;
  if (k == 1.0f) return 1.0f;
  return static_cast<float>(std::pow(2.0, -10.0 * k) * std::sin((k - kElasticShift) * 2.0 * kPi / kElasticPeriod) +
                            1.0);
}
float elasticInOut(float k) {
  if (k == 0.0f) return 0.0f;
  if (k == 1.0f) return 1.0f;
  const float k2 = k * 2.0f;
  // j runs from -1 to 1 and serves both halves: the swing grows up to the middle and dies away
  // after it. At j = 0 the wave is -1 and the result 0.5.
  const double j = k2 - 1.0;
  const double wave = std::sin((j - kElasticShift) * 2.0 * kPi / kElasticPeriod);
  if (k2 < 1.0f) return static_cast<float>(-0.5 * std::pow(2.0, 10.0 * j) * wave);
  return static_cast<float>(0.5 * std::pow(2.0, -10.0 * j) * wave + 1.0);
}

float backIn(float k) { return k * k * ((kBack + 1.0f) * k - kBack); }
float backOut(float k) {
  const float j = k - 1.0f;
  // Mirrors backIn, so it passes 1 by about 0.1 before settling.
  return j * j * ((kBack + 1.0f) * j + kBack) + 1.0f;
}
float backInOut(float k) {
  const float k2 = k * 2.0f;
  if (k2 < 1.0f) return 0.5f * (k2 * k2 * ((kBackInOut + 1.0f) * k2 - kBackInOut));
  const float j = k2 - 2.0f;
  return 0.5f * (j * j * ((kBackInOut + 1.0f) * j + kBackInOut) + 2.0f);
}

float bounceOut(float k) {
  // Four parabolas that meet at 1, where the bounces land; the added constants are the low points
  // between them. At k = 0.3636 the first gives 7.5625 · 0.1322 = 1.
  if (k < 0.36363637f) return 7.5625f * k * k;
  if (k < 0.72727275f) return 7.5625f * squared(k - 0.54545456f) + 0.75f;
  if (k < 0.90909094f) return 7.5625f * squared(k - 0.8181818f) + 0.9375f;
  return 7.5625f * squared(k - 0.95454544f) + 0.984375f;
}
// bounceOut turned around in both time and value, so the small bounces come first.
float bounceIn(float k) { return 1.0f - bounceOut(1.0f - k); }
float bounceInOut(float k) {
  if (k < 0.5f) return 0.5f * bounceIn(k * 2.0f);
  return 0.5f * bounceOut(k * 2.0f - 1.0f) + 0.5f;
}

float smooth(float k) {
  // Clamped at both ends, unlike the power curves, which run on outside 0 to 1.
  if (k <= 0.0f) return 0.0f;
  if (k >= 1.0f) return 1.0f;
  return k * k * (3.0f - 2.0f * k);
}
float fade(float k) {
  if (k <= 0.0f) return 0.0f;
  if (k >= 1.0f) return 1.0f;
  // Starts and ends more gently than smooth: k = 0.25 gives about 0.104 against 0.156.
  return k * k * k * (k * (k * 6.0f - 15.0f) + 10.0f);
}

}  // namespace Easing
}  // namespace creator
