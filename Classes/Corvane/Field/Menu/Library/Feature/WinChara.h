#pragma once

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Geometry.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Feature {

// The window of one trait; once event flag 1270 is set (or all is open) a second box shows the
// companion trait 500 higher.
class WinChara : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<WinChara> create(int number);
  static tovix2d::RefPtr<WinChara> create(const InitializationParameter& param, int number);

  // The frame and the holder sub-window, stacked.
  virtual tovix2d::Size getWindowSize() = 0;

protected:
  WinChara() = default;
};

}  // namespace Feature
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
