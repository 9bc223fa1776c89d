/*
 * Three-component float vector in the same by-value style as Vec2, plus a cross product and
 * conversions to and from Vec2.
 */
#pragma once

#include <cmath>

#include "tovix2d/math/Vec2.h"

namespace tovix2d {

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vec3() = default;
  constexpr Vec3(float xx, float yy, float zz) : x(xx), y(yy), z(zz) {}
  constexpr Vec3(const Vec2& v, float zz) : x(v.x), y(v.y), z(zz) {}

  constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  // Exact comparison, so a NaN component makes a vector unequal to itself.
  constexpr bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
  constexpr bool operator!=(const Vec3& o) const { return !(*this == o); }

  float length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
  constexpr Vec3 cross(const Vec3& o) const {
    // Right-handed: (1, 0, 0) cross (0, 1, 0) is (0, 0, 1), and swapping the operands flips the
    // sign. Parallel vectors give zero, which Transform3D::lookAt tests for.
    return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
  }
  constexpr Vec2 xy() const { return {x, y}; }
  // Checks each axis on its own, so the vectors may lie up to sqrt(3) times the tolerance apart.
  bool equals(const Vec3& o, float tolerance = 1e-5f) const {
    return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance &&
           std::fabs(z - o.z) <= tolerance;
  }

  // Defined after the struct, where the type is complete.
  static const Vec3 ZERO;
  static const Vec3 ONE;
};

inline constexpr Vec3 Vec3::ZERO{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 Vec3::ONE{1.0f, 1.0f, 1.0f};

inline constexpr Vec3 operator*(float s, const Vec3& v) { return v * s; }

}  // namespace tovix2d
