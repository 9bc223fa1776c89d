/*
 * Checks ray, segment, circle, box and sphere intersection routines against small figures whose
 * answers can be worked out by hand. The ray and triangle tests share one floor triangle with its
 * normal, and a sentinel point that shows whether a call wrote its output. Several other tests
 * walk a table of named cases, so a failure prints the name. Boundaries get particular attention,
 * since some routines count exact contact as a hit and others do not.
 */
#include "Mobile/MathIntersect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace M = Vop::Mobile::Math;
using Vop::Mobile::Vector3;

constexpr float kPi = 3.14159265f;

// A floor triangle at height 0 facing up (counter-clockwise seen from above along -Y).
const Vector3 kP0(0.0f, 0.0f, 0.0f), kP1(0.0f, 0.0f, 4.0f), kP2(4.0f, 0.0f, 0.0f);
const Vector3 kUp(0.0f, 1.0f, 0.0f);
// No case expects this point as a result, so finding it after a call means the output was left
// alone.
const Vector3 kUntouched(99.0f, 99.0f, 99.0f);

TEST(MathIntersect, RayAgainstTriangle) {
  struct Case {
    const char* name;
    Vector3 org, dir;
    bool hit;
    // Kept apart from hit because a miss can still write: a ray that meets the plane outside the
    // triangle returns false yet stores the plane point.
    bool written;
    Vector3 point;
  };
  const Case cases[] = {
      {"inside", {1, 5, 1}, {0, -1, 0}, true, true, {1, 0, 1}},
      {"slanted inside", {0, 2, 0}, {1, -2, 1}, true, true, {1, 0, 1}},
      {"parallel", {1, 5, 1}, {1, 0, 0}, false, false, {}},
      {"back face", {1, -5, 1}, {0, 1, 0}, false, false, {}},
      {"plane behind", {1, -5, 1}, {0, -1, 0}, false, false, {}},
      {"outside the triangle", {5, 5, 5}, {0, -1, 0}, false, true, {5, 0, 5}},
  };
  for (const Case& c : cases) {
    Vector3 out = kUntouched;
    EXPECT_EQ(M::Intersect(&out, c.org, c.dir, kP0, kP1, kP2, kUp), c.hit) << c.name;
    EXPECT_EQ(out, c.written ? c.point : kUntouched) << c.name;
  }
}

TEST(MathIntersect, RayWithACircleTouchingAnEdge) {
  Vector3 out;
  // The plane point lies outside, but the circle around org reaches the edge x = 0.
  EXPECT_TRUE(M::IntersectDist(&out, Vector3(-0.5f, 5.0f, 1.0f), Vector3(0, -1, 0), 0.6f, kP0, kP1, kP2, kUp));
  // The centre is 0.5 from the edge, so radius 0.6 reaches it and 0.4 does not.
  EXPECT_FALSE(M::IntersectDist(&out, Vector3(-0.5f, 5.0f, 1.0f), Vector3(0, -1, 0), 0.4f, kP0, kP1, kP2, kUp));
  out = kUntouched;
  // A radius of 9 exceeds the height of 5, yet a ray pointing away from the plane is still refused
  // and nothing is written.
  EXPECT_FALSE(M::IntersectDist(&out, Vector3(-0.5f, 5.0f, 1.0f), Vector3(0, 1, 0), 9.0f, kP0, kP1, kP2, kUp));
  EXPECT_EQ(out, kUntouched);
}

