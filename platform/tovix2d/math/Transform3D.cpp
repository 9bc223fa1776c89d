/*
 * Builds column-major matrices for projection, view and model placement, and keeps boxes around
 * points. Translation sits in elements 12 to 14, and the camera looks down negative z. compose and
 * decompose go through Quaternion for the rotation part, while a flat volume, a zero scale or an
 * eye on its target takes a substitute value instead of a division by zero.
 */
#include "tovix2d/math/Transform3D.h"

#include <algorithm>
#include <cmath>

namespace tovix2d {
namespace Transform3D {

Mat4 perspective(float fieldOfViewDeg, float aspectRatio, float nearPlane, float farPlane) {
  Mat4 r;
  // Degrees times pi / 360 is half the angle in radians, so 90 degrees gives f = 1.
  const float f = 1.0f / std::tan(fieldOfViewDeg * 3.14159265358979323846f / 360.0f);
  const float range = nearPlane - farPlane;
  r.m[0] = aspectRatio != 0.0f ? f / aspectRatio : 0.0f;
  r.m[5] = f;
  r.m[10] = range != 0.0f ? (farPlane + nearPlane) / range : 0.0f;
  // Puts -z into w for the perspective divide. With near 1 and far 3, m[10] = -2 and m[14] = -3,
  // so z = -1 maps to -1 and z = -3 to 3 / 3 = 1.
  r.m[11] = -1.0f;
  r.m[14] = range != 0.0f ? 2.0f * farPlane * nearPlane / range : 0.0f;
  r.m[15] = 0.0f;
  return r;
}

Mat4 orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
  Mat4 r;
  // A flat volume keeps zero scale on that axis instead of dividing by zero.
  const float w = right - left, h = top - bottom, d = farPlane - nearPlane;
  r.m[0] = w != 0.0f ? 2.0f / w : 0.0f;
  r.m[5] = h != 0.0f ? 2.0f / h : 0.0f;
  r.m[10] = d != 0.0f ? -2.0f / d : 0.0f;
  r.m[12] = w != 0.0f ? -(right + left) / w : 0.0f;
  r.m[13] = h != 0.0f ? -(top + bottom) / h : 0.0f;
  r.m[14] = d != 0.0f ? -(farPlane + nearPlane) / d : 0.0f;
  return r;
}

namespace {
Vec3 normalizeOr(const Vec3& v, const Vec3& fallback) {
  const float len = v.length();
  return len > 1e-6f ? v / len : fallback;
}
}  // namespace

Mat4 lookAt(const Vec3& eye, const Vec3& target, const Vec3& up) {
  const Vec3 forward = normalizeOr(target - eye, Vec3(0, 0, -1));
  Vec3 side = forward.cross(up);
  // A near-zero cross product means up is zero or parallel to forward. The y axis serves instead,
  // unless forward is itself close to y; then z does.
  if (side.length() <= 1e-6f) side = forward.cross(std::fabs(forward.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(0, 0, 1));
  side = normalizeOr(side, Vec3(1, 0, 0));
  const Vec3 upv = side.cross(forward);
  Mat4 r;
  r.m[0] = side.x;
  r.m[4] = side.y;
  r.m[8] = side.z;
  r.m[1] = upv.x;
  r.m[5] = upv.y;
  r.m[9] = upv.z;
  r.m[2] = -forward.x;
  r.m[6] = -forward.y;
  r.m[10] = -forward.z;
  // The eye's offset is expressed in the rotated axes: eye (0, 0, 5) looking at the origin gives
  // m[14] = -5.
  r.m[12] = -side.dot(eye);
  r.m[13] = -upv.dot(eye);
  r.m[14] = forward.dot(eye);
  return r;
}

Mat4 compose(const Vec3& translation, const Quaternion& rotation, const Vec3& scale) {
  Mat4 r = rotation.toMatrix();
  for (int row = 0; row < 3; ++row) {
    // Scaling the columns applies the scale before the rotation.
    r.m[0 + row] *= scale.x;
    r.m[4 + row] *= scale.y;
    r.m[8 + row] *= scale.z;
  }
  r.m[12] = translation.x;
  r.m[13] = translation.y;
  r.m[14] = translation.z;
  return r;
}

void decompose(const Mat4& m, Vec3* translation, Quaternion* rotation, Vec3* scale) {
  const Vec3 s(Vec3(m.m[0], m.m[1], m.m[2]).length(), Vec3(m.m[4], m.m[5], m.m[6]).length(),
               Vec3(m.m[8], m.m[9], m.m[10]).length());
  if (translation) *translation = m.getTranslation();
  if (scale) *scale = s;
  if (rotation) {
    Mat4 r;
    // A column of length zero stays zero.
    const float inv[3] = {s.x > 0 ? 1.0f / s.x : 0.0f, s.y > 0 ? 1.0f / s.y : 0.0f, s.z > 0 ? 1.0f / s.z : 0.0f};
    for (int c = 0; c < 3; ++c) {
      for (int row = 0; row < 3; ++row) r.m[c * 4 + row] = m.m[c * 4 + row] * inv[c];
    }
    *rotation = Quaternion::fromRotationMatrix(r);
  }
}

}  // namespace Transform3D

void AABB::add(const Vec3& p) {
  if (empty) {
    min = max = p;
    empty = false;
    return;
  }
  min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
  max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

void AABB::merge(const AABB& o) {
  if (o.empty) return;
  // Two opposite corners are enough to span the other box.
  add(o.min);
  add(o.max);
}

AABB AABB::transformed(const Mat4& m) const {
  AABB r;
  if (empty) return r;
  for (int i = 0; i < 8; ++i) {
    // The three bits of i pick max or min per axis: i = 5 is max.x, min.y, max.z.
    r.add(m.transformPoint(Vec3(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z)));
  }
  return r;
}

}  // namespace tovix2d
