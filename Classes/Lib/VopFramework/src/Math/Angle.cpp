#include "Math/Angle.h"

#include <cmath>

namespace Vop {

float Deg2Rad(float degrees) { return degrees * 0.017453292f; }

float Rad2Deg(float radians) { return radians * 57.295776f; }

float AdjustAngle(float radians) {
  if (radians > 3.1415927f) return radians - 6.2831855f;
  if (radians < -3.1415927f) return radians + 6.2831855f;
  return radians;
}

float WrapAngle(float radians) {
  if (!std::isfinite(radians)) return radians;
  // Past 2^24 one correction no longer moves the value; far before that it takes long.
  if (std::fabs(radians) > 1024.0f) radians = std::remainder(radians, 6.2831855f);
  for (float next = AdjustAngle(radians); next != radians; next = AdjustAngle(radians)) radians = next;
  return radians;
}

}  // namespace Vop
