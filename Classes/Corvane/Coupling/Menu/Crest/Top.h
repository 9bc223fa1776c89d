#pragma once
#include <cstdint>

#include "Corvane/Menu/Blank.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class Manager;
}
namespace Coupling {
namespace Menu {
namespace Crest {

// The crest menu as one entry of the breeding top menu: the crest screens stack on a manager
// of its own, and when the last of them leaves, so does this one.
class Top : public Corvane::Menu::Blank {
public:
  static tovix2d::RefPtr<Top> create();

  // Read-only, for the owner and tests.
  virtual Corvane::Menu::Manager& getCrestManager() const = 0;

protected:
  Top() = default;
};

}  // namespace Crest
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
