#pragma once

#include <cstdint>

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Door {
class KeyList;
namespace Detail {
class PageControl;
}
}  // namespace Door
}  // namespace Menu
}  // namespace Field
namespace KeyShop {
namespace Restore {

// The key shop's restore: a resting key's rest ends at once for gold, priced at the menu clock
// frozen when the screen opened.
class Main : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<Main> create();

  // The decision button's tap; a tap on the selected row makes the same choice.
  virtual void onDecideButton() = 0;
  virtual void onSortButton() = 0;
  // The price of the selected key; 0 before a selection.
  virtual int32_t getRestorePrice() const = 0;
  virtual Field::Menu::Door::KeyList* getKeyList() const = 0;
  virtual Field::Menu::Door::Detail::PageControl* getPageControl() const = 0;

protected:
  Main() = default;
};

}  // namespace Restore
}  // namespace KeyShop
}  // namespace Corvane
