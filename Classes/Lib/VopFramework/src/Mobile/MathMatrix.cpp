/*
 * Builds, combines and inverts 3x4 and 4x4 matrices and carries out the vector arithmetic. A 3x4
 * matrix is read as three rows of four with the translation in the last column and an implied
 * bottom row 0, 0, 0, 1. The 4x4 routines index storage in two ways: products, translations and
 * XYZ rotations use r + 4 * c, while projections, axis rotations and the transforms giving a
 * Vector4 use 4 * r + c, so check the indexing before chaining calls. Most products collect their
 * result in a temporary, so out may be an operand; the routines that write straight into out say
 * so below.
 */
#include "Mobile/MathMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "Mobile/MathAngle.h"

namespace Vop {
namespace Mobile {
namespace Math {

namespace {

// 3x4 view element (r, c).
inline float& at(Matrix34* m, int r, int c) { return m->m[4 * r + c]; }
inline float at(const Matrix34* m, int r, int c) { return m->m[4 * r + c]; }

inline void copy12(float* out, const float* in) { std::memcpy(out, in, sizeof(float) * 12); }
inline void copy16(float* out, const float* in) { std::memcpy(out, in, sizeof(float) * 16); }

// The engine's post-multiplication by a translation: storage 12 + r for r = 0 to 3.
inline void engineTranslate(float* m, float x, float y, float z) {
  // Each element written is read only in its own pass, so the update works in place.
  for (int r = 0; r < 4; ++r) m[12 + r] = m[r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r];
}

inline void writeRotationXYZ(float (&out)[3][3], float sx, float cx, float sy, float cy, float sz, float cz) {
  // The product Rz * Ry * Rx for column vectors, so the X turn acts first and Z last. With only z
  // at a quarter turn, out[1][0] is 1 and out[0][1] is -1, taking +X to +Y.
  out[0][0] = cy * cz;
  out[0][1] = sx * sy * cz - cx * sz;
  out[0][2] = cx * sy * cz + sx * sz;
  out[1][0] = cy * sz;
  out[1][1] = sx * sy * sz + cx * cz;
  out[1][2] = cx * sy * sz - sx * cz;
  out[2][0] = -sy;
  out[2][1] = sx * cy;
  out[2][2] = cx * cy;
}

inline void rotationXYZFIdx(float (&out)[3][3], float x, float y, float z) {
  float sx, cx, sy, cy, sz, cz;
  SinCosFIdx(&sx, &cx, x);
  SinCosFIdx(&sy, &cy, y);
  SinCosFIdx(&sz, &cz, z);
  writeRotationXYZ(out, sx, cx, sy, cy, sz, cz);
}

// Rodrigues' formula for a turn about axis, counter-clockwise when the axis points at the viewer.
// The axis may have any length but zero, since normalising a zero vector gives NaN in every
// element.
inline void rotationAxis(float (&out)[3][3], const Vector3* axis, float radians) {
  Vector3 a;
  VEC3Normalize(&a, axis);
  const float s = std::sin(radians);
  const float c = std::cos(radians);
  const float t = 1.0f - c;
  out[0][0] = t * a.x * a.x + c;
  out[0][1] = t * a.x * a.y - s * a.z;
  out[0][2] = t * a.x * a.z + s * a.y;
  out[1][0] = t * a.x * a.y + s * a.z;
  out[1][1] = t * a.y * a.y + c;
  out[1][2] = t * a.y * a.z - s * a.x;
  out[2][0] = t * a.x * a.z - s * a.y;
  out[2][1] = t * a.y * a.z + s * a.x;
  out[2][2] = t * a.z * a.z + c;
}

// Without clear the fourth column is left alone, which lets the Partially variants replace the
// rotation of a matrix and keep its translation.
inline void write34Rotation(Matrix34* out, const float (&r)[3][3], bool clear) {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) at(out, i, j) = r[i][j];
    if (clear) at(out, i, 3) = 0.0f;
  }
}

// Rows right, top, look with translations -eye . row.
inline void writeView(Matrix34* out, const Vector3& eye, const Vector3& right, const Vector3& top,
                      const Vector3& look) {
  // The translation -eye . row sends the eye to the origin. eye is read again for every row while
  // out is being filled, so it must not share memory with out.
  const Vector3* rows[3] = {&right, &top, &look};
  for (int r = 0; r < 3; ++r) {
    at(out, r, 0) = rows[r]->x;
    at(out, r, 1) = rows[r]->y;
    at(out, r, 2) = rows[r]->z;
    at(out, r, 3) = -eye.dot(*rows[r]);
  }
}

// Clears the twelve floats of the 3x4 view; storage from index 12 on keeps its value.
inline void zero12(Matrix34* out) { std::memset(out->m, 0, sizeof(float) * 12); }

// 3x3 part of the view: inverse by the adjugate; false for a zero determinant.
bool inverse33(float (&inv)[3][3], const Matrix34* m) {
  // The three cofactors of the first row serve twice, for the determinant and as the first column
  // of the inverse.
  const float a = at(m, 0, 0), b = at(m, 0, 1), c = at(m, 0, 2);
  const float d = at(m, 1, 0), e = at(m, 1, 1), f = at(m, 1, 2);
  const float g = at(m, 2, 0), h = at(m, 2, 1), i = at(m, 2, 2);
  const float c00 = e * i - f * h;
  const float c01 = f * g - d * i;
  const float c02 = d * h - e * g;
  const float det = a * c00 + b * c01 + c * c02;
  // Only an exact zero is refused, so a nearly singular matrix passes and yields very large
  // elements. inv is untouched on false.
  if (det == 0.0f) return false;
  const float k = 1.0f / det;
  inv[0][0] = c00 * k;
  inv[0][1] = (c * h - b * i) * k;
  inv[0][2] = (b * f - c * e) * k;
  inv[1][0] = c01 * k;
  inv[1][1] = (a * i - c * g) * k;
  inv[1][2] = (c * d - a * f) * k;
  inv[2][0] = c02 * k;
  inv[2][1] = (b * g - a * h) * k;
  inv[2][2] = (a * e - b * d) * k;
  return true;
}

// Row-major element (r, c) of a 4x4.
inline float& rm(Matrix44* m, int r, int c) { return m->m[4 * r + c]; }

}  // namespace

// --- 3x4 ---

Matrix34* MTX34Identity(Matrix34* out) {
  // When out is the IDENTITY constant itself there is nothing to do, and memcpy does not allow a
  // source that overlaps its target.
  if (out != &Matrix34::IDENTITY) copy16(out->m, Matrix34::IDENTITY.m);
  return out;
}

Matrix34* MTX34Zero(Matrix34* out) {
  zero12(out);
  return out;
}

Matrix34* MTX34CopyC(Matrix34* out, const Matrix34* m) {
  if (out != m) copy16(out->m, m->m);
  return out;
}

// Compares exactly and looks only at the 3x4 view, so a product that should cancel out may fail by
// a rounding error.
bool MTX34IsIdentity(const Matrix34* m) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c)
      if (at(m, r, c) != (r == c ? 1.0f : 0.0f)) return false;
  return true;
}

