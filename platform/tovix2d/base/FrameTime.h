#pragma once

namespace tovix2d {

// A deadline counts as reached this close before it. Fixed steps of 1/30 s do not add up
// exactly in binary, so without it a 1.5 s action would end one frame late.
constexpr double kTimeTolerance = 1e-4;

}  // namespace tovix2d
