#pragma once

#include <string_view>

// The field frame's record of its steps (a map or stage change, the key's set-up, the player
// moving in): each call records "frame: <step>" through the call recorder, so that tests can
// read the frame's order.
namespace FieldFrameStandIn {

void Step(std::string_view step);

}  // namespace FieldFrameStandIn
