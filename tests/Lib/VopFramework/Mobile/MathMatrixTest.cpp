/*
 * Exercises matrix and vector routines over flat float storage that is read in two ways. In the
 * row reading m.m[4 * row + col] is an element and a 3x4 translation sits in m[3], m[7] and m[11];
 * in the engine reading, that of tovix2d::Mat4, groups of four are columns and the translation
 * sits in m[12] to m[14]. The tests pin which reading a routine uses, whether its output may also
 * be its input, and what the output holds after a failure. Expected values come from hand-worked
 * numbers, from composing simpler routines, or from tovix2d itself.
 */
#include "Mobile/MathMatrix.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Mobile/MathAngle.h"

namespace {

namespace M = Vop::Mobile::Math;
using Vop::Mobile::Matrix33;
using Vop::Mobile::Matrix34;
using Vop::Mobile::Matrix44;
using Vop::Mobile::Vector2;
using Vop::Mobile::Vector3;
using Vop::Mobile::Vector4;

constexpr float kPi = 3.14159265f;
constexpr float kEps = 1e-5f;

// Copies v first so that the argument is evaluated once, and relies on kEps being in scope.
#define EXPECT_VEC3_NEAR(v, ex, ey, ez)  \
  do {                                   \
    const Vector3 vv_ = (v);             \
    EXPECT_NEAR(vv_.x, (ex), kEps);      \
    EXPECT_NEAR(vv_.y, (ey), kEps);      \
    EXPECT_NEAR(vv_.z, (ez), kEps);      \
  } while (0)

// A 3x4 from its rows (row-major view, translation in column 3).
Matrix34 rows34(std::initializer_list<float> twelve) {
  Matrix34 m;
  int i = 0;
  for (float f : twelve) m.m[i++] = f;
  return m;
}

// Lists the storage in order, so a group of four is a row in the row reading and a column in the
// engine reading.
Matrix44 rows44(std::initializer_list<float> sixteen) {
  Matrix44 m;
  int i = 0;
  for (float f : sixteen) m.m[i++] = f;
  return m;
}

TEST(MathMatrix, RotationsTurnZTowardX) {
  Matrix34 m34;
  M::MTX34RotXYZRad(&m34, 0.0f, kPi / 2, 0.0f);
  Vector3 out;
  M::VEC3Transform(&out, &m34, &Vector3::ZERO);
  EXPECT_VEC3_NEAR(out, 0.0f, 0.0f, 0.0f);
  const Vector3 z(0.0f, 0.0f, 1.0f);
  M::VEC3Transform(out, m34, z);
  EXPECT_VEC3_NEAR(out, 1.0f, 0.0f, 0.0f);

  Matrix44 m44;
  M::MTX44RotXYZRad(&m44, 0.0f, kPi / 2, 0.0f);
  // The form with a trailing w uses the engine reading, which is also how MTX44RotXYZRad writes
  // its rotation.
  M::VEC3Transform(&out, &m44, &z, 1.0f);
  EXPECT_VEC3_NEAR(out, 1.0f, 0.0f, 0.0f);
}

TEST(MathMatrix, RotationXYZAppliesXThenYThenZ) {
  const float ax = 0.3f, ay = -0.7f, az = 1.1f;
  Matrix34 r;
  M::MTX34RotXYZRad(&r, ax, ay, az);
  Matrix34 rx, ry, rz, t;
  M::MTX34RotXYZRad(&rx, ax, 0.0f, 0.0f);
  M::MTX34RotXYZRad(&ry, 0.0f, ay, 0.0f);
  M::MTX34RotXYZRad(&rz, 0.0f, 0.0f, az);
  // The rightmost factor acts first, so rz * ry * rx turns about X, then Y, then Z. The second
  // call reads t while writing it.
  M::MTX34Mult(&t, &rz, &ry);
  M::MTX34Mult(&t, &t, &rx);
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(r.m[i], t.m[i], kEps) << i;
  // The engine form stores the same rotation column by column.
  Matrix44 e;
  M::MTX44RotXYZRad(&e, ax, ay, az);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) EXPECT_EQ(e.m[4 * col + row], r.m[4 * row + col]);
  EXPECT_EQ(e.m[15], 1.0f);
  // Degrees and FIdx reach the same matrix.
  Matrix34 d;
  M::MTX34RotXYZDeg(&d, 90.0f, 0.0f, 0.0f);
  Matrix34 f;
  // 64 FIdx units equal 90 degrees, so a full turn is 256.
  M::MTX34RotXYZFIdx(&f, 64.0f, 0.0f, 0.0f);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(d.m[i], f.m[i]) << i;
}

