/*
 * Tests collision shapes against each other and finds a contact point. An object holds several
 * records of a single kind: spheres, line segments sharing one radius, or axis-aligned boxes. The
 * setters store the kind with the records, and IsHit uses the kinds of both objects to pick a pair
 * test, which walks the records through firstPair. The contact is an estimate, mostly a midpoint,
 * and can depend on which object comes first. GetBounds encloses all records of an object in one
 * box.
 */
#include "Graphics/HitObj.h"

#include <algorithm>
#include <cmath>

#include "Mobile/MathIntersect.h"
#include "Mobile/MathMatrix.h"

using Vop::Mobile::Vector3;
namespace M = Vop::Mobile::Math;

namespace {

Vector3 centreOf(const HitObj::SphereParam& s) { return Vector3(s.x, s.y, s.z); }
Vector3 startOf(const HitObj::LineParam& l) { return Vector3(l.startX, l.startY, l.startZ); }
Vector3 endOf(const HitObj::LineParam& l) { return Vector3(l.endX, l.endY, l.endZ); }
Vector3 minOf(const HitObj::BoxParam& b) { return Vector3(b.minX, b.minY, b.minZ); }
Vector3 maxOf(const HitObj::BoxParam& b) { return Vector3(b.maxX, b.maxY, b.maxZ); }
Vector3 midpoint(const Vector3& a, const Vector3& b) { return (a + b) * 0.5f; }
Vector3 boxCentre(const HitObj::BoxParam& b) { return midpoint(minOf(b), maxOf(b)); }

// Every pair test walks a's records (outer) against b's (inner) and stops at the first touch.
template <class Touch>
bool firstPair(int countA, int countB, Vector3* out, Touch touch) {
  // The contact is collected here first, so the caller's vector stays untouched on a miss and may
  // be null. The pair reported is the first in record order, not the nearest: with two records
  // against three, a touch at (0,1) ends the walk before (0,2) or any pair of record 1 is tried.
  Vector3 contact;
  for (int i = 0; i < countA; ++i)
    for (int j = 0; j < countB; ++j)
      if (touch(i, j, &contact)) {
        if (out) *out = contact;
        return true;
      }
  return false;
}

// The capsule of a segment against a sphere; the contact lies between the segment's middle
// and the centre.
bool sphereLine(const HitObj::SphereParam& s, const HitObj::LineParam& l, float lineRadius, Vector3* contact) {
  const Vector3 c = centreOf(s);
  const Vector3 p0 = startOf(l), p1 = endOf(l);
  // Adding the line radius to the sphere's turns the capsule into a bare segment: radii 2 and 1
  // are tested as a sphere of radius 3.
  if (!M::IsShpere2Line(c, s.radius + lineRadius, p0, p1)) return false;
  *contact = midpoint(midpoint(p0, p1), c);
  return true;
}

bool lineLine(const Vector3& a0, const Vector3& a1, const Vector3& b0, const Vector3& b1, float r, Vector3* contact) {
  // The cross product is normal to both segments. Its squared length is 0 when they are parallel
  // or one of them has no length.
  const Vector3 n = (a1 - a0).cross(b1 - b0);
  const float nn = n.dot(n);
  // Parallel segments have no common normal; only B's ends against A decide them.
  if (nn > 0.0f) {
    // Slides B along the normal into A's plane, where a plain crossing test will do. With A from
    // (0,0,0) to (2,0,0) and B from (1,-1,3) to (1,1,3), n is (0,0,4), nn 16 and k 12, so the
    // offset is (0,0,3) and the moved B crosses A at (1,0,0).
    const float k = n.dot(b0 - a0);
    const Vector3 offset = n * (k / nn);
    if (M::IsLine2Line(a0, a1, b0 - offset, b1 - offset)) {
      // The gap between the two lines, 12 / 4 = 3 in the example above. As the crossing lies
      // within both segments, no other points of them are closer, so a gap beyond r settles the
      // miss without trying the ends.
      if (std::fabs(k) / std::sqrt(nn) > r) return false;
      *contact = midpoint(midpoint(a0, a1), midpoint(b0, b1));
      return true;
    }
  }
  // Reached for parallel segments and for those that do not cross once moved. B's ends are then
  // tried as spheres of radius r, the start first.
  const Vector3 aMid = midpoint(a0, a1);
  if (M::IsShpere2Line(b0, r, a0, a1)) {
    *contact = midpoint(aMid, b0);
    return true;
  }
  if (M::IsShpere2Line(b1, r, a0, a1)) {
    *contact = midpoint(aMid, b1);
    return true;
  }
  return false;
}

// The first of the segment's sixteenths that lies inside the box, else its end.
Vector3 lineBoxContact(const Vector3& s, const Vector3& e, const Vector3& min, const Vector3& max) {
  Vector3 p = s;
  if (M::IsBox2Point(min, max, p)) return p;
  const Vector3 d = e - s;
  const float len = d.length();
  // A segment without length has no direction to step along, and the division below would be by
  // zero.
  if (!(len > 0.0f)) return e;
  // The unit direction times a sixteenth of the length: a segment of length 8 is sampled every
  // 0.5.
  const Vector3 step = d * (1.0f / len) * (len * 0.0625f);
  // Fifteen steps reach 15/16 of the way; the sixteenth would be the end, which is returned
  // anyway. A box thin enough to lie between two samples also yields the end.
  for (int i = 0; i < 15; ++i) {
    p += step;
    if (M::IsBox2Point(min, max, p)) return p;
  }
  return e;
}

}  // namespace