TEST(MathIntersect, DownwardRay) {
  Vector3 out = kUntouched;
  EXPECT_TRUE(M::IntersectY(&out, Vector3(1.0f, 3.0f, 1.0f), kP0, kP1, kP2, kUp));
  EXPECT_EQ(out, Vector3(1.0f, 0.0f, 1.0f));
  // A slope: y = x on the triangle's plane.
  const Vector3 s0(0, 0, 0), s1(0, 0, 4), s2(4, 4, 0);
  // Unit normal of the slope: (s1 - s0) x (s2 - s0) is (-16, 16, 0), divided by its length.
  const Vector3 n(-0.70710677f, 0.70710677f, 0.0f);
  EXPECT_TRUE(M::IntersectY(&out, Vector3(1.0f, 9.0f, 1.0f), s0, s1, s2, n));
  EXPECT_NEAR(out.y, 1.0f, 1e-5f);
  out = kUntouched;
  // One sentinel serves all three misses. Unlike Intersect, a miss outside the triangle must not
  // leave the plane point in out.
  EXPECT_FALSE(M::IntersectY(&out, Vector3(1.0f, -3.0f, 1.0f), kP0, kP1, kP2, kUp)) << "triangle above";
  EXPECT_FALSE(M::IntersectY(&out, Vector3(5.0f, 3.0f, 5.0f), kP0, kP1, kP2, kUp)) << "outside in XZ";
  // An upright triangle in the plane z = 0: its normal has no y part, so a downward ray runs
  // parallel to it.
  const Vector3 w0(0, 0, 0), w1(0, 4, 0), w2(4, 0, 0);
  EXPECT_FALSE(M::IntersectY(&out, Vector3(1.0f, 3.0f, 0.0f), w0, w1, w2, Vector3(0, 0, 1))) << "vertical";
  EXPECT_EQ(out, kUntouched);
}

TEST(MathIntersect, TriangleSides) {
  EXPECT_TRUE(M::CheckTriangleSide(kP0, kP1, kP2, kUp, Vector3(1, 0, 1)));
  EXPECT_TRUE(M::CheckTriangleSide(kP0, kP1, kP2, kUp, Vector3(0, 0, 2)));  // on an edge
  EXPECT_FALSE(M::CheckTriangleSide(kP0, kP1, kP2, kUp, Vector3(-0.1f, 0, 2)));
  // A hair outside an edge stays inside the tolerance, in 3D and in the ground plane.
  EXPECT_TRUE(M::CheckTriangleSide(kP0, kP1, kP2, kUp, Vector3(-0.0001f, 0, 2)));
  EXPECT_TRUE(M::CheckTriangleSideXZ(kP0, kP1, kP2, Vector3(-0.0001f, 0, 2)));
  EXPECT_TRUE(M::CheckTriangleSideXZ(kP0, kP1, kP2, Vector3(1, 50, 1)));
  EXPECT_FALSE(M::CheckTriangleSideXZ(kP0, kP1, kP2, Vector3(3, 0, 3)));
}

TEST(MathIntersect, SegmentsInTheGroundPlane) {
  struct Case {
    const char* name;
    Vector3 a0, aDir, b0, bDir;
    bool hit;
  };
  const Case cases[] = {
      {"crossing", {0, 0, 0}, {2, 0, 2}, {0, 0, 2}, {2, 0, -2}, true},
      {"just beyond an end", {0, 0, 0}, {1, 0, 0}, {1.00005f, 0, -1}, {0, 0, 2}, true},
      {"well beyond an end", {0, 0, 0}, {1, 0, 0}, {1.01f, 0, -1}, {0, 0, 2}, false},
      {"parallel", {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 0}, false},
      {"before the start", {0, 0, 0}, {1, 0, 0}, {-0.5f, 0, -1}, {0, 0, 2}, false},
  };
  for (const Case& c : cases) {
    // A null output is allowed when just the answer is wanted.
    EXPECT_EQ(M::IntersectLine2LineXZ(nullptr, c.a0, c.aDir, c.b0, c.bDir), c.hit) << c.name;
  }
  Vector3 out;
  // The heights differ and are ignored for the crossing. It lies halfway along a, so y is 3 + 0.5
  // * 2 = 4, while b is at -7 there.
  ASSERT_TRUE(M::IntersectLine2LineXZ(&out, Vector3(0, 3, 0), Vector3(2, 2, 2), Vector3(0, -7, 2), Vector3(2, 0, -2)));
  EXPECT_NEAR(out.x, 1.0f, 1e-6f);
  EXPECT_NEAR(out.y, 4.0f, 1e-6f);  // follows segment a
  EXPECT_NEAR(out.z, 1.0f, 1e-6f);
}

