/*
 * Turns a segment's progress x into shaped progress: solveT finds the t where the curve's X equals
 * x, and bezier gives Y there. The cubic is solved in closed form, with solveQuadratic taking over
 * when its cubic term vanishes. Where several roots lie in 0 to 1, the largest is taken.
 */
#include "Tovix2dEx/Animation/Bezier.h"

#include <algorithm>
#include <cmath>

namespace creator {
namespace Bazier {
namespace {

constexpr float kTwoPi = 6.2831855f;
constexpr float kFourPi = 12.566371f;
// Below this the cubic term is gone and Cardano's normalisation would divide by (almost) zero.
constexpr float kDegenerate = 1e-6f;

bool inUnit(float t) { return t >= 0.0f && t <= 1.0f; }

float cubeRoot(float v) {
  // pow gives NaN for a negative base with a fractional exponent, so the sign is put back
  // afterwards: -8 gives -2.
  const float r = std::pow(std::fabs(v), 1.0f / 3.0f);
  return v < 0.0f ? -r : r;
}

float bezier(float p1, float p2, float t) {
  const float u = 1.0f - t;
  // The end points 0 and 1 are built in: the first term drops out and the last has factor 1.
  return 3.0f * p1 * t * u * u + 3.0f * p2 * t * t * u + t * t * t;
}

// a·t² + b·t + c = 0, the cubic without its cubic term: the largest root in [0, 1], else the
// root nearest to that range.
float solveQuadratic(float a, float b, float c) {
  if (std::fabs(a) < kDegenerate) {
    if (std::fabs(b) < kDegenerate) return 0.0f;
    // Reached when X(t) is a straight line, as for x1 = 1/3 and x2 = 2/3, where t equals x.
    return -c / b;
  }
  float disc = b * b - 4.0f * a * c;
  // Yields the double root instead of NaN.
  if (disc < 0.0f) disc = 0.0f;
  const float s = std::sqrt(disc);
  const float t1 = (-b + s) / (2.0f * a);
  const float t2 = (-b - s) / (2.0f * a);
  if (inUnit(t1) && inUnit(t2)) return std::max(t1, t2);
  if (inUnit(t1)) return t1;
  if (inUnit(t2)) return t2;
  auto distance = [](float t) { return t < 0.0f ? -t : t - 1.0f; };
  return distance(t1) <= distance(t2) ? t1 : t2;
}

float solveT(float x1, float x2, float x) {
  const float pa = x;
  const float pb = x - x1;
  const float pc = x - x2;
  const float pd = x - 1.0f;
  // Equals 3·x2 - 3·x1 - 1 whatever x is: 0.5 for x1 = 0.25 and x2 = 0.75.
  const float d = -pa + 3.0f * pb - 3.0f * pc + pd;
  if (std::fabs(d) < kDegenerate) {
    return solveQuadratic(3.0f * pa - 6.0f * pb + 3.0f * pc, -3.0f * pa + 3.0f * pb, pa);
  }
  const float A = (3.0f * pa - 6.0f * pb + 3.0f * pc) / d;
  const float B = (-3.0f * pa + 3.0f * pb) / d;
  const float C = pa / d;
  // Substituting t = s - A/3 removes the square term and leaves s³ + P·s + Q, so the roots below
  // subtract A/3.
  const float P = (3.0f * B - A * A) / 3.0f;
  const float Q = (2.0f * A * A * A - 9.0f * A * B + 27.0f * C) / 27.0f;
  const float q2 = Q / 2.0f;
  const float p3 = P / 3.0f;
  const float D = q2 * q2 + p3 * p3 * p3;

  // Three real roots, found through cosines. The clamp keeps rounding from leaving the domain of
  // acos.
  if (D < 0.0f) {
    const float mp3 = -P / 3.0f;
    const float r = std::sqrt(mp3 * mp3 * mp3);
    const float cosPhi = std::clamp(-Q / (2.0f * r), -1.0f, 1.0f);
    const float phi = std::acos(cosPhi);
    const float m = 2.0f * cubeRoot(r);
    const float t1 = m * std::cos(phi / 3.0f) - A / 3.0f;
    const float t2 = m * std::cos((phi + kTwoPi) / 3.0f) - A / 3.0f;
    const float t3 = m * std::cos((phi + kFourPi) / 3.0f) - A / 3.0f;
    if (!inUnit(t1) && !inUnit(t2)) return t3;
    float best = inUnit(t1) ? t1 : t2;
    if (inUnit(t2)) best = std::max(best, t2);
    if (inUnit(t3)) best = std::max(best, t3);
    return best;
  }
  // A repeated root, so at most two distinct values.
  if (D == 0.0f) {
    const float u = q2 < 0.0f ? std::pow(-q2, 1.0f / 3.0f) : -std::pow(q2, 1.0f / 3.0f);
    const float t1 = 2.0f * u - A / 3.0f;
    const float t2 = -u - A / 3.0f;
    if (inUnit(t1) && inUnit(t2)) return std::max(t1, t2);
    if (inUnit(t1)) return t1;
    return t2;
  }
  // One real root, returned without a range test.
  const float sd = std::sqrt(D);
  return cubeRoot(-q2 + sd) - cubeRoot(q2 + sd) - A / 3.0f;
}

}  // namespace

float computeBezier(const std::vector<float>& points, float x) {
  if (points.size() < 4) return x;
  // Even indices hold the X values, odd ones the Y values. Y is not limited, so the result may
  // leave 0 to 1.
  const float t = solveT(points[0], points[2], x);
  return bezier(points[1], points[3], t);
}

}  // namespace Bazier
}  // namespace creator
