#pragma once

#include "Corvane/Coupling/Menu/Coupling/SubMenuBase.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {

// The last screen before a breeding is carried out: the child as it will be born with its
// chosen skills, and the breed button, which sets the flow's next step and closes.
class MixCheck : public SubMenuBase<Corvane::Menu::WindowBase> {
public:
  static tovix2d::RefPtr<MixCheck> create(CouplingData& data);

  InitializationParameter initializationParameter() override { return "2D/scene/mix/kz_menu_mix_check.ccreator"; }

  virtual void tapMixButton(const Corvane::Menu::Button::CallbackInfo& info) = 0;
  // The close button of the demon-book breeding: it asks before the child is given up.
  virtual void tapCloseButton(const Corvane::Menu::Button::CallbackInfo& info) = 0;

protected:
  explicit MixCheck(CouplingData& data) : SubMenuBase(data) {}
};

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