TEST(MathMatrix, PartialRotationsKeepTheTranslation) {
  Matrix34 m = rows34({1, 0, 0, 4, 0, 1, 0, 5, 0, 0, 1, 6});
  // Writes the 3x3 part only, so 4, 5 and 6 stay in column 3; the full MTX34RotXYZRad further down
  // resets that column to zero.
  M::MTX34RotXYZRadPartially(&m, 0.0f, 0.0f, kPi / 2);
  EXPECT_EQ(m.m03, 4.0f);
  EXPECT_EQ(m.m13, 5.0f);
  EXPECT_EQ(m.m23, 6.0f);
  M::MTX34RotAxisRadPartially(&m, &Vector3::ZERO, 0.0f);  // NaN rotation, still no translation change
  EXPECT_EQ(m.m23, 6.0f);
  M::MTX34RotXYZRad(&m, 0.0f, 0.0f, kPi / 2);
  EXPECT_EQ(m.m03, 0.0f);
  const Vector3 t(7.0f, 8.0f, 9.0f);
  M::MTX34RotXYZTranslateFIdx(&m, 0.0f, 0.0f, 0.0f, &t);
  EXPECT_EQ(m.m03, 7.0f);
  EXPECT_EQ(m.m23, 9.0f);
  m.m03 = m.m13 = m.m23 = 0.0f;
  EXPECT_TRUE(M::MTX34IsIdentity(&m));
}

TEST(MathMatrix, AxisRotationsInBothReadings) {
  const Vector3 y(0.0f, 2.0f, 0.0f);  // normalised inside
  const Vector3 z(0.0f, 0.0f, 1.0f);
  Matrix44 m;
  M::MTX44RotAxisRad(&m, &y, kPi / 2);
  Vector3 out;
  // MTX44RotAxisRad stores its rotation for the row reading, unlike MTX44RotXYZRad. Reading the
  // same floats as columns gives the transpose, which for a rotation is the inverse, so the second
  // transform sends Z to -X.
  M::VEC3TransformCoord(&out, &m, &z);
  EXPECT_VEC3_NEAR(out, 1.0f, 0.0f, 0.0f);
  M::VEC3Transform(&out, &m, &z, 1.0f);
  EXPECT_VEC3_NEAR(out, -1.0f, 0.0f, 0.0f);

  // The 3x4 forms agree with one another in every unit.
  struct Case {
    Matrix34* (*build)(Matrix34*, const Vector3*, float);
    float angle;
  };
  const Case cases[] = {
      {M::MTX34RotAxisRad, kPi / 2}, {M::MTX34RotAxisDeg, 90.0f}, {M::MTX34RotAxisFIdx, 64.0f}, {M::MTX34RotAxisRad_, kPi / 2},
  };
  for (const Case& c : cases) {
    // Starts with 3 in the translation column: the full builders have to clear it, or the
    // transformed point would be off by 3.
    Matrix34 r = rows34({0, 0, 0, 3, 0, 0, 0, 3, 0, 0, 0, 3});
    c.build(&r, &y, c.angle);
    M::VEC3Transform(&out, &r, &z);
    EXPECT_VEC3_NEAR(out, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(r.m13, 0.0f);
    Matrix34 fast;
    M::MTX34RotAxisRad_C_FAST(&fast, &y, kPi / 2, true);
    for (int i = 0; i < 12; ++i) EXPECT_NEAR(fast.m[i], r.m[i], kEps);
  }
}

TEST(MathMatrix, TranslationsLandInTheirReadings) {
  const Vector3 t(1.0f, 2.0f, 3.0f);
  Matrix34 a;
  M::MTX34Translate(&a, &t);
  EXPECT_EQ(a.m[3], 1.0f);
  EXPECT_EQ(a.m[7], 2.0f);
  EXPECT_EQ(a.m[11], 3.0f);
  Matrix34 b;
  M::MTX34TranslateC_FAST(&b, &t);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(a.m[i], b.m[i]);
  Matrix44 c;
  M::MTX44Translate(&c, &t);
  // The 4x4 builder writes the engine reading instead, so the row slot m[3] stays 0.
  EXPECT_EQ(c.m[12], 1.0f);
  EXPECT_EQ(c.m[13], 2.0f);
  EXPECT_EQ(c.m[14], 3.0f);
  EXPECT_EQ(c.m[3], 0.0f);
}

TEST(MathMatrix, MultTranslateUsesTheEngineReading) {
  const tovix2d::Mat4 engine = tovix2d::Mat4::translation({1.0f, 2.0f, 3.0f}) * tovix2d::Mat4::scale({2.0f, 2.0f, 2.0f});
  const Vector3 t(0.0f, 5.0f, 0.0f);
  Matrix34 a(engine);
  // Although the type is 3x4, this works on the engine reading and multiplies the translation in
  // on the right: 2 + 2 * 5 = 12, whereas applying it on the left would give 7. Both argument
  // orders give the same here.
  M::MTX34MultTranslate(&a, &a, &t);
  Matrix34 b(engine);
  M::MTX34MultTranslate(&b, &t, &b);
  for (const Matrix34* m : {&a, &b}) {
    EXPECT_EQ(m->m[12], 1.0f);
    EXPECT_EQ(m->m[13], 12.0f);
    EXPECT_EQ(m->m[14], 3.0f);
    EXPECT_EQ(m->m[15], 1.0f);
  }
  Matrix44 c(engine);
  M::MTX44MultTranslate(&c, &t, &c);
  EXPECT_EQ(c.m[13], 12.0f);
  Matrix44 d(engine);
  d.m[15] = 4.0f;
  // A fourth row that takes part: only the vector-first form translates it.
  d.m[7] = 0.5f;
  Matrix44 e(d);
  M::MTX44MultTranslate(&d, &d, &t);
  EXPECT_EQ(d.m[13], 12.0f);
  EXPECT_EQ(d.m[15], 4.0f);
  // Here the fourth row is carried through: m[15] becomes m[7] * 5 + m[15], that is 2.5 + 4 = 6.5.
  // The matrix-first call above kept 4.
  M::MTX44MultTranslate(&e, &t, &e);
  EXPECT_EQ(e.m[13], 12.0f);
  EXPECT_EQ(e.m[15], 0.5f * 5.0f + 4.0f);
}

TEST(MathMatrix, Product34AppliesTheRightOperandFirst) {
  const Matrix34 a = rows34({0, -1, 0, 1, 1, 0, 0, 2, 0, 0, 2, 3});
  const Matrix34 b = rows34({1, 2, 0, -1, 0, 1, 0, 4, 3, 0, 1, 0.5f});
  Matrix34 ab;
  M::MTX34Mult(&ab, &a, &b);
  const Vector3 p(0.5f, -2.0f, 3.0f);
  Vector3 viaB, both, direct;
  // With these numbers b takes p to (-4.5, 2, 5) and a takes that to (-1, -2.5, 13), which ab has
  // to reach in one step.
  M::VEC3Transform(&viaB, &b, &p);
  M::VEC3Transform(&both, &a, &viaB);
  M::VEC3Transform(&direct, &ab, &p);
  EXPECT_VEC3_NEAR(direct, both.x, both.y, both.z);
  // Alias-safe on either side.
  Matrix34 x = a;
  M::MTX34Mult(&x, &x, &b);
  Matrix34 y = b;
  M::MTX34Mult(&y, &a, &y);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(x.m[i], ab.m[i]);
    EXPECT_EQ(y.m[i], ab.m[i]);
  }
  Matrix34 arr[2];
  const Matrix34 in[2] = {b, a};
  M::MTX34MultArray(arr, &a, in, 2);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(arr[0].m[i], ab.m[i]);
}

