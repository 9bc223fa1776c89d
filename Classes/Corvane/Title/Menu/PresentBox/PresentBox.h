#pragma once

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Title {
namespace Menu {

// The present box window the title opens. Its screen is not built yet: it shows the box's
// scene and closes on a tap.
class PresentBox {
public:
  static tovix2d::RefPtr<Corvane::Menu::Base> create();
  static bool is(const Corvane::Menu::Base& menu);
};

}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
