/*
 * Pins down how the matrix, vector and colour types store their values, so that data can pass
 * between them and the engine without conversion. Matrices are filled through the raw array, from
 * an engine matrix or by copying, then read back through both the array and the named elements,
 * which must agree. Vectors are built from lists and used as plain float pointers, and colours are
 * checked both as packed integers and as bytes in memory. Each test builds its own values, so
 * their order does not matter.
 */
#include "Mobile/MathType.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <type_traits>

namespace {

using Vop::Mobile::Color8;
using Vop::Mobile::Matrix33;
using Vop::Mobile::Matrix34;
using Vop::Mobile::Matrix44;
using Vop::Mobile::Vector2;
using Vop::Mobile::Vector3;
using Vop::Mobile::Vector4;

static_assert(std::is_trivially_copyable<Vector2>::value, "handed to the engine as bytes");
static_assert(std::is_trivially_copyable<Vector3>::value, "handed to the engine as bytes");

TEST(MathType, DefaultMatricesAreZeroNotIdentity) {
  const Matrix34 m34;
  const Matrix44 m44;
  const Matrix33 m33;
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(m34.m[i], 0.0f) << i;
    EXPECT_EQ(m44.m[i], 0.0f) << i;
    // Matrix33 holds sixteen floats too, although its last named element, m22, sits at index 8.
    EXPECT_EQ(m33.m[i], 0.0f) << i;
  }
}

TEST(MathType, Matrix34FromEngineTranslationKeepsStorage) {
  const Matrix34 m(tovix2d::Mat4::translation({1.0f, 2.0f, 3.0f}));
  // Names count along storage, so m03, m13 and m23 are indices 3, 7 and 11. The engine keeps
  // translation at 12 to 14, and construction does not transpose it.
  EXPECT_EQ(m.m03, 0.0f);
  EXPECT_EQ(m.m13, 0.0f);
  EXPECT_EQ(m.m23, 0.0f);
  EXPECT_EQ(m.m[12], 1.0f);
  EXPECT_EQ(m.m[13], 2.0f);
  EXPECT_EQ(m.m[14], 3.0f);
  EXPECT_EQ(m.m00, 1.0f);
  EXPECT_EQ(m.m11, 1.0f);
  EXPECT_EQ(m.m22, 1.0f);
}

TEST(MathType, NamedElementsDenoteTheirStorage) {
  Matrix34 a;
  Matrix44 b;
  Matrix33 c;
  // Every float holds its own index, so a name's value reveals its slot: Matrix34 m12 is 1*4+2 =
  // 6, while Matrix33 packs rows by three, making m21 2*3+1 = 7.
  for (int i = 0; i < 16; ++i) a.m[i] = b.m[i] = c.m[i] = static_cast<float>(i);
  struct Case {
    const float& named;
    int storage;
  };
  const Case cases[] = {
      {a.m00, 0},  {a.m03, 3},  {a.m10, 4},  {a.m12, 6},      {a.m23, 11},     {a.rows[2][1], 9},
      {b.m00, 0},  {b.m13, 7},  {b.m30, 12}, {b.m31, 13},     {b.m33, 15},     {b.rows[3][2], 14},
      {c.m00, 0},  {c.m02, 2},  {c.m10, 3},  {c.m21, 7},      {c.m22, 8},      {c.rows[1][1], 4},
  };
  for (const Case& k : cases) EXPECT_EQ(k.named, static_cast<float>(k.storage)) << k.storage;
}

TEST(MathType, CopiesMoveFloatsAndKeepTheirOwnReferences) {
  Matrix34 b;
  b.m03 = 7.0f;
  Matrix34 a;
  a = b;
  EXPECT_EQ(a.m03, 7.0f);
  // Writing through the name after assignment must reach a's own array; a name still tied to b
  // would change b.m03 from 7.
  a.m03 = 9.0f;
  EXPECT_EQ(a.m[3], 9.0f);
  EXPECT_EQ(b.m03, 7.0f);

  Matrix34 c(b);
  c.m13 = 4.0f;
  EXPECT_EQ(c.m[7], 4.0f);
  EXPECT_EQ(b.m[7], 0.0f);

  Matrix44 d;
  d.m32 = 5.0f;
  Matrix44 e(d);
  e.m32 = 6.0f;
  EXPECT_EQ(d.m[14], 5.0f);
  EXPECT_EQ(e.m[14], 6.0f);
  d = e;
  d.m00 = 1.0f;
  EXPECT_EQ(e.m[0], 0.0f);
}