TEST(MathMatrix, ElementwiseAndScaleRoutines) {
  const Matrix34 a = rows34({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  Matrix34 out;
  // A marker just behind the twelve floats; it shows that the 3x4 routines leave the rest of the
  // storage alone, up to and including MTX34Zero.
  out.m[12] = 42.0f;
  M::MTX34Add(&out, &a, &a);
  EXPECT_EQ(out.m23, 24.0f);
  M::MTX34Sub(&out, &out, &a);
  EXPECT_EQ(out.m23, 12.0f);
  M::MTX34Mult(&out, &a, 0.5f);
  EXPECT_EQ(out.m10, 2.5f);
  M::MTX34MAdd(&out, 2.0f, &a, &a);
  EXPECT_EQ(out.m01, 6.0f);
  EXPECT_EQ(out.m[12], 42.0f);  // outside the view
  const Vector3 s(2.0f, 3.0f, 4.0f);
  // With the matrix first the scale acts before it: columns 0 to 2 are multiplied by 2, 3 and 4
  // and the translation keeps its 4. With the vector first it acts afterwards: rows are
  // multiplied, translation included, so 4, 8 and 12 become 8, 24 and 48.
  M::MTX34MultScale(&out, &a, &s);
  EXPECT_EQ(out.m00, 2.0f);
  EXPECT_EQ(out.m01, 6.0f);
  EXPECT_EQ(out.m02, 12.0f);
  EXPECT_EQ(out.m03, 4.0f);
  M::MTX34MultScale(&out, &s, &a);
  EXPECT_EQ(out.m03, 8.0f);
  EXPECT_EQ(out.m13, 24.0f);
  EXPECT_EQ(out.m23, 48.0f);
  M::MTX34Scale(&out, &s);
  EXPECT_EQ(out.m11, 3.0f);
  EXPECT_EQ(out.m01, 0.0f);
  M::MTX34Zero(&out);
  EXPECT_EQ(out.m22, 0.0f);
  EXPECT_EQ(out.m[12], 42.0f);
  M::MTX34Identity(&out);
  EXPECT_TRUE(M::MTX34IsIdentity(&out));
  EXPECT_FALSE(M::MTX34IsIdentity(&a));

  Matrix44 m = rows44({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  Matrix44 o;
  // The same split in the row reading: m[4] is 5 * 2. The last row is not written in this order,
  // as m[12] would otherwise show 13 or a multiple of it.
  M::MTX44MultScale(&o, &m, &s);
  EXPECT_EQ(o.m[4], 10.0f);
  EXPECT_EQ(o.m[3], 4.0f);
  EXPECT_EQ(o.m[12], 0.0f);  // untouched
  M::MTX44MultScale(&o, &s, &m);
  EXPECT_EQ(o.m[7], 24.0f);
  M::MTX44Scale(&o, &s);
  EXPECT_EQ(o.m[10], 4.0f);
  EXPECT_EQ(o.m[15], 1.0f);
}

TEST(MathMatrix, Inverse34) {
  Matrix34 r;
  M::MTX34RotXYZRad(&r, 0.4f, 1.0f, -0.3f);
  r.m03 = 3.0f;
  r.m13 = -2.0f;
  r.m23 = 0.5f;
  // A rotation with translation, an uneven scale and a sheared matrix: transposing the 3x3 part
  // would invert the first but not the other two, so a general inverse is needed.
  const Matrix34 cases[] = {r, rows34({2, 0, 0, 1, 0, 4, 0, 2, 0, 0, 0.5f, 3}), rows34({1, 2, 0, 0, 0, 1, 3, 0, 4, 0, 1, 5})};
  for (const Matrix34& m : cases) {
    Matrix34 inv;
    ASSERT_TRUE(M::MTX34Inverse(&inv, &m));
    Matrix34 p;
    M::MTX34Mult(&p, &m, &inv);
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 4; ++col) EXPECT_NEAR(p.m[4 * row + col], row == col ? 1.0f : 0.0f, kEps);
    Matrix34 self = m;
    ASSERT_TRUE(M::MTX34Inverse(&self, &self));
    for (int i = 0; i < 12; ++i) EXPECT_EQ(self.m[i], inv.m[i]);
  }
  // A zero row in the 3x3 part makes the determinant 0. The nines then show that a failed call
  // returns false without touching its 3x4 output.
  const Matrix34 singular = rows34({1, 2, 3, 4, 0, 0, 0, 1, 7, 8, 9, 1});
  Matrix34 out = rows34({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
  EXPECT_FALSE(M::MTX34Inverse(&out, &singular));
  for (int i = 0; i < 12; ++i) EXPECT_EQ(out.m[i], 9.0f);
  EXPECT_FALSE(M::MTX34InvTranspose(&out, &singular));
  EXPECT_EQ(out.m00, 9.0f);
  Matrix33 m3(rows34({5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}));
  // The 3x3 overload behaves differently on failure: it returns false as well but leaves all nine
  // elements zero, so old contents do not survive.
  EXPECT_FALSE(M::MTX34InvTranspose(&m3, &singular));
  for (int i = 0; i < 9; ++i) EXPECT_EQ(m3.m[i], 0.0f);
}

TEST(MathMatrix, TransposesAndThreeByThree) {
  const Matrix34 a = rows34({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  Matrix34 t = a;
  // Transposes the 3x3 part in place and sets the translation to zero instead of carrying it over.
  M::MTX34Transpose(&t, &t);
  EXPECT_EQ(t.m01, 5.0f);
  EXPECT_EQ(t.m20, 3.0f);
  EXPECT_EQ(t.m03, 0.0f);
  const Matrix34 s = rows34({2, 0, 0, 7, 0, 4, 0, 7, 0, 0, 8, 7});
  Matrix34 it;
  ASSERT_TRUE(M::MTX34InvTranspose(&it, &s));
  EXPECT_EQ(it.m00, 0.5f);
  EXPECT_EQ(it.m11, 0.25f);
  EXPECT_EQ(it.m03, 0.0f);
  Matrix33 m3;
  M::MTX34ToMTX33(&m3, &a);
  EXPECT_EQ(m3.m00, 1.0f);
  EXPECT_EQ(m3.m10, 5.0f);
  EXPECT_EQ(m3.m22, 11.0f);
  Matrix34 back = rows34({0, 0, 0, 40, 0, 0, 0, 80, 0, 0, 0, 120});
  // Fills in the 3x3 part alone. The output is partly an input here, since its old translation,
  // such as 80 in m13, is kept.
  M::MTX33ToMTX34(&back, &m3);
  EXPECT_EQ(back.m12, 7.0f);
  EXPECT_EQ(back.m13, 80.0f);
  Matrix34 fast = rows34({0, 0, 0, 40, 0, 0, 0, 80, 0, 0, 0, 120});
  M::MTX33ToMTX34C_FAST(&fast, &m3);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(fast.m[i], back.m[i]);

  Matrix44 m = rows44({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
  M::MTX44Transpose(&m, &m);
  EXPECT_EQ(m.m01, 5.0f);
  EXPECT_EQ(m.m32, 12.0f);
}

TEST(MathMatrix, Inverse44ByElimination) {
  const Matrix44 cases[] = {
      rows44({0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0}),  // needs row swaps
      rows44({2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 1, 2, 3, 1}),
      rows44({4, 7, 2, 3, 0, 5, 1, 1, 9, 0, 3, 2, 1, 1, 0, 6}),
  };
  for (const Matrix44& m : cases) {
    Matrix44 inv;
    ASSERT_TRUE(M::MTX44Inverse(&inv, &m));
    Matrix44 p;
    M::MTX44Mult(&p, &m, &inv);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(p.m[i], i % 5 == 0 ? 1.0f : 0.0f, kEps) << i;
    Matrix44 self = m;
    ASSERT_TRUE(M::MTX44Inverse(&self, &self));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(self.m[i], inv.m[i]);
  }
  // Row 1 is twice row 0, so elimination leaves a row without a pivot.
  const Matrix44 singular = rows44({1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 0, 0, 0, 1, 0});
  Matrix44 out;
  EXPECT_FALSE(M::MTX44Inverse(&out, &singular));
  // Ordered comparisons with NaN are false, so a pivot check that merely asks whether the value is
  // too small would let this matrix through.
  const float nan = std::nanf("");
  const Matrix44 notANumber = rows44({nan, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  EXPECT_FALSE(M::MTX44Inverse(&out, &notANumber));
}

TEST(MathMatrix, ProductMatchesTheEngine) {
  const tovix2d::Mat4 a = tovix2d::Mat4::rotationY(0.4f) * tovix2d::Mat4::translation({1, 2, 3});
  const tovix2d::Mat4 b = tovix2d::Mat4::scale({2, 3, 4}) * tovix2d::Mat4::rotationX(-0.3f);
  const tovix2d::Mat4 engine = a * b;
  Matrix44 x(a);
  const Matrix44 bm(b);
  // Follows the engine's operand order, x = a * b with b acting first. In the row reading of the
  // same floats the left factor acts first, the reverse of MTX34Mult.
  M::MTX44Mult(&x, &x, &bm);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(x.m[i], engine.m[i], kEps) << i;
  Matrix44 f;
  M::MTX44Mult(&f, &x, 2.0f);
  EXPECT_EQ(f.m[5], 2.0f * x.m[5]);
  M::MTX44Add(&f, &x, &x);
  M::MTX44Sub(&f, &f, &x);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(f.m[i], x.m[i]);
  EXPECT_FALSE(M::MTX44IsIdentity(&f));
  M::MTX44Identity(&f);
  EXPECT_TRUE(M::MTX44IsIdentity(&f));
}

TEST(MathMatrix, LookAtFromAnUpVector) {
  Matrix34 v;
  const Vector3 eye(0.0f, 0.0f, 10.0f), up(0.0f, 1.0f, 0.0f), target(0.0f, 0.0f, 0.0f);
  M::MTX34LookAt(&v, &eye, &up, &target);
  Vector3 p;
  // The view looks along -Z: a target 10 away ends at z = -10 and the eye itself at the origin.
  M::VEC3Transform(&p, &v, &target);
  EXPECT_VEC3_NEAR(p, 0.0f, 0.0f, -10.0f);
  M::VEC3Transform(&p, &v, &eye);
  EXPECT_VEC3_NEAR(p, 0.0f, 0.0f, 0.0f);
  // A point to the world's right and above stays right and above.
  M::VEC3Transform(p, v, Vector3(1.0f, 2.0f, 0.0f));
  EXPECT_VEC3_NEAR(p, 1.0f, 2.0f, -10.0f);
}

TEST(MathMatrix, TwistLookAt) {
  const Vector3 origin(0.0f, 0.0f, 0.0f);
  // Straight down: the twist is ignored.
  for (float twist : {0.0f, 45.0f, 90.0f}) {
    Matrix34 v;
    M::MTX34LookAt(v, Vector3(0.0f, 10.0f, 0.0f), twist, origin);
    // With the eye straight above, the view's top is world -Z and its back is +Y. -0.0f compares
    // equal to 0.
    const float expected[12] = {1, 0, 0, -0.0f, 0, 0, -1, 0, 0, 1, 0, -10};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(v.m[i], expected[i]) << twist << " " << i;
    Matrix34 up;
    // Looking straight up, the top is world +Z and the back is -Y. The translation is minus each
    // row times the eye, for row 2 -(-1 * -5) = -5.
    const Vector3 eyeBelow(2.0f, -5.0f, 3.0f), above(2.0f, 0.0f, 3.0f);
    M::MTX34LookAtC_FAST(&up, &eyeBelow, twist, &above);
    EXPECT_EQ(up.m12, 1.0f);
    EXPECT_EQ(up.m21, -1.0f);
    EXPECT_EQ(up.m03, -2.0f);
    EXPECT_EQ(up.m13, -3.0f);
    EXPECT_EQ(up.m23, -5.0f);
    // The eye on the target counts as looking up, not down.
    Matrix34 same;
    M::MTX34LookAtC(&same, &above, twist, &above);
    EXPECT_EQ(same.m12, 1.0f);
    EXPECT_EQ(same.m21, -1.0f);
  }
  // Without a twist it is the look-at with +Y up; a twist of 90 turns right into top.
  const Vector3 eyes[] = {{0, 0, 10}, {3, 4, -5}, {-2, 1, 0.5f}};
  const Vector3 upY(0.0f, 1.0f, 0.0f);
  for (const Vector3& eye : eyes) {
    Matrix34 a, b, c, d;
    M::MTX34LookAt(&a, &eye, 0.0f, &origin);
    M::MTX34LookAt(&b, &eye, &upY, &origin);
    M::MTX34LookAt(&c, &eye, 90.0f, &origin);
    M::MTX34LookAtC_FAST(&d, &eye, 90.0f, &origin);
    for (int i = 0; i < 12; ++i) {
      EXPECT_NEAR(a.m[i], b.m[i], kEps) << i;
      EXPECT_EQ(c.m[i], d.m[i]) << i;
    }
    for (int col = 0; col < 3; ++col) {
      EXPECT_NEAR(c.m[col], a.m[4 + col], kEps);
      EXPECT_NEAR(c.m[4 + col], -a.m[col], kEps);
    }
  }
}

TEST(MathMatrix, CameraRotate) {
  Matrix34 v;
  const Vector3 eye(1.0f, 2.0f, 3.0f);
  M::MTX34CameraRotate(&v, &eye, &Vector3::ZERO);
  const float expected[12] = {1, 0, 0, -1, 0, 1, 0, -2, 0, 0, 1, -3};
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(v.m[i], expected[i], kEps) << i;
  // Turned 90 degrees about Y the camera's back points along +X.
  M::MTX34CameraRotate(v, Vector3::ZERO, Vector3(0.0f, 90.0f, 0.0f));
  EXPECT_NEAR(v.m20, 1.0f, kEps);
  EXPECT_NEAR(v.m22, 0.0f, kEps);
  // Pitched 90 degrees about X: the back points down and the top along +Z.
  M::MTX34CameraRotate(v, Vector3::ZERO, Vector3(90.0f, 0.0f, 0.0f));
  const float pitched[12] = {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0};
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(v.m[i], pitched[i], kEps) << i;
  // Any three angles: the rows are the columns of Ry Rx Rz (Z applied first).
  const float rx = 30.0f, ry = 40.0f, rz = 50.0f, toRad = 0.017453292f;
  // o.m[4 * r + c] is row c, column r in the engine reading, so the plain index comparison below
  // already sets rows of v against columns of o. A view holds the inverse of the camera's
  // rotation, and that is the transpose.
  const tovix2d::Mat4 o = tovix2d::Mat4::rotationY(ry * toRad) * tovix2d::Mat4::rotationX(rx * toRad) *
                          tovix2d::Mat4::rotationZ(rz * toRad);
  M::MTX34CameraRotate(v, Vector3::ZERO, Vector3(rx, ry, rz));
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(v.m[4 * r + c], o.m[4 * r + c], 1e-5f) << r << " " << c;
}

TEST(MathMatrix, ProjectionsMapNearAndFar) {
  Matrix44 m;
  Vector3 p;
  // Depth runs from 0 at the near plane to -1 at the far plane, with the camera looking along -Z.
  M::MTX44PerspectiveDeg(&m, 60.0f, 1.5f, 1.0f, 100.0f);
  M::VEC3TransformCoord(p, m, Vector3(0.0f, 0.0f, -1.0f));
  EXPECT_NEAR(p.z, 0.0f, kEps);
  M::VEC3TransformCoord(p, m, Vector3(0.0f, 0.0f, -100.0f));
  EXPECT_NEAR(p.z, -1.0f, kEps);
  // Half of 60 degrees is pi / 6, so m11 is about 1.732; dividing by the aspect of 1.5 gives about
  // 1.155 for m00.
  EXPECT_NEAR(m.m11, 1.0f / std::tan(kPi / 6), 1e-4f);
  EXPECT_NEAR(m.m00, m.m11 / 1.5f, 1e-5f);

  M::MTX44Frustum(&m, -1.0f, 1.0f, -1.0f, 1.0f, 2.0f, 50.0f);
  M::VEC3TransformCoord(p, m, Vector3(2.0f, 0.0f, -2.0f));
  EXPECT_NEAR(p.x, 2.0f, kEps);  // the right edge at the near plane
  EXPECT_NEAR(p.z, 0.0f, kEps);
  M::VEC3TransformCoord(p, m, Vector3(0.0f, 0.0f, -50.0f));
  EXPECT_NEAR(p.z, -1.0f, kEps);

  // The bounds come as left, right, bottom, top: x = 4 and y = 2 both map to 1. An orthographic
  // projection keeps w at 1, so no division is needed.
  M::MTX44Ortho(&m, 0.0f, 4.0f, 0.0f, 2.0f, 1.0f, 9.0f);
  Vector4 h;
  M::VEC3Transform(h, m, Vector3(4.0f, 2.0f, -1.0f));
  EXPECT_NEAR(h.x, 1.0f, kEps);
  EXPECT_NEAR(h.y, 1.0f, kEps);
  EXPECT_NEAR(h.z, 0.0f, kEps);
  EXPECT_EQ(h.w, 1.0f);
}

TEST(MathMatrix, PivotTurnsTheProjectedAxes) {
  struct Case {
    int direction;
    float row0[4], row1[4];
  };
  // Values 2, 3 and 4 turn the x and y rows by a quarter, a half and three quarters; the other
  // values listed, negative and large ones included, change nothing.
  const Case cases[] = {
      {0, {1, 0, 0, 0}, {0, 1, 0, 0}},  {1, {1, 0, 0, 0}, {0, 1, 0, 0}},   {2, {0, 1, 0, 0}, {-1, 0, 0, 0}},
      {3, {-1, 0, 0, 0}, {0, -1, 0, 0}}, {4, {0, -1, 0, 0}, {1, 0, 0, 0}}, {5, {1, 0, 0, 0}, {0, 1, 0, 0}},
      {200, {1, 0, 0, 0}, {0, 1, 0, 0}}, {-3, {1, 0, 0, 0}, {0, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    Matrix44 m = Matrix44::IDENTITY;
    M::MTX44Pivot(&m, static_cast<M::PivotDirection>(c.direction));
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(m.m[i] + 0.0f, c.row0[i]) << c.direction;
      EXPECT_EQ(m.m[4 + i] + 0.0f, c.row1[i]) << c.direction;
    }
    EXPECT_EQ(m.m[10], 1.0f);
  }
  Matrix44 a, b;
  M::MTX44PerspectivePivotDeg(&a, 45.0f, 1.0f, 1.0f, 10.0f, M::PIVOT_90);
  M::MTX44PerspectiveDeg(&b, 45.0f, 1.0f, 1.0f, 10.0f);
  M::MTX44Pivot(b, M::PIVOT_90);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(a.m[i], b.m[i]);
}

TEST(MathMatrix, TextureAndShadowProjections) {
  Matrix34 m;
  Vector3 p;
  // The top right corner at depth n lands on texture coordinate (1, 1) once divided by w = -z.
  M::MTX34TextureProjectionFrustum(&m, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, 0.5f, 0.5f, 0.5f, 0.5f);
  M::VEC3Transform(p, m, Vector3(1.0f, 1.0f, -1.0f));
  EXPECT_NEAR(p.x / p.z, 1.0f, kEps);
  EXPECT_NEAR(p.y / p.z, 1.0f, kEps);
  // The third row is constant here, so p.z is 1 and no division is needed: x = 2 is the right
  // bound and gives 1, y = -1 is the bottom and gives 0.
  M::MTX34TextureProjectionOrtho(&m, -2.0f, 2.0f, -1.0f, 1.0f, 0.5f, 0.5f, 0.5f, 0.5f);
  M::VEC3Transform(p, m, Vector3(2.0f, -1.0f, 0.0f));
  EXPECT_NEAR(p.x, 1.0f, kEps);
  EXPECT_NEAR(p.y, 0.0f, kEps);
  EXPECT_EQ(p.z, 1.0f);
  M::MTX34TextureProjectionPerspective(&m, kPi / 2, 2.0f, 1.0f, 1.0f, 0.0f, 0.0f);
  EXPECT_NEAR(m.m00, 0.5f, kEps);
  EXPECT_NEAR(m.m11, 1.0f, kEps);
  EXPECT_EQ(m.m22, -1.0f);

  M::MTX34ShadowProjectionOrtho(&m, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, 11.0f);
  M::VEC3Transform(p, m, Vector3(1.0f, -1.0f, -11.0f));
  EXPECT_NEAR(p.x, 1.0f, kEps);
  EXPECT_NEAR(p.y, 0.0f, kEps);
  EXPECT_NEAR(p.z, 1.0f, kEps);
  // Off centre the offset is 0.5 less the whole (l + r)/(r - l), not half of it.
  M::MTX34ShadowProjectionOrtho(&m, 0.0f, 2.0f, 0.0f, 4.0f, 1.0f, 11.0f);
  // For x, (0 + 2) / (2 - 0) is 1 and 0.5 - 1 = -0.5; halving the fraction would give 0.
  EXPECT_NEAR(m.m03, -0.5f, kEps);
  EXPECT_NEAR(m.m13, -0.5f, kEps);
  M::MTX34ShadowProjectionPerspective(&m, kPi / 2, 1.0f, 1.0f, 11.0f);
  // The checked entries are divided by the depth range 11 - 1 = 10: -1 becomes -0.1 and 0.5
  // becomes 0.05. The factor cancels when x and y are divided by the third row.
  EXPECT_NEAR(m.m22, -0.1f, kEps);
  EXPECT_NEAR(m.m02, -0.05f, kEps);
  EXPECT_NEAR(m.m12, -0.05f, kEps);
  EXPECT_NEAR(m.m00, 0.05f, kEps);
  M::MTX34ShadowProjectionFrustum(&m, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, 11.0f);
  EXPECT_NEAR(m.m00, 0.05f, kEps);
  EXPECT_NEAR(m.m02, -0.05f, kEps);
}

TEST(MathMatrix, TransformsOfEachReading) {
  const Matrix44 m = rows44({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0, 2});
  const Vector3 v(1.0f, 1.0f, 1.0f);
  Vector4 h;
  // Row reading with w = 1 and no division: 1 + 2 + 3 + 4 = 10, and w is 2.
  M::VEC3Transform(&h, &m, &v);
  EXPECT_EQ(h.x, 10.0f);
  EXPECT_EQ(h.y, 26.0f);
  EXPECT_EQ(h.w, 2.0f);
  Vector3 c;
  // Same rows, then divided by w: 10 / 2 = 5 and 42 / 2 = 21.
  M::VEC3TransformCoord(&c, &m, &v);
  EXPECT_EQ(c.x, 5.0f);
  EXPECT_EQ(c.z, 21.0f);
  Vector3 e;
  // Engine reading, so columns are summed: 1 + 5 + 9 = 15. With w = 0 the last four floats add
  // nothing.
  M::VEC3Transform(&e, &m, &v, 0.0f);
  EXPECT_EQ(e.x, 15.0f);
  EXPECT_EQ(e.y, 18.0f);
  Vector4 v4(1.0f, 0.0f, 0.0f, 1.0f), o4;
  M::VEC4Transform(&o4, &m, &v4);
  EXPECT_EQ(o4.x, 5.0f);
  EXPECT_EQ(o4.w, 2.0f);
  Vector3 arrIn[2] = {v, Vector3::ZERO}, arrOut[2];
  M::VEC3TransformCoordArray(arrOut, &m, arrIn, 2);
  EXPECT_EQ(arrOut[0].x, 5.0f);
  EXPECT_EQ(arrOut[1].y, 4.0f);

  // The 3x3 direction transform applies the engine reading to the whole storage.
  Matrix33 m3(m);
  M::VEC3Transform(&e, &m3, &v);
  EXPECT_EQ(e.x, 15.0f);
  EXPECT_EQ(e.z, 21.0f);

  const Matrix34 t = rows34({1, 0, 0, 5, 0, 2, 0, 6, 0, 0, 3, 7});
  Vector3 p = v;
  M::VEC3Transform(&p, &t, &p);
  EXPECT_VEC3_NEAR(p, 6.0f, 8.0f, 10.0f);
  // Normals skip the translation, hence (1, 2, 3) rather than (6, 8, 10).
  M::VEC3TransformNormal(&p, &t, &v);
  EXPECT_VEC3_NEAR(p, 1.0f, 2.0f, 3.0f);

  tovix2d::Mat4 engine;
  M::SetColumnMTX44(engine, tovix2d::Vec3(7.0f, 8.0f, 9.0f), 3);
  EXPECT_EQ(engine.m[13], 8.0f);
  tovix2d::Vec3 col;
  M::GetColumnMTX44(&col, &engine, 3);
  EXPECT_EQ(col, tovix2d::Vec3(7.0f, 8.0f, 9.0f));
  // Row first, then column, in the engine reading: (1, 2) is m[4 * 2 + 1].
  M::SetMTX44Element(&engine, 1, 2, 4.0f);
  EXPECT_EQ(engine.m[9], 4.0f);
  EXPECT_EQ(M::GetMTX44Element(engine, 2, 3), 9.0f);
}

TEST(MathMatrix, VectorRoutines) {
  const Vector3 fallback(0.0f, 1.0f, 0.0f);
  Vector3 out;
  M::VEC3SafeNormalize(&out, &Vector3::ZERO, &fallback);
  EXPECT_EQ(out, fallback);
  M::VEC3SafeNormalize(out, Vector3(0.0f, 3.0f, 4.0f), fallback);
  EXPECT_VEC3_NEAR(out, 0.0f, 0.6f, 0.8f);
  tovix2d::Vec3 engineOut;
  M::VEC3SafeNormalize(engineOut, tovix2d::Vec3(0, 0, 0), tovix2d::Vec3(1, 0, 0));
  EXPECT_EQ(engineOut, tovix2d::Vec3(1, 0, 0));
  // Only an exactly zero length falls back: a tiny vector is still normalised.
  M::VEC3SafeNormalize(out, Vector3(1e-4f, 0.0f, 0.0f), fallback);
  EXPECT_VEC3_NEAR(out, 1.0f, 0.0f, 0.0f);
  // Zero input yields a non-finite x here, so a caller that may pass one needs VEC3SafeNormalize.
  M::VEC3Normalize(&out, &Vector3::ZERO);
  EXPECT_FALSE(std::isfinite(out.x));

  Vector3 a(1.0f, 0.0f, 0.0f), b(0.0f, 1.0f, 0.0f);
  // a is input and output at once, so its old components must be read before they are replaced.
  M::VEC3Cross(&a, &a, &b);
  EXPECT_EQ(a, Vector3(0.0f, 0.0f, 1.0f));
  M::VEC3Lerp(out, Vector3(0, 0, 0), Vector3(2, 4, 6), 0.25f);
  EXPECT_EQ(out, Vector3(0.5f, 1.0f, 1.5f));
  EXPECT_EQ(M::VEC3SquareDist(Vector3(1, 2, 3), Vector3(1, 5, 7)), 25.0f);
  EXPECT_EQ(M::VEC3Dist(Vector3(1, 2, 3), Vector3(1, 5, 7)), 5.0f);
  EXPECT_EQ(M::VEC3Len(Vector3(0, 3, 4)), 5.0f);
  M::VEC3Maximize(out, Vector3(1, 5, -2), Vector3(3, 2, -1));
  EXPECT_EQ(out, Vector3(3, 5, -1));
  M::VEC3Minimize(out, Vector3(1, 5, -2), Vector3(3, 2, -1));
  EXPECT_EQ(out, Vector3(1, 2, -2));
  EXPECT_TRUE(M::VEC3IsZero(Vector3::ZERO));
  EXPECT_FALSE(M::VEC3IsZero(Vector3(0, 0, -1)));
  EXPECT_TRUE(M::VEC4IsZeroWOne(Vector4(0, 0, 0, 1)));
  EXPECT_FALSE(M::VEC4IsZeroWOne(Vector4(0, 0, 0, 0)));
  EXPECT_EQ(M::VEC4DistSq(Vector4(1, 1, 1, 1), Vector4(0, 0, 0, 0)), 4.0f);
  EXPECT_EQ(M::VEC2LenSq(Vector2(3, 4)), 25.0f);

  Vector2 r;
  // The output comes last here, and a positive angle turns +X towards +Y. The second call, (0, 1)
  // to (-1, 0), pins the sign of the other sine term.
  M::Vec2Rot(Vector2(1.0f, 0.0f), kPi / 2, r);
  EXPECT_NEAR(r.x, 0.0f, kEps);
  EXPECT_NEAR(r.y, 1.0f, kEps);
  M::Vec2Rot(Vector2(0.0f, 1.0f), kPi / 2, r);
  EXPECT_NEAR(r.x, -1.0f, kEps);
  EXPECT_NEAR(r.y, 0.0f, kEps);
}

}  // namespace
