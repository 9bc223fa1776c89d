#pragma once

#include "tovix2d/math/Geometry.h"

// The fixed metrics of the portrait design (750 x 1334). An aspect is always width divided by
// height of the portrait screen.
namespace Corvane {
namespace Screen {

float getBaseWidth();
float getBaseHeight();
float getMinAspect();
float getBaseAspect();
float getMaxAspect();
// Of the design resolution chosen at launch; 0 without a GL view.
float getAspect();
tovix2d::Size getGameScreenSize();
float get3DViewHeightRate();
float get3DViewAspect();

}  // namespace Screen
}  // namespace Corvane
