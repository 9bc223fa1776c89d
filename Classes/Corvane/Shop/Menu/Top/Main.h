#pragma once

#include "Corvane/Shop/Menu/Top/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Shop {
namespace Menu {
namespace Top {

// The entry of every town shop: buy or sell.
class Main : public Base {
public:
  static tovix2d::RefPtr<Main> create(SHOP_ITEM_TYPE type);

protected:
  Main() = default;
};

}  // namespace Top
}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
