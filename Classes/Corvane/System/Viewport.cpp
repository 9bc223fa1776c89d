/*
 * Computes drawing rectangles in pairs: one from the GL view's viewport, reduced by the low-spec
 * rate, and one from the director's visible area, left unscaled. Viewport3D does the placement for
 * both; the whole-screen pair gives it the current screen aspect and a height rate of 1.
 */
#include "Corvane/System/Viewport.h"

#include "Corvane/System/Screen.h"
#include "Corvane/System/Viewport3D.h"
#include "Mobile/SpecConfig.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/platform/GLView.h"

namespace Corvane {
namespace System {
namespace Viewport {

namespace {

tovix2d::Rect lowSpec(tovix2d::Rect r) {
  const float rate = Vop::SpecConfig::CalcLowModeResolutionRate();
  // Only the size shrinks, the origin stays: at a rate of 0.5, 1920 x 1080 at (10, 0) becomes 960
  // x 540 at (10, 0).
  if (rate != 1.0f) {
    r.size.width *= rate;
    r.size.height *= rate;
  }
  return r;
}

tovix2d::Rect glViewport() {
  tovix2d::GLView* view = tovix2d::Director::getInstance()->getOpenGLView();
  return view != nullptr ? view->getViewPortRect() : tovix2d::Rect();
}

tovix2d::Rect visible() {
  tovix2d::Director* director = tovix2d::Director::getInstance();
  return tovix2d::Rect(director->getVisibleOrigin(), director->getVisibleSize());
}

}  // namespace

tovix2d::Rect get3DViewport() { return lowSpec(Viewport3D::calcRectByOpenGLView()); }

tovix2d::Rect getVisible3DRect() { return Viewport3D::calcRectByVisibleSize(); }

tovix2d::Rect getScreenViewport() { return lowSpec(Viewport3D::calcRect(Screen::getAspect(), glViewport(), 1.0f)); }

tovix2d::Rect getVisibleScreenRect() { return Viewport3D::calcRect(Screen::getAspect(), visible(), 1.0f); }

}  // namespace Viewport
}  // namespace System
}  // namespace Corvane