// With a count of 0, GetBounds returns false until a setter has run.
HitObj::HitObj() : mCount(0), mShape(), mKind(KIND_NONE) {}

HitObj::~HitObj() = default;

void HitObj::Reset() {
  mCount = 0;
  mShape = Shape();
  mKind = KIND_NONE;
}

void HitObj::SetSphere(float r, float x, float y, float z) {
  mKind = KIND_SPHERE;
  mCount = 1;
  // The record keeps the radius last, although the parameter list has it first.
  mShape.mSphere[0] = {x, y, z, r};
}

void HitObj::SetSpheres(int count, const SphereParam* params) {
  // A count out of range or a null pointer leaves the former shape in force. A count of 0
  // therefore does not empty the object; Reset does.
  if (count < 1 || count > kMaxSpheres || !params) return;
  mKind = KIND_SPHERE;
  mCount = count;
  std::copy(params, params + count, mShape.mSphere);
}

void HitObj::SetLine(float radius, const LineParam& line) {
  mKind = KIND_LINE;
  mCount = 1;
  mShape.mLines.mLineRadius = radius;
  mShape.mLines.mLine[0] = line;
}

void HitObj::SetLines(int count, float radius, const LineParam* lines) {
  if (count < 1 || count > kMaxLines || !lines) return;
  mKind = KIND_LINE;
  mCount = count;
  // One radius serves all lines of the object; there is none per line.
  mShape.mLines.mLineRadius = radius;
  std::copy(lines, lines + count, mShape.mLines.mLine);
}

void HitObj::SetBox(const BoxParam& box) {
  mKind = KIND_BOX;
  mCount = 1;
  mShape.mBox[0] = box;
}

void HitObj::SetBoxes(int count, const BoxParam* boxes) {
  if (count < 1 || count > kMaxBoxes || !boxes) return;
  mKind = KIND_BOX;
  mCount = count;
  std::copy(boxes, boxes + count, mShape.mBox);
}

// A pair test reads each shape area by the kind it names, so other kinds never get that far.
bool HitObj::ofKinds(const HitObj* a, const HitObj* b, int kindA, int kindB) {
  // Null objects are refused here, so the pair tests can be called directly and not just through
  // IsHit.
  return a && b && a->mKind == kindA && b->mKind == kindB;
}

