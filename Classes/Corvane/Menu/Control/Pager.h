#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "tovix2d/2d/Node.h"

namespace Corvane {
namespace Menu {
namespace Control {

// Two arrow buttons bound to a left and a right callback. Several owners can pause it, each
// with its own bit.
class Pager {
public:
  static std::unique_ptr<Pager> create();
  virtual ~Pager() = default;
  virtual void setup(tovix2d::Node* first, tovix2d::Node* second) = 0;
  virtual void setCallbackLeft(std::function<void()> f) = 0;
  virtual void setCallbackRight(std::function<void()> f) = 0;
  virtual void setPause(bool set, int32_t mask) = 0;

protected:
  Pager() = default;
};

}  // namespace Control
}  // namespace Menu
}  // namespace Corvane
