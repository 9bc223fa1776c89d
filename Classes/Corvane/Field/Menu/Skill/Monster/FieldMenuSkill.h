#pragma once

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class PartyAndStandbyWindow;
class Win2ListSkill;
namespace Window {
class Information;
}
}  // namespace Menu

namespace Field {
namespace Menu {
namespace Skill {
namespace Monster {

// One monster's field skills with their costs, its MP and the party and standby panel. A
// single-target skill opens the target pick; whole-party skills act in the list itself.
class FieldMenuSkill : public Corvane::Menu::WindowBase {
public:
  static constexpr const char* kSceneFile = "2D/scene/monster_skill/kz_menu_monster_skill.ccreator";

  // Its opener sets the screen settings.
  static tovix2d::RefPtr<FieldMenuSkill> create(unsigned uid);

  // Shows the MP, the panel and the list again after a change.
  virtual void refresh() = 0;

  virtual Corvane::Menu::Win2ListSkill* getSkillList() const = 0;
  virtual Corvane::Menu::Window::Information* getInformation() const = 0;
  virtual Corvane::Menu::PartyAndStandbyWindow* getPartyAndStandby() const = 0;

protected:
  FieldMenuSkill() = default;
};

}  // namespace Monster
}  // namespace Skill
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
