#pragma once

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Result {

// The experience bar of a result plate: "node_empty" is laid over the part not yet earned,
// "spr_exp02" is the full bar of a monster at its level limit.
class ExpBar : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<ExpBar> create();

  virtual void setup() = 0;
  // A maximum of 0 or below shows the bar full.
  virtual void setValue(int value, int max) = 0;
  virtual void setFull() = 0;

protected:
  ExpBar() = default;
};

}  // namespace Result
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
