#pragma once

#include "tovix2d/math/Geometry.h"

// The viewports the screens draw into.
namespace Corvane {
namespace System {
namespace Viewport {

// The 3D view in GL pixels, scaled down in the low-spec mode.
tovix2d::Rect get3DViewport();
tovix2d::Rect getVisible3DRect();
// The whole screen at the current aspect, in GL pixels (scaled as above) and design units.
tovix2d::Rect getScreenViewport();
tovix2d::Rect getVisibleScreenRect();

}  // namespace Viewport
}  // namespace System
}  // namespace Corvane
