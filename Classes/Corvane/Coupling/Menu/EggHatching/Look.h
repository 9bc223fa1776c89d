#pragma once

#include <cstdint>

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace EggHatching {

// The five incubation places with the time each egg has left. A hatched egg or an empty place
// can be tapped: the first hands over to the hatching script, the second opens the egg choice.
class Look : public Corvane::Menu::WindowBase {
public:
  static constexpr const char* kSceneFile = "2D/scene/egg_system/kz_menu_hatching_time.ccreator";
  enum eState : int32_t { Incubating = 0, Hatched = 1, Restarted = 2 };

  static tovix2d::RefPtr<Look> create();

  InitializationParameter initializationParameter() override { return kSceneFile; }

  // The shown state of a place holding an egg, for tests.
  virtual int32_t getSlotState(int slot) const = 0;

protected:
  Look() = default;
};

}  // namespace EggHatching
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
