/*
 * Plain four-float value with exact comparison; the default sets all four to zero, w included.
 */
#pragma once

namespace tovix2d {

struct Vec4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vec4() = default;
  constexpr Vec4(float xx, float yy, float zz, float ww) : x(xx), y(yy), z(zz), w(ww) {}
  constexpr bool operator==(const Vec4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
  constexpr bool operator!=(const Vec4& o) const { return !(*this == o); }
};

}  // namespace tovix2d
