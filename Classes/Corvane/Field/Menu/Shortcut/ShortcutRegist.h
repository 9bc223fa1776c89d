#pragma once

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Shortcut {

// Chooses the field menu command that the display's shortcut button opens. The choice is kept
// in the player record at once and survives saving.
class ShortcutRegist : public Corvane::Menu::WindowBase {
public:
  // fromDisplay: opened by the display's shortcut button rather than by the root menu.
  static tovix2d::RefPtr<ShortcutRegist> create(bool fromDisplay);

protected:
  ShortcutRegist() = default;
};

}  // namespace Shortcut
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
