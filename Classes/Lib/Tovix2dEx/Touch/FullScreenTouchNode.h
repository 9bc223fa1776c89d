#pragma once

#include <functional>

#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"

namespace tovix2d {
class Touch;
}

namespace Tovix2dEx {

// Reports touches anywhere on the screen to its callbacks without taking them from anyone: it
// sees every touch inside it even while a button holds the unique touch, and blocks nobody.
class FullScreenTouchNode : public tovix2d::Node {
public:
  using Callback = std::function<void(tovix2d::Touch*, tovix2d::Node*)>;

  // Priority 0 binds the listener to the node's place in the tree; a fixed priority below 0
  // sees touches ahead of every node-bound listener, above 0 after them.
  static tovix2d::RefPtr<FullScreenTouchNode> create(int priority);

  virtual void setCallbackBegan(Callback f) = 0;
  virtual void setCallbackEnded(Callback f) = 0;
  virtual void setCallbackCanceled(Callback f) = 0;
  virtual void setCallbackEndedOrCanceled(Callback f) = 0;
  // Off: no events until switched on again.
  virtual void setEnable(bool enable) = 0;
  virtual bool isTouching() const = 0;

protected:
  FullScreenTouchNode() = default;
};

}  // namespace Tovix2dEx
