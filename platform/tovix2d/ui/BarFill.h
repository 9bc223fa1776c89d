#pragma once

#include "tovix2d/2d/Sprite.h"

namespace tovix2d {
namespace ui {

// Shows a bar texture up to fraction (0..1) of its width in a widget of the given size: a
// nine-slice bar is resized; a plain one is cut to the fraction and, unless the widget keeps
// the texture's size, scaled to the widget.
void showBarFraction(Sprite* bar, bool scale9, float fraction, const Rect& fullRect, bool rotated,
                     const Size& textureSize, const Size& widgetSize, bool ignoreSize);

}  // namespace ui
}  // namespace tovix2d
