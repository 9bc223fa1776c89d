#include "Corvane/Title/Menu/CloudSave/Top.h"

#include "Corvane/Title/Menu/TapClosedWindow.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace CloudSave {

tovix2d::RefPtr<Corvane::Menu::Base> Top::create() {
  return Tovix2dEx::createNode<TapClosedWindow, Corvane::Menu::Base>("2D/scene/title/kz_cloud_save.ccreator");
}

}  // namespace CloudSave
}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