TEST(MathIntersect, CircleAgainstSegment) {
  // Contact counts at the segment's ends but not along its middle: distance 1 with radius 1 hits
  // at x = -1 and misses above x = 2. The diagonal case is decided by the start point, which is
  // sqrt(0.5) or about 0.71 away.
  struct Case {
    const char* name;
    float px, py, r;
    bool hit;
  };
  // The segment runs from (0, 0) to (4, 0).
  const Case cases[] = {
      {"touching the start exactly", -1, 0, 1, true}, {"touching the end exactly", 5, 0, 1, true},
      {"touching the middle exactly", 2, 1, 1, false}, {"crossing the middle", 2, 0.5f, 1, true},
      {"beyond the end", 5.5f, 0, 1, false},           {"near the start diagonally", -0.5f, 0.5f, 1, true},
  };
  for (const Case& c : cases) EXPECT_EQ(M::IsCircle2Line(c.px, c.py, c.r, 0, 0, 4, 0), c.hit) << c.name;
}

TEST(MathIntersect, BoxesPointsAndSpheres) {
  const Vector3 mn(0, 0, 0), mx(1, 1, 1);
  EXPECT_TRUE(M::IsBox2Box(mn, mx, Vector3(1, 0, 0), Vector3(2, 1, 1))) << "sharing a face";
  EXPECT_FALSE(M::IsBox2Box(mn, mx, Vector3(1.01f, 0, 0), Vector3(2, 1, 1)));
  EXPECT_FALSE(M::IsBox2Box(mn, mx, Vector3(0, 0, -2), Vector3(1, 1, -1)));
  EXPECT_TRUE(M::IsBox2Point(mn, mx, Vector3(1, 1, 1)));
  EXPECT_FALSE(M::IsBox2Point(mn, mx, Vector3(1, 1.001f, 1)));
  // The sphere test grows the box by the radius, bounds included, so x = 1.5 is in and 1.6 is out.
  // At the corner, (1.45, 1.45, 1.45) is about 0.78 from (1, 1, 1) and still hits.
  EXPECT_TRUE(M::IsBox2Sphere(mn, mx, Vector3(1.5f, 0.5f, 0.5f), 0.5f));
  EXPECT_FALSE(M::IsBox2Sphere(mn, mx, Vector3(1.6f, 0.5f, 0.5f), 0.5f));
  // The grown box has square corners.
  EXPECT_TRUE(M::IsBox2Sphere(mn, mx, Vector3(1.45f, 1.45f, 1.45f), 0.5f));

  // Spheres compare strictly, unlike boxes: a centre distance of 2 against radii 1 + 1 is a miss.
  EXPECT_FALSE(M::IsSphere2Sphere(Vector3(0, 0, 0), 1, Vector3(2, 0, 0), 1)) << "exactly touching";
  EXPECT_TRUE(M::IsSphere2Sphere(Vector3(0, 0, 0), 1, Vector3(1.9f, 0, 0), 1));
  EXPECT_TRUE(M::IsSphere2Point(Vector3(0, 0, 0), 1, Vector3(0, 0.99f, 0)));
  EXPECT_FALSE(M::IsSphere2Point(Vector3(0, 0, 0), 1, Vector3(0, 1, 0)));
}

