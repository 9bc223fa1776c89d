#pragma once

#include <string_view>

// The field frame's steps (a map or stage change, the key's set-up, the player moving in), told
// to a listener when one is set, so that a test can read the frame's order.
namespace FieldFrameTrace {

using Listener = void (*)(std::string_view step, void* user);
// nullptr: nobody listens.
void SetListener(Listener listener, void* user);
void Step(std::string_view step);

}  // namespace FieldFrameTrace