TEST(MathType, MatricesFromFloatsAndPointersCopyAsStored) {
  float raw[16];
  for (int i = 0; i < 16; ++i) raw[i] = static_cast<float>(i + 1);
  const Matrix34 a(raw);
  tovix2d::Mat4 engine;
  engine.m[12] = 8.0f;
  const Matrix34 b(&engine);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(a.m[i], raw[i]);
  EXPECT_EQ(b.m[12], 8.0f);
  EXPECT_EQ(b.m03, 0.0f);
}

TEST(MathType, IdentityConstants) {
  for (int i = 0; i < 16; ++i) {
    // Indices 0, 5, 10 and 15 form the diagonal, the last one included even for Matrix34.
    const float expected = (i % 5 == 0) ? 1.0f : 0.0f;
    EXPECT_EQ(Matrix34::IDENTITY.m[i], expected);
    EXPECT_EQ(Matrix44::IDENTITY.m[i], expected);
  }
  EXPECT_EQ(Vector3::ZERO, Vector3(0.0f, 0.0f, 0.0f));
}

TEST(MathType, VectorsFromListsFillMissingWithZero) {
  struct Case {
    std::initializer_list<float> list;
    float x, y, z, w;
  };
  const Case cases[] = {
      {{}, 0, 0, 0, 0},
      {{5}, 5, 0, 0, 0},
      {{1, 2}, 1, 2, 0, 0},
      {{1, 2, 3}, 1, 2, 3, 0},
      {{1, 2, 3, 4}, 1, 2, 3, 4},
      {{1, 2, 3, 4, 5}, 1, 2, 3, 4},
  };
  // Extra values are dropped: five floats give Vector4 (1, 2, 3, 4) and Vector2 (1, 2).
  for (const Case& c : cases) {
    const Vector2 v2(c.list);
    const Vector3 v3(c.list);
    const Vector4 v4(c.list);
    EXPECT_EQ(v2, Vector2(c.x, c.y)) << c.list.size();
    EXPECT_EQ(v3, Vector3(c.x, c.y, c.z)) << c.list.size();
    EXPECT_EQ(v4, Vector4(c.x, c.y, c.z, c.w)) << c.list.size();
  }
}

TEST(MathType, VectorsAreContiguousFloats) {
  Vector3 v(1.0f, 2.0f, 3.0f);
  float* p = v;
  EXPECT_EQ(p[2], 3.0f);
  p[1] = 5.0f;
  EXPECT_EQ(v.y, 5.0f);
  Vector4 w;
  w.Set(1.0f, 2.0f, 3.0f, 4.0f);
  const float* q = w;
  EXPECT_EQ(q[3], 4.0f);
  Vector3 c;
  // Operand order sets the sign: X cross Y is +Z, and swapping them gives -Z.
  c.setCross(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(c, Vector3(0.0f, 0.0f, 1.0f));
}

TEST(MathType, Color8IsRedFirst) {
  const Color8 red(0xFF0000FFu);
  EXPECT_EQ(red.GetR(), 255);
  EXPECT_EQ(red.GetG(), 0);
  EXPECT_EQ(red.GetB(), 0);
  EXPECT_EQ(red.GetA(), 255);
  // Four distinct bytes fix the order, with red in the top eight bits and alpha in the lowest.
  EXPECT_EQ(Color8(0x11, 0x22, 0x33, 0x44).rgba, 0x11223344u);
  // Little-endian memory holds alpha first.
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&red.rgba);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0x00);
  EXPECT_EQ(bytes[3], 0xFF);
}

}  // namespace
