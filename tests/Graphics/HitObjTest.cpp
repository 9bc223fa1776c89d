/*
 * Checks the hit shapes and the contact points they report. A HitObj holds one kind of shape at a
 * time, either spheres, lines with a common radius (capsules) or boxes, and IsHit chooses the pair
 * test from the two kinds. The expected contacts are worked out by hand, and they depend on the
 * kinds and sometimes on the order of the arguments. Most tables start the output at a marker
 * value, so a miss also has to leave it alone.
 */
#include "Graphics/HitObj.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Vop::Mobile::Vector3;

// Lies far from every expected contact, so a write to the output on a miss would show.
const Vector3 kUntouched(99.0f, 99.0f, 99.0f);

HitObj sphere(float r, float x, float y, float z) {
  HitObj h;
  h.SetSphere(r, x, y, z);
  return h;
}

HitObj line(float radius, Vector3 s, Vector3 e) {
  HitObj h;
  h.SetLine(radius, {s.x, s.y, s.z, e.x, e.y, e.z});
  return h;
}

HitObj box(Vector3 mn, Vector3 mx) {
  HitObj h;
  h.SetBox({mn.x, mn.y, mn.z, mx.x, mx.y, mx.z});
  return h;
}

// The do-while makes the three checks one statement. The first argument is expanded three times,
// so pass a plain variable.
#define EXPECT_VEC3_NEAR(v, ex, ey, ez) \
  do {                                  \
    EXPECT_NEAR((v).x, (ex), 1e-5f);    \
    EXPECT_NEAR((v).y, (ey), 1e-5f);    \
    EXPECT_NEAR((v).z, (ez), 1e-5f);    \
  } while (0)

TEST(HitObj, StartsEmptyAndResets) {
  HitObj h;
  EXPECT_EQ(h.GetKind(), HitObj::KIND_NONE);
  EXPECT_EQ(h.GetCount(), 0);
  h.SetSphere(1.0f, 2.0f, 3.0f, 4.0f);
  EXPECT_EQ(h.GetKind(), HitObj::KIND_SPHERE);
  EXPECT_EQ(h.GetSphere(0).radius, 1.0f);
  EXPECT_EQ(h.GetSphere(0).z, 4.0f);
  // Copied before the Reset, so the checks below show that the copy has its own values.
  const HitObj copy(h);
  h.Reset();
  EXPECT_EQ(h.GetKind(), HitObj::KIND_NONE);
  EXPECT_EQ(h.GetSphere(0).x, 0.0f);
  EXPECT_EQ(copy.GetKind(), HitObj::KIND_SPHERE);
  EXPECT_EQ(copy.GetSphere(0).x, 2.0f);
}

TEST(HitObj, UnsetOrMissingShapesNeverHit) {
  const HitObj none;
  const HitObj s = sphere(100.0f, 0, 0, 0);
  Vector3 out = kUntouched;
  EXPECT_FALSE(HitObj::IsHit(&none, &s, &out));
  EXPECT_FALSE(HitObj::IsHit(&s, &none, &out));
  EXPECT_FALSE(HitObj::IsHit(nullptr, &s, &out));
  EXPECT_FALSE(HitObj::IsHit(&s, nullptr, &out));
  EXPECT_EQ(out, kUntouched);
  // The contact pointer is optional: a hit is still reported when it is null.
  EXPECT_TRUE(HitObj::IsHit(&s, &s, nullptr));
}

// A shape takes up to 10 spheres or 4 lines. A count outside the range or a null array changes
// nothing, so the old kind, count and values all stay.
TEST(HitObj, BadCountsLeaveTheShape) {
  HitObj h = sphere(1.0f, 5.0f, 0.0f, 0.0f);
  std::vector<HitObj::SphereParam> eleven(11, HitObj::SphereParam{1, 1, 1, 1});
  const HitObj::LineParam lines[5] = {};
  const HitObj::BoxParam boxes[5] = {};
  h.SetSpheres(11, eleven.data());
  h.SetSpheres(0, eleven.data());
  h.SetSpheres(-1, eleven.data());
  h.SetSpheres(3, nullptr);
  h.SetLines(5, 1.0f, lines);
  h.SetLines(0, 1.0f, lines);
  h.SetBoxes(5, boxes);
  h.SetBoxes(2, nullptr);
  EXPECT_EQ(h.GetKind(), HitObj::KIND_SPHERE);
  EXPECT_EQ(h.GetCount(), 1);
  EXPECT_EQ(h.GetSphere(0).x, 5.0f);
  h.SetSpheres(10, eleven.data());
  EXPECT_EQ(h.GetCount(), 10);
  // An accepted call of another kind replaces the spheres.
  h.SetLines(4, 0.5f, lines);
  EXPECT_EQ(h.GetKind(), HitObj::KIND_LINE);
  EXPECT_EQ(h.GetLineRadius(), 0.5f);
}

