#pragma once

#include <functional>
#include <memory>

#include "Corvane/Field/Menu/Top/Controls.h"

namespace creator {
class AnimationManager;
}
namespace tovix2d {
class Node;
}

namespace Corvane {
namespace Field {
namespace Menu {
namespace Top {
namespace Gesture {

// The gesture wheel of the field display over its "node_btn_gesture_A": holding the top button
// shows the four gestures, sliding onto one highlights it, lifting the finger there performs it.
class TypeA : public Base {
public:
  struct Links {
    // The display's touch rule for this frame.
    std::function<bool()> enableTouch;
    // The field input is in its action state: the wheel takes no touch.
    std::function<bool()> inAction;
    // A gesture was performed (the display stops auto-run).
    std::function<void()> performed;
  };

  static std::unique_ptr<TypeA> create(tovix2d::Node& wheel, creator::AnimationManager* animation, Links links);

  // Once a display update.
  virtual void update() = 0;

protected:
  TypeA() = default;
};

}  // namespace Gesture
}  // namespace Top
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