Matrix34* MTX34AddC(Matrix34* out, const Matrix34* a, const Matrix34* b) {
  for (int i = 0; i < 12; ++i) out->m[i] = a->m[i] + b->m[i];
  return out;
}

Matrix34* MTX34SubC(Matrix34* out, const Matrix34* a, const Matrix34* b) {
  for (int i = 0; i < 12; ++i) out->m[i] = a->m[i] - b->m[i];
  return out;
}

Matrix34* MTX34MultC(Matrix34* out, const Matrix34* m, float f) {
  for (int i = 0; i < 12; ++i) out->m[i] = m->m[i] * f;
  return out;
}

// Gives f * a + b, each element rounded once by the fused operation.
Matrix34* MTX34MAddC(Matrix34* out, float f, const Matrix34* a, const Matrix34* b) {
  for (int i = 0; i < 12; ++i) out->m[i] = std::fma(f, a->m[i], b->m[i]);
  return out;
}

Matrix34* MTX34MultC(Matrix34* out, const Matrix34* a, const Matrix34* b) {
  // The temporary lets out be a or b.
  float t[12];
  for (int r = 0; r < 3; ++r) {
    const float a0 = at(a, r, 0), a1 = at(a, r, 1), a2 = at(a, r, 2);
    for (int c = 0; c < 4; ++c) t[4 * r + c] = a0 * at(b, 0, c) + a1 * at(b, 1, c) + a2 * at(b, 2, c);
    // The implied bottom row of b adds a's translation to the last column only. Two X translations
    // of 1 and 2 give 1 * 2 + 1 = 3.
    t[4 * r + 3] += at(a, r, 3);
  }
  copy12(out->m, t);
  return out;
}

// m stays on the left for each element. out may equal in, but m must not lie within out, or later
// products would use an overwritten matrix.
Matrix34* MTX34MultArray(Matrix34* out, const Matrix34* m, const Matrix34* in, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) MTX34MultC(&out[i], m, &in[i]);
  return out;
}

Matrix34* MTX34ScaleC(Matrix34* out, const Vector3* s) {
  // s is read after the clear, so it must not lie inside out.
  zero12(out);
  at(out, 0, 0) = s->x;
  at(out, 1, 1) = s->y;
  at(out, 2, 2) = s->z;
  return out;
}

Matrix34* MTX34ScaleC_FAST(Matrix34* out, const Vector3* s) {
  float* o = out->m;
  o[0] = s->x, o[1] = 0.0f, o[2] = 0.0f, o[3] = 0.0f;
  o[4] = 0.0f, o[5] = s->y, o[6] = 0.0f, o[7] = 0.0f;
  o[8] = 0.0f, o[9] = 0.0f, o[10] = s->z, o[11] = 0.0f;
  return out;
}

Matrix34* MTX34MultScaleC(Matrix34* out, const Matrix34* m, const Vector3* s) {
  // Scales the columns, as m times a scale: the scale acts before m, and the translation column is
  // carried over unscaled.
  const float k[3] = {s->x, s->y, s->z};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) at(out, r, c) = at(m, r, c) * k[c];
    if (out != m) at(out, r, 3) = at(m, r, 3);
  }
  return out;
}

Matrix34* MTX34MultScaleC(Matrix34* out, const Vector3* s, const Matrix34* m) {
  // Scales whole rows, as a scale times m, so the translation is scaled too. With s.x = 2 an X
  // translation of 3 becomes 6 here and stays 3 in the overload above.
  const float k[3] = {s->x, s->y, s->z};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) at(out, r, c) = at(m, r, c) * k[r];
  return out;
}

Matrix34* MTX34TranslateC(Matrix34* out, const Vector3* t) {
  // As in MTX34ScaleC, t is read after the clear and must not lie inside out.
  zero12(out);
  at(out, 0, 0) = 1.0f;
  at(out, 1, 1) = 1.0f;
  at(out, 2, 2) = 1.0f;
  at(out, 0, 3) = t->x;
  at(out, 1, 3) = t->y;
  at(out, 2, 3) = t->z;
  return out;
}

Matrix34* MTX34TranslateC_FAST(Matrix34* out, const Vector3* t) {
  float* o = out->m;
  o[0] = 1.0f, o[1] = 0.0f, o[2] = 0.0f, o[3] = t->x;
  o[4] = 0.0f, o[5] = 1.0f, o[6] = 0.0f, o[7] = t->y;
  o[8] = 0.0f, o[9] = 0.0f, o[10] = 1.0f, o[11] = t->z;
  return out;
}

Matrix34* MTX34MultTranslateC(Matrix34* out, const Vector3* t, const Matrix34* m) {
  const Vector3 v = *t;  // t may live in out
  if (out != m) copy16(out->m, m->m);
  engineTranslate(out->m, v.x, v.y, v.z);
  return out;
}

Matrix34* MTX34MultTranslateC(Matrix34* out, const Matrix34* m, const Vector3* t) {
  return MTX34MultTranslateC(out, t, m);
}

// All the XYZ variants end here once their angles are in FIdx; clear decides whether the
// translation column is zeroed or kept.
Matrix34* MTX34RotXYZFIdxC(Matrix34* out, float x, float y, float z, bool clear) {
  float r[3][3];
  rotationXYZFIdx(r, x, y, z);
  write34Rotation(out, r, clear);
  return out;
}

Matrix34* MTX34RotXYZFIdx(Matrix34* out, float x, float y, float z) { return MTX34RotXYZFIdxC(out, x, y, z, true); }
Matrix34* MTX34RotXYZRad(Matrix34* out, float x, float y, float z) {
  return MTX34RotXYZFIdxC(out, x * kRad2FIdx, y * kRad2FIdx, z * kRad2FIdx, true);
}
Matrix34* MTX34RotXYZDeg(Matrix34* out, float x, float y, float z) {
  return MTX34RotXYZFIdxC(out, x * kDeg2FIdx, y * kDeg2FIdx, z * kDeg2FIdx, true);
}
Matrix34* MTX34RotXYZRadPartially(Matrix34* out, float x, float y, float z) {
  return MTX34RotXYZFIdxC(out, x * kRad2FIdx, y * kRad2FIdx, z * kRad2FIdx, false);
}
Matrix34* MTX34RotXYZDegPartially(Matrix34* out, float x, float y, float z) {
  return MTX34RotXYZFIdxC(out, x * kDeg2FIdx, y * kDeg2FIdx, z * kDeg2FIdx, false);
}
Matrix34* MTX34RotXYZTranslateFIdx(Matrix34* out, float x, float y, float z, const Vector3* t) {
  // The rotation call clears the translation column, so t is copied first in case it lies inside
  // out.
  const Vector3 v = *t;
  MTX34RotXYZFIdx(out, x, y, z);
  at(out, 0, 3) = v.x;
  at(out, 1, 3) = v.y;
  at(out, 2, 3) = v.z;
  return out;
}

