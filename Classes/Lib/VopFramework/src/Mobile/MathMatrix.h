/*
 * Single-precision matrix and vector routines, written as free functions that work on storage the
 * caller owns. A reference form takes the addresses of its arguments, calls a pointer form and
 * dereferences what comes back, so a result is the caller's own out object and can be passed
 * straight on. The matrix types do not record how their sixteen floats are meant, so a chain of
 * calls has to stay within one reading, or cross over by an explicit transpose. Overloads of one
 * name can differ in reading, in argument order or in what they do on failure, so the argument
 * types decide more than the name does.
 */
#pragma once

#include <cstddef>

#include "Mobile/MathType.h"

// Matrix and vector routines. Each matrix routine reads the sixteen stored floats in one of
// three ways, and callers depend on which:
// - MTX34 (and the 3x4 point transforms): element (r, c) is storage 4r + c, r < 3; column 3 is
//   the translation; storage 12 to 15 is neither read nor written except by whole copies.
// - engine: element (r, c) is storage 4c + r, translation in 12 to 14, column vectors.
// - row-major 4x4: element (r, c) is storage 4r + c, column vectors; on storage written in the
//   engine reading this is the transposed matrix.
// A name ending in C is the implementation, _FAST the same results written out in place; the
// plain name forwards. Builders take the destination first and return it.
namespace Vop {
namespace Mobile {
namespace Math {

// --- 3x4 matrices (3x4 view unless marked engine) ---
Matrix34* MTX34Identity(Matrix34* out);
// Storage 12 to 15 keeps whatever it held, here as in the other 3x4 builders. A matrix that will
// later be read the engine way needs those four floats set by another route.
Matrix34* MTX34Zero(Matrix34* out);
Matrix34* MTX34CopyC(Matrix34* out, const Matrix34* m);
// A true result says nothing about storage 12 to 15, which this view does not read.
bool MTX34IsIdentity(const Matrix34* m);
Matrix34* MTX34AddC(Matrix34* out, const Matrix34* a, const Matrix34* b);
Matrix34* MTX34SubC(Matrix34* out, const Matrix34* a, const Matrix34* b);
// The type of the last argument picks between scaling and the matrix product below. A bare 0
// converts equally well to float and to a null pointer, so the call is ambiguous; write 0.0f.
Matrix34* MTX34MultC(Matrix34* out, const Matrix34* m, float f);
// out = f * a + b, one fused multiply-add per element.
Matrix34* MTX34MAddC(Matrix34* out, float f, const Matrix34* a, const Matrix34* b);
// a * b, b applied first; the missing fourth row is (0, 0, 0, 1). Alias-safe.
Matrix34* MTX34MultC(Matrix34* out, const Matrix34* a, const Matrix34* b);
// The count is the only length passed, so in and out must each hold at least that many matrices.
Matrix34* MTX34MultArray(Matrix34* out, const Matrix34* m, const Matrix34* in, std::size_t count);
// The factors belong on storage 0, 5 and 10, the diagonal, which sits in the same place in each of
// the three readings.
Matrix34* MTX34ScaleC(Matrix34* out, const Vector3* s);
// The inline plain names below forward to the C forms, so this variant is reached from them only
// by writing its full name.
Matrix34* MTX34ScaleC_FAST(Matrix34* out, const Vector3* s);
// m times a diagonal scale (columns scaled).
Matrix34* MTX34MultScaleC(Matrix34* out, const Matrix34* m, const Vector3* s);
// A diagonal scale times m (rows scaled, translation included).
Matrix34* MTX34MultScaleC(Matrix34* out, const Vector3* s, const Matrix34* m);
// In this view t belongs in storage 3, 7 and 11 (4r + 3), whereas MTX44Translate puts it in 12 to
// 14. The two results are transposes of each other and cannot be swapped.
Matrix34* MTX34TranslateC(Matrix34* out, const Vector3* t);
Matrix34* MTX34TranslateC_FAST(Matrix34* out, const Vector3* t);
// Engine: out = m post-multiplied by a translation by t; all sixteen floats written. Both
// argument orders give the same result.
Matrix34* MTX34MultTranslateC(Matrix34* out, const Vector3* t, const Matrix34* m);
// Feed this a matrix with its translation in storage 12 to 14. With the identity rotation, a
// translation of (1, 0, 0) and t = (0, 2, 0), those floats become (1, 2, 0). A matrix from
// MTX34TranslateC does not fit, because its storage 3, 7 and 11 would be read as the bottom row.
Matrix34* MTX34MultTranslateC(Matrix34* out, const Matrix34* m, const Vector3* t);

// R = Rz * Ry * Rx (X applied first); the translation column is cleared when clear is set.
Matrix34* MTX34RotXYZFIdxC(Matrix34* out, float x, float y, float z, bool clear);
Matrix34* MTX34RotXYZFIdx(Matrix34* out, float x, float y, float z);
Matrix34* MTX34RotXYZRad(Matrix34* out, float x, float y, float z);
// The order of the turns matters. With x = 90 and z = 90, the y axis is first carried onto the z
// axis by X and then left there by Z; applying Z first would put it on the x axis instead.
Matrix34* MTX34RotXYZDeg(Matrix34* out, float x, float y, float z);
Matrix34* MTX34RotXYZRadPartially(Matrix34* out, float x, float y, float z);
Matrix34* MTX34RotXYZDegPartially(Matrix34* out, float x, float y, float z);
Matrix34* MTX34RotXYZTranslateFIdx(Matrix34* out, float x, float y, float z, const Vector3* t);

// Rotation about an axis (normalised here, no zero test) by the C library's sine and cosine.
Matrix34* MTX34RotAxisRad_C(Matrix34* out, const Vector3* axis, float radians, bool clear);
// The axis may have any non-zero length, so (0, 0, 5) describes the same turn as (0, 0, 1). A zero
// axis is not reported: the division by its length makes the elements non-finite.
Matrix34* MTX34RotAxisRad_C_FAST(Matrix34* out, const Vector3* axis, float radians, bool clear);
Matrix34* MTX34RotAxisRad(Matrix34* out, const Vector3* axis, float radians);
Matrix34* MTX34RotAxisDeg(Matrix34* out, const Vector3* axis, float degrees);
Matrix34* MTX34RotAxisFIdx(Matrix34* out, const Vector3* axis, float fidx);
Matrix34* MTX34RotAxisRad_(Matrix34* out, const Vector3* axis, float radians);
Matrix34* MTX34RotAxisRadPartially(Matrix34* out, const Vector3* axis, float radians);
Matrix34* MTX34RotAxisDegPartially(Matrix34* out, const Vector3* axis, float degrees);

// False, and out unchanged, when the 3x3 determinant is exactly 0. Alias-safe.
bool MTX34InverseC(Matrix34* out, const Matrix34* m);
// The 3x3 part transposed, translation column 0. Alias-safe.
Matrix34* MTX34TransposeC(Matrix34* out, const Matrix34* m);
// Transpose of the inverse of the 3x3 part, translation column 0; false and out unchanged when
// singular. Alias-safe.
bool MTX34InvTransposeC(Matrix34* out, const Matrix34* m);
// The same into a 3x3; a singular m gives zeros.
bool MTX34InvTranspose(Matrix33* out, const Matrix34* m);

// View matrices: rows right, top, look (look points from the target to the eye).
Matrix34* MTX34LookAtC(Matrix34* out, const Vector3* eye, const Vector3* up, const Vector3* target);
// For eye (0, 0, 5), target at the origin and up (0, 1, 0), look is (0, 0, 1), the rows form the
// identity and the translation is (0, 0, -5), so the target lands in front of the camera on
// negative z. The eye must differ from the target and up must not be parallel to the line of
// sight, or look or right has no direction.
Matrix34* MTX34LookAtC_FAST(Matrix34* out, const Vector3* eye, const Vector3* up, const Vector3* target);
// Looking straight up or down ignores the twist and gives a fixed orientation.
Matrix34* MTX34LookAtC(Matrix34* out, const Vector3* eye, float twistDeg, const Vector3* target);
// When the eye is directly above or below the target, the line of sight has no horizontal part
// from which a twist could be measured, hence the fixed orientation. A camera passing overhead can
// therefore jump at that point.
Matrix34* MTX34LookAtC_FAST(Matrix34* out, const Vector3* eye, float twistDeg, const Vector3* target);
// Orientation Ry * Rx * Rz from three angles in degrees.
Matrix34* MTX34CameraRotateC(Matrix34* out, const Vector3* eye, const Vector3* rotDeg);

// The edges l, r, b and t are measured at distance n, so n sets the angle: a window from -1 to 1
// spans 90 degrees at n = 1 but about 53 at n = 2. The left and right edges must differ, as must
// bottom and top, since a projection divides by the width and height.
Matrix34* MTX34TextureProjectionFrustum(Matrix34* out, float l, float r, float b, float t, float n,
                                        float scaleS, float scaleT, float transS, float transT);
// A parallel projection gives the same texture position at every depth, so neither n nor f is
// asked for.
Matrix34* MTX34TextureProjectionOrtho(Matrix34* out, float l, float r, float b, float t, float scaleS,
                                      float scaleT, float transS, float transT);
// The angle and the aspect fix the window at every distance, which is why no near distance is
// needed here although the frustum form takes one.
Matrix34* MTX34TextureProjectionPerspective(Matrix34* out, float fovy, float aspect, float scaleS,
                                            float scaleT, float transS, float transT);
// Unlike the texture projections, these take both n and f, because a depth range has to be fixed
// as well. The two must differ, or there is no range to divide by.
Matrix34* MTX34ShadowProjectionFrustum(Matrix34* out, float l, float r, float b, float t, float n, float f);
Matrix34* MTX34ShadowProjectionOrtho(Matrix34* out, float l, float r, float b, float t, float n, float f);
Matrix34* MTX34ShadowProjectionPerspective(Matrix34* out, float fovy, float aspect, float n, float f);

// The translation is lost here, so converting back does not restore it; keep it separately if it
// is still needed.
Matrix33* MTX34ToMTX33C(Matrix33* out, const Matrix34* m);
// The translation column of out is left as it was.
Matrix34* MTX33ToMTX34C(Matrix34* out, const Matrix33* m);
// Converting into a fresh matrix leaves its translation column unset. Start from MTX34Identity, or
// write storage 3, 7 and 11 afterwards.
Matrix34* MTX33ToMTX34C_FAST(Matrix34* out, const Matrix33* m);

// m * (v, 1); out may be v.
Vector3* VEC3TransformC(Vector3* out, const Matrix34* m, const Vector3* v);
Vector3* VEC3TransformArray(Vector3* out, const Matrix34* m, const Vector3* in, std::size_t count);
// Under uneven scaling a surface normal needs the inverse transpose, not the matrix used for
// points. With scale (2, 1, 1), the surface direction (1, -1, 0) becomes (2, -1, 0). The normal
// (1, 1, 0) scaled alike gives (2, 1, 0), whose dot product with it is 3, while the inverse
// transpose gives (0.5, 1, 0) and a dot product of 0. MTX34InvTranspose builds that matrix.
Vector3* VEC3TransformNormal(Vector3* out, const Matrix34* m, const Vector3* v);
Vector3* VEC3TransformNormalArray(Vector3* out, const Matrix34* m, const Vector3* in, std::size_t count);
// Engine transform of (v, 0) by all sixteen stored floats of the 3x3.
Vector3* VEC3Transform(Vector3* out, const Matrix33* m, const Vector3* v);

// --- 4x4 matrices ---
enum PivotDirection : int {
  // This is also what a zero-initialised PivotDirection holds.
  PIVOT_NONE = 0,
  PIVOT_0 = 1,
  // The values are an index, not an angle: quarter turns are the value less one, so 2 stands for
  // 90 degrees and 4 for 270. Casting the number 90 to this type gives an unknown direction, which
  // MTX44Pivot ignores.
  PIVOT_90 = 2,
  PIVOT_180 = 3,
  PIVOT_270 = 4,
};

// The identity is its own transpose, so the result can start a chain in either 4x4 reading.
Matrix44* MTX44Identity(Matrix44* out);
Matrix44* MTX44Zero(Matrix44* out);
Matrix44* MTX44Copy(Matrix44* out, const Matrix44* m);
bool MTX44IsIdentity(const Matrix44* m);
Matrix44* MTX44Add(Matrix44* out, const Matrix44* a, const Matrix44* b);
Matrix44* MTX44Sub(Matrix44* out, const Matrix44* a, const Matrix44* b);
Matrix44* MTX44Mult(Matrix44* out, const Matrix44* m, float f);
// Engine product, alias-safe.
Matrix44* MTX44Mult(Matrix44* out, const Matrix44* a, const Matrix44* b);
Matrix44* MTX44MultArray(Matrix44* out, const Matrix44* m, const Matrix44* in, std::size_t count);
Matrix44* MTX44Scale(Matrix44* out, const Vector3* s);
// Row-major rows 0 to 2 only; storage 12 to 15 of out untouched.
Matrix44* MTX44MultScale(Matrix44* out, const Matrix44* m, const Vector3* s);
Matrix44* MTX44MultScale(Matrix44* out, const Vector3* s, const Matrix44* m);
// Engine: identity with storage 12 to 14 = t.
Matrix44* MTX44Translate(Matrix44* out, const Vector3* t);
// Engine: out = m post-multiplied by a translation by t.
Matrix44* MTX44MultTranslate(Matrix44* out, const Vector3* t, const Matrix44* m);
// Engine: out = m with its translation replaced by m * (t, 1); element 15 stays m's.
Matrix44* MTX44MultTranslate(Matrix44* out, const Matrix44* m, const Vector3* t);
// Engine: R stored column by column.
Matrix44* MTX44RotXYZFIdx(Matrix44* out, float x, float y, float z);
Matrix44* MTX44RotXYZRad(Matrix44* out, float x, float y, float z);
Matrix44* MTX44RotXYZDeg(Matrix44* out, float x, float y, float z);
// Row-major: the axis rotation stored row by row, so the engine reads it as the turn by -angle.
Matrix44* MTX44RotAxisRad_(Matrix44* out, const Vector3* axis, float radians);
Matrix44* MTX44RotAxisRad(Matrix44* out, const Vector3* axis, float radians);
Matrix44* MTX44RotAxisDeg(Matrix44* out, const Vector3* axis, float degrees);
Matrix44* MTX44RotAxisFIdx(Matrix44* out, const Vector3* axis, float fidx);
// Gauss-Jordan with partial pivoting; false when singular (out then holds a partial state).
bool MTX44Inverse(Matrix44* out, const Matrix44* m);
// This is the step between the two 4x4 readings: a translation in storage 3, 7 and 11 moves to 12,
// 13 and 14, and the other way round.
Matrix44* MTX44Transpose(Matrix44* out, const Matrix44* m);
// Row-major projections: depth 0 at the near plane, -1 at the far plane.
Matrix44* MTX44Frustum(Matrix44* out, float l, float r, float b, float t, float n, float f);
// Depth is linear in distance here: with n = 1 and f = 5, a point at distance 3 gets -(3 - 1) / (5
// - 1) = -0.5. Equal n and f, or equal opposite edges, leave a zero divisor.
Matrix44* MTX44Ortho(Matrix44* out, float l, float r, float b, float t, float n, float f);
// Depth after the division by w is not linear. With n = 1 and f = 5, a point at distance 3 gets
// -(5 / 4) * (1 - 1 / 3), about -0.83, so most of the range is spent close to the near plane. Keep
// n above 0, or that range collapses.
Matrix44* MTX44PerspectiveRad(Matrix44* out, float fovy, float aspect, float n, float f);
// The angle is the full opening, of which half is used: 90 degrees gives tan 45 = 1, a half height
// of 1 at distance 1. It has to lie between 0 and 180.
Matrix44* MTX44PerspectiveDeg(Matrix44* out, float fovy, float aspect, float n, float f);
Matrix44* MTX44FrustumPivot(Matrix44* out, float l, float r, float b, float t, float n, float f,
                            PivotDirection direction);
Matrix44* MTX44OrthoPivot(Matrix44* out, float l, float r, float b, float t, float n, float f,
                          PivotDirection direction);
Matrix44* MTX44PerspectivePivotRad(Matrix44* out, float fovy, float aspect, float n, float f,
                                   PivotDirection direction);
Matrix44* MTX44PerspectivePivotDeg(Matrix44* out, float fovy, float aspect, float n, float f,
                                   PivotDirection direction);
// Turns the projected x and y by a multiple of 90 degrees; unknown directions leave m as it is.
Matrix44* MTX44Pivot(Matrix44* m, PivotDirection direction);

// Engine transform of (v, w), no division.
Vector3* VEC3Transform(Vector3* out, const Matrix44* m, const Vector3* v, float w);
// Row-major m * (v, 1), all four components.
Vector4* VEC3Transform(Vector4* out, const Matrix44* m, const Vector3* v);
Vector4* VEC3TransformArray(Vector4* out, const Matrix44* m, const Vector3* in, std::size_t count);
// Row-major m * (v, 1) divided by its w (no test for w = 0).
Vector3* VEC3TransformCoord(Vector3* out, const Matrix44* m, const Vector3* v);
// Each point is divided by its own w. Behind the viewer of a perspective projection w is negative,
// so x and y come out mirrored yet look valid; use the Vector4 form when the sign of w has to be
// checked first.
Vector3* VEC3TransformCoordArray(Vector3* out, const Matrix44* m, const Vector3* in, std::size_t count);
Vector4* VEC4Transform(Vector4* out, const Matrix44* m, const Vector4* v);
Vector4* VEC4TransformArray(Vector4* out, const Matrix44* m, const Vector4* in, std::size_t count);

// Engine columns and elements; c and r from 0 to 3.
tovix2d::Vec3* GetColumnMTX44(tovix2d::Vec3* out, const tovix2d::Mat4* m, int c);
// Column 3 is the translation, storage 12 to 14. A Vec3 supplies three components, so it carries
// no value for the bottom element of the column, storage 4c + 3.
void SetColumnMTX44(tovix2d::Mat4* m, const tovix2d::Vec3* v, int c);
// Row 1, column 3 is storage 4 * 3 + 1 = 13, the y translation. On a matrix stored row-major the
// same call yields the element at row 3, column 1 instead.
float GetMTX44Element(const tovix2d::Mat4* m, int r, int c);
void SetMTX44Element(tovix2d::Mat4* m, int r, int c, float value);

// --- vectors ---
Vector2* VEC2Add(Vector2* out, const Vector2* a, const Vector2* b);
Vector2* VEC2Sub(Vector2* out, const Vector2* a, const Vector2* b);
Vector2* VEC2Mult(Vector2* out, const Vector2* a, const Vector2* b);
Vector2* VEC2Scale(Vector2* out, const Vector2* a, float f);
// t = 0 gives a and t = 1 gives b; between 2 and 10, t = 0.25 gives 4.
Vector2* VEC2Lerp(Vector2* out, const Vector2* a, const Vector2* b, float t);
float VEC2Dot(const Vector2* a, const Vector2* b);
// Enough for comparing lengths without a square root, provided the limit is squared too: (3, 4)
// gives 25, to be held against 5 * 5.
float VEC2LenSq(const Vector2* a);
float VEC2Len(const Vector2* a);
float VEC2DistSq(const Vector2* a, const Vector2* b);
// Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (3, 5).
// Together with VEC2Minimize this grows a bounding box point by point.
Vector2* VEC2Maximize(Vector2* out, const Vector2* a, const Vector2* b);
Vector2* VEC2Minimize(Vector2* out, const Vector2* a, const Vector2* b);
bool VEC2IsZero(const Vector2* a);
Vector2* VEC2Normalize(Vector2* out, const Vector2* a);
Vector2* VEC2SafeNormalize(Vector2* out, const Vector2* a, const Vector2* fallback);

Vector3* VEC3Add(Vector3* out, const Vector3* a, const Vector3* b);
Vector3* VEC3Sub(Vector3* out, const Vector3* a, const Vector3* b);
Vector3* VEC3Mult(Vector3* out, const Vector3* a, const Vector3* b);
Vector3* VEC3Scale(Vector3* out, const Vector3* a, float f);
Vector3* VEC3Lerp(Vector3* out, const Vector3* a, const Vector3* b, float t);
float VEC3Dot(const Vector3* a, const Vector3* b);
// out may be a or b.
Vector3* VEC3Cross(Vector3* out, const Vector3* a, const Vector3* b);
float VEC3SquareLen(const Vector3* a);
float VEC3Len(const Vector3* a);
float VEC3SquareDist(const Vector3* a, const Vector3* b);
float VEC3Dist(const Vector3* a, const Vector3* b);
Vector3* VEC3Maximize(Vector3* out, const Vector3* a, const Vector3* b);
Vector3* VEC3Minimize(Vector3* out, const Vector3* a, const Vector3* b);
bool VEC3IsZero(const Vector3* a);
// No test for zero length: a zero vector gives non-finite components.
Vector3* VEC3Normalize(Vector3* out, const Vector3* a);
// The fallback when the squared length is exactly 0.
Vector3* VEC3SafeNormalize(Vector3* out, const Vector3* a, const Vector3* fallback);
tovix2d::Vec3* VEC3SafeNormalize(tovix2d::Vec3* out, const tovix2d::Vec3* a, const tovix2d::Vec3* fallback);

Vector4* VEC4Add(Vector4* out, const Vector4* a, const Vector4* b);
Vector4* VEC4Sub(Vector4* out, const Vector4* a, const Vector4* b);
Vector4* VEC4Mult(Vector4* out, const Vector4* a, const Vector4* b);
Vector4* VEC4Scale(Vector4* out, const Vector4* a, float f);
Vector4* VEC4Lerp(Vector4* out, const Vector4* a, const Vector4* b, float t);
float VEC4Dot(const Vector4* a, const Vector4* b);
float VEC4LenSq(const Vector4* a);
float VEC4Len(const Vector4* a);
float VEC4DistSq(const Vector4* a, const Vector4* b);
Vector4* VEC4Maximize(Vector4* out, const Vector4* a, const Vector4* b);
Vector4* VEC4Minimize(Vector4* out, const Vector4* a, const Vector4* b);
bool VEC4IsZero(const Vector4* a);
bool VEC4IsZeroWOne(const Vector4* a);
Vector4* VEC4Normalize(Vector4* out, const Vector4* a);
Vector4* VEC4SafeNormalize(Vector4* out, const Vector4* a, const Vector4* fallback);

// A counter-clockwise turn: dst = (x c - y s, x s + y c).
void Vec2Rot(const Vector2& src, float radians, Vector2& dst);

// --- the plain names: pointer forms forward to the implementation, reference forms alike ---
inline Matrix34* MTX34Copy(Matrix34* out, const Matrix34* m) { return MTX34CopyC(out, m); }
inline Matrix34* MTX34Add(Matrix34* out, const Matrix34* a, const Matrix34* b) { return MTX34AddC(out, a, b); }
inline Matrix34* MTX34Sub(Matrix34* out, const Matrix34* a, const Matrix34* b) { return MTX34SubC(out, a, b); }
inline Matrix34* MTX34Mult(Matrix34* out, const Matrix34* m, float f) { return MTX34MultC(out, m, f); }
inline Matrix34* MTX34MAdd(Matrix34* out, float f, const Matrix34* a, const Matrix34* b) {
  return MTX34MAddC(out, f, a, b);
}
inline Matrix34* MTX34Mult(Matrix34* out, const Matrix34* a, const Matrix34* b) { return MTX34MultC(out, a, b); }
inline Matrix34* MTX34Scale(Matrix34* out, const Vector3* s) { return MTX34ScaleC(out, s); }
inline Matrix34* MTX34MultScale(Matrix34* out, const Matrix34* m, const Vector3* s) {
  return MTX34MultScaleC(out, m, s);
}
inline Matrix34* MTX34MultScale(Matrix34* out, const Vector3* s, const Matrix34* m) {
  return MTX34MultScaleC(out, s, m);
}
inline Matrix34* MTX34Translate(Matrix34* out, const Vector3* t) { return MTX34TranslateC(out, t); }
inline Matrix34* MTX34MultTranslate(Matrix34* out, const Vector3* t, const Matrix34* m) {
  return MTX34MultTranslateC(out, t, m);
}
inline Matrix34* MTX34MultTranslate(Matrix34* out, const Matrix34* m, const Vector3* t) {
  return MTX34MultTranslateC(out, m, t);
}
inline bool MTX34Inverse(Matrix34* out, const Matrix34* m) { return MTX34InverseC(out, m); }
inline Matrix34* MTX34Transpose(Matrix34* out, const Matrix34* m) { return MTX34TransposeC(out, m); }
inline bool MTX34InvTranspose(Matrix34* out, const Matrix34* m) { return MTX34InvTransposeC(out, m); }
inline Matrix34* MTX34LookAt(Matrix34* out, const Vector3* eye, const Vector3* up, const Vector3* target) {
  return MTX34LookAtC(out, eye, up, target);
}
// The third argument alone tells this from the up-vector form. Pass a zero twist as 0.0f, since a
// bare 0 could equally be a null up pointer and does not compile.
inline Matrix34* MTX34LookAt(Matrix34* out, const Vector3* eye, float twistDeg, const Vector3* target) {
  return MTX34LookAtC(out, eye, twistDeg, target);
}
inline Matrix34* MTX34CameraRotate(Matrix34* out, const Vector3* eye, const Vector3* rotDeg) {
  return MTX34CameraRotateC(out, eye, rotDeg);
}
inline Matrix33* MTX34ToMTX33(Matrix33* out, const Matrix34* m) { return MTX34ToMTX33C(out, m); }
inline Matrix34* MTX33ToMTX34(Matrix34* out, const Matrix33* m) { return MTX33ToMTX34C(out, m); }
inline Vector3* VEC3Transform(Vector3* out, const Matrix34* m, const Vector3* v) { return VEC3TransformC(out, m, v); }

// Taking the address selects the pointer overload, so the shared name does not recurse.
// Dereferencing the result relies on each builder returning its out; returning anything else, or
// null, would break the reference forms.
inline Matrix34& MTX34Identity(Matrix34& out) { return *MTX34Identity(&out); }
inline Matrix34& MTX34Zero(Matrix34& out) { return *MTX34Zero(&out); }
inline Matrix34& MTX34Copy(Matrix34& out, const Matrix34& m) { return *MTX34CopyC(&out, &m); }
inline Matrix34& MTX34CopyC(Matrix34& out, const Matrix34& m) { return *MTX34CopyC(&out, &m); }
inline bool MTX34IsIdentity(const Matrix34& m) { return MTX34IsIdentity(&m); }
inline Matrix34& MTX34Add(Matrix34& out, const Matrix34& a, const Matrix34& b) { return *MTX34AddC(&out, &a, &b); }
inline Matrix34& MTX34AddC(Matrix34& out, const Matrix34& a, const Matrix34& b) { return *MTX34AddC(&out, &a, &b); }
inline Matrix34& MTX34Sub(Matrix34& out, const Matrix34& a, const Matrix34& b) { return *MTX34SubC(&out, &a, &b); }
inline Matrix34& MTX34SubC(Matrix34& out, const Matrix34& a, const Matrix34& b) { return *MTX34SubC(&out, &a, &b); }
// The translation is scaled along with the rest, so the result matches MTX34MultScale with (f, f,
// f) on the left of m, not on the right.
inline Matrix34& MTX34Mult(Matrix34& out, const Matrix34& m, float f) { return *MTX34MultC(&out, &m, f); }
inline Matrix34& MTX34MultC(Matrix34& out, const Matrix34& m, float f) { return *MTX34MultC(&out, &m, f); }
// The factor comes before both matrices. Because the multiply-add is fused, it rounds once, and
// the last bit may differ from an MTX34Mult followed by an MTX34Add.
inline Matrix34& MTX34MAdd(Matrix34& out, float f, const Matrix34& a, const Matrix34& b) {
  return *MTX34MAddC(&out, f, &a, &b);
}
inline Matrix34& MTX34MAddC(Matrix34& out, float f, const Matrix34& a, const Matrix34& b) {
  return *MTX34MAddC(&out, f, &a, &b);
}
// The translation becomes a's 3x3 part times b's translation, plus a's own. Doubling as a and a
// move by (1, 0, 0) as b give a move of 2; with the operands swapped the move stays 1.
inline Matrix34& MTX34Mult(Matrix34& out, const Matrix34& a, const Matrix34& b) { return *MTX34MultC(&out, &a, &b); }
inline Matrix34& MTX34MultC(Matrix34& out, const Matrix34& a, const Matrix34& b) { return *MTX34MultC(&out, &a, &b); }
inline Matrix34& MTX34Scale(Matrix34& out, const Vector3& s) { return *MTX34ScaleC(&out, &s); }
inline Matrix34& MTX34ScaleC(Matrix34& out, const Vector3& s) { return *MTX34ScaleC(&out, &s); }
inline Matrix34& MTX34MultScale(Matrix34& out, const Matrix34& m, const Vector3& s) {
  return *MTX34MultScaleC(&out, &m, &s);
}
// With a translation of (1, 2, 3) and a scale of (2, 2, 2), this order moves it to (2, 4, 6),
// while the overload with the matrix first leaves it at (1, 2, 3).
inline Matrix34& MTX34MultScale(Matrix34& out, const Vector3& s, const Matrix34& m) {
  return *MTX34MultScaleC(&out, &s, &m);
}
inline Matrix34& MTX34Translate(Matrix34& out, const Vector3& t) { return *MTX34TranslateC(&out, &t); }
inline Matrix34& MTX34TranslateC(Matrix34& out, const Vector3& t) { return *MTX34TranslateC(&out, &t); }
inline Matrix34& MTX34MultTranslate(Matrix34& out, const Vector3& t, const Matrix34& m) {
  return *MTX34MultTranslateC(&out, &t, &m);
}
inline Matrix34& MTX34MultTranslate(Matrix34& out, const Matrix34& m, const Vector3& t) {
  return *MTX34MultTranslateC(&out, &m, &t);
}
inline Matrix34& MTX34RotXYZFIdx(Matrix34& out, float x, float y, float z) { return *MTX34RotXYZFIdx(&out, x, y, z); }
inline Matrix34& MTX34RotXYZRad(Matrix34& out, float x, float y, float z) { return *MTX34RotXYZRad(&out, x, y, z); }
inline Matrix34& MTX34RotXYZDeg(Matrix34& out, float x, float y, float z) { return *MTX34RotXYZDeg(&out, x, y, z); }
inline Matrix34& MTX34RotXYZRadPartially(Matrix34& out, float x, float y, float z) {
  return *MTX34RotXYZRadPartially(&out, x, y, z);
}
inline Matrix34& MTX34RotXYZDegPartially(Matrix34& out, float x, float y, float z) {
  return *MTX34RotXYZDegPartially(&out, x, y, z);
}
inline Matrix34& MTX34RotXYZTranslateFIdx(Matrix34& out, float x, float y, float z, const Vector3& t) {
  return *MTX34RotXYZTranslateFIdx(&out, x, y, z, &t);
}
inline Matrix34& MTX34RotAxisRad(Matrix34& out, const Vector3& axis, float radians) {
  return *MTX34RotAxisRad(&out, &axis, radians);
}
inline Matrix34& MTX34RotAxisDeg(Matrix34& out, const Vector3& axis, float degrees) {
  return *MTX34RotAxisDeg(&out, &axis, degrees);
}
inline Matrix34& MTX34RotAxisFIdx(Matrix34& out, const Vector3& axis, float fidx) {
  return *MTX34RotAxisFIdx(&out, &axis, fidx);
}
inline Matrix34& MTX34RotAxisRad_(Matrix34& out, const Vector3& axis, float radians) {
  return *MTX34RotAxisRad_(&out, &axis, radians);
}
inline Matrix34& MTX34RotAxisRadPartially(Matrix34& out, const Vector3& axis, float radians) {
  return *MTX34RotAxisRadPartially(&out, &axis, radians);
}
inline Matrix34& MTX34RotAxisDegPartially(Matrix34& out, const Vector3& axis, float degrees) {
  return *MTX34RotAxisDegPartially(&out, &axis, degrees);
}
// Returns success rather than out, so it cannot be chained like the builders. Only a determinant
// of exactly 0 fails: a uniform scale of 0.001 has a determinant near 1e-9 and still inverts, with
// elements near 1000, so nearly flat matrices pass with large values.
inline bool MTX34Inverse(Matrix34& out, const Matrix34& m) { return MTX34InverseC(&out, &m); }
inline bool MTX34InverseC(Matrix34& out, const Matrix34& m) { return MTX34InverseC(&out, &m); }
// For a pure rotation this equals the inverse. With a translation it does not, because that column
// is zeroed rather than carried through; use MTX34Inverse there.
inline Matrix34& MTX34Transpose(Matrix34& out, const Matrix34& m) { return *MTX34TransposeC(&out, &m); }
inline Matrix34& MTX34TransposeC(Matrix34& out, const Matrix34& m) { return *MTX34TransposeC(&out, &m); }
inline bool MTX34InvTranspose(Matrix34& out, const Matrix34& m) { return MTX34InvTransposeC(&out, &m); }
inline bool MTX34InvTransposeC(Matrix34& out, const Matrix34& m) { return MTX34InvTransposeC(&out, &m); }
// The type of out decides what failure looks like: a singular m leaves a Matrix34 as it was but
// fills a Matrix33 with zeros. Code that ignores the result therefore sees stale values in one
// case and zeros in the other.
inline bool MTX34InvTranspose(Matrix33& out, const Matrix34& m) { return MTX34InvTranspose(&out, &m); }
inline Matrix34& MTX34LookAt(Matrix34& out, const Vector3& eye, const Vector3& up, const Vector3& target) {
  return *MTX34LookAtC(&out, &eye, &up, &target);
}
inline Matrix34& MTX34LookAt(Matrix34& out, const Vector3& eye, float twistDeg, const Vector3& target) {
  return *MTX34LookAtC(&out, &eye, twistDeg, &target);
}
// Here the z turn is applied first, then x, then y, so the same three angles do not describe the
// same orientation as in MTX34RotXYZDeg.
inline Matrix34& MTX34CameraRotate(Matrix34& out, const Vector3& eye, const Vector3& rotDeg) {
  return *MTX34CameraRotateC(&out, &eye, &rotDeg);
}
inline Matrix33& MTX34ToMTX33(Matrix33& out, const Matrix34& m) { return *MTX34ToMTX33C(&out, &m); }
inline Matrix34& MTX33ToMTX34(Matrix34& out, const Matrix33& m) { return *MTX33ToMTX34C(&out, &m); }
// The matrix type selects the reading as well as the size: this overload finds the translation in
// storage 3, 7 and 11, whereas the Matrix33 overload reads its floats the engine way.
inline Vector3& VEC3Transform(Vector3& out, const Matrix34& m, const Vector3& v) { return *VEC3TransformC(&out, &m, &v); }
inline Vector3& VEC3TransformC(Vector3& out, const Matrix34& m, const Vector3& v) {
  return *VEC3TransformC(&out, &m, &v);
}
inline Vector3& VEC3TransformNormal(Vector3& out, const Matrix34& m, const Vector3& v) {
  return *VEC3TransformNormal(&out, &m, &v);
}
// The last column is multiplied by 0 but still read, so storage 12 to 15 must hold finite numbers.
// An infinity or NaN left there times 0 is NaN and spoils the result.
inline Vector3& VEC3Transform(Vector3& out, const Matrix33& m, const Vector3& v) { return *VEC3Transform(&out, &m, &v); }

inline Matrix44& MTX44Identity(Matrix44& out) { return *MTX44Identity(&out); }
inline Matrix44& MTX44Zero(Matrix44& out) { return *MTX44Zero(&out); }
inline Matrix44& MTX44Copy(Matrix44& out, const Matrix44& m) { return *MTX44Copy(&out, &m); }
inline bool MTX44IsIdentity(const Matrix44& m) { return MTX44IsIdentity(&m); }
inline Matrix44& MTX44Add(Matrix44& out, const Matrix44& a, const Matrix44& b) { return *MTX44Add(&out, &a, &b); }
inline Matrix44& MTX44Sub(Matrix44& out, const Matrix44& a, const Matrix44& b) { return *MTX44Sub(&out, &a, &b); }
inline Matrix44& MTX44Mult(Matrix44& out, const Matrix44& m, float f) { return *MTX44Mult(&out, &m, f); }
// On operands stored row-major, the same floats come out as the row-major product b * a, since
// transposing a product reverses it. To combine row-major matrices, pass the one that acts first
// as a.
inline Matrix44& MTX44Mult(Matrix44& out, const Matrix44& a, const Matrix44& b) { return *MTX44Mult(&out, &a, &b); }
inline Matrix44& MTX44Scale(Matrix44& out, const Vector3& s) { return *MTX44Scale(&out, &s); }
// When out is not m, storage 12 to 15 still holds out's old values. Copy m into out beforehand if
// its last row matters.
inline Matrix44& MTX44MultScale(Matrix44& out, const Matrix44& m, const Vector3& s) {
  return *MTX44MultScale(&out, &m, &s);
}
inline Matrix44& MTX44MultScale(Matrix44& out, const Vector3& s, const Matrix44& m) {
  return *MTX44MultScale(&out, &s, &m);
}
inline Matrix44& MTX44Translate(Matrix44& out, const Vector3& t) { return *MTX44Translate(&out, &t); }
// The full product, bottom row included, so element 15 can change. If m has the bottom row (0, 0,
// 1, 0) and t is (0, 0, 2), element 15 becomes 2, where the overload with m first leaves it 0. For
// a bottom row of (0, 0, 0, 1) the two agree.
inline Matrix44& MTX44MultTranslate(Matrix44& out, const Vector3& t, const Matrix44& m) {
  return *MTX44MultTranslate(&out, &t, &m);
}
inline Matrix44& MTX44MultTranslate(Matrix44& out, const Matrix44& m, const Vector3& t) {
  return *MTX44MultTranslate(&out, &m, &t);
}
inline Matrix44& MTX44RotXYZFIdx(Matrix44& out, float x, float y, float z) { return *MTX44RotXYZFIdx(&out, x, y, z); }
inline Matrix44& MTX44RotXYZRad(Matrix44& out, float x, float y, float z) { return *MTX44RotXYZRad(&out, x, y, z); }
inline Matrix44& MTX44RotXYZDeg(Matrix44& out, float x, float y, float z) { return *MTX44RotXYZDeg(&out, x, y, z); }
// For 90 degrees about z, storage 1 is -1 and storage 4 is 1. The engine takes storage 4 as row 0,
// column 1, which is the turn by -90. Transpose the result before multiplying it with a matrix
// from MTX44RotXYZRad, which is stored the engine way.
inline Matrix44& MTX44RotAxisRad_(Matrix44& out, const Vector3& axis, float radians) {
  return *MTX44RotAxisRad_(&out, &axis, radians);
}
inline Matrix44& MTX44RotAxisRad(Matrix44& out, const Vector3& axis, float radians) {
  return *MTX44RotAxisRad(&out, &axis, radians);
}
inline Matrix44& MTX44RotAxisDeg(Matrix44& out, const Vector3& axis, float degrees) {
  return *MTX44RotAxisDeg(&out, &axis, degrees);
}
inline Matrix44& MTX44RotAxisFIdx(Matrix44& out, const Vector3& axis, float fidx) {
  return *MTX44RotAxisFIdx(&out, &axis, fidx);
}
// Failure does not preserve out as the 3x4 inverse does, so test the result before using it and
// keep a copy of any contents still needed. The reading does not matter, because the inverse of a
// transpose is the transpose of the inverse.
inline bool MTX44Inverse(Matrix44& out, const Matrix44& m) { return MTX44Inverse(&out, &m); }
inline Matrix44& MTX44Transpose(Matrix44& out, const Matrix44& m) { return *MTX44Transpose(&out, &m); }
// Changes m in place, so calls add up: two PIVOT_90 turns equal one PIVOT_180. After a quarter
// turn the projected x and y have traded places, and with them the width and height of the window.
inline Matrix44& MTX44Pivot(Matrix44& m, PivotDirection direction) { return *MTX44Pivot(&m, direction); }
// Pass w = 1 for a point, which picks up the translation in storage 12 to 14, or w = 0 for a
// direction, which does not.
inline Vector3& VEC3Transform(Vector3& out, const Matrix44& m, const Vector3& v, float w) {
  return *VEC3Transform(&out, &m, &v, w);
}
// Reads the matrix the other way from the overload that takes w: storage 12 to 15 is the row
// producing the result's w, not a translation. One matrix therefore cannot serve both overloads
// unless it is symmetric.
inline Vector4& VEC3Transform(Vector4& out, const Matrix44& m, const Vector3& v) { return *VEC3Transform(&out, &m, &v); }
// A transformed (2, 4, 6) with w = 2 becomes (1, 2, 3). When w is 0 the components are not finite.
inline Vector3& VEC3TransformCoord(Vector3& out, const Matrix44& m, const Vector3& v) {
  return *VEC3TransformCoord(&out, &m, &v);
}
// The vector's own w weights the translation: 1 takes it in full and 0 leaves it out. Nothing is
// divided, so a projected result still has to be divided by its w.
inline Vector4& VEC4Transform(Vector4& out, const Matrix44& m, const Vector4& v) { return *VEC4Transform(&out, &m, &v); }
inline tovix2d::Vec3& GetColumnMTX44(tovix2d::Vec3& out, const tovix2d::Mat4& m, int c) {
  return *GetColumnMTX44(&out, &m, c);
}
inline void SetColumnMTX44(tovix2d::Mat4& m, const tovix2d::Vec3& v, int c) { SetColumnMTX44(&m, &v, c); }
inline float GetMTX44Element(const tovix2d::Mat4& m, int r, int c) { return GetMTX44Element(&m, r, c); }
inline void SetMTX44Element(tovix2d::Mat4& m, int r, int c, float value) { SetMTX44Element(&m, r, c, value); }

inline Vector2& VEC2Add(Vector2& out, const Vector2& a, const Vector2& b) { return *VEC2Add(&out, &a, &b); }
inline Vector2& VEC2Sub(Vector2& out, const Vector2& a, const Vector2& b) { return *VEC2Sub(&out, &a, &b); }
inline Vector2& VEC2Mult(Vector2& out, const Vector2& a, const Vector2& b) { return *VEC2Mult(&out, &a, &b); }
inline Vector2& VEC2Scale(Vector2& out, const Vector2& a, float f) { return *VEC2Scale(&out, &a, f); }
inline Vector2& VEC2Lerp(Vector2& out, const Vector2& a, const Vector2& b, float t) { return *VEC2Lerp(&out, &a, &b, t); }
inline float VEC2Dot(const Vector2& a, const Vector2& b) { return VEC2Dot(&a, &b); }
inline float VEC2LenSq(const Vector2& a) { return VEC2LenSq(&a); }
inline float VEC2Len(const Vector2& a) { return VEC2Len(&a); }
inline float VEC2DistSq(const Vector2& a, const Vector2& b) { return VEC2DistSq(&a, &b); }
inline Vector2& VEC2Maximize(Vector2& out, const Vector2& a, const Vector2& b) { return *VEC2Maximize(&out, &a, &b); }
inline Vector2& VEC2Minimize(Vector2& out, const Vector2& a, const Vector2& b) { return *VEC2Minimize(&out, &a, &b); }
inline bool VEC2IsZero(const Vector2& a) { return VEC2IsZero(&a); }
inline Vector2& VEC2Normalize(Vector2& out, const Vector2& a) { return *VEC2Normalize(&out, &a); }
inline Vector2& VEC2SafeNormalize(Vector2& out, const Vector2& a, const Vector2& fallback) {
  return *VEC2SafeNormalize(&out, &a, &fallback);
}

inline Vector3& VEC3Add(Vector3& out, const Vector3& a, const Vector3& b) { return *VEC3Add(&out, &a, &b); }
inline Vector3& VEC3Sub(Vector3& out, const Vector3& a, const Vector3& b) { return *VEC3Sub(&out, &a, &b); }
inline Vector3& VEC3Mult(Vector3& out, const Vector3& a, const Vector3& b) { return *VEC3Mult(&out, &a, &b); }
inline Vector3& VEC3Scale(Vector3& out, const Vector3& a, float f) { return *VEC3Scale(&out, &a, f); }
inline Vector3& VEC3Lerp(Vector3& out, const Vector3& a, const Vector3& b, float t) { return *VEC3Lerp(&out, &a, &b, t); }
inline float VEC3Dot(const Vector3& a, const Vector3& b) { return VEC3Dot(&a, &b); }
// Swapping a and b flips the sign: x cross y is z, y cross x is -z. Parallel inputs give a zero
// vector, so normalise an uncertain result with VEC3SafeNormalize.
inline Vector3& VEC3Cross(Vector3& out, const Vector3& a, const Vector3& b) { return *VEC3Cross(&out, &a, &b); }
inline float VEC3SquareLen(const Vector3& a) { return VEC3SquareLen(&a); }
inline float VEC3Len(const Vector3& a) { return VEC3Len(&a); }
inline float VEC3SquareDist(const Vector3& a, const Vector3& b) { return VEC3SquareDist(&a, &b); }
inline float VEC3Dist(const Vector3& a, const Vector3& b) { return VEC3Dist(&a, &b); }
inline Vector3& VEC3Maximize(Vector3& out, const Vector3& a, const Vector3& b) { return *VEC3Maximize(&out, &a, &b); }
inline Vector3& VEC3Minimize(Vector3& out, const Vector3& a, const Vector3& b) { return *VEC3Minimize(&out, &a, &b); }
inline bool VEC3IsZero(const Vector3& a) { return VEC3IsZero(&a); }
inline Vector3& VEC3Normalize(Vector3& out, const Vector3& a) { return *VEC3Normalize(&out, &a); }
// A very short vector can take the fallback too: components near 1e-30 square to about 1e-60,
// which is 0 in float. The fallback should itself have unit length if the caller relies on that.
inline Vector3& VEC3SafeNormalize(Vector3& out, const Vector3& a, const Vector3& fallback) {
  return *VEC3SafeNormalize(&out, &a, &fallback);
}
inline tovix2d::Vec3& VEC3SafeNormalize(tovix2d::Vec3& out, const tovix2d::Vec3& a, const tovix2d::Vec3& fallback) {
  return *VEC3SafeNormalize(&out, &a, &fallback);
}

// The w components are added as well, so two points with w = 1 sum to w = 2 and are no longer a
// plain point.
inline Vector4& VEC4Add(Vector4& out, const Vector4& a, const Vector4& b) { return *VEC4Add(&out, &a, &b); }
inline Vector4& VEC4Sub(Vector4& out, const Vector4& a, const Vector4& b) { return *VEC4Sub(&out, &a, &b); }
inline Vector4& VEC4Mult(Vector4& out, const Vector4& a, const Vector4& b) { return *VEC4Mult(&out, &a, &b); }
inline Vector4& VEC4Scale(Vector4& out, const Vector4& a, float f) { return *VEC4Scale(&out, &a, f); }
inline Vector4& VEC4Lerp(Vector4& out, const Vector4& a, const Vector4& b, float t) { return *VEC4Lerp(&out, &a, &b, t); }
// With a plane stored as its normal and offset, and a point with w = 1, this is the signed
// distance to the plane, provided the normal has unit length.
inline float VEC4Dot(const Vector4& a, const Vector4& b) { return VEC4Dot(&a, &b); }
inline float VEC4LenSq(const Vector4& a) { return VEC4LenSq(&a); }
inline float VEC4Len(const Vector4& a) { return VEC4Len(&a); }
inline float VEC4DistSq(const Vector4& a, const Vector4& b) { return VEC4DistSq(&a, &b); }
inline Vector4& VEC4Maximize(Vector4& out, const Vector4& a, const Vector4& b) { return *VEC4Maximize(&out, &a, &b); }
inline Vector4& VEC4Minimize(Vector4& out, const Vector4& a, const Vector4& b) { return *VEC4Minimize(&out, &a, &b); }
inline bool VEC4IsZero(const Vector4& a) { return VEC4IsZero(&a); }
inline bool VEC4IsZeroWOne(const Vector4& a) { return VEC4IsZeroWOne(&a); }
// Divides by the length over four components, not by w: (0, 3, 0, 4) becomes (0, 0.6, 0, 0.8). It
// does not replace the division by w after a projection.
inline Vector4& VEC4Normalize(Vector4& out, const Vector4& a) { return *VEC4Normalize(&out, &a); }
inline Vector4& VEC4SafeNormalize(Vector4& out, const Vector4& a, const Vector4& fallback) {
  return *VEC4SafeNormalize(&out, &a, &fallback);
}

}  // namespace Math
}  // namespace Mobile
}  // namespace Vop