TEST(MathIntersect, SegmentAgainstBox) {
  struct Case {
    const char* name;
    Vector3 p0, p1;
    bool hit;
  };
  const Vector3 mn(0, 0, 0), mx(2, 2, 2);
  // The corner case needs more than a comparison of extents: x and y both span -1 to 0.5 and
  // overlap the box, but the segment stays on x + y = -0.5. The last case enters at x = 2 with z =
  // 1.75, then leaves through z = 2.
  const Case cases[] = {
      {"through along x", {-1, 1, 1}, {3, 1, 1}, true},
      {"through along y", {1, -1, 1}, {1, 3, 1}, true},
      {"through along z", {1, 1, -1}, {1, 1, 3}, true},
      {"through diagonally", {-1, -0.5f, -0.8f}, {3, 2.5f, 2.6f}, true},
      {"start inside", {1, 1, 1}, {9, 9, 9}, true},
      {"end inside", {9, 1, 1}, {1, 1, 1}, true},
      {"both beyond one face", {-1, 0, 0}, {-2, 5, 5}, false},
      {"passing beside", {-1, 3, 1}, {3, 3, 1}, false},
      {"passing a corner", {-1, 0.5f, 1}, {0.5f, -1, 1}, false},
      {"crossing the far faces", {3, 1, 1}, {1, 1, 2.5f}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(M::IsBox2Line(mn, mx, c.p0, c.p1), c.hit) << c.name;
}

TEST(MathIntersect, SegmentsCrossStrictly) {
  EXPECT_TRUE(M::IsLine2Line(Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(1, -1, 0), Vector3(1, 1, 0)));
  EXPECT_FALSE(M::IsLine2Line(Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(1, 0, 0), Vector3(1, 1, 0)))
      << "ending on the other";
  EXPECT_FALSE(M::IsLine2Line(Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(1, 0, 0), Vector3(3, 0, 0)))
      << "collinear";
  EXPECT_FALSE(M::IsLine2Line(Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(3, -1, 0), Vector3(3, 1, 0)));
}

TEST(MathIntersect, SegmentAgainstSphere) {
  struct Case {
    const char* name;
    Vector3 p0, p1;
    bool hit;
  };
  // Two cases need care: a segment that stops at x = -2 misses although its line would reach the
  // sphere, and a zero length segment misses even though its point is inside.
  const Case cases[] = {
      {"wholly inside", {-0.2f, 0, 0}, {0.2f, 0, 0}, true},
      {"through", {-3, 0.5f, 0}, {3, 0.5f, 0}, true},
      {"starting inside", {0, 0, 0}, {5, 0, 0}, true},
      {"ending inside", {5, 0, 0}, {0.5f, 0, 0}, true},
      {"short of it", {-5, 0, 0}, {-2, 0, 0}, false},
      {"passing by", {-3, 1.5f, 0}, {3, 1.5f, 0}, false},
      {"zero length inside", {0.1f, 0, 0}, {0.1f, 0, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(M::IsShpere2Line(Vector3(0, 0, 0), 1.0f, c.p0, c.p1), c.hit) << c.name;
}

TEST(MathIntersect, SmallMeasures) {
  EXPECT_EQ(M::GetDistance(Vector3(1, 2, 3), Vector3(4, 6, 3)), 5.0f);
  struct NormalCase {
    Vector3 p0, p1, p2, n;
  };
  // The cross product is not normalised: edges of length 2 give 4. Swapping p1 and p2 flips the
  // sign.
  const NormalCase normals[] = {
      {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {{0, 0, 0}, {0, 0, 2}, {2, 0, 0}, {0, 4, 0}},
      {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
  };
  for (const NormalCase& c : normals) {
    Vector3 n;
    M::NormalVector(&n, c.p0, c.p1, c.p2);
    EXPECT_EQ(n, c.n);
  }
  struct AngleCase {
    Vector3 to;
    float angle;
  };
  // The angle is measured from +Z in the XZ plane without a sign, so +X and -X both give pi / 2. A
  // target straight above has no horizontal part and yields 0.
  const AngleCase angles[] = {
      {{0, 0, 5}, 0.0f}, {{0, 3, -5}, kPi}, {{5, 0, 0}, kPi / 2}, {{-5, -2, 0}, kPi / 2}, {{0, 7, 0}, 0.0f},
  };
  for (const AngleCase& c : angles) EXPECT_NEAR(M::VEC3RotateXZ(Vector3(0, 0, 0), c.to), c.angle, 1e-6f);
  EXPECT_EQ(M::VEC3RotateXZ(Vector3(1, 2, 3), Vector3(1, 2, 3)), 0.0f);
}

}  // namespace
