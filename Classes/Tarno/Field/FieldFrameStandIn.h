#pragma once

#include <string>

// The field frame's record of its steps (a map or stage change, the key's set-up, the player
// moving in): each call records "frame: <step>" through the call recorder, so that tests can
// read the frame's order.
namespace FieldFrameStandIn {

void Step(const std::string& step);

}  // namespace FieldFrameStandIn
