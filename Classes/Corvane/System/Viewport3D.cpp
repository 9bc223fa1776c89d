#include "Corvane/System/Viewport3D.h"

#include <cmath>

#include "Corvane/System/Screen.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/platform/GLView.h"

namespace Corvane {
namespace Viewport3D {

namespace {

// The smallest whole number not below v, one more when v is whole but its start is not: a
// size starting inside a pixel must still reach the pixel its end falls in.
float coverSize(float v, float start) {
  float n = std::ceil(v);
  if (n == v && std::trunc(start) != std::trunc(start + 0.9999f)) n = v + 1.0f;
  return n;
}

}  // namespace

tovix2d::Rect calcRect(std::optional<float> aspect, float width, float height, float x, float y, float heightRate) {
  float w = width;
  float h = height;
  if (height > 0.0f && width / height > Screen::getBaseAspect()) {
    h = height * heightRate;
    if (aspect) w = h * *aspect;
  } else if (aspect && *aspect > 0.0f) {
    h = width / *aspect;
  }
  const float x1 = x + (width - w) / 2.0f;
  const float y1 = y + (height - h) - (height - Screen::getBaseHeight()) / 2.0f;
  return tovix2d::Rect(std::trunc(x1), std::trunc(y1), coverSize(w, x1), coverSize(h, y1));
}

tovix2d::Rect calcRect(std::optional<float> aspect, const tovix2d::Rect& rect, float heightRate) {
  return calcRect(aspect, rect.size.width, rect.size.height, rect.origin.x, rect.origin.y, heightRate);
}

tovix2d::Rect calcRect(const tovix2d::Rect& rect) {
  return calcRect(Screen::get3DViewAspect(), rect, Screen::get3DViewHeightRate());
}

tovix2d::Rect calcRectByOpenGLView() {
  tovix2d::GLView* view = tovix2d::Director::getInstance()->getOpenGLView();
  const tovix2d::Rect r = view != nullptr ? view->getViewPortRect() : tovix2d::Rect();
  return calcRect(r);
}

tovix2d::Rect calcRectByVisibleSize() {
  tovix2d::Director* director = tovix2d::Director::getInstance();
  return calcRect(tovix2d::Rect(director->getVisibleOrigin(), director->getVisibleSize()));
}

}  // namespace Viewport3D
}  // namespace Corvane
