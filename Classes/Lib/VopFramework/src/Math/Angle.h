#pragma once

namespace Vop {

float Deg2Rad(float degrees);
float Rad2Deg(float radians);
// One correction by a full turn: inside [-pi, pi] only for inputs within three half-turns.
float AdjustAngle(float radians);

}  // namespace Vop
