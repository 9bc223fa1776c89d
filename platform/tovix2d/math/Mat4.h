#pragma once

#include "tovix2d/math/Vec2.h"
#include "tovix2d/math/Vec3.h"

namespace tovix2d {

// A 4x4 matrix, column-major (m[column * 4 + row]); points are column vectors.
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  Mat4() = default;

  static Mat4 translation(const Vec3& t);
  static Mat4 scale(const Vec3& s);
  // Angles in radians, counter-clockwise about the axis seen from its positive end.
  static Mat4 rotationX(float radians);
  static Mat4 rotationY(float radians);
  static Mat4 rotationZ(float radians);

  Mat4 operator*(const Mat4& o) const;
  bool operator==(const Mat4& o) const;
  bool operator!=(const Mat4& o) const { return !(*this == o); }

  Vec3 transformPoint(const Vec3& p) const;
  Vec2 transformPoint(const Vec2& p) const;
  Vec3 transformVector(const Vec3& v) const;

  // False (and this unchanged) for a singular matrix.
  bool inverse(Mat4* out) const;
  // The identity for a singular matrix (a node scaled to nothing has no inner space).
  Mat4 getInversed() const;
  bool isIdentity() const;
  Vec3 getTranslation() const { return {m[12], m[13], m[14]}; }

  static const Mat4 IDENTITY;
};

}  // namespace tovix2d
