#pragma once

#include "Corvane/Menu/Window/TitleAndChoice.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {
namespace Search {

// The parent condition: none, kept monsters only, or one kept monster picked on ParentSingle.
class Parent : public Corvane::Menu::Window::TitleAndChoice {
public:
  static tovix2d::RefPtr<Parent> create();

  // Set by ParentSingle once it fixed a parent; Parent then steps back to the top at once.
  static bool mDecideMonster;

protected:
  Parent() = default;
};

}  // namespace Search
}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
