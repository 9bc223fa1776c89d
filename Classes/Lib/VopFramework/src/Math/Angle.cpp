#include "Math/Angle.h"

namespace Vop {

float Deg2Rad(float degrees) { return degrees * 0.017453292f; }

float Rad2Deg(float radians) { return radians * 57.295776f; }

float AdjustAngle(float radians) {
  if (radians > 3.1415927f) return radians - 6.2831855f;
  if (radians < -3.1415927f) return radians + 6.2831855f;
  return radians;
}

}  // namespace Vop
