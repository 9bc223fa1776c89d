#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Tovix2dEx/Touch/Touch.h"
#include "tovix2d/base/EventListenerTouchAllAtOnce.h"

namespace tovix2d {
class Node;
}

namespace Tovix2dEx {

// One application-wide observer of every finger on the screen (up to 30). It is registered
// ahead of the node-bound listeners and never swallows. Each frame it offers the records held,
// begun, moved and ended since its last update; a record lives until the first update after
// its finger ends.
class MultiTouch : public tovix2d::EventListenerTouchAllAtOnce {
public:
  using TouchList = std::vector<Touch*>;
  using Callback = std::function<void(const TouchList&)>;

  // Makes and registers the one listener on the first call.
  static MultiTouch& create();
  // Raises when there is none.
  static MultiTouch& instance();
  static void destroy();

  virtual Touch* findTouch(std::int32_t id) const = 0;
  virtual Touch* findHeld(std::int32_t id) const = 0;
  virtual Touch* findMoved(std::int32_t id) const = 0;
  virtual Touch* findEnded(std::int32_t id) const = 0;
  virtual const TouchList& heldTouches() const = 0;
  virtual const TouchList& beganTouches() const = 0;
  virtual const TouchList& movedTouches() const = 0;
  virtual const TouchList& endedTouches() const = 0;
  virtual TouchList touchesWithin(const tovix2d::Node& node) const = 0;
  // Called with the held records.
  virtual void setCallbackBegan(Callback f) = 0;
  virtual void setCallbackMoved(Callback f) = 0;
  virtual void setCallbackEnded(Callback f) = 0;

protected:
  MultiTouch() = default;
};

}  // namespace Tovix2dEx
