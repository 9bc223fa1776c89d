#pragma once

#include "Corvane/Battle/Menu/Rule/CustomWindow.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace BattleCommon {

// The custom rule of an online battle: six rows, the speed included; the first time button
// (no command time) cannot be chosen.
class RuleCustomWindow : public Corvane::Battle::Menu::Rule::CustomWindow {
public:
  static tovix2d::RefPtr<RuleCustomWindow> create(Corvane::Battle::Menu::Rule::Delivery& delivery);

  virtual void changeSpeed(int index) = 0;

protected:
  explicit RuleCustomWindow(Corvane::Battle::Menu::Rule::Delivery& delivery) : CustomWindow(delivery) {}
};

}  // namespace BattleCommon
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
