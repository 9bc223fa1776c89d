#pragma once

#include <vector>

// Bezier timing of a key-frame segment: the curve from (0, 0) to (1, 1) with the control points
// (x1, y1) and (x2, y2).
namespace creator {
namespace Bazier {

// points holds x1, y1, x2, y2; the result is Y at the t where X(t) = x. With fewer than four
// numbers there is no curve and x is returned unchanged.
float computeBezier(const std::vector<float>& points, float x);

}  // namespace Bazier
}  // namespace creator
