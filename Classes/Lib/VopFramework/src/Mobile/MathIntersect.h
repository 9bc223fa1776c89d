#pragma once

#include "Mobile/MathType.h"

// Geometric tests. Boxes are axis-aligned, given by their minimum and maximum corners; the
// ground plane is XZ. Out-parameters are written only as each test says.
namespace Vop {
namespace Mobile {
namespace Math {

// Inside the triangle as seen along n. The tolerance bounds a cross product, not a distance,
// so it grows with the triangle.
bool CheckTriangleSide(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& n,
                       const Vector3& pt);
bool CheckTriangleSideXZ(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& pt);

// Ray against the front face. out receives the plane point once the plane is ahead of org,
// even when that point lies outside the triangle.
bool Intersect(Vector3* out, const Vector3& org, const Vector3& dir, const Vector3& p0, const Vector3& p1,
               const Vector3& p2, const Vector3& n);
// As Intersect, or a circle of radius r around org (XZ) touching an edge.
bool IntersectDist(Vector3* out, const Vector3& org, const Vector3& dir, float r, const Vector3& p0,
                   const Vector3& p1, const Vector3& p2, const Vector3& n);
// Straight down from org.
bool IntersectY(Vector3* out, const Vector3& org, const Vector3& p0, const Vector3& p1, const Vector3& p2,
                const Vector3& n);
// Segments a0 + t aDir and b0 + u bDir in XZ; out (may be null) follows segment a.
bool IntersectLine2LineXZ(Vector3* out, const Vector3& a0, const Vector3& aDir, const Vector3& b0,
                          const Vector3& bDir);

// The end tests include equality, the middle test does not.
bool IsCircle2Line(float px, float py, float r, float ax, float ay, float bx, float by);
bool IsBox2Box(const Vector3& min1, const Vector3& max1, const Vector3& min2, const Vector3& max2);
bool IsBox2Point(const Vector3& min, const Vector3& max, const Vector3& p);
bool IsBox2Sphere(const Vector3& min, const Vector3& max, const Vector3& c, float r);
bool IsBox2Line(const Vector3& min, const Vector3& max, const Vector3& p0, const Vector3& p1);
// Strict crossing: touching ends and collinear segments do not count.
bool IsLine2Line(const Vector3& a0, const Vector3& a1, const Vector3& b0, const Vector3& b1);
bool IsSphere2Point(const Vector3& c, float r, const Vector3& p);
bool IsSphere2Sphere(const Vector3& c1, float r1, const Vector3& c2, float r2);
// Segment against sphere (the capsule test); a zero-length segment never touches.
bool IsShpere2Line(const Vector3& c, float r, const Vector3& p0, const Vector3& p1);

float GetDistance(const Vector3& a, const Vector3& b);
// (p1 - p0) x (p2 - p0), not normalised.
Vector3* NormalVector(Vector3* out, const Vector3& p0, const Vector3& p1, const Vector3& p2);
// Unsigned angle between the XZ direction from -> to and +Z.
float VEC3RotateXZ(const Vector3& from, const Vector3& to);

}  // namespace Math
}  // namespace Mobile
}  // namespace Vop
