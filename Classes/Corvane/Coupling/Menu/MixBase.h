#pragma once

#include "Corvane/Menu/Window/TitleAndChoice.h"

namespace Corvane {
namespace Coupling {
namespace Menu {

// The title-and-choice window of the breeding menus, on their own scene.
class MixBase : public Corvane::Menu::Window::TitleAndChoice {
public:
  static constexpr const char* kSceneFile = "2D/scene/mix/kz_menu_mix.ccreator";

  InitializationParameter initializationParameter() override { return kSceneFile; }
  const char* itemNodeName() const override { return "node_win_list"; }

protected:
  MixBase() = default;
};

}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
