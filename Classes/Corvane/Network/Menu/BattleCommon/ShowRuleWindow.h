#pragma once

#include "Corvane/Battle/Menu/Rule/Rule.h"
#include "Corvane/Battle/Menu/Rule/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace BattleCommon {

// The rule a pre-battle window will fight under, shown with its six rows and no inputs.
class ShowRuleWindow : public Corvane::Battle::Menu::Rule::WindowBase {
public:
  static tovix2d::RefPtr<ShowRuleWindow> create(const Corvane::Battle::Menu::Rule::RuleTable& rule);

protected:
  explicit ShowRuleWindow(Corvane::Battle::Menu::Rule::Delivery& delivery) : WindowBase(delivery) {}
};

}  // namespace BattleCommon
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
