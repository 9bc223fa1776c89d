#pragma once

#include <optional>

#include <memory>

#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace FastAdventure {
namespace Menu {

// The choice of the scenario skip's target among the open ones, with the cool-down clock and
// a yes/no confirmation. Rows stay greyed while the hour of the last use runs.
class TargetList : public Corvane::Menu::WindowBase {
public:
  static constexpr const char* kSceneFile = "2D/scene/scenario_skip/kz_menu_scenario_skip.ccreator";
  static constexpr int kDecisionKind = 2;

  struct Decision {
    int kind = kDecisionKind;
    int target = -1;
  };

  static tovix2d::RefPtr<TargetList> create();

  // The confirmed choice; none until the player has said yes.
  virtual std::optional<Decision> getDecision() const = 0;
  // One row per open target; none when no target is open.
  virtual Corvane::Menu::List::RadioButton* getList() const = 0;

protected:
  TargetList() = default;
};

}  // namespace Menu
}  // namespace FastAdventure
}  // namespace Corvane
