#pragma once

#include "tovix2d/math/Mat4.h"
#include "tovix2d/math/Vec3.h"

namespace tovix2d {

// A rotation as a unit quaternion (x, y, z the vector part, w the scalar part).
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float xx, float yy, float zz, float ww) : x(xx), y(yy), z(zz), w(ww) {}

  // Angle in radians, counter-clockwise about the axis seen from its positive end.
  static Quaternion fromAxisAngle(const Vec3& axis, float radians);
  // The rotation part of a matrix without scale.
  static Quaternion fromRotationMatrix(const Mat4& m);
  // Spherical interpolation along the shorter arc; t in [0, 1].
  static Quaternion slerp(const Quaternion& a, const Quaternion& b, float t);

  Quaternion operator*(const Quaternion& o) const;
  constexpr float dot(const Quaternion& o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }
  // A zero quaternion stays the identity rather than dividing by zero.
  Quaternion normalized() const;
  Mat4 toMatrix() const;
  Vec3 rotate(const Vec3& v) const;
  bool equals(const Quaternion& o, float tolerance = 1e-5f) const;

  static const Quaternion IDENTITY;
};

inline constexpr Quaternion Quaternion::IDENTITY{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace tovix2d
