/*
 * Keeps the circles in a fixed array whose entries do not move, so an index from Add stays valid
 * until Erase frees it for reuse.
 */
#include "Tarno/Field/FieldMonsterProhibitedArea.h"

int FieldMonsterProhibitedArea::Add(const Vop::Mobile::Vector3& centre, int radius) {
  if (radius < 0) return -1;
  for (int i = 0; i < MAX_PROHIBITED_AREA; ++i) {
    if (mArea[i].radius >= 0) continue;
    mArea[i].centre = centre;
    mArea[i].radius = radius;
    return i;
  }
  return -1;
}

void FieldMonsterProhibitedArea::Erase(int index) {
  // Callers pass back what Add gave them; anything else names no circle.
  if (index < 0 || index >= MAX_PROHIBITED_AREA) return;
  mArea[index] = AREA();
}

bool FieldMonsterProhibitedArea::IsPlaced(const Vop::Mobile::Vector3& pos) const {
  for (const AREA& a : mArea) {
    if (a.radius < 0) continue;
    const float dx = a.centre.x - pos.x, dz = a.centre.z - pos.z;
    const float r = static_cast<float>(a.radius);
    // Squares are compared, which spares the root: offsets 3 and 4 give 25 and lie on the rim of
    // radius 5.
    if (dx * dx + dz * dz <= r * r) return true;
  }
  return false;
}
