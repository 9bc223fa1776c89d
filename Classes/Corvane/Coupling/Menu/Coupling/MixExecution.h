#pragma once

#include "Corvane/Coupling/Menu/Coupling/SubMenuBase.h"
#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Coupling {
namespace Demo {
class Coupling3DAnimation;
}
namespace Menu {
namespace Coupling {

// The last screen of a breeding: it carries the breeding out on opening, then plays the demo,
// names and places the child, offers the demon-book child, saves and asks to breed again. What
// the flow does next is left in the record's next step.
class MixExecution : public SubMenuBase<Corvane::Menu::WindowBase> {
public:
  // Mode 1 (the pair came from the breeding search) also counts as an easy breeding.
  static tovix2d::RefPtr<MixExecution> create(CouplingData& data, int mode);

  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_blank.ccreator"; }

  // Read-only views for the owner and tests.
  virtual unsigned childUid() const = 0;
  virtual Demo::Coupling3DAnimation* demo() const = 0;
  virtual tovix2d::Node* demoOverlay() const = 0;
  // The process state (1 demo, 2 naming, 4 demon book, 5 save, 6 closing, 7 closed).
  virtual int32_t state() const = 0;

protected:
  explicit MixExecution(CouplingData& data) : SubMenuBase(data) {}
};

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
