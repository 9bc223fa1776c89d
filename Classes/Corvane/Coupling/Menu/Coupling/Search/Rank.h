#pragma once

#include "Corvane/Menu/Window/TitleAndChoice.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {
namespace Search {

// The rank of the wanted child: none or one of the eight ranks.
class Rank : public Corvane::Menu::Window::TitleAndChoice {
public:
  static tovix2d::RefPtr<Rank> create();

protected:
  Rank() = default;
};

}  // namespace Search
}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
