#pragma once

#include "Corvane/Menu/Window/TitleAndChoice.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {
namespace Search {

// The child condition: no condition, or only kinds that have never joined the player.
class Child : public Corvane::Menu::Window::TitleAndChoice {
public:
  static tovix2d::RefPtr<Child> create();

protected:
  Child() = default;
};

}  // namespace Search
}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
