#pragma once

#include <cstdint>
#include <initializer_list>

#include "tovix2d/math/Mat4.h"
#include "tovix2d/math/Vec2.h"
#include "tovix2d/math/Vec3.h"
#include "tovix2d/math/Vec4.h"

namespace Vop {
namespace Mobile {

namespace Detail {
// Missing components are 0; extra values are ignored.
template <int N>
inline void copyList(float* out, std::initializer_list<float> values) {
  int i = 0;
  for (auto it = values.begin(); it != values.end() && i < N; ++it) out[i++] = *it;
  for (; i < N; ++i) out[i] = 0.0f;
}
}  // namespace Detail

// The framework's values sit on the engine's own, so they pass to the engine unconverted.
class Vector2 : public tovix2d::Vec2 {
public:
  Vector2() : tovix2d::Vec2(tovix2d::Vec2::ZERO) {}
  Vector2(float xx, float yy) : tovix2d::Vec2(xx, yy) {}
  Vector2(const tovix2d::Vec2& v) : tovix2d::Vec2(v) {}
  Vector2(std::initializer_list<float> values) { Detail::copyList<2>(&x, values); }

  operator float*() { return &x; }
  operator const float*() const { return &x; }
};

class Vector3 : public tovix2d::Vec3 {
public:
  Vector3() : tovix2d::Vec3(tovix2d::Vec3::ZERO) {}
  Vector3(float xx, float yy, float zz) : tovix2d::Vec3(xx, yy, zz) {}
  Vector3(const tovix2d::Vec3& v) : tovix2d::Vec3(v) {}
  Vector3(std::initializer_list<float> values) : tovix2d::Vec3() { Detail::copyList<3>(&x, values); }

  void setCross(const tovix2d::Vec3& a, const tovix2d::Vec3& b) { *static_cast<tovix2d::Vec3*>(this) = a.cross(b); }

  operator float*() { return &x; }
  operator const float*() const { return &x; }

  static const Vector3 ZERO;
};

class Vector4 : public tovix2d::Vec4 {
public:
  Vector4() : tovix2d::Vec4(tovix2d::Vec4::ZERO) {}
  Vector4(float xx, float yy, float zz, float ww) : tovix2d::Vec4(xx, yy, zz, ww) {}
  Vector4(const tovix2d::Vec4& v) : tovix2d::Vec4(v) {}
  Vector4(std::initializer_list<float> values) { Detail::copyList<4>(&x, values); }

  void Set(float xx, float yy, float zz, float ww) {
    x = xx;
    y = yy;
    z = zz;
    w = ww;
  }

  operator float*() { return &x; }
  operator const float*() const { return &x; }
};

static_assert(sizeof(Vector2) == 8, "two floats");
static_assert(sizeof(Vector3) == 12, "three floats");
static_assert(sizeof(Vector4) == 16, "four floats");

// Red, green, blue, alpha; 1.0 is full intensity.
class FloatColor {
public:
  FloatColor() = default;
  FloatColor(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}

  bool operator==(const FloatColor& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  bool operator!=(const FloatColor& o) const { return !(*this == o); }

  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;
};

static_assert(sizeof(FloatColor) == 16, "four floats");

// 0xRRGGBBAA: red in the most significant byte.
class Color8 {
public:
  Color8() = default;
  explicit Color8(std::uint32_t value) : rgba(value) {}
  Color8(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
      : rgba(static_cast<std::uint32_t>(red) << 24 | static_cast<std::uint32_t>(green) << 16 |
             static_cast<std::uint32_t>(blue) << 8 | alpha) {}

  std::uint8_t GetR() const { return static_cast<std::uint8_t>(rgba >> 24); }
  std::uint8_t GetG() const { return static_cast<std::uint8_t>(rgba >> 16); }
  std::uint8_t GetB() const { return static_cast<std::uint8_t>(rgba >> 8); }
  std::uint8_t GetA() const { return static_cast<std::uint8_t>(rgba); }

  bool operator==(const Color8& o) const { return rgba == o.rgba; }
  bool operator!=(const Color8& o) const { return rgba != o.rgba; }

  std::uint32_t rgba = 0;
};

static_assert(sizeof(Color8) == 4, "one 32-bit value");

// The three matrices keep the engine's sixteen floats (column-major to the engine) and add
// named references into them. The references are bound to the object's own storage and
// never rebound: copies move the floats only.

// Row-major 3x4 view: mRC is storage element 4R + C; column 3 (elements 3, 7, 11) is the
// translation and elements 12 to 15 lie outside the view. An engine matrix taken in keeps its
// storage, so the view reads it transposed.
class Matrix34 : public tovix2d::Mat4 {
public:
  Matrix34();
  Matrix34(const Matrix34& o);
  Matrix34(const tovix2d::Mat4& o);
  explicit Matrix34(const tovix2d::Mat4* o);
  explicit Matrix34(const float* sixteen);
  Matrix34& operator=(const Matrix34& o);
  Matrix34& operator=(const tovix2d::Mat4& o);
  ~Matrix34() = default;

  float (&rows)[3][4];
  float &m00, &m01, &m02, &m03;
  float &m10, &m11, &m12, &m13;
  float &m20, &m21, &m22, &m23;

  static const Matrix34 IDENTITY;
};

// Row-major 4x4 view over storage that the engine reads column-major.
class Matrix44 : public tovix2d::Mat4 {
public:
  Matrix44();
  Matrix44(const Matrix44& o);
  Matrix44(const tovix2d::Mat4& o);
  explicit Matrix44(const float* sixteen);
  Matrix44& operator=(const Matrix44& o);
  Matrix44& operator=(const tovix2d::Mat4& o);
  ~Matrix44() = default;

  float (&rows)[4][4];
  float &m00, &m01, &m02, &m03;
  float &m10, &m11, &m12, &m13;
  float &m20, &m21, &m22, &m23;
  float &m30, &m31, &m32, &m33;

  static const Matrix44 IDENTITY;
};

// A 3x3 packed row by row in the first nine floats; elements 9 to 15 lie outside the view.
class Matrix33 : public tovix2d::Mat4 {
public:
  Matrix33();
  Matrix33(const Matrix33& o);
  Matrix33(const tovix2d::Mat4& o);
  explicit Matrix33(const float* sixteen);
  Matrix33& operator=(const Matrix33& o);
  Matrix33& operator=(const tovix2d::Mat4& o);
  ~Matrix33() = default;

  float (&rows)[3][3];
  float &m00, &m01, &m02;
  float &m10, &m11, &m12;
  float &m20, &m21, &m22;
};

}  // namespace Mobile
}  // namespace Vop