TEST(HitObj, SpheresMeetWhereTheirSurfacesDo) {
  struct Case {
    float x;
    bool hit;
    Vector3 contact;
  };
  // A distance equal to the sum of the radii is still a miss: 2.0 against 1 + 1. On a hit the
  // distance is split by the radii, so 1.9 * 1 / (1 + 1) gives 0.95. Equal centres give the centre
  // itself.
  const Case cases[] = {
      {2.0f, false, kUntouched}, {1.9f, true, {0.95f, 0, 0}}, {0.0f, true, {0, 0, 0}}, {-1.5f, true, {-0.75f, 0, 0}},
  };
  const HitObj a = sphere(1.0f, 0, 0, 0);
  for (const Case& c : cases) {
    const HitObj b = sphere(1.0f, c.x, 0, 0);
    Vector3 out = kUntouched;
    EXPECT_EQ(HitObj::IsHit(&a, &b, &out), c.hit) << c.x;
    EXPECT_VEC3_NEAR(out, c.contact.x, c.contact.y, c.contact.z);
  }
  // Unequal radii: the point lies r1 from the first centre.
  const HitObj big = sphere(3.0f, 0, 0, 0);
  const HitObj small = sphere(1.0f, 0, 3.8f, 0);
  Vector3 out;
  ASSERT_TRUE(HitObj::IsHit(&big, &small, &out));
  // The first sphere's share of the distance is 3 / (3 + 1), and 3.8 * 0.75 = 2.85.
  EXPECT_VEC3_NEAR(out, 0.0f, 2.85f, 0.0f);
}

TEST(HitObj, FirstTouchingPairWinsWithTheFirstShapeOutside) {
  const HitObj::SphereParam as[3] = {{-10, 0, 0, 1}, {0, 0, 0, 1}, {10, 0, 0, 1}};
  const HitObj::SphereParam bs[2] = {{10.5f, 0, 0, 1}, {0.5f, 0, 0, 1}};
  HitObj a, b;
  a.SetSpheres(3, as);
  b.SetSpheres(2, bs);
  Vector3 out;
  // Both a[1] with b[1] and a[2] with b[0] touch. If b were the outer loop, the contact would be x
  // = 10.25 instead of 0.25.
  ASSERT_TRUE(HitObj::IsHit(&a, &b, &out));
  // a's second sphere against b's second comes before a's third against b's first.
  EXPECT_VEC3_NEAR(out, 0.25f, 0.0f, 0.0f);
}

TEST(HitObj, CapsulesAgainstSpheres) {
  const HitObj cap = line(0.5f, {-2, 0, 0}, {2, 0, 0});
  struct Case {
    Vector3 c;
    bool hit;
    Vector3 contact;
  };
  // The radii add up to 1.5, so 1.4 hits and 1.6 misses. The contact is the midpoint of the sphere
  // centre and the middle of the line, here the origin. For the sphere at x = 2.8 that gives 1.4,
  // even though the nearest point of the line is its end at x = 2.
  const Case cases[] = {
      {{0, 1.4f, 0}, true, {0, 0.7f, 0}},
      {{0, 1.6f, 0}, false, kUntouched},
      {{2.8f, 0, 0}, true, {1.4f, 0, 0}},
  };
  for (const Case& c : cases) {
    const HitObj s = sphere(1.0f, c.c.x, c.c.y, c.c.z);
    Vector3 ab = kUntouched, ba = kUntouched;
    EXPECT_EQ(HitObj::IsHit(&s, &cap, &ab), c.hit) << c.c.y;
    EXPECT_EQ(HitObj::IsHit(&cap, &s, &ba), c.hit) << c.c.y;
    EXPECT_VEC3_NEAR(ab, c.contact.x, c.contact.y, c.contact.z);
    EXPECT_VEC3_NEAR(ba, c.contact.x, c.contact.y, c.contact.z);
  }
}