Matrix34* MTX34RotAxisRad_C(Matrix34* out, const Vector3* axis, float radians, bool clear) {
  float r[3][3];
  rotationAxis(r, axis, radians);
  write34Rotation(out, r, clear);
  return out;
}

Matrix34* MTX34RotAxisRad_C_FAST(Matrix34* out, const Vector3* axis, float radians, bool clear) {
  // The same formula as rotationAxis written out by index, with the same need for a non-zero axis.
  const float inv = 1.0f / std::sqrt(axis->x * axis->x + axis->y * axis->y + axis->z * axis->z);
  const float x = axis->x * inv, y = axis->y * inv, z = axis->z * inv;
  const float s = std::sin(radians), c = std::cos(radians), t = 1.0f - c;
  float* o = out->m;
  o[0] = t * x * x + c, o[1] = t * x * y - s * z, o[2] = t * x * z + s * y;
  o[4] = t * x * y + s * z, o[5] = t * y * y + c, o[6] = t * y * z - s * x;
  o[8] = t * x * z - s * y, o[9] = t * y * z + s * x, o[10] = t * z * z + c;
  if (clear) o[3] = o[7] = o[11] = 0.0f;
  return out;
}

Matrix34* MTX34RotAxisRad(Matrix34* out, const Vector3* axis, float radians) {
  // The two factors cancel to about 1 but still round, so the result can differ in the last bits
  // from MTX34RotAxisRad_, which takes the angle directly.
  return MTX34RotAxisRad_C(out, axis, radians * kRad2FIdx * kFIdx2Rad, true);
}
Matrix34* MTX34RotAxisDeg(Matrix34* out, const Vector3* axis, float degrees) {
  return MTX34RotAxisRad_C(out, axis, degrees * kDeg2FIdx * kFIdx2Rad, true);
}
Matrix34* MTX34RotAxisFIdx(Matrix34* out, const Vector3* axis, float fidx) {
  return MTX34RotAxisRad_C(out, axis, fidx * kFIdx2Rad, true);
}
Matrix34* MTX34RotAxisRad_(Matrix34* out, const Vector3* axis, float radians) {
  return MTX34RotAxisRad_C(out, axis, radians, true);
}
Matrix34* MTX34RotAxisRadPartially(Matrix34* out, const Vector3* axis, float radians) {
  return MTX34RotAxisRad_C(out, axis, radians, false);
}
Matrix34* MTX34RotAxisDegPartially(Matrix34* out, const Vector3* axis, float degrees) {
  // Converts straight to radians, not by way of FIdx as MTX34RotAxisDeg does, so the two may
  // differ in the last bits.
  return MTX34RotAxisRad_C(out, axis, degrees * kDeg2Rad, false);
}

bool MTX34InverseC(Matrix34* out, const Matrix34* m) {
  float inv[3][3];
  // A zero determinant returns before out is touched.
  if (!inverse33(inv, m)) return false;
  float t[12];
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) t[4 * r + c] = inv[r][c];
    // The inverse of "rotate, then translate by t" moves by -inv * t. Scale 2 with X translation 6
    // gives 0.5 and -3, so a point at 1 goes to 8 and back to 0.5 * 8 - 3 = 1.
    t[4 * r + 3] = -(inv[r][0] * at(m, 0, 3) + inv[r][1] * at(m, 1, 3) + inv[r][2] * at(m, 2, 3));
  }
  copy12(out->m, t);
  return true;
}

// Transposes the 3x3 part only; the translation has no place in the result and becomes zero.
Matrix34* MTX34TransposeC(Matrix34* out, const Matrix34* m) {
  float t[12];
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) t[4 * r + c] = at(m, c, r);
    t[4 * r + 3] = 0.0f;
  }
  copy12(out->m, t);
  return out;
}

// The matrix for surface normals: under a scale of (2, 1, 1) a normal's x is multiplied by 0.5,
// which keeps it perpendicular to the surface. inv is complete before out is written, so out may
// be m.
bool MTX34InvTransposeC(Matrix34* out, const Matrix34* m) {
  float inv[3][3];
  if (!inverse33(inv, m)) return false;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) at(out, r, c) = inv[c][r];
    at(out, r, 3) = 0.0f;
  }
  return true;
}

bool MTX34InvTranspose(Matrix33* out, const Matrix34* m) {
  Matrix34 t;
  // out is filled whether or not an inverse exists, so the return value must be checked before out
  // is used.
  const bool ok = MTX34InvTransposeC(&t, m);
  MTX34ToMTX33C(out, &t);
  return ok;
}

Matrix34* MTX34LookAtC(Matrix34* out, const Vector3* eye, const Vector3* up, const Vector3* target) {
  // Copied because eye may share memory with out, which writeView fills while still reading the
  // eye.
  const Vector3 e = *eye;
  // look points from the target back to the eye, so visible points have negative z. From eye (0,
  // 0, 5) towards the origin with up (0, 1, 0), the rows are the plain X, Y and Z axes and the
  // origin lands at z = -5.
  Vector3 look = e - *target;
  VEC3Normalize(&look, &look);
  // up must not be parallel to look, or right has zero length and normalising gives NaN. up itself
  // need not be a unit vector, nor exactly perpendicular.
  Vector3 right = up->cross(look);
  VEC3Normalize(&right, &right);
  const Vector3 top = look.cross(right);
  writeView(out, e, right, top, look);
  return out;
}

Matrix34* MTX34LookAtC_FAST(Matrix34* out, const Vector3* eye, const Vector3* up, const Vector3* target) {
  return MTX34LookAtC(out, eye, up, target);
}

