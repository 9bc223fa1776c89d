#pragma once

#include "Corvane/Menu/Window/TitleAndChoice.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace EggHatching {

// The choice of an egg item for the empty place tapped in the overview. Confirming places the
// egg, uses up one item and hands over to the hatching script.
class Select : public Corvane::Menu::Window::TitleAndChoice {
public:
  static constexpr unsigned kRowNum = 5;

  static tovix2d::RefPtr<Select> create();

  // Row r as the player would choose it, for tests and the list's decide.
  virtual void decide(unsigned row) = 0;

protected:
  Select() = default;
};

}  // namespace EggHatching
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