TEST(HitObj, SpheresAgainstBoxes) {
  const HitObj b = box({0, 0, 0}, {2, 2, 2});
  // Inside the grown box but more than r from the box centre (1, 1, 1): the sphere's point
  // toward the centre.
  const HitObj far = sphere(1.0f, 3.0f, 1.0f, 1.0f);
  Vector3 out;
  // The box grown by the radius reaches x = 2 + 1 = 3, and its border still counts. The contact is
  // one radius from the sphere centre toward the box centre: 3 - 1 = 2.
  ASSERT_TRUE(HitObj::IsHit(&far, &b, &out));
  EXPECT_VEC3_NEAR(out, 2.0f, 1.0f, 1.0f);
  // Holding the centre: the centre itself.
  const HitObj near = sphere(1.0f, 1.5f, 1.0f, 1.0f);
  ASSERT_TRUE(HitObj::IsHit(&near, &b, &out));
  EXPECT_VEC3_NEAR(out, 1.0f, 1.0f, 1.0f);
  // Box first: the midpoint of the box centre and the sphere centre.
  ASSERT_TRUE(HitObj::IsHit(&b, &far, &out));
  EXPECT_VEC3_NEAR(out, 2.0f, 1.0f, 1.0f);
  // 3.1 lies just past the grown face at 3, so both orders miss.
  const HitObj away = sphere(1.0f, 3.1f, 1.0f, 1.0f);
  EXPECT_FALSE(HitObj::IsHit(&away, &b, nullptr));
  EXPECT_FALSE(HitObj::IsHit(&b, &away, nullptr));
}

TEST(HitObj, BoxesAgainstBoxes) {
  const HitObj a = box({0, 0, 0}, {2, 2, 2});
  const HitObj touching = box({2, 0, 0}, {4, 2, 2});
  const HitObj apart = box({2.5f, 0, 0}, {4, 2, 2});
  Vector3 out;
  ASSERT_TRUE(HitObj::IsHit(&a, &touching, &out));
  // Sharing the face x = 2 is enough for a hit. The contact is the midpoint of the box centres (1,
  // 1, 1) and (3, 1, 1).
  EXPECT_VEC3_NEAR(out, 2.0f, 1.0f, 1.0f);
  EXPECT_FALSE(HitObj::IsHit(&a, &apart, &out));
}

// The walk tries the start, then each sixteenth of the line up to the end, and reports the first
// point in the box, faces included. The contact is a sampled point, not the exact crossing, so it
// may lie up to one step behind the face, as in the last-sixteenth case: 0.5 instead of 0.
TEST(HitObj, CapsulesAgainstBoxesWalkSixteenths) {
  const HitObj b = box({0, 0, 0}, {2, 2, 2});
  struct Case {
    const char* name;
    Vector3 s, e;
    bool hit;
    Vector3 contact;
  };
  const Case cases[] = {
      // From x = -2 in steps of 0.25: the first step inside is x = 0.
      {"crossing", {-2, 1, 1}, {2, 1, 1}, true, {0, 1, 1}},
      {"starting inside", {1, 1, 1}, {9, 1, 1}, true, {1, 1, 1}},
      // A step is a sixteenth of the length (0.25 here): the first one lands on the face.
      {"a step short of the face", {-0.25f, 1, 1}, {3.75f, 1, 1}, true, {0, 1, 1}},
      // Steps of 1 from x = -14: the 14th lands on the face x = 0.
      {"reaching in at a step", {-14, 1, 1}, {2, 1, 1}, true, {0, 1, 1}},
      // Steps of 1 from x = -15.5: the 15th step is -0.5, so only the end lies inside.
      {"entering in the last sixteenth", {-15.5f, 1, 1}, {0.5f, 1, 1}, true, {0.5f, 1, 1}},
      {"passing by", {-2, 3, 1}, {4, 3, 1}, false, kUntouched},
  };
  // In the passing case the line runs 1 above the box with a radius of 5, and it must still miss.
  for (const Case& c : cases) {
    // The line radius is not used against boxes.
    const HitObj cap = line(5.0f, c.s, c.e);
    Vector3 out = kUntouched;
    EXPECT_EQ(HitObj::IsHit(&cap, &b, &out), c.hit) << c.name;
    EXPECT_VEC3_NEAR(out, c.contact.x, c.contact.y, c.contact.z);
  }
  // The box-then-line order has no test.
  const HitObj cap = line(0.5f, {-2, 1, 1}, {2, 1, 1});
  EXPECT_FALSE(HitObj::IsHit(&b, &cap, nullptr));
}

