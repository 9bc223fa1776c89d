#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "tovix2d/2d/Node.h"

namespace Corvane {
namespace Menu {
namespace Control {

// Reports a horizontal swipe on a node: true when the finger ended to the right of where it
// began. It watches touches alongside other listeners and never takes the unique touch.
class Swipe {
public:
  static std::unique_ptr<Swipe> create();
  virtual ~Swipe() = default;
  virtual void setup(tovix2d::Node* node) = 0;
  virtual void setCallback(std::function<void(bool)> f) = 0;
  virtual bool isSwiping() const = 0;
  // Only once set up.
  virtual void setPause(bool set, int32_t mask) = 0;

protected:
  Swipe() = default;
};

}  // namespace Control
}  // namespace Menu
}  // namespace Corvane
