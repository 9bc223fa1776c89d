#pragma once

#include <memory>

#include "Tovix2dEx/Fade/Value.h"
#include "tovix2d/2d/LayerColor.h"

namespace Tovix2dEx {
namespace Fade {

// A screen-covering colour layer that shows a fade value and advances it every frame, ahead
// of the updates of ordinary nodes.
class Layer : public tovix2d::LayerColor {
public:
  virtual Value& value() = 0;
  virtual const Value& value() const = 0;

  // Autoreleased; a failed initialisation is a run-time error.
  static Layer* create();
  // Shows a value that other layers or code may share.
  static Layer* create(std::shared_ptr<Value> value);
  // The first fade layer of the running scene in pre-order; raises without a scene or a layer.
  static Layer& instance();
};

extern const char* const s_fade_layer_name;

}  // namespace Fade
}  // namespace Tovix2dEx
