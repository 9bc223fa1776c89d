#pragma once

#include "tovix2d/2d/Node.h"
#include "tovix2d/math/Geometry.h"

namespace Tovix2dEx {

// Draws its subtree into a screen rectangle of its own: the GL viewport is set to it before
// the subtree and the viewport in force is restored after.
class ViewportNode : public tovix2d::Node {
public:
  static ViewportNode* create();

  virtual void setViewport(const tovix2d::Rect& rect) = 0;
  // Left, bottom, width, height in screen pixels.
  virtual void setViewport(float x, float y, float width, float height) = 0;
  virtual tovix2d::Rect getViewport() const = 0;
  // In 3D the change brackets the frame's 3D drawing, opaque first to transparent last.
  virtual void set3D(bool is3D) = 0;
};

}  // namespace Tovix2dEx