namespace {

Matrix34* lookAtTwist(Matrix34* out, const Vector3* eye, float s, float c, const Vector3* target) {
  const Vector3 e = *eye;
  const Vector3 l = e - *target;
  // This is (0, 1, 0) x l, a horizontal right vector. It vanishes when l is vertical, so both
  // callers send that case to lookAtVertical first.
  Vector3 right0(l.z, 0.0f, -l.x);
  Vector3 look;
  VEC3Normalize(&look, &l);
  VEC3Normalize(&right0, &right0);
  const Vector3 top0 = look.cross(right0);
  // Turns right0 and top0 within their own plane by the twist. At 90 degrees right becomes top0
  // and top becomes -right0.
  const Vector3 right = right0 * c + top0 * s;
  const Vector3 top = top0 * c - right0 * s;
  writeView(out, e, right, top, look);
  return out;
}

// Straight up or down: the twist has no meaning and the view is fixed.
Matrix34* lookAtVertical(Matrix34* out, const Vector3& e, float ly) {
  // e refers to the caller's eye, which must not lie inside out because this clear comes before it
  // is read.
  zero12(out);
  at(out, 0, 0) = 1.0f;
  at(out, 0, 3) = -e.x;
  // With the eye above the target the rows are +X, -Z and +Y. The other branch also takes an eye
  // equal to the target, where ly is 0, and looks straight up.
  if (ly > 0.0f) {
    at(out, 1, 2) = -1.0f;
    at(out, 1, 3) = e.z;
    at(out, 2, 1) = 1.0f;
    at(out, 2, 3) = -e.y;
  } else {
    at(out, 1, 2) = 1.0f;
    at(out, 1, 3) = -e.z;
    at(out, 2, 1) = -1.0f;
    at(out, 2, 3) = e.y;
  }
  return out;
}

}  // namespace

Matrix34* MTX34LookAtC(Matrix34* out, const Vector3* eye, float twistDeg, const Vector3* target) {
  // The exact test on x and z keeps lookAtTwist from normalising a zero vector.
  const Vector3 l = *eye - *target;
  if (l.x == 0.0f && l.z == 0.0f) return lookAtVertical(out, *eye, l.y);
  float s, c;
  SinCosDeg(&s, &c, twistDeg);
  return lookAtTwist(out, eye, s, c, target);
}

Matrix34* MTX34LookAtC_FAST(Matrix34* out, const Vector3* eye, float twistDeg, const Vector3* target) {
  const Vector3 l = *eye - *target;
  if (l.x == 0.0f && l.z == 0.0f) return lookAtVertical(out, *eye, l.y);
  float s, c;
  // SinCosDeg makes this same conversion, so both versions give the same view.
  SinCosFIdx(&s, &c, twistDeg * kDeg2FIdx);
  return lookAtTwist(out, eye, s, c, target);
}

Matrix34* MTX34CameraRotateC(Matrix34* out, const Vector3* eye, const Vector3* rotDeg) {
  float sx, cx, sy, cy, sz, cz;
  SinCosDeg(&sx, &cx, rotDeg->x);
  SinCosDeg(&sy, &cy, rotDeg->y);
  SinCosDeg(&sz, &cz, rotDeg->z);
  // The three rows are the columns of Ry * Rx * Rz: the camera rolls about Z first, then pitches
  // about X, then turns about Y. With all angles zero it looks along -Z with +Y up.
  const Vector3 right(sx * sy * sz + cy * cz, cx * sz, sx * cy * sz - sy * cz);
  const Vector3 top(sx * sy * cz - cy * sz, cx * cz, sx * cy * cz + sy * sz);
  const Vector3 back(cx * sy, -sx, cx * cy);
  // eye goes through without a copy, so it must not lie inside out.
  writeView(out, *eye, right, top, back);
  return out;
}

Matrix34* MTX34TextureProjectionFrustum(Matrix34* out, float l, float r, float b, float t, float n,
                                        float scaleS, float scaleT, float transS, float transT) {
  const float rw = 1.0f / (r - l);
  const float rh = 1.0f / (t - b);
  zero12(out);
  // After division by the third row, -z, the coordinate is the usual -1 to 1 value times scaleS
  // plus transS. With l = -1, r = 1, n = 1 and both factors 0.5, x = 1 at z = -1 gives 0.5 + 0.5 =
  // 1 and x = -1 gives 0. l and r, and b and t, must differ.
  at(out, 0, 0) = 2.0f * n * rw * scaleS;
  at(out, 0, 2) = (r + l) * rw * scaleS - transS;
  at(out, 1, 1) = 2.0f * n * rh * scaleT;
  at(out, 1, 2) = (t + b) * rh * scaleT - transT;
  at(out, 2, 2) = -1.0f;
  return out;
}

Matrix34* MTX34TextureProjectionOrtho(Matrix34* out, float l, float r, float b, float t, float scaleS,
                                      float scaleT, float transS, float transT) {
  const float rw = 1.0f / (r - l);
  const float rh = 1.0f / (t - b);
  zero12(out);
  at(out, 0, 0) = 2.0f * rw * scaleS;
  // Here the sign of transS is positive because the divisor in the third row is a constant 1, not
  // -z.
  at(out, 0, 3) = transS - (r + l) * rw * scaleS;
  at(out, 1, 1) = 2.0f * rh * scaleT;
  at(out, 1, 3) = transT - (t + b) * rh * scaleT;
  at(out, 2, 3) = 1.0f;
  return out;
}

Matrix34* MTX34TextureProjectionPerspective(Matrix34* out, float fovy, float aspect, float scaleS,
                                            float scaleT, float transS, float transT) {
  // Half the full vertical angle gives the scale, in radians. TanRad goes by way of FIdx, so the
  // last bits can differ from MTX44PerspectiveRad, which calls the C library.
  const float k = 1.0f / TanRad(fovy * 0.5f);
  zero12(out);
  at(out, 0, 0) = k / aspect * scaleS;
  at(out, 0, 2) = -transS;
  at(out, 1, 1) = k * scaleT;
  at(out, 1, 2) = -transT;
  at(out, 2, 2) = -1.0f;
  return out;
}

Matrix34* MTX34ShadowProjectionFrustum(Matrix34* out, float l, float r, float b, float t, float n, float f) {
  const float q = -1.0f / (f - n);
  const float rw = 1.0f / (r - l);
  const float rh = 1.0f / (t - b);
  zero12(out);
  // Every row carries the factor q, which cancels when dividing by the third row q * z. With n =
  // 1, f = 3, l = -1 and r = 1, the point x = 1, z = -1 gives 0.5 / 0.5 = 1, so the coordinate
  // runs from 0 to 1 across the frustum.
  at(out, 0, 0) = -n * rw * q;
  at(out, 0, 2) = (0.5f - 0.5f * (l + r) * rw) * q;
  at(out, 1, 1) = -n * rh * q;
  at(out, 1, 2) = (0.5f - 0.5f * (b + t) * rh) * q;
  at(out, 2, 2) = q;
  return out;
}

Matrix34* MTX34ShadowProjectionOrtho(Matrix34* out, float l, float r, float b, float t, float n, float f) {
  const float q = -1.0f / (f - n);
  const float rw = 1.0f / (r - l);
  const float rh = 1.0f / (t - b);
  zero12(out);
  at(out, 0, 0) = rw;
  at(out, 0, 3) = 0.5f - (l + r) * rw;
  at(out, 1, 1) = rh;
  at(out, 1, 3) = 0.5f - (b + t) * rh;
  // The third row gives -(z + n) / (f - n), which is 0 on the near plane z = -n and 1 on the far
  // plane z = -f.
  at(out, 2, 2) = q;
  at(out, 2, 3) = q * n;
  return out;
}

