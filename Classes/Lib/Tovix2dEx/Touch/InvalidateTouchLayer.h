#pragma once

#include <cstdint>

#include "tovix2d/2d/LayerColor.h"
#include "tovix2d/base/Color.h"
#include "tovix2d/base/RefPtr.h"

namespace Tovix2dEx {

// A full-screen colour layer that swallows every touch while it is showing, whatever its
// opacity: the blocking layer while menus move and the black board behind windows.
class InvalidateTouchLayer : public tovix2d::LayerColor {
public:
  // Fully transparent.
  static tovix2d::RefPtr<InvalidateTouchLayer> create();
  static tovix2d::RefPtr<InvalidateTouchLayer> create(const tovix2d::Color4B& color);
  static tovix2d::RefPtr<InvalidateTouchLayer> createBlackBoard(std::uint8_t opacity);

  // Shows or hides the layer, and with it the swallowing.
  virtual void setActive(bool active) = 0;

protected:
  InvalidateTouchLayer() = default;
};

}  // namespace Tovix2dEx
