#pragma once

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

// The rule selection of the parent side and the rule wait of the child side of a battle by
// player ID, until those windows exist: each a menu that leaves on a tap (as a back does).
namespace RuleWindowStandIns {

tovix2d::RefPtr<Corvane::Menu::Base> createRuleSelect();
tovix2d::RefPtr<Corvane::Menu::Base> createWaitRuleChildWindow();

}  // namespace RuleWindowStandIns

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