Matrix34* MTX34ShadowProjectionPerspective(Matrix34* out, float fovy, float aspect, float n, float f) {
  const float q = -1.0f / (f - n);
  // The factor 0.5 and the 0.5 * q terms move the -1 to 1 range to 0 to 1, with q cancelling as in
  // the frustum version.
  const float e = -0.5f / TanRad(fovy * 0.5f);
  zero12(out);
  at(out, 0, 0) = q * (e / aspect);
  at(out, 0, 2) = 0.5f * q;
  at(out, 1, 1) = q * e;
  at(out, 1, 2) = 0.5f * q;
  at(out, 2, 2) = q;
  return out;
}

Matrix33* MTX34ToMTX33C(Matrix33* out, const Matrix34* m) {
  float t[9];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) t[3 * r + c] = at(m, r, c);
  std::memcpy(out->m, t, sizeof t);
  return out;
}

// Only the 3x3 part is written, so out keeps its fourth column; clear it first if out is a fresh
// matrix.
Matrix34* MTX33ToMTX34C(Matrix34* out, const Matrix33* m) {
  float t[9];
  std::memcpy(t, m->m, sizeof t);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) at(out, r, c) = t[3 * r + c];
  return out;
}

Matrix34* MTX33ToMTX34C_FAST(Matrix34* out, const Matrix33* m) {
  const float* s = m->m;
  const float t[9] = {s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8]};
  float* o = out->m;
  o[0] = t[0], o[1] = t[1], o[2] = t[2];
  o[4] = t[3], o[5] = t[4], o[6] = t[5];
  o[8] = t[6], o[9] = t[7], o[10] = t[8];
  return out;
}

Vector3* VEC3TransformC(Vector3* out, const Matrix34* m, const Vector3* v) {
  const float* a = m->m;
  // The copies let out be v; without them the new x would enter the y and z sums. The vector
  // counts as a point, so the translation is added.
  const float x = v->x, y = v->y, z = v->z;
  out->x = a[0] * x + a[1] * y + a[2] * z + a[3];
  out->y = a[4] * x + a[5] * y + a[6] * z + a[7];
  out->z = a[8] * x + a[9] * y + a[10] * z + a[11];
  return out;
}

Vector3* VEC3TransformArray(Vector3* out, const Matrix34* m, const Vector3* in, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) VEC3TransformC(&out[i], m, &in[i]);
  return out;
}

// Leaves out the translation, as suits directions. For surface normals under uneven scaling, pass
// a matrix from MTX34InvTransposeC.
Vector3* VEC3TransformNormal(Vector3* out, const Matrix34* m, const Vector3* v) {
  const float* a = m->m;
  const float x = v->x, y = v->y, z = v->z;
  out->x = a[0] * x + a[1] * y + a[2] * z;
  out->y = a[4] * x + a[5] * y + a[6] * z;
  out->z = a[8] * x + a[9] * y + a[10] * z;
  return out;
}

Vector3* VEC3TransformNormalArray(Vector3* out, const Matrix34* m, const Vector3* in, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) VEC3TransformNormal(&out[i], m, &in[i]);
  return out;
}

Vector3* VEC3Transform(Vector3* out, const Matrix33* m, const Vector3* v) {
  const float* a = m->m;
  const float x = v->x, y = v->y, z = v->z;
  out->x = a[0] * x + a[4] * y + a[8] * z;
  out->y = a[1] * x + a[5] * y + a[9] * z;
  out->z = a[2] * x + a[6] * y + a[10] * z;
  return out;
}

// --- 4x4 ---

Matrix44* MTX44Identity(Matrix44* out) {
  if (out != &Matrix44::IDENTITY) copy16(out->m, Matrix44::IDENTITY.m);
  return out;
}

Matrix44* MTX44Zero(Matrix44* out) {
  std::memset(out->m, 0, sizeof(float) * 16);
  return out;
}

Matrix44* MTX44Copy(Matrix44* out, const Matrix44* m) {
  if (out != m) copy16(out->m, m->m);
  return out;
}

bool MTX44IsIdentity(const Matrix44* m) {
  for (int i = 0; i < 16; ++i)
    if (m->m[i] != Matrix44::IDENTITY.m[i]) return false;
  return true;
}

Matrix44* MTX44Add(Matrix44* out, const Matrix44* a, const Matrix44* b) {
  for (int i = 0; i < 16; ++i) out->m[i] = a->m[i] + b->m[i];
  return out;
}

Matrix44* MTX44Sub(Matrix44* out, const Matrix44* a, const Matrix44* b) {
  for (int i = 0; i < 16; ++i) out->m[i] = a->m[i] - b->m[i];
  return out;
}

Matrix44* MTX44Mult(Matrix44* out, const Matrix44* m, float f) {
  for (int i = 0; i < 16; ++i) out->m[i] = m->m[i] * f;
  return out;
}

Matrix44* MTX44Mult(Matrix44* out, const Matrix44* a, const Matrix44* b) {
  // With elements at r + 4 * c this is a * b for column vectors, b acting first; read as rows of
  // four, the same numbers are b * a. The temporary lets out be either operand.
  float t[16];
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      t[4 * c + r] = a->m[r] * b->m[4 * c] + a->m[4 + r] * b->m[4 * c + 1] + a->m[8 + r] * b->m[4 * c + 2] +
                     a->m[12 + r] * b->m[4 * c + 3];
  copy16(out->m, t);
  return out;
}

Matrix44* MTX44MultArray(Matrix44* out, const Matrix44* m, const Matrix44* in, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) MTX44Mult(&out[i], m, &in[i]);
  return out;
}

Matrix44* MTX44Scale(Matrix44* out, const Vector3* s) {
  // Taken before the clear, so s may lie inside out, unlike in MTX34ScaleC.
  const Vector3 v = *s;
  MTX44Zero(out);
  out->m[0] = v.x;
  out->m[5] = v.y;
  out->m[10] = v.z;
  out->m[15] = 1.0f;
  return out;
}

Matrix44* MTX44MultScale(Matrix44* out, const Matrix44* m, const Vector3* s) {
  const float k[3] = {s->x, s->y, s->z};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) out->m[4 * r + c] = m->m[4 * r + c] * k[c];
    if (out != m) out->m[4 * r + 3] = m->m[4 * r + 3];
  }
  return out;
}

Matrix44* MTX44MultScale(Matrix44* out, const Vector3* s, const Matrix44* m) {
  const float k[3] = {s->x, s->y, s->z};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) out->m[4 * r + c] = m->m[4 * r + c] * k[r];
  return out;
}

