#pragma once

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {

// The teleport destinations in two tabbed lists: the current world's points and the other worlds.
// A decision leaves the destination for the field display and closes the menus.
class DodozMenu : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<DodozMenu> create();

protected:
  DodozMenu() = default;
};

}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
