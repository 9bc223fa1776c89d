#pragma once

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Window {

// The field's root menu: gold and party power, the party or the selected key's quest, the twelve
// field commands and the shortcut registration. Commands push their screen on the same stack.
class RootMenu : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<RootMenu> create();

  // Full recovery as the display's shortcut runs it: the message number to show, or -1.
  static int updateMantanButton();
  // The screen of a field command (0-10), as the root menu opens it; none for others.
  static tovix2d::RefPtr<Corvane::Menu::Base> createCommandScreen(int id);

protected:
  RootMenu() = default;
};

// Full recovery without the availability check: the message number to show, or -1.
int updateFullPower();

}  // namespace Window
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
