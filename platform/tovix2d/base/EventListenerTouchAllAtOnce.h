#pragma once

#include <functional>
#include <vector>

#include "tovix2d/base/EventListener.h"

namespace tovix2d {

class Touch;

// Gets every touch of an event together: those that no swallowing one-by-one listener took.
class EventListenerTouchAllAtOnce : public EventListener {
public:
  static const ListenerID LISTENER_ID;

  static EventListenerTouchAllAtOnce* create();
  virtual bool init();

  bool checkAvailable() override;

  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesBegan;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesMoved;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesEnded;
  std::function<void(const std::vector<Touch*>&, Event*)> onTouchesCancelled;
};

}  // namespace tovix2d
