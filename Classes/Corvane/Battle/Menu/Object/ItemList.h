#pragma once

#include <cstdint>
#include <functional>

#include "Corvane/Menu/Window/TitleAndItemListBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Object {

// The battle's item window: the item window base with the battle's tabs and filters. Whether
// a row may be used and what a choice does are its owner's.
class ItemList : public Corvane::Menu::Window::TitleAndItemListBase {
public:
  static tovix2d::RefPtr<ItemList> create();

  // Without it every row is unusable.
  virtual void setCanUseCallback(std::function<bool(int32_t)> canUse) = 0;
  // Without it a choice does nothing.
  virtual void setDecideCallback(std::function<void(int32_t)> onDecide) = 0;

protected:
  ItemList() = default;
};

}  // namespace Object
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
