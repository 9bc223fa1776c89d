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
namespace Sell {

// The key shop's sale: one of the custom keys held is sold for a tenth of its making price.
class Main : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<Main> create();

  // The decision button's tap; a tap on the selected row opens the sale at once.
  virtual void onDecideButton() = 0;
  virtual void onSortButton() = 0;
  virtual void useCurrentKey() = 0;
  virtual Field::Menu::Door::KeyList* getKeyList() const = 0;
  virtual Field::Menu::Door::Detail::PageControl* getPageControl() const = 0;

protected:
  Main() = default;
};

}  // namespace Sell
}  // namespace KeyShop
}  // namespace Corvane
