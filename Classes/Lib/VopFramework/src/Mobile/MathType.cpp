/*
 * Builds and assigns matrix types whose named elements are references into the engine matrix's own
 * sixteen floats. Constructors fill the floats through the base copy or in their body and bind the
 * references through a macro of initialisers. Assignments copy floats alone.
 */
#include "Mobile/MathType.h"

#include <cstring>

namespace Vop {
namespace Mobile {

namespace {

// Gives the flat storage a two-dimensional shape without copying: with 3 rows of 4, [1][2] is
// storage[6]. Rows times Cols must stay within sixteen.
template <int Rows, int Cols>
float (&viewOf(float* storage))[Rows][Cols] {
  return *reinterpret_cast<float(*)[Rows][Cols]>(storage);
}

void zero16(float* m) { std::memset(m, 0, sizeof(float) * 16); }
void copy16(float* out, const float* in) {
  // memcpy must not get overlapping ranges, so assigning a matrix to itself is skipped.
  if (out != in) std::memcpy(out, in, sizeof(float) * 16);
}

}  // namespace

const Vector3 Vector3::ZERO(0.0f, 0.0f, 0.0f);

// The references can bind to m because the base part is constructed before them.
#define VOP_MATRIX34_REFS                                                                          \
  rows(viewOf<3, 4>(m)), m00(m[0]), m01(m[1]), m02(m[2]), m03(m[3]), m10(m[4]), m11(m[5]),         \
      m12(m[6]), m13(m[7]), m20(m[8]), m21(m[9]), m22(m[10]), m23(m[11])

Matrix34::Matrix34() : VOP_MATRIX34_REFS { zero16(m); }
// Written by hand because an implicit copy would bind the new references to the storage of o.
Matrix34::Matrix34(const Matrix34& o) : tovix2d::Mat4(o), VOP_MATRIX34_REFS {}
Matrix34::Matrix34(const tovix2d::Mat4& o) : tovix2d::Mat4(o), VOP_MATRIX34_REFS {}
Matrix34::Matrix34(const tovix2d::Mat4* o) : tovix2d::Mat4(*o), VOP_MATRIX34_REFS {}
Matrix34::Matrix34(const float* sixteen) : VOP_MATRIX34_REFS { copy16(m, sixteen); }
Matrix34& Matrix34::operator=(const Matrix34& o) {
  copy16(m, o.m);
  return *this;
}
Matrix34& Matrix34::operator=(const tovix2d::Mat4& o) {
  copy16(m, o.m);
  return *this;
}

#undef VOP_MATRIX34_REFS

#define VOP_MATRIX44_REFS                                                                          \
  rows(viewOf<4, 4>(m)), m00(m[0]), m01(m[1]), m02(m[2]), m03(m[3]), m10(m[4]), m11(m[5]),         \
      m12(m[6]), m13(m[7]), m20(m[8]), m21(m[9]), m22(m[10]), m23(m[11]), m30(m[12]), m31(m[13]),  \
      m32(m[14]), m33(m[15])

Matrix44::Matrix44() : VOP_MATRIX44_REFS { zero16(m); }
Matrix44::Matrix44(const Matrix44& o) : tovix2d::Mat4(o), VOP_MATRIX44_REFS {}
Matrix44::Matrix44(const tovix2d::Mat4& o) : tovix2d::Mat4(o), VOP_MATRIX44_REFS {}
Matrix44::Matrix44(const float* sixteen) : VOP_MATRIX44_REFS { copy16(m, sixteen); }
Matrix44& Matrix44::operator=(const Matrix44& o) {
  copy16(m, o.m);
  return *this;
}
Matrix44& Matrix44::operator=(const tovix2d::Mat4& o) {
  copy16(m, o.m);
  return *this;
}

#undef VOP_MATRIX44_REFS

#define VOP_MATRIX33_REFS                                                                          \
  rows(viewOf<3, 3>(m)), m00(m[0]), m01(m[1]), m02(m[2]), m10(m[3]), m11(m[4]), m12(m[5]),         \
      m20(m[6]), m21(m[7]), m22(m[8])

Matrix33::Matrix33() : VOP_MATRIX33_REFS { zero16(m); }
Matrix33::Matrix33(const Matrix33& o) : tovix2d::Mat4(o), VOP_MATRIX33_REFS {}
Matrix33::Matrix33(const tovix2d::Mat4& o) : tovix2d::Mat4(o), VOP_MATRIX33_REFS {}
Matrix33::Matrix33(const float* sixteen) : VOP_MATRIX33_REFS { copy16(m, sixteen); }
Matrix33& Matrix33::operator=(const Matrix33& o) {
  copy16(m, o.m);
  return *this;
}
Matrix33& Matrix33::operator=(const tovix2d::Mat4& o) {
  copy16(m, o.m);
  return *this;
}

#undef VOP_MATRIX33_REFS

// The identity is symmetric, so it reads the same by rows or columns. Packed as 3x3 it would not:
// element 5 is m12 there.
const Matrix34 Matrix34::IDENTITY(tovix2d::Mat4::IDENTITY);
const Matrix44 Matrix44::IDENTITY(tovix2d::Mat4::IDENTITY);

}  // namespace Mobile
}  // namespace Vop