Matrix44* MTX44Translate(Matrix44* out, const Vector3* t) {
  const Vector3 v = *t;
  MTX44Identity(out);
  // The translation fills storage 12 to 14, where the Vector3 form of VEC3Transform reads it.
  out->m[12] = v.x;
  out->m[13] = v.y;
  out->m[14] = v.z;
  return out;
}

Matrix44* MTX44MultTranslate(Matrix44* out, const Vector3* t, const Matrix44* m) {
  const Vector3 v = *t;
  MTX44Copy(out, m);
  // Updates all four of storage 12 to 15, so the last element changes too when m has values at 3,
  // 7 or 11.
  engineTranslate(out->m, v.x, v.y, v.z);
  return out;
}

Matrix44* MTX44MultTranslate(Matrix44* out, const Matrix44* m, const Vector3* t) {
  const Vector3 v = *t;
  MTX44Copy(out, m);
  // Stops at three, so element 15 keeps m's value. For a matrix with zeros at 3, 7 and 11 both
  // overloads agree.
  for (int r = 0; r < 3; ++r) out->m[12 + r] = m->m[r] * v.x + m->m[4 + r] * v.y + m->m[8 + r] * v.z + m->m[12 + r];
  return out;
}

Matrix44* MTX44RotXYZFIdx(Matrix44* out, float x, float y, float z) {
  float r[3][3];
  rotationXYZFIdx(r, x, y, z);
  MTX44Zero(out);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) out->m[4 * j + i] = r[i][j];
  out->m[15] = 1.0f;
  return out;
}

Matrix44* MTX44RotXYZRad(Matrix44* out, float x, float y, float z) {
  return MTX44RotXYZFIdx(out, x * kRad2FIdx, y * kRad2FIdx, z * kRad2FIdx);
}
Matrix44* MTX44RotXYZDeg(Matrix44* out, float x, float y, float z) {
  return MTX44RotXYZFIdx(out, x * kDeg2FIdx, y * kDeg2FIdx, z * kDeg2FIdx);
}

Matrix44* MTX44RotAxisRad_(Matrix44* out, const Vector3* axis, float radians) {
  float r[3][3];
  // The rotation is worked out before the clear, so axis may lie inside out. The elements are then
  // stored by rows of four, unlike those of MTX44RotXYZFIdx.
  rotationAxis(r, axis, radians);
  MTX44Zero(out);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) rm(out, i, j) = r[i][j];
  out->m[15] = 1.0f;
  return out;
}

Matrix44* MTX44RotAxisRad(Matrix44* out, const Vector3* axis, float radians) {
  return MTX44RotAxisRad_(out, axis, radians * kRad2FIdx * kFIdx2Rad);
}
Matrix44* MTX44RotAxisDeg(Matrix44* out, const Vector3* axis, float degrees) {
  return MTX44RotAxisRad_(out, axis, degrees * kDeg2FIdx * kFIdx2Rad);
}
Matrix44* MTX44RotAxisFIdx(Matrix44* out, const Vector3* axis, float fidx) {
  return MTX44RotAxisRad_(out, axis, fidx * kFIdx2Rad);
}

// Gauss-Jordan elimination: the row steps that turn the copy w into the identity turn the identity
// in out into the inverse. Working on a copy lets out be m. The method does not care whether
// storage is read by rows or columns. On false, out holds a half-finished result and must not be
// used.
bool MTX44Inverse(Matrix44* out, const Matrix44* m) {
  float w[16];
  copy16(w, m->m);
  MTX44Identity(out);
  float* o = out->m;
  for (int i = 0; i < 4; ++i) {
    int pivot = i;
    float best = 0.0f;
    // Picks the largest value on or below the diagonal as pivot, which limits rounding errors and
    // avoids a zero diagonal. If column 0 starts 0, 2, rows 0 and 1 are swapped.
    for (int k = i; k < 4; ++k) {
      float v = std::fabs(w[4 * k + i]);
      // NaN counts as zero so that it is never chosen; a column holding nothing else makes the
      // inverse fail.
      if (std::isnan(v)) v = 0.0f;
      if (v > best) {
        best = v;
        pivot = k;
      }
    }
    if (best == 0.0f) return false;
    if (pivot != i) {
      for (int c = 0; c < 4; ++c) {
        std::swap(w[4 * i + c], w[4 * pivot + c]);
        std::swap(o[4 * i + c], o[4 * pivot + c]);
      }
    }
    const float inv = 1.0f / w[4 * i + i];
    for (int c = 0; c < 4; ++c) {
      w[4 * i + c] *= inv;
      o[4 * i + c] *= inv;
    }
    for (int j = 0; j < 4; ++j) {
      if (j == i) continue;
      // Saved before the loop, because the pass at c == i clears this very element and later
      // columns still need its old value.
      const float f = w[4 * j + i];
      for (int c = 0; c < 4; ++c) {
        w[4 * j + c] -= w[4 * i + c] * f;
        o[4 * j + c] -= o[4 * i + c] * f;
      }
    }
  }
  return true;
}

Matrix44* MTX44Transpose(Matrix44* out, const Matrix44* m) {
  float t[16];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) t[4 * r + c] = m->m[4 * c + r];
  copy16(out->m, t);
  return out;
}

Matrix44* MTX44Frustum(Matrix44* out, float l, float r, float b, float t, float n, float f) {
  const float rw = 1.0f / (r - l);
  const float rh = 1.0f / (t - b);
  const float rd = 1.0f / (f - n);
  MTX44Zero(out);
  rm(out, 0, 0) = 2.0f * n * rw;
  rm(out, 0, 2) = (r + l) * rw;
  rm(out, 1, 1) = 2.0f * n * rh;
  rm(out, 1, 2) = (t + b) * rh;
  // Depth after division by w = -z is 0 on the near plane and -1 on the far one. With n = 1 and f
  // = 3 both elements are 1.5: z = -1 gives 0, and z = -3 gives -3 / 3 = -1.
  rm(out, 2, 2) = f * rd;
  rm(out, 2, 3) = f * n * rd;
  rm(out, 3, 2) = -1.0f;
  return out;
}

Matrix44* MTX44Ortho(Matrix44* out, float l, float r, float b, float t, float n, float f) {
  const float rw = 1.0f / (r - l);
  const float rh = 1.0f / (t - b);
  const float rd = 1.0f / (f - n);
  MTX44Zero(out);
  rm(out, 0, 0) = 2.0f * rw;
  rm(out, 0, 3) = -(r + l) * rw;
  rm(out, 1, 1) = 2.0f * rh;
  rm(out, 1, 3) = -(t + b) * rh;
  // The same depth range as the frustum, 0 at z = -n to -1 at z = -f, but with w fixed at 1, so
  // depth is linear.
  rm(out, 2, 2) = rd;
  rm(out, 2, 3) = n * rd;
  rm(out, 3, 3) = 1.0f;
  return out;
}

