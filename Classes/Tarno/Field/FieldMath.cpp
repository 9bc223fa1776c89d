/*
 * Computes thrown arcs in closed form and blends between directions. The arc with an end point
 * solves for the launch velocity and hands it to the velocity version, so both share one gravity
 * term.
 */
#include "Tarno/Field/FieldMath.h"

#include <algorithm>
#include <cmath>

namespace FieldMath {

using Vop::Mobile::Vector3;

namespace {
Vector3 normalized(const Vector3& v) {
  const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return len > 0.0f ? Vector3(v.x / len, v.y / len, v.z / len) : v;
}
}  // namespace

Vector3 CalculateParabolicMotion(const Vector3& start, const Vector3& velocity, int frame) {
  const float t = static_cast<float>(frame);
  return Vector3(start.x + velocity.x * t, start.y + velocity.y * t - kGravity * t * t / 2.0f,
                 start.z + velocity.z * t);
}

Vector3 CalculateParabolicMotion(const Vector3& start, const Vector3& end, int frames, int frame) {
  if (frames == 0) return start;
  const float n = static_cast<float>(frames);
  // The added kGravity * n / 2 cancels the drop at frame n. Level ground in 10 frames gives a rise
  // of about 1.742 per frame and a height of about 4.36 at frame 5.
  const Vector3 v((end.x - start.x) / n, (end.y - start.y) / n + kGravity * n / 2.0f, (end.z - start.z) / n);
  return CalculateParabolicMotion(start, v, frame);
}

Vector3 SphereLinear(const Vector3& a, const Vector3& b, float t) {
  const Vector3 na = normalized(a);
  const Vector3 nb = normalized(b);
  const float dot = std::clamp(na.x * nb.x + na.y * nb.y + na.z * nb.z, -1.0f, 1.0f);
  const float theta = std::acos(dot);
  const float s = std::sin(theta);
  // The negated test also catches NaN, before s is used as a divisor.
  if (!(std::fabs(s) > 1e-6f)) return na;
  const float wa = std::sin((1.0f - t) * theta) / s;
  const float wb = std::sin(t * theta) / s;
  const Vector3 r(na.x * wa + nb.x * wb, na.y * wa + nb.y * wb, na.z * wa + nb.z * wb);
  return normalized(r);
}

}  // namespace FieldMath
