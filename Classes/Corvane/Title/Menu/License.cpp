#include "Corvane/Title/Menu/License.h"

#include "Corvane/Title/Menu/TapClosedWindow.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Title {
namespace Menu {

// Not built yet (it needs the scrolling text-file view): a window that closes on a tap.
tovix2d::RefPtr<Corvane::Menu::Base> License::create() {
  return Tovix2dEx::createNode<TapClosedWindow, Corvane::Menu::Base>("2D/scene/title/kz_title_license.ccreator");
}

}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
