#pragma once

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Skill {
namespace Player {

// The hero's learned field skills with their descriptions. Field skills close the menus for the
// display to carry out; teleport and outfit change open their window first.
class SkillMenu : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<SkillMenu> create();

protected:
  SkillMenu() = default;
};

}  // namespace Player
}  // namespace Skill
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