Matrix44* MTX44PerspectiveRad(Matrix44* out, float fovy, float aspect, float n, float f) {
  // fovy is the full vertical angle; aspect is width over height and narrows only x. n and f must
  // differ.
  const float k = 1.0f / std::tan(fovy * 0.5f);
  const float rd = 1.0f / (f - n);
  MTX44Zero(out);
  rm(out, 0, 0) = k * (1.0f / aspect);
  rm(out, 1, 1) = k;
  rm(out, 2, 2) = f * rd;
  rm(out, 2, 3) = n * f * rd;
  rm(out, 3, 2) = -1.0f;
  return out;
}

Matrix44* MTX44PerspectiveDeg(Matrix44* out, float fovy, float aspect, float n, float f) {
  return MTX44PerspectiveRad(out, fovy * kDeg2Rad, aspect, n, f);
}

Matrix44* MTX44FrustumPivot(Matrix44* out, float l, float r, float b, float t, float n, float f,
                            PivotDirection direction) {
  // The pivot is applied in place to the finished projection and works on its first two rows, so
  // it must come after the projection is built.
  return MTX44Pivot(MTX44Frustum(out, l, r, b, t, n, f), direction);
}
Matrix44* MTX44OrthoPivot(Matrix44* out, float l, float r, float b, float t, float n, float f,
                          PivotDirection direction) {
  return MTX44Pivot(MTX44Ortho(out, l, r, b, t, n, f), direction);
}
Matrix44* MTX44PerspectivePivotRad(Matrix44* out, float fovy, float aspect, float n, float f,
                                   PivotDirection direction) {
  return MTX44Pivot(MTX44PerspectiveRad(out, fovy, aspect, n, f), direction);
}
Matrix44* MTX44PerspectivePivotDeg(Matrix44* out, float fovy, float aspect, float n, float f,
                                   PivotDirection direction) {
  return MTX44Pivot(MTX44PerspectiveDeg(out, fovy, aspect, n, f), direction);
}

Matrix44* MTX44Pivot(Matrix44* m, PivotDirection direction) {
  // (p, q) per direction 1 to 4: p != 0 swaps the rows with signs, else both rows times q.
  static const float kTable[4][2] = {{0.0f, 1.0f}, {-1.0f, 0.0f}, {0.0f, -1.0f}, {1.0f, 0.0f}};
  const int d = static_cast<int>(direction);
  // Directions outside the table would read past it: treat them as none.
  if (d < 1 || d > 4) return m;
  const float p = kTable[d - 1][0];
  const float q = kTable[d - 1][1];
  float* a = m->m;
  if (p != 0.0f) {
    // Both old values are saved because each new row needs the other. Direction 4 has p = 1, so x
    // becomes -y and y becomes x, taking (1, 0) to (0, 1); direction 2 turns the other way.
    for (int c = 0; c < 4; ++c) {
      const float r0 = a[c], r1 = a[4 + c];
      a[c] = -p * r1;
      a[4 + c] = p * r0;
    }
  } else {
    // The first eight floats are the x and y rows. Direction 1 leaves them as they are; direction
    // 3 negates both, a half turn.
    for (int c = 0; c < 8; ++c) a[c] *= q;
  }
  return m;
}

// w weights the translation: 1 for a point, 0 for a direction. No resulting w is returned, so this
// suits matrices without perspective.
Vector3* VEC3Transform(Vector3* out, const Matrix44* m, const Vector3* v, float w) {
  const float* a = m->m;
  const float x = v->x, y = v->y, z = v->z;
  out->x = a[0] * x + a[4] * y + a[8] * z + a[12] * w;
  out->y = a[1] * x + a[5] * y + a[9] * z + a[13] * w;
  out->z = a[2] * x + a[6] * y + a[10] * z + a[14] * w;
  return out;
}

// Reads rows of four, as the projection builders write them, and takes the input w as 1. The
// result is not yet divided by w.
Vector4* VEC3Transform(Vector4* out, const Matrix44* m, const Vector3* v) {
  const float* a = m->m;
  const float x = v->x, y = v->y, z = v->z;
  out->x = a[0] * x + a[1] * y + a[2] * z + a[3];
  out->y = a[4] * x + a[5] * y + a[6] * z + a[7];
  out->z = a[8] * x + a[9] * y + a[10] * z + a[11];
  out->w = a[12] * x + a[13] * y + a[14] * z + a[15];
  return out;
}

Vector4* VEC3TransformArray(Vector4* out, const Matrix44* m, const Vector3* in, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) VEC3Transform(&out[i], m, &in[i]);
  return out;
}

Vector3* VEC3TransformCoord(Vector3* out, const Matrix44* m, const Vector3* v) {
  Vector4 h;
  VEC3Transform(&h, m, v);
  // The perspective division. With a projection from this code w is -z, so a point level with the
  // eye has w = 0 and no finite result.
  const float k = 1.0f / h.w;
  out->x = h.x * k;
  out->y = h.y * k;
  out->z = h.z * k;
  return out;
}

Vector3* VEC3TransformCoordArray(Vector3* out, const Matrix44* m, const Vector3* in, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) VEC3TransformCoord(&out[i], m, &in[i]);
  return out;
}

Vector4* VEC4Transform(Vector4* out, const Matrix44* m, const Vector4* v) {
  const float* a = m->m;
  const float x = v->x, y = v->y, z = v->z, w = v->w;
  out->x = a[0] * x + a[1] * y + a[2] * z + a[3] * w;
  out->y = a[4] * x + a[5] * y + a[6] * z + a[7] * w;
  out->z = a[8] * x + a[9] * y + a[10] * z + a[11] * w;
  out->w = a[12] * x + a[13] * y + a[14] * z + a[15] * w;
  return out;
}

Vector4* VEC4TransformArray(Vector4* out, const Matrix44* m, const Vector4* in, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) VEC4Transform(&out[i], m, &in[i]);
  return out;
}

// Copies three elements of the column; its fourth element is neither returned here nor changed by
// SetColumnMTX44. c must be 0 to 3 and is not checked.
tovix2d::Vec3* GetColumnMTX44(tovix2d::Vec3* out, const tovix2d::Mat4* m, int c) {
  out->x = m->m[4 * c];
  out->y = m->m[4 * c + 1];
  out->z = m->m[4 * c + 2];
  return out;
}

void SetColumnMTX44(tovix2d::Mat4* m, const tovix2d::Vec3* v, int c) {
  m->m[4 * c] = v->x;
  m->m[4 * c + 1] = v->y;
  m->m[4 * c + 2] = v->z;
}

float GetMTX44Element(const tovix2d::Mat4* m, int r, int c) { return m->m[r + 4 * c]; }
void SetMTX44Element(tovix2d::Mat4* m, int r, int c, float value) { m->m[r + 4 * c] = value; }

// --- vectors ---

