#pragma once

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Geometry.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Action {

// The window of one action: its name, its help and the skill sets that teach it.
class WinAction : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<WinAction> create(int number);
  static tovix2d::RefPtr<WinAction> create(const InitializationParameter& param, int number);

  // The frame and the holder sub-window, stacked.
  virtual tovix2d::Size getWindowSize() = 0;

protected:
  WinAction() = default;
};

}  // namespace Action
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
