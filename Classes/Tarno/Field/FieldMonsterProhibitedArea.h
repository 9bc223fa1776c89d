#pragma once

#include "Mobile/MathType.h"

// Up to 32 circles where no monster group may be placed and where monsters ignore some outside
// factors (the roaming masters' stands). A negative radius marks a free circle.
class FieldMonsterProhibitedArea {
public:
  static constexpr int MAX_PROHIBITED_AREA = 32;

  struct AREA {
    Vop::Mobile::Vector3 centre;
    int radius = -1;
  };

  // The slot taken, -1 for a negative radius or when all are in use.
  int Add(const Vop::Mobile::Vector3& centre, int radius);
  void Erase(int index);
  // Horizontal test; the rim counts.
  bool IsPlaced(const Vop::Mobile::Vector3& pos) const;
  const AREA& GetArea(int index) const { return mArea[index]; }

private:
  AREA mArea[MAX_PROHIBITED_AREA];
};
