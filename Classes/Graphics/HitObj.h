#pragma once

#include <cstddef>

#include "Mobile/MathType.h"

// The collision shape of a field or battle object: up to ten spheres, up to four capsules
// sharing one radius, or up to four axis-aligned boxes.
class HitObj {
public:
  enum Kind {
    KIND_NONE = -1,
    KIND_SPHERE = 0,
    KIND_LINE = 1,
    KIND_BOX = 2,
  };

  struct SphereParam {
    float x, y, z;
    float radius;
  };
  struct LineParam {
    float startX, startY, startZ;
    float endX, endY, endZ;
  };
  struct BoxParam {
    float minX, minY, minZ;
    float maxX, maxY, maxZ;
  };

  static constexpr int kMaxSpheres = 10;
  static constexpr int kMaxLines = 4;
  static constexpr int kMaxBoxes = 4;

  HitObj();
  HitObj(const HitObj& o) = default;
  HitObj& operator=(const HitObj& o) = default;
  virtual ~HitObj();

  void Reset();
  // The radius comes first.
  void SetSphere(float r, float x, float y, float z);
  // Counts outside 1 to 10, or no records, leave the shape as it was; likewise below.
  void SetSpheres(int count, const SphereParam* params);
  void SetLine(float radius, const LineParam& line);
  void SetLines(int count, float radius, const LineParam* lines);
  void SetBox(const BoxParam& box);
  void SetBoxes(int count, const BoxParam* boxes);

  int GetCount() const { return mCount; }
  int GetKind() const { return mKind; }
  // Records past the count keep old values; only the first GetCount() mean anything.
  const SphereParam& GetSphere(int i) const { return mShape.mSphere[i]; }
  float GetLineRadius() const { return mShape.mLines.mLineRadius; }
  const LineParam& GetLine(int i) const { return mShape.mLines.mLine[i]; }
  const BoxParam& GetBox(int i) const { return mShape.mBox[i]; }

  // The box around the whole shape; false, out untouched, when it was never set. Shapes whose
  // boxes do not overlap cannot hit, which a caller with many shapes tests first.
  bool GetBounds(BoxParam* out) const;
  static bool IsBoundsOverlap(const BoxParam& a, const BoxParam& b) {
    return a.minX <= b.maxX && b.minX <= a.maxX && a.minY <= b.maxY && b.minY <= a.maxY && a.minZ <= b.maxZ &&
           b.minZ <= a.maxZ;
  }

  // False when either shape is missing or was never set. out, when given, receives a contact
  // point on a hit and is left alone otherwise.
  static bool IsHit(const HitObj* a, const HitObj* b, Vop::Mobile::Vector3* out);

  static bool IsHitSphereSphere(const HitObj* a, const HitObj* b, Vop::Mobile::Vector3* out);
  static bool IsHitSphereLine(const HitObj* a, const HitObj* b, Vop::Mobile::Vector3* out);
  static bool IsHitSphereBox(const HitObj* a, const HitObj* b, Vop::Mobile::Vector3* out);
  static bool IsHitLineSphere(const HitObj* a, const HitObj* b, Vop::Mobile::Vector3* out);
  static bool IsHitLineLine(const HitObj* a, const HitObj* b, Vop::Mobile::Vector3* out);
  static bool IsHitLineBox(const HitObj* a, const HitObj* b, Vop::Mobile::Vector3* out);
  static bool IsHitBoxSphere(const HitObj* a, const HitObj* b, Vop::Mobile::Vector3* out);
  static bool IsHitBoxBox(const HitObj* a, const HitObj* b, Vop::Mobile::Vector3* out);

  static void CenterPos(const Vop::Mobile::Vector3& a, const Vop::Mobile::Vector3& b, Vop::Mobile::Vector3* out);

private:
  struct Lines {
    float mLineRadius;
    LineParam mLine[kMaxLines];
  };
  // One area read by kind; its size is that of ten spheres.
  union Shape {
    SphereParam mSphere[kMaxSpheres];
    Lines mLines;
    BoxParam mBox[kMaxBoxes];
  };

  static bool ofKinds(const HitObj* a, const HitObj* b, int kindA, int kindB);

  int mCount;
  Shape mShape;
  int mKind;

  static_assert(sizeof(SphereParam) == 16, "four floats");
  static_assert(sizeof(LineParam) == 24, "six floats");
  static_assert(sizeof(BoxParam) == 24, "six floats");
  static_assert(sizeof(Shape) == 160, "room for ten spheres");
};
