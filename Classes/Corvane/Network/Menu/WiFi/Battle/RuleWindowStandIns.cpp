/*
 * Builds two placeholder menus whose behaviour comes wholly from TapClosedScreen; the factories
 * hand them out as Base, so callers never see the concrete types.
 */
#include "Corvane/Network/Menu/WiFi/Battle/RuleWindowStandIns.h"

#include "Corvane/OnlineForeignMaster/Menu/Screens.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {
namespace RuleWindowStandIns {

namespace {

// Both bodies are empty, but they stay separate types, so one can gain its own behaviour without
// changing the other.
class RuleSelectStandIn final : public OnlineForeignMaster::Menu::TapClosedScreen {};
class WaitRuleChildWindowStandIn final : public OnlineForeignMaster::Menu::TapClosedScreen {};

}  // namespace

tovix2d::RefPtr<Corvane::Menu::Base> createRuleSelect() {
  return Tovix2dEx::createNode<RuleSelectStandIn, Corvane::Menu::Base>();
}

tovix2d::RefPtr<Corvane::Menu::Base> createWaitRuleChildWindow() {
  return Tovix2dEx::createNode<WaitRuleChildWindowStandIn, Corvane::Menu::Base>();
}

}  // namespace RuleWindowStandIns
}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
