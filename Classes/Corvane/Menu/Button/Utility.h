#pragma once

#include <functional>

#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "tovix2d/2d/Action.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/Touch.h"

namespace Corvane {
namespace Menu {
namespace Button {
namespace Utility {

// The press feedback of every button: down to scale 0.9 and back to 1.0, each this long.
constexpr float s_touch_duration = 0.05f;

using TapCallback = std::function<void(tovix2d::Node&)>;

tovix2d::Action* createBeganTouchAction();
void runBeganTouchAction(tovix2d::Node& node);
tovix2d::Action* createEndedTouchAction();
void runEndedTouchAction(tovix2d::Node& node);
// A finger that leaves the node cancels the press for good: no tap on release.
void updateMovedTouchCancel(tovix2d::Touch& touch, tovix2d::Node& node, Tovix2dEx::EventListenerTouchOneByOne& listener);

// Makes the node tappable with the press feedback; the listener lives with the node.
Tovix2dEx::EventListenerTouchOneByOne* createAndAddEventListener(tovix2d::Node& node, TapCallback tap);
// The target takes the touches, the visual node shows the feedback and is handed to the tap.
Tovix2dEx::EventListenerTouchOneByOne* createAndAddEventListener(tovix2d::Node& visual, tovix2d::Node& target,
                                                                 TapCallback tap);

}  // namespace Utility
}  // namespace Button
}  // namespace Menu
}  // namespace Corvane
