/*
 * Answers yes or no geometric questions about rays, segments, triangles, boxes, spheres and
 * circles, plus a few distances and directions. The ray tests find the point on the triangle's
 * plane first and then ask a side test whether it lies within the edges. The box and segment test
 * reduces to flat segment crossings on the six faces. Nothing is kept between calls, but some
 * tests write their out point before the final answer is known, so callers should read it only as
 * the result allows.
 */
#include "Mobile/MathIntersect.h"

#include <cmath>

#include "Mobile/MathAngle.h"

namespace Vop {
namespace Mobile {
namespace Math {

namespace {

constexpr float kSideTolerance = -0.001f;
constexpr float kSegmentSlack = 0.0001f;

// Indexes the vector as an array, which relies on x, y and z being consecutive floats; axis must
// be 0 to 2.
inline float comp(const Vector3& v, int axis) { return (&v.x)[axis]; }
inline float& comp(Vector3& v, int axis) { return (&v.x)[axis]; }

// The plane of the triangle ahead of org along dir; false (out untouched) when the ray is
// parallel, meets the back face, or the plane lies behind.
bool rayPlane(Vector3* out, const Vector3& org, const Vector3& dir, const Vector3& p0, const Vector3& n) {
  // d is negative only when dir runs against n. Writing the test as a negation also turns away
  // NaN. With org 5 above a floor, dir (0, -1, 0) and n (0, 1, 0), d is -1 and t is -5 / -1 = 5. t
  // counts lengths of dir, so dir need not be a unit vector.
  const float d = n.dot(dir);
  if (!(d < 0.0f)) return false;
  const float t = n.dot(p0 - org) / d;
  if (t < 0.0f) return false;
  *out = org + dir * t;
  return true;
}

// One face of the box: the segment, flattened onto each of two planes through the corner,
// must cross the box edge lying in that plane.
bool crossesFace(const Vector3& corner, const Vector3& other, int e1, int e2, const Vector3& p0,
                 const Vector3& p1) {
  // e1 and e2 span the face. Each flattened test checks one of the two coordinates at which the
  // segment meets the face plane, so both must pass for a hit within the face.
  Vector3 edge1 = corner;
  comp(edge1, e1) = comp(other, e1);
  Vector3 q0 = p0, q1 = p1;
  comp(q0, e2) = comp(corner, e2);
  comp(q1, e2) = comp(corner, e2);
  if (!IsLine2Line(corner, edge1, q0, q1)) return false;
  Vector3 edge2 = corner;
  comp(edge2, e2) = comp(other, e2);
  q0 = p0;
  q1 = p1;
  comp(q0, e1) = comp(corner, e1);
  comp(q1, e1) = comp(corner, e1);
  return IsLine2Line(corner, edge2, q0, q1);
}

}  // namespace

bool CheckTriangleSide(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& n,
                       const Vector3& pt) {
  // Seen from pt, each pair of consecutive corners must turn the same way round n, so the corners
  // must be wound counter-clockwise about n. The slightly negative limit lets points on an edge
  // pass despite rounding.
  const Vector3 a = p0 - pt, b = p1 - pt, c = p2 - pt;
  if (a.cross(b).dot(n) < kSideTolerance) return false;
  if (b.cross(c).dot(n) < kSideTolerance) return false;
  if (c.cross(a).dot(n) < kSideTolerance) return false;
  return true;
}

bool CheckTriangleSideXZ(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& pt) {
  const Vector3* edges[3][2] = {{&p0, &p1}, {&p1, &p2}, {&p2, &p0}};
  for (const auto& e : edges) {
    // The value is the Y part of edge x (pt - start), so an interior point passes when the winding
    // normal points up. Heights are ignored.
    const Vector3 a = pt - *e[0];
    const Vector3 b = *e[1] - *e[0];
    if (a.x * b.z - a.z * b.x < kSideTolerance) return false;
  }
  return true;
}

bool Intersect(Vector3* out, const Vector3& org, const Vector3& dir, const Vector3& p0, const Vector3& p1,
               const Vector3& p2, const Vector3& n) {
  if (!rayPlane(out, org, dir, p0, n)) return false;
  return CheckTriangleSide(p0, p1, p2, n, *out);
}

bool IntersectDist(Vector3* out, const Vector3& org, const Vector3& dir, float r, const Vector3& p0,
                   const Vector3& p1, const Vector3& p2, const Vector3& n) {
  if (!rayPlane(out, org, dir, p0, n)) return false;
  // The edge test below runs only after the plane was hit, so a ray pointing away from the face
  // fails however near the edges are.
  if (CheckTriangleSide(p0, p1, p2, n, *out)) return true;
  // The circle stands at org, not at the plane point.
  return IsCircle2Line(org.x, org.z, r, p0.x, p0.z, p1.x, p1.z) ||
         IsCircle2Line(org.x, org.z, r, p1.x, p1.z, p2.x, p2.z) ||
         IsCircle2Line(org.x, org.z, r, p2.x, p2.z, p0.x, p0.z);
}

bool IntersectY(Vector3* out, const Vector3& org, const Vector3& p0, const Vector3& p1, const Vector3& p2,
                const Vector3& n) {
  // A vertical triangle has no height to report, and the division below would be by zero. Because
  // the side test comes first, out is written only on success, unlike in Intersect.
  if (n.y == 0.0f || !CheckTriangleSideXZ(p0, p1, p2, org)) return false;
  const float t = n.dot(p0 - org) / n.dot(Vector3(0.0f, -1.0f, 0.0f));
  if (t < 0.0f) return false;
  *out = Vector3(org.x, org.y - t, org.z);
  return true;
}

bool IntersectLine2LineXZ(Vector3* out, const Vector3& a0, const Vector3& aDir, const Vector3& b0,
                          const Vector3& bDir) {
  // den is zero for parallel directions, including segments on the same line. For a0 = (0,0,0),
  // aDir = (2,0,0), b0 = (1,0,-1) and bDir = (0,0,2), den is 4, t and u are both 0.5 and the
  // crossing is (1,0,0).
  const float den = aDir.x * bDir.z - aDir.z * bDir.x;
  if (den == 0.0f) return false;
  const Vector3 d = b0 - a0;
  const float t = (d.x * bDir.z - d.z * bDir.x) / den;
  const float u = (d.x * aDir.z - d.z * aDir.x) / den;
  if (t - kSegmentSlack > 1.0f || u - kSegmentSlack > 1.0f || t + kSegmentSlack < 0.0f ||
      u + kSegmentSlack < 0.0f)
    return false;
  if (out) *out = a0 + aDir * t;
  return true;
}

bool IsCircle2Line(float px, float py, float r, float ax, float ay, float bx, float by) {
  const float vx = bx - ax, vy = by - ay;
  const float wx = px - ax, wy = py - ay;
  const float k = vx * wx + vy * wy;
  const float rr = r * r;
  const float ww = wx * wx + wy * wy;
  // k places the nearest point: at or before a, at or after b, or between. A zero-length segment
  // has k = 0 and returns here, so the division by vv below is never reached with zero.
  if (k <= 0.0f) return ww <= rr;
  const float vv = vx * vx + vy * vy;
  if (k >= vv) {
    const float ex = px - bx, ey = py - by;
    return ex * ex + ey * ey <= rr;
  }
  return ww - k * k / vv < rr;
}

bool IsBox2Box(const Vector3& min1, const Vector3& max1, const Vector3& min2, const Vector3& max2) {
  return min1.x <= max2.x && min2.x <= max1.x && min1.y <= max2.y && min2.y <= max1.y && min1.z <= max2.z &&
         min2.z <= max1.z;
}

bool IsBox2Point(const Vector3& min, const Vector3& max, const Vector3& p) {
  return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
}

// Widens the box by r on each side and tests the centre, so the widened box keeps square corners.
bool IsBox2Sphere(const Vector3& min, const Vector3& max, const Vector3& c, float r) {
  return c.x >= min.x - r && c.x <= max.x + r && c.y >= min.y - r && c.y <= max.y + r && c.z >= min.z - r &&
         c.z <= max.z + r;
}

bool IsBox2Line(const Vector3& min, const Vector3& max, const Vector3& p0, const Vector3& p1) {
  // Both ends beyond the same side of the box on one axis rule out contact, which settles many
  // cases cheaply.
  for (int axis = 0; axis < 3; ++axis) {
    if (comp(p0, axis) < comp(min, axis) && comp(p1, axis) < comp(min, axis)) return false;
    if (comp(p0, axis) > comp(max, axis) && comp(p1, axis) > comp(max, axis)) return false;
  }
  if (IsBox2Point(min, max, p0) || IsBox2Point(min, max, p1)) return true;
  constexpr int X = 0, Y = 1, Z = 2;
  return crossesFace(min, max, Y, Z, p0, p1) || crossesFace(min, max, X, Y, p0, p1) ||
         crossesFace(min, max, X, Z, p0, p1) || crossesFace(max, min, Y, Z, p0, p1) ||
         crossesFace(max, min, X, Y, p0, p1) || crossesFace(max, min, X, Z, p0, p1);
}

bool IsLine2Line(const Vector3& a0, const Vector3& a1, const Vector3& b0, const Vector3& b1) {
  // Each segment must have the other's ends on opposite sides, shown by cross products pointing in
  // opposite directions. This is a crossing test only when all four points share a plane, which
  // crossesFace arranges by flattening.
  const Vector3 a = a1 - a0;
  if (a.cross(b0 - a0).dot(a.cross(b1 - a0)) >= 0.0f) return false;
  const Vector3 b = b1 - b0;
  return b.cross(a0 - b0).dot(b.cross(a1 - b0)) < 0.0f;
}

bool IsSphere2Point(const Vector3& c, float r, const Vector3& p) {
  const Vector3 d = p - c;
  return d.dot(d) < r * r;
}

bool IsSphere2Sphere(const Vector3& c1, float r1, const Vector3& c2, float r2) {
  const Vector3 d = c2 - c1;
  const float rr = r1 + r2;
  return d.dot(d) < rr * rr;
}

bool IsShpere2Line(const Vector3& c, float r, const Vector3& p0, const Vector3& p1) {
  const Vector3 seg = p1 - p0;
  const float len = seg.length();
  // No direction to follow; the quotients below would not be numbers.
  if (!(len > 0.0f)) return false;
  const Vector3 dir = seg / len;
  const Vector3 v = p0 - c;
  const float m = v.dot(v);
  const float o = dir.dot(v);
  // Solves for the distances t1 and t2 along the segment where its line enters and leaves the
  // sphere; a negative disc means the line misses it.
  const float disc = r * r + (o * o - m);
  if (disc < 0.0f) return false;
  const float q = FSqrt(disc);
  const float t1 = -o - q;
  const float t2 = q - o;
  if (t1 >= 0.0f && t1 <= len) return true;
  if (t2 >= 0.0f && t2 <= len) return true;
  // Catches a segment wholly inside. With r = 2 at the origin and ends at x = -1 and x = 1, t1 is
  // -1 and t2 is 3, both outside 0 to 2, yet it touches.
  return t2 >= 0.0f && t1 <= 0.0f;
}

float GetDistance(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return FSqrt(std::fma(dz, dz, std::fma(dy, dy, dx * dx)));
}

Vector3* NormalVector(Vector3* out, const Vector3& p0, const Vector3& p1, const Vector3& p2) {
  *out = (p1 - p0).cross(p2 - p0);
  return out;
}

float VEC3RotateXZ(const Vector3& from, const Vector3& to) {
  static const Vector3 kAxisZ(0.0f, 0.0f, 1.0f);
  Vector3 v = to - from;
  // Height is dropped before the length is taken, so two points directly above each other have no
  // direction and give 0. +X and -X both give pi/2, as the sign of the turn is not kept.
  v.y = 0.0f;
  const float d = v.length();
  if (d == 0.0f) return 0.0f;
  return AcosRad(v.dot(kAxisZ) / d);
}

}  // namespace Math
}  // namespace Mobile
}  // namespace Vop
