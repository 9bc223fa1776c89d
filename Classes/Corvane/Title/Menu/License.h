#pragma once

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Title {
namespace Menu {

// The licence text of the application in a window with a close button.
class License {
public:
  static tovix2d::RefPtr<Corvane::Menu::Base> create();
};

}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
