#pragma once

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Title {
namespace Menu {

// The present box window the title opens: the presents held in the game record, each row's
// message on a tap, and a button that receives them all at once.
class PresentBox {
public:
  static tovix2d::RefPtr<Corvane::Menu::Base> create();
  static bool is(const Corvane::Menu::Base& menu);
};

}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
