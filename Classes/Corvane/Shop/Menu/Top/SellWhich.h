#pragma once

#include "Corvane/Shop/Menu/Top/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Shop {
namespace Menu {
namespace Top {

// The choice between selling weapons and selling items.
class SellWhich : public Base {
public:
  static tovix2d::RefPtr<SellWhich> create(SHOP_ITEM_TYPE type);

protected:
  SellWhich() = default;
};

}  // namespace Top
}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
