#pragma once

#include <cstdint>
#include <functional>

#include "Corvane/Battle/Menu/Rule/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Rule {

// The rule set selection: standard, official or custom (whose row opens the custom window).
// Deciding copies the shown table into decideRuleTable; backing out restores the rule set the
// window was opened with.
class SelectWindow : public WindowBase {
public:
  static tovix2d::RefPtr<SelectWindow> create(Delivery& delivery);

  virtual void setCustomDecideCallback(std::function<void()> f) = 0;
  virtual void setChangeRuleCallback(std::function<void(eRuleItem)> f) = 0;
  virtual void setDecideRuleCallback(std::function<void()> f) = 0;
  virtual tovix2d::RefPtr<WindowBase> createCustomWindow() = 0;
  virtual void changeRuleCommonProc(eRuleItem item) = 0;
  // The selected row, -1 none (the any-opponent rule set has no row).
  virtual int32_t selectedRow() const = 0;

protected:
  explicit SelectWindow(Delivery& delivery) : WindowBase(delivery) {}
};

}  // namespace Rule
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