namespace {

template <int N, class V, class Op>
V* eachOf(V* out, const V* a, const V* b, Op op) {
  // Treats the components as an array, so the type needs N consecutive floats starting at x. All
  // results are gathered before any is written, so out may be a or b.
  const float* pa = &a->x;
  const float* pb = &b->x;
  float t[N];
  for (int i = 0; i < N; ++i) t[i] = op(pa[i], pb[i]);
  float* po = &out->x;
  for (int i = 0; i < N; ++i) po[i] = t[i];
  return out;
}

template <int N, class V>
float dotOf(const V* a, const V* b) {
  const float* pa = &a->x;
  const float* pb = &b->x;
  float s = pa[0] * pb[0];
  for (int i = 1; i < N; ++i) s += pa[i] * pb[i];
  return s;
}

template <int N, class V>
V* scaleOf(V* out, const V* a, float f) {
  const float* pa = &a->x;
  float* po = &out->x;
  // Each element depends only on its own input, so out may be a without a temporary.
  for (int i = 0; i < N; ++i) po[i] = pa[i] * f;
  return out;
}

template <int N, class V>
V* lerpOf(V* out, const V* a, const V* b, float t) {
  // Computes a + (b - a) * t without clamping: from 2 to 10 with t = 0.25 gives 4, and t outside 0
  // to 1 extrapolates.
  return eachOf<N>(out, a, b, [t](float x, float y) { return std::fma(y - x, t, x); });
}

template <int N, class V>
float distSqOf(const V* a, const V* b) {
  const float* pa = &a->x;
  const float* pb = &b->x;
  float s = 0.0f;
  for (int i = 0; i < N; ++i) {
    const float d = pa[i] - pb[i];
    s += d * d;
  }
  return s;
}

template <int N, class V>
bool isZeroOf(const V* a) {
  const float* pa = &a->x;
  for (int i = 0; i < N; ++i)
    if (pa[i] != 0.0f) return false;
  return true;
}

template <int N, class V>
V* normalizeOf(V* out, const V* a) {
  // (3, 4) has squared length 25, so the factor is 0.2 and the result (0.6, 0.8). A zero vector
  // gives NaN; use the Safe form where one can occur.
  return scaleOf<N>(out, a, 1.0f / std::sqrt(dotOf<N>(a, a)));
}

template <int N, class V>
V* safeNormalizeOf(V* out, const V* a, const V* fallback) {
  // Guards the division against zero length. The fallback is copied as given and not normalised.
  if (dotOf<N>(a, a) == 0.0f) {
    *out = *fallback;
    return out;
  }
  return normalizeOf<N>(out, a);
}

// A comparison with NaN is false, so y is returned whenever either value is NaN; minOf does the
// same.
inline float maxOf(float x, float y) { return x > y ? x : y; }
inline float minOf(float x, float y) { return x < y ? x : y; }

}  // namespace

// Stamps out one set of named functions per vector size, so a change here reaches all three. P is
// the name prefix, N the component count and V the vector type.
#define VOP_VEC_ROUTINES(P, N, V)                                                                     \
  V* P##Add(V* out, const V* a, const V* b) { return eachOf<N>(out, a, b, std::plus<float>()); }      \
  V* P##Sub(V* out, const V* a, const V* b) { return eachOf<N>(out, a, b, std::minus<float>()); }     \
  V* P##Mult(V* out, const V* a, const V* b) { return eachOf<N>(out, a, b, std::multiplies<float>()); } \
  V* P##Scale(V* out, const V* a, float f) { return scaleOf<N>(out, a, f); }                          \
  V* P##Lerp(V* out, const V* a, const V* b, float t) { return lerpOf<N>(out, a, b, t); }             \
  float P##Dot(const V* a, const V* b) { return dotOf<N>(a, b); }                                     \
  V* P##Maximize(V* out, const V* a, const V* b) { return eachOf<N>(out, a, b, maxOf); }              \
  V* P##Minimize(V* out, const V* a, const V* b) { return eachOf<N>(out, a, b, minOf); }              \
  bool P##IsZero(const V* a) { return isZeroOf<N>(a); }                                               \
  V* P##Normalize(V* out, const V* a) { return normalizeOf<N>(out, a); }                              \
  V* P##SafeNormalize(V* out, const V* a, const V* fallback) { return safeNormalizeOf<N>(out, a, fallback); }

VOP_VEC_ROUTINES(VEC2, 2, Vector2)
VOP_VEC_ROUTINES(VEC3, 3, Vector3)
VOP_VEC_ROUTINES(VEC4, 4, Vector4)

#undef VOP_VEC_ROUTINES

float VEC2LenSq(const Vector2* a) { return dotOf<2>(a, a); }
float VEC2Len(const Vector2* a) { return std::sqrt(dotOf<2>(a, a)); }
float VEC2DistSq(const Vector2* a, const Vector2* b) { return distSqOf<2>(a, b); }

Vector3* VEC3Cross(Vector3* out, const Vector3* a, const Vector3* b) {
  // Built apart from out, because each component needs the old values of the other two.
  const Vector3 t(a->y * b->z - a->z * b->y, a->z * b->x - a->x * b->z, a->x * b->y - a->y * b->x);
  *out = t;
  return out;
}
float VEC3SquareLen(const Vector3* a) { return dotOf<3>(a, a); }
float VEC3Len(const Vector3* a) { return std::sqrt(dotOf<3>(a, a)); }
float VEC3SquareDist(const Vector3* a, const Vector3* b) { return distSqOf<3>(a, b); }
float VEC3Dist(const Vector3* a, const Vector3* b) { return std::sqrt(distSqOf<3>(a, b)); }
// An overload for the engine's own vector type, using the same template and therefore the same
// zero-length rule.
tovix2d::Vec3* VEC3SafeNormalize(tovix2d::Vec3* out, const tovix2d::Vec3* a, const tovix2d::Vec3* fallback) {
  return safeNormalizeOf<3>(out, a, fallback);
}

float VEC4LenSq(const Vector4* a) { return dotOf<4>(a, a); }
float VEC4Len(const Vector4* a) { return std::sqrt(dotOf<4>(a, a)); }
float VEC4DistSq(const Vector4* a, const Vector4* b) { return distSqOf<4>(a, b); }
bool VEC4IsZeroWOne(const Vector4* a) { return a->x == 0.0f && a->y == 0.0f && a->z == 0.0f && a->w == 1.0f; }

void Vec2Rot(const Vector2& src, float radians, Vector2& dst) {
  const float c = CosRad(radians);
  const float s = SinRad(radians);
  // Copied so that dst may be src. With y pointing up the turn is counter-clockwise: (1, 0) by
  // pi/2 goes to about (0, 1).
  const float x = src.x, y = src.y;
  dst.x = x * c - y * s;
  dst.y = x * s + y * c;
}

}  // namespace Math
}  // namespace Mobile
}  // namespace Vop