bool HitObj::GetBounds(BoxParam* out) const {
  if (mKind < KIND_SPHERE || mKind > KIND_BOX || mCount <= 0 || out == nullptr) return false;
  BoxParam b{};
  const auto add = [&b](int i, const Vector3& lo, const Vector3& hi) {
    // The first record seeds the box. Growing from the zeros of b instead would pull the origin
    // in: a box from 5 to 6 would come out as 0 to 6.
    if (i == 0) b = {lo.x, lo.y, lo.z, hi.x, hi.y, hi.z};
    b = {std::min(b.minX, lo.x), std::min(b.minY, lo.y), std::min(b.minZ, lo.z),
         std::max(b.maxX, hi.x), std::max(b.maxY, hi.y), std::max(b.maxZ, hi.z)};
  };
  for (int i = 0; i < mCount; ++i) {
    if (mKind == KIND_SPHERE) {
      const SphereParam& s = mShape.mSphere[i];
      const Vector3 r(s.radius, s.radius, s.radius);
      add(i, centreOf(s) - r, centreOf(s) + r);
    } else if (mKind == KIND_LINE) {
      const LineParam& l = mShape.mLines.mLine[i];
      const float radius = mShape.mLines.mLineRadius;
      const Vector3 r(radius, radius, radius);
      const Vector3 p0 = startOf(l), p1 = endOf(l);
      // The ends may come in either order, so each axis is sorted before the radius widens it: x
      // from 5 to 2 with radius 1 gives 1 to 6.
      add(i, Vector3(std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::min(p0.z, p1.z)) - r,
          Vector3(std::max(p0.x, p1.x), std::max(p0.y, p1.y), std::max(p0.z, p1.z)) + r);
    } else {
      const BoxParam& box = mShape.mBox[i];
      // Boxes are taken as they are, so each minimum must not exceed its maximum.
      add(i, minOf(box), maxOf(box));
    }
  }
  *out = b;
  return true;
}

bool HitObj::IsHit(const HitObj* a, const HitObj* b, Vector3* out) {
  using Test = bool (*)(const HitObj*, const HitObj*, Vector3*);
  // No box-then-line test: that order reports no hit.
  static const Test kTable[3][3] = {
      {IsHitSphereSphere, IsHitSphereLine, IsHitSphereBox},
      {IsHitLineSphere, IsHitLineLine, IsHitLineBox},
      {IsHitBoxSphere, nullptr, IsHitBoxBox},
  };
  if (!a || !b) return false;
  // The kinds become array indexes below, so anything outside the three shapes has to be turned
  // away first.
  if (a->mKind < KIND_SPHERE || a->mKind > KIND_BOX || b->mKind < KIND_SPHERE || b->mKind > KIND_BOX) return false;
  const Test test = kTable[a->mKind][b->mKind];
  return test ? test(a, b, out) : false;
}

bool HitObj::IsHitSphereSphere(const HitObj* a, const HitObj* b, Vector3* out) {
  if (!ofKinds(a, b, KIND_SPHERE, KIND_SPHERE)) return false;
  return firstPair(a->mCount, b->mCount, out, [a, b](int i, int j, Vector3* contact) {
    const SphereParam& s1 = a->mShape.mSphere[i];
    const SphereParam& s2 = b->mShape.mSphere[j];
    const Vector3 c1 = centreOf(s1), c2 = centreOf(s2);
    // Each centre is weighted by the other's radius: centres at x 0 and 4 with radii 1 and 3 touch
    // at (0 * 3 + 4 * 1) / 4 = 1.
    if (!M::IsSphere2Sphere(c1, s1.radius, c2, s2.radius)) return false;
    // Where the two surfaces meet along the line of centres.
    *contact = (c1 * s2.radius + c2 * s1.radius) / (s1.radius + s2.radius);
    return true;
  });
}

bool HitObj::IsHitSphereLine(const HitObj* a, const HitObj* b, Vector3* out) {
  if (!ofKinds(a, b, KIND_SPHERE, KIND_LINE)) return false;
  return firstPair(a->mCount, b->mCount, out, [a, b](int i, int j, Vector3* contact) {
    return sphereLine(a->mShape.mSphere[i], b->mShape.mLines.mLine[j], b->mShape.mLines.mLineRadius, contact);
  });
}

bool HitObj::IsHitLineSphere(const HitObj* a, const HitObj* b, Vector3* out) {
  if (!ofKinds(a, b, KIND_LINE, KIND_SPHERE)) return false;
  return firstPair(a->mCount, b->mCount, out, [a, b](int i, int j, Vector3* contact) {
    // The same test as IsHitSphereLine with the roles exchanged: i now counts lines and j spheres,
    // which can change the pair found first.
    return sphereLine(b->mShape.mSphere[j], a->mShape.mLines.mLine[i], a->mShape.mLines.mLineRadius, contact);
  });
}

