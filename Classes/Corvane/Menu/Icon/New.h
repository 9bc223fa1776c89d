#pragma once

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Icon {

// The blinking badge on entries the player has not opened yet. It keeps its own colours on a
// greyed parent.
class New : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<New> create();

protected:
  New() = default;
};

}  // namespace Icon
}  // namespace Menu
}  // namespace Corvane
