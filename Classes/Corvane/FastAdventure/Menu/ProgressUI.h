#pragma once

#include <string>

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace FastAdventure {
namespace Menu {

// The window that stays on screen through a scenario skip: the target's name as title and a
// help text below it.
class ProgressUI : public Corvane::Menu::WindowBase {
public:
  static constexpr const char* kSceneFile = "2D/scene/scenario_skip/kz_menu_scenario_start.ccreator";

  static tovix2d::RefPtr<ProgressUI> create(int target);

  virtual void setText(const std::string& text) = 0;

protected:
  ProgressUI() = default;
};

}  // namespace Menu
}  // namespace FastAdventure
}  // namespace Corvane
