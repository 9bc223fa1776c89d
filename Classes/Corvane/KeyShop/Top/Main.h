#pragma once

#include "Corvane/KeyShop/Top/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace KeyShop {
namespace Top {

// The key shop's top menu: create, buy, restore and sell, each opening its screen on the same
// menu manager.
class Main : public Base {
public:
  enum eRow : int { Create = 0, Buy = 1, Restore = 2, Sell = 3 };

  static tovix2d::RefPtr<Main> create();

protected:
  Main() = default;
};

}  // namespace Top
}  // namespace KeyShop
}  // namespace Corvane
