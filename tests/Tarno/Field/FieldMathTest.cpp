/*
 * Pins the numeric results of the FieldMath helpers: a throw under gravity, an arc between two
 * points and a blend of directions. The two parabola overloads differ in their arguments: one
 * takes a start, a velocity and a time, the other two end points, a frame count and the current
 * frame. Vector results go through expectNear, where a tolerance of 0 demands equal components.
 */
#include "Tarno/Field/FieldMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Vop::Mobile::Vector3;

void expectNear(const Vector3& a, const Vector3& b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(FieldMath, ThrowFallsWithGravity) {
  // Without gravity ten steps at speed 10 would add 100; the expected 82.578 leaves 17.422 for the
  // fall.
  const Vector3 p = FieldMath::CalculateParabolicMotion(Vector3(0, 10, 0), Vector3(0, 10, 0), 10);
  EXPECT_NEAR(p.y, 10 + 82.578f, 1e-3f);
  const Vector3 q = FieldMath::CalculateParabolicMotion(Vector3(0, 0, 0), Vector3(0, 10, 0), 10);
  EXPECT_NEAR(q.y, 82.578f, 1e-3f);
  const Vector3 side = FieldMath::CalculateParabolicMotion(Vector3(1, 2, 3), Vector3(2, 0, -1), 4);
  // Gravity bends y alone: x is 1 + 2 * 4 = 9 and z is 3 - 1 * 4 = -1.
  EXPECT_FLOAT_EQ(side.x, 9);
  EXPECT_FLOAT_EQ(side.z, -1);
}

TEST(FieldMath, ArcLandsOnItsEnd) {
  struct Case {
    Vector3 from, to;
    int frames;
  } cases[] = {{{0, 0, 0}, {100, 0, 0}, 30}, {{-50, 20, 7}, {300, -80, 120}, 45}, {{1, 2, 3}, {1, 200, 3}, 1}};
  for (const auto& c : cases) {
    expectNear(FieldMath::CalculateParabolicMotion(c.from, c.to, c.frames, c.frames), c.to, 1e-3f);
    expectNear(FieldMath::CalculateParabolicMotion(c.from, c.to, c.frames, 0), c.from, 1e-6f);
  }
  // The arc rises above a straight line in between.
  const Vector3 mid = FieldMath::CalculateParabolicMotion({0, 0, 0}, {100, 0, 0}, 30, 15);
  EXPECT_GT(mid.y, 0.0f);
  // No frames, no arc: the start point.
  expectNear(FieldMath::CalculateParabolicMotion({4, 5, 6}, {9, 9, 9}, 0, 3), Vector3(4, 5, 6), 0);
}

TEST(FieldMath, SphereLinearBlendsDirections) {
  const Vector3 a(3, 0, 0), b(0, 0, 5);
  // The inputs are 3 and 5 long, yet the result has length 1.
  expectNear(FieldMath::SphereLinear(a, b, 0), Vector3(1, 0, 0), 1e-6f);
  expectNear(FieldMath::SphereLinear(a, b, 1), Vector3(0, 0, 1), 1e-6f);
  const float h = std::sqrt(0.5f);
  expectNear(FieldMath::SphereLinear(a, b, 0.5f), Vector3(h, 0, h), 1e-5f);
  // Equal steps of angle, also on an arc narrower than a right angle.
  const float c8 = std::cos(3.14159265f / 8.0f), s8 = std::sin(3.14159265f / 8.0f);
  expectNear(FieldMath::SphereLinear(a, b, 0.25f), Vector3(c8, 0, s8), 1e-5f);
  // Half of 45 degrees equals a quarter of 90, so both calls must give 22.5 degrees.
  expectNear(FieldMath::SphereLinear(a, Vector3(2, 0, 2), 0.5f), Vector3(c8, 0, s8), 1e-5f);
  // Parallel and opposite directions span no circle: normalize(a).
  expectNear(FieldMath::SphereLinear(a, Vector3(7, 0, 0), 0.5f), Vector3(1, 0, 0), 0);
  expectNear(FieldMath::SphereLinear(a, Vector3(-7, 0, 0), 0.5f), Vector3(1, 0, 0), 0);
  const Vector3 r = FieldMath::SphereLinear(Vector3(0, 0, 0), b, 0.5f);
  EXPECT_FALSE(std::isnan(r.x));
}

}  // namespace
