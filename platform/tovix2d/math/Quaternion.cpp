/*
 * Builds, combines and applies rotations held as four floats. The builders end in unit length,
 * either by construction or through normalized(), and toMatrix, rotate and equals count on that.
 * Matrices are column-major, and fromRotationMatrix and toMatrix use the same sign layout, so one
 * undoes the other up to the sign of the whole quaternion.
 */
#include "tovix2d/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace tovix2d {

Quaternion Quaternion::fromAxisAngle(const Vec3& axis, float radians) {
  const float len = axis.length();
  if (len <= 0.0f) return IDENTITY;
  // Dividing by the length here normalises the axis in the same step: axis (0, 0, 2) with a
  // quarter turn gives s = 0.354, so z = 0.707 and w = 0.707.
  const float s = std::sin(radians * 0.5f) / len;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(radians * 0.5f)};
}

Quaternion Quaternion::fromRotationMatrix(const Mat4& mat) {
  // Column-major: element (row r, column c) is m[c * 4 + r].
  const float* m = mat.m;
  const float trace = m[0] + m[5] + m[10];
  Quaternion q;
  // Each branch divides by four times the component it takes from the diagonal; choosing a large
  // one keeps s away from zero. A half turn about x has the diagonal 1, -1, -1 and trace -1, so
  // the x branch runs with s = 4 and x = 1.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m[6] - m[9]) / s, (m[8] - m[2]) / s, (m[1] - m[4]) / s, 0.25f * s};
  } else if (m[0] > m[5] && m[0] > m[10]) {
    const float s = std::sqrt(1.0f + m[0] - m[5] - m[10]) * 2.0f;
    q = {0.25f * s, (m[4] + m[1]) / s, (m[8] + m[2]) / s, (m[6] - m[9]) / s};
  } else if (m[5] > m[10]) {
    const float s = std::sqrt(1.0f + m[5] - m[0] - m[10]) * 2.0f;
    q = {(m[4] + m[1]) / s, 0.25f * s, (m[9] + m[6]) / s, (m[8] - m[2]) / s};
  } else {
    const float s = std::sqrt(1.0f + m[10] - m[0] - m[5]) * 2.0f;
    q = {(m[8] + m[2]) / s, (m[9] + m[6]) / s, 0.25f * s, (m[1] - m[4]) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::slerp(const Quaternion& a, const Quaternion& bIn, float t) {
  Quaternion b = bIn;
  float cosTheta = a.dot(b);
  // Negating b leaves its rotation unchanged but turns the longer arc into the shorter one.
  if (cosTheta < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosTheta = -cosTheta;
  }
  float wa = 1.0f - t;
  float wb = t;
  // Nearly equal rotations: the linear blend is exact enough and avoids dividing by ~0.
  if (cosTheta < 0.9995f) {
    const float theta = std::acos(std::clamp(cosTheta, -1.0f, 1.0f));
    const float s = std::sin(theta);
    wa = std::sin((1.0f - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb).normalized();
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
  // Hamilton product: the result turns by o first, then by this one, and is not renormalised.
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Quaternion Quaternion::normalized() const {
  const float len = std::sqrt(dot(*this));
  if (len <= 0.0f) return IDENTITY;
  return {x / len, y / len, z / len, w / len};
}

Mat4 Quaternion::toMatrix() const {
  Mat4 r;
  const float xx = x * x, yy = y * y, zz = z * z;
  const float xy = x * y, xz = x * z, yz = y * z, wx = w * x, wy = w * y, wz = w * z;
  r.m[0] = 1.0f - 2.0f * (yy + zz);
  r.m[1] = 2.0f * (xy + wz);
  r.m[2] = 2.0f * (xz - wy);
  r.m[4] = 2.0f * (xy - wz);
  r.m[5] = 1.0f - 2.0f * (xx + zz);
  r.m[6] = 2.0f * (yz + wx);
  r.m[8] = 2.0f * (xz + wy);
  r.m[9] = 2.0f * (yz - wx);
  r.m[10] = 1.0f - 2.0f * (xx + yy);
  return r;
}

Vec3 Quaternion::rotate(const Vec3& v) const { return toMatrix().transformVector(v); }

// For unit quaternions the dot product is the cosine of half the angle between them, so the
// default tolerance accepts about half a degree.
bool Quaternion::equals(const Quaternion& o, float tolerance) const {
  // q and -q are the same rotation.
  const float d = std::fabs(dot(o));
  return std::fabs(d - 1.0f) <= tolerance;
}

}  // namespace tovix2d
