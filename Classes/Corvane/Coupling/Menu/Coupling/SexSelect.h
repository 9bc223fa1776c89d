#pragma once

#include "Corvane/Coupling/Menu/Coupling/SubMenuBase.h"
#include "Corvane/Coupling/Menu/MixBase.h"
#include "Corvane/Menu/Button/Basic.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {

// The child's sex before its skills are chosen: the kind's own rule, male or female. The list
// index is the chosen sex of the flow's record.
class SexSelect : public SubMenuBase<Corvane::Coupling::Menu::MixBase> {
public:
  static tovix2d::RefPtr<SexSelect> create(CouplingData& data);

  // The close button of the demon-book breeding: it asks before the child is given up.
  virtual void tapCloseButton(const Corvane::Menu::Button::CallbackInfo& info) = 0;

protected:
  explicit SexSelect(CouplingData& data) : SubMenuBase(data) {}
};

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
