#pragma once

#include <string>

// Stand-in for the field parts the field frame updates that are not built yet (effects, the
// sub-state records, key quest, stealth and weather spells, map, generators, object manager,
// path actions, top and navigation menus, trophies, BGM). Each call only
// records its name ("frame: <step>") through the call recorder, so the frame's order is testable.
namespace FieldFrameStandIn {

void Step(const std::string& step);

}  // namespace FieldFrameStandIn
