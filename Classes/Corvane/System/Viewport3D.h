#pragma once

#include <optional>

#include "tovix2d/math/Geometry.h"

// Where the 3D view sits on screens of other shapes than the design: on a wider screen the
// view takes the height rate of the height and is centred; otherwise it takes the full width.
// Results are whole units, the size rounded up so the view covers every partial pixel.
namespace Corvane {
namespace Viewport3D {

tovix2d::Rect calcRect(std::optional<float> aspect, float width, float height, float x, float y, float heightRate);
tovix2d::Rect calcRect(std::optional<float> aspect, const tovix2d::Rect& rect, float heightRate);
// With the 3D view's aspect and height rate.
tovix2d::Rect calcRect(const tovix2d::Rect& rect);
// The GL view's viewport rectangle, in pixels.
tovix2d::Rect calcRectByOpenGLView();
// The visible origin and size, in design units.
tovix2d::Rect calcRectByVisibleSize();

}  // namespace Viewport3D
}  // namespace Corvane
