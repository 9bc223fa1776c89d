/*
 * Gives the fixed sizes and ratios of the portrait design, and reads the current design resolution
 * from the director's GL view.
 */
#include "Corvane/System/Screen.h"

#include "tovix2d/base/Director.h"
#include "tovix2d/platform/GLView.h"

namespace Corvane {
namespace Screen {

float getBaseWidth() { return 750.0f; }
float getBaseHeight() { return 1334.0f; }
float getMinAspect() { return 750.0f / 1624.0f; }
float getBaseAspect() { return 750.0f / 1334.0f; }
float getMaxAspect() { return 0.75f; }

float getAspect() {
  const tovix2d::Size size = getGameScreenSize();
  // Without a view the size is zero, and the test avoids dividing by it.
  return size.height > 0.0f ? size.width / size.height : 0.0f;
}

tovix2d::Size getGameScreenSize() {
  tovix2d::Director* director = tovix2d::Director::getInstanceOrNull();
  tovix2d::GLView* view = director != nullptr ? director->getOpenGLView() : nullptr;
  return view != nullptr ? view->getDesignResolutionSize() : tovix2d::Size();
}

float get3DViewHeightRate() { return 0.48f; }
// 1334 x 0.48 = 640.32, so about 1.17; the 0.48 must match get3DViewHeightRate.
float get3DViewAspect() { return 750.0f / (1334.0f * 0.48f); }

}  // namespace Screen
}  // namespace Corvane
