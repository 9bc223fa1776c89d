#pragma once

#include "Corvane/Menu/Window/TitleAndChoice.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {
namespace Search {

// The family of the wanted child: none or one of the eight families.
class Kind : public Corvane::Menu::Window::TitleAndChoice {
public:
  static tovix2d::RefPtr<Kind> create();

protected:
  Kind() = default;
};

}  // namespace Search
}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