bool HitObj::IsHitSphereBox(const HitObj* a, const HitObj* b, Vector3* out) {
  if (!ofKinds(a, b, KIND_SPHERE, KIND_BOX)) return false;
  return firstPair(a->mCount, b->mCount, out, [a, b](int i, int j, Vector3* contact) {
    const SphereParam& s = a->mShape.mSphere[i];
    const BoxParam& box = b->mShape.mBox[j];
    const Vector3 c = centreOf(s);
    if (!M::IsBox2Sphere(minOf(box), maxOf(box), c, s.radius)) return false;
    const Vector3 bc = boxCentre(box);
    const Vector3 v = bc - c;
    // For a sphere of radius 2 at x 0 and a box centred at x 5, the contact is at 2. A box centre
    // equal to the sphere's takes the first branch, so a length of 0 is not divided by.
    const float len = v.length();
    // The box centre when the sphere holds it, else the sphere's surface toward it.
    *contact = len <= s.radius ? bc : Vector3(c + v * (s.radius / len));
    return true;
  });
}

bool HitObj::IsHitBoxSphere(const HitObj* a, const HitObj* b, Vector3* out) {
  if (!ofKinds(a, b, KIND_BOX, KIND_SPHERE)) return false;
  return firstPair(a->mCount, b->mCount, out, [a, b](int i, int j, Vector3* contact) {
    const BoxParam& box = a->mShape.mBox[i];
    const SphereParam& s = b->mShape.mSphere[j];
    const Vector3 c = centreOf(s);
    // The contact here is halfway between the centres, unlike IsHitSphereBox: the same sphere and
    // box give 2.5 instead of 2.
    if (!M::IsBox2Sphere(minOf(box), maxOf(box), c, s.radius)) return false;
    *contact = midpoint(boxCentre(box), c);
    return true;
  });
}

bool HitObj::IsHitBoxBox(const HitObj* a, const HitObj* b, Vector3* out) {
  if (!ofKinds(a, b, KIND_BOX, KIND_BOX)) return false;
  return firstPair(a->mCount, b->mCount, out, [a, b](int i, int j, Vector3* contact) {
    const BoxParam& b1 = a->mShape.mBox[i];
    const BoxParam& b2 = b->mShape.mBox[j];
    // The contact that follows comes from the two box centres, so with boxes of unequal size it
    // may lie outside the region they share.
    if (!M::IsBox2Box(minOf(b1), maxOf(b1), minOf(b2), maxOf(b2))) return false;
    *contact = midpoint(boxCentre(b1), boxCentre(b2));
    return true;
  });
}

bool HitObj::IsHitLineBox(const HitObj* a, const HitObj* b, Vector3* out) {
  if (!ofKinds(a, b, KIND_LINE, KIND_BOX)) return false;
  return firstPair(a->mCount, b->mCount, out, [a, b](int i, int j, Vector3* contact) {
    const LineParam& l = a->mShape.mLines.mLine[i];
    const BoxParam& box = b->mShape.mBox[j];
    const Vector3 s = startOf(l), e = endOf(l), min = minOf(box), max = maxOf(box);
    // The segment alone: the line radius plays no part against boxes.
    if (!M::IsBox2Line(min, max, s, e)) return false;
    *contact = lineBoxContact(s, e, min, max);
    return true;
  });
}

bool HitObj::IsHitLineLine(const HitObj* a, const HitObj* b, Vector3* out) {
  if (!ofKinds(a, b, KIND_LINE, KIND_LINE)) return false;
  // Two capsules touch when their segments come within the sum of the radii, which is the same for
  // every pair of records.
  const float r = a->mShape.mLines.mLineRadius + b->mShape.mLines.mLineRadius;
  return firstPair(a->mCount, b->mCount, out, [a, b, r](int i, int j, Vector3* contact) {
    const LineParam& la = a->mShape.mLines.mLine[i];
    const LineParam& lb = b->mShape.mLines.mLine[j];
    return lineLine(startOf(la), endOf(la), startOf(lb), endOf(lb), r, contact);
  });
}

// Writes through the pointer unchecked, so out must not be null here, unlike in the hit tests.
void HitObj::CenterPos(const Vector3& a, const Vector3& b, Vector3* out) { *out = midpoint(a, b); }
