#pragma once

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Window {

// The screens of the root menu's commands, made here so that the root menu includes none of
// them. Each answers the screen's own create(); a command without a screen is refused.
namespace RootMenuScreens {

tovix2d::RefPtr<Corvane::Menu::Base> createItem();            // Item::Main::create
tovix2d::RefPtr<Corvane::Menu::Base> createMonsterSkill();    // Skill::Monster::SelectMenu::create
tovix2d::RefPtr<Corvane::Menu::Base> createEquip();           // Equip::MonsterSelect::Initializer::create
tovix2d::RefPtr<Corvane::Menu::Base> createTactics();         // Tactics::Main::create
tovix2d::RefPtr<Corvane::Menu::Base> createSkillAllocation(); // Skill::MonsterSelect::create
tovix2d::RefPtr<Corvane::Menu::Base> createTravel();          // Travel::Main::create
tovix2d::RefPtr<Corvane::Menu::Base> createLibrary();         // Library::Main::create

}  // namespace RootMenuScreens

}  // namespace Window
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