TEST(HitObj, CapsulesAgainstCapsules) {
  struct Case {
    const char* name;
    Vector3 a0, a1, b0, b1;
    bool hit;
    Vector3 contact;
  };
  // Each capsule has radius 0.5, so axes up to 1 apart hit, the exact sum included. When an end of
  // B decides, the contact is the midpoint of that end and the middle of A: (1.5, 0.5, 0) and the
  // origin give (0.75, 0.25, 0), and (1, 0.9, 0) with (1, 0, 0) gives (1, 0.45, 0).
  const Case cases[] = {
      // Crossing 0.8 apart in y with radii 0.5 + 0.5.
      {"skew and close", {-1, 0, 0}, {1, 0, 0}, {0, 0.8f, -1}, {0, 0.8f, 1}, true, {0, 0.4f, 0}},
      {"skew and apart", {-1, 0, 0}, {1, 0, 0}, {0, 1.2f, -1}, {0, 1.2f, 1}, false, kUntouched},
      // Exactly the two radii apart still touches.
      {"skew and exactly touching", {-1, 0, 0}, {1, 0, 0}, {0, 1, -1}, {0, 1, 1}, true, {0, 0.5f, 0}},
      // B's projection misses A: only B's ends count.
      {"end near A", {-1, 0, 0}, {1, 0, 0}, {1.5f, 0.5f, 0}, {3, 0.5f, 5}, true, {0.75f, 0.25f, 0}},
      {"far end near A", {-1, 0, 0}, {1, 0, 0}, {3, 0.5f, 5}, {1.5f, 0.5f, 0}, true, {0.75f, 0.25f, 0}},
      {"parallel and close", {0, 0, 0}, {2, 0, 0}, {1, 0.9f, 0}, {3, 0.9f, 0}, true, {1, 0.45f, 0}},
      {"parallel and apart", {0, 0, 0}, {2, 0, 0}, {1, 1.1f, 0}, {3, 1.1f, 0}, false, kUntouched},
  };
  for (const Case& c : cases) {
    const HitObj a = line(0.5f, c.a0, c.a1);
    const HitObj b = line(0.5f, c.b0, c.b1);
    Vector3 out = kUntouched;
    EXPECT_EQ(HitObj::IsHit(&a, &b, &out), c.hit) << c.name;
    EXPECT_VEC3_NEAR(out, c.contact.x, c.contact.y, c.contact.z);
  }
}

TEST(HitObj, PairTestsRefuseOtherKinds) {
  // Ten is more than a line shape can hold, so a pair test that took the count without checking
  // the kind would run past the lines.
  std::vector<HitObj::SphereParam> ten(10, HitObj::SphereParam{0, 0, 0, 1});
  HitObj spheres;
  spheres.SetSpheres(10, ten.data());
  const HitObj cap = line(0.5f, {-1, 0, 0}, {1, 0, 0});
  EXPECT_FALSE(HitObj::IsHitLineLine(&cap, &spheres, nullptr));
  EXPECT_FALSE(HitObj::IsHitSphereBox(&spheres, &cap, nullptr));
  // With the kinds in the order the test expects, the same two shapes do hit.
  EXPECT_TRUE(HitObj::IsHitSphereLine(&spheres, &cap, nullptr));
}

TEST(HitObj, CenterPos) {
  Vector3 out;
  HitObj::CenterPos(Vector3(0, 2, 4), Vector3(2, 4, -4), &out);
  // Halves of small whole numbers are exact in float, so plain equality works here.
  EXPECT_EQ(out, Vector3(1, 3, 0));
}

}  // namespace
