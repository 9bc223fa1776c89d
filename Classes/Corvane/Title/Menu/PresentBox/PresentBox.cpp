#include "Corvane/Title/Menu/PresentBox/PresentBox.h"

#include "Corvane/Title/Menu/TapClosedWindow.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Title {
namespace Menu {

namespace {

class PresentBoxWindow final : public TapClosedWindow {
public:
  PresentBoxWindow() : TapClosedWindow("2D/scene/present_box/kz_present_box.ccreator") {}
};

}  // namespace

tovix2d::RefPtr<Corvane::Menu::Base> PresentBox::create() {
  return Tovix2dEx::createNode<PresentBoxWindow, Corvane::Menu::Base>();
}

bool PresentBox::is(const Corvane::Menu::Base& menu) { return dynamic_cast<const PresentBoxWindow*>(&menu) != nullptr; }

}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
