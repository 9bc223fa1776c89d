#pragma once

#include "Corvane/Shop/Menu/Internal/Buy/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Shop {
namespace Menu {
namespace Internal {
namespace Buy {

// The buying list of the online shop: the goods the online shop download stored.
class WiFi : public Base {
public:
  static tovix2d::RefPtr<WiFi> create(SHOP_ITEM_TYPE type);

protected:
  explicit WiFi(SHOP_ITEM_TYPE type) : Base(type) {}
};

}  // namespace Buy
}  // namespace Internal
}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
