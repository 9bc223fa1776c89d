#pragma once

namespace Vop {

float Deg2Rad(float degrees);
float Rad2Deg(float radians);
// One correction by a full turn: inside [-pi, pi] only for inputs within three half-turns.
float AdjustAngle(float radians);
// Corrected by full turns until inside [-pi, pi]; a value far out is cut down first, so that
// no value stalls the caller, and one not finite is given back as it is.
float WrapAngle(float radians);

}  // namespace Vop
