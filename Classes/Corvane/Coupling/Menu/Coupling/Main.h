#pragma once

#include <memory>

#include "Corvane/Menu/Blank.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {

class CouplingData;

// The root of one breeding flow: it owns the flow's record and a menu manager and opens, each
// time its stack empties, the screen of the record's next step. It ends when a screen closes
// without setting a new step.
class Main : public Corvane::Menu::Blank {
public:
  enum eSearchMode : int32_t { ParentSelect = 0, Search = 1, ReverseCoupling = 2 };
  static constexpr int32_t kClose = -300;

  // A null record becomes a fresh one at set-up.
  static tovix2d::RefPtr<Main> create(std::unique_ptr<CouplingData> data, eSearchMode mode);
  // The marriage meeting: the stored partner is one parent; null when the partner names no
  // row of the enemy table.
  static tovix2d::RefPtr<Main> createMarriageMeeting();

  // Read-only views for the owner and tests.
  virtual CouplingData* getCouplingData() const = 0;
  virtual int32_t currentStep() const = 0;
  virtual eSearchMode searchMode() const = 0;
  virtual Corvane::Menu::Manager* getFlowManager() const = 0;

protected:
  Main() = default;
};

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
