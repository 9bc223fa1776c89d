/*
 * Lays out one bar sprite for a given fill, starting from the full rect on each call so that cuts
 * do not add up.
 */
#include "tovix2d/ui/BarFill.h"

namespace tovix2d {
namespace ui {

void showBarFraction(Sprite* bar, bool scale9, float fraction, const Rect& fullRect, bool rotated,
                     const Size& textureSize, const Size& widgetSize, bool ignoreSize) {
  if (scale9) {
    bar->setScale(1.0f);
    bar->setContentSize(Size(widgetSize.width * fraction, widgetSize.height));
    return;
  }
  Rect rect = fullRect;
  Size shown = textureSize;
  shown.width *= fraction;
  if (rotated) {
    rect.size.height *= fraction;
  } else {
    rect.size.width *= fraction;
  }
  bar->setTextureRect(rect, rotated, shown);
  if (!ignoreSize && textureSize.width > 0 && textureSize.height > 0) {
    // Divides by the whole texture's width, not the cut one: half of a 100 wide texture in a 200
    // wide widget is 50 scaled by 2, so 100.
    bar->setScale(widgetSize.width / textureSize.width, widgetSize.height / textureSize.height);
  } else {
    bar->setScale(1.0f);
  }
}

}  // namespace ui
}  // namespace tovix2d
