#pragma once

#include "Mobile/MathType.h"

// The field's arc and direction formulas; time is counted in frames.
namespace FieldMath {

// World units per frame squared (313.6 per second squared at 30 frames per second).
constexpr float kGravity = 0.34844446f;

// The point after `frame` frames of a throw from start with the initial velocity.
Vop::Mobile::Vector3 CalculateParabolicMotion(const Vop::Mobile::Vector3& start, const Vop::Mobile::Vector3& velocity,
                                              int frame);
// The point after `frame` frames on the arc from start that lands on end after `frames` frames.
// With no frames there is no arc: the start point.
Vop::Mobile::Vector3 CalculateParabolicMotion(const Vop::Mobile::Vector3& start, const Vop::Mobile::Vector3& end,
                                              int frames, int frame);
// The unit direction a fraction t of the way from a to b along the great circle; parallel or
// opposite directions, which span no circle, give normalize(a).
Vop::Mobile::Vector3 SphereLinear(const Vop::Mobile::Vector3& a, const Vop::Mobile::Vector3& b, float t);

}  // namespace FieldMath
