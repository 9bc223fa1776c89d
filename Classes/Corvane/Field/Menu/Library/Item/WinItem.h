#pragma once

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/math/Geometry.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Item {

// The window of one item: its name, its description and the kinds that drop it.
class WinItem : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<WinItem> create(int number);
  static tovix2d::RefPtr<WinItem> create(const InitializationParameter& param, int number);

  // The frame and the holder sub-window, stacked.
  virtual tovix2d::Size getWindowSize() = 0;

protected:
  WinItem() = default;
};

}  // namespace Item
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
