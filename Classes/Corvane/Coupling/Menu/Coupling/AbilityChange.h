#pragma once

#include "Corvane/Coupling/Menu/Coupling/SubMenuBase.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class Win2ListDescriptionBtn;
}
namespace Coupling {
namespace Menu {
namespace Coupling {

class ChildDetail;
class ChildTopView;

// One of five abilities for the chosen child: a row marks the child (step 1, its newFeat the
// row number 1-5) and shows it in the detail plate; deciding hands the flow on to the
// breeding execution.
class AbilityChange : public SubMenuBase<Corvane::Menu::WindowBase> {
public:
  static constexpr unsigned kRowNum = 5;

  static tovix2d::RefPtr<AbilityChange> create(CouplingData& data);

  InitializationParameter initializationParameter() override {
    return "2D/scene/mix/kz_menu_ability_change.ccreator";
  }

  // What the list does for a selected and a decided row.
  virtual void onRowSelected(unsigned row) = 0;
  virtual void onDecided(unsigned row) = 0;
  // The close button of the demon-book breeding: it asks before the child is given up.
  virtual void tapCloseButton(const Corvane::Menu::Button::CallbackInfo& info) = 0;

  // Read-only views for the owner and tests.
  virtual ChildTopView* childTopView() const = 0;
  virtual ChildDetail* childDetail() const = 0;
  virtual Corvane::Menu::Win2ListDescriptionBtn* list() const = 0;

protected:
  explicit AbilityChange(CouplingData& data) : SubMenuBase(data) {}
};

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
