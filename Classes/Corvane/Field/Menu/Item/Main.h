#pragma once

#include "Corvane/Menu/Window/TitleAndItemListBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Item {

// The field item menu: the player's items and keys by tab. A row is used at once or on a
// monster picked in a window above; the trash button opens a count window that throws items
// away or deletes a key.
class Main : public Corvane::Menu::Window::TitleAndItemListBase {
public:
  static tovix2d::RefPtr<Main> create();

  // The count window of the dump mode while it is open.
  virtual bool isDumpMode() const = 0;

protected:
  Main() = default;
};

}  // namespace Item
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
