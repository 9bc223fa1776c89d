#pragma once

#include "tovix2d/math/Mat4.h"
#include "tovix2d/math/Quaternion.h"
#include "tovix2d/math/Vec3.h"

namespace tovix2d {

// Matrices of the 3D side: projections, look-at and translation-rotation-scale.
namespace Transform3D {

// Field of view in degrees, vertical; the GL clip volume (z from -1 to 1).
Mat4 perspective(float fieldOfViewDeg, float aspectRatio, float nearPlane, float farPlane);
Mat4 orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);
// The view matrix of an eye at `eye` looking at `target`; an up parallel to the view
// direction is replaced so the result stays a rotation.
Mat4 lookAt(const Vec3& eye, const Vec3& target, const Vec3& up);
Mat4 compose(const Vec3& translation, const Quaternion& rotation, const Vec3& scale);
// The inverse of compose for matrices without shear.
void decompose(const Mat4& m, Vec3* translation, Quaternion* rotation, Vec3* scale);

}  // namespace Transform3D

// A box aligned with the axes; empty until a point is added.
struct AABB {
  Vec3 min{0.0f, 0.0f, 0.0f};
  Vec3 max{0.0f, 0.0f, 0.0f};
  bool empty = true;

  void add(const Vec3& p);
  void merge(const AABB& o);
  // The box around the eight transformed corners.
  AABB transformed(const Mat4& m) const;
  Vec3 center() const { return (min + max) * 0.5f; }
};

}  // namespace tovix2d
