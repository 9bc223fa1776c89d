#pragma once

#include "Corvane/Menu/Window/TitleAndChoice.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Farm {
namespace Menu {

// The first screen of the farm: organize, favourite parties, the kept monsters and free battle,
// above the panel of the player's farm records. The favourite parties and the free battle
// unlock with the number of kinds that have joined; each unlock plays a fanfare and a short run
// of explanations before anything can be chosen.
class Main : public Corvane::Menu::Window::TitleAndChoice {
public:
  static constexpr const char* kSceneFile = "2D/scene/farm/kz_menu_farm.ccreator";

  static tovix2d::RefPtr<Main> create();

protected:
  Main() = default;
};

}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
