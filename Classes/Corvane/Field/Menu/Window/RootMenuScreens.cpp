/*
 * Forwards seven parameterless functions to the create() of seven menu screens and returns each
 * result as the common menu base pointer, a conversion that needs the full class definitions
 * included here. Nothing is cached or checked between calls: whatever create() answers, null
 * included, goes straight to the caller.
 */
#include "Corvane/Field/Menu/Window/RootMenuScreens.h"

#include "Corvane/Field/Menu/Equip/MonsterSelect.h"
#include "Corvane/Field/Menu/Item/Main.h"
#include "Corvane/Field/Menu/Library/Main.h"
#include "Corvane/Field/Menu/Skill/Monster/SelectMenu.h"
#include "Corvane/Field/Menu/Skill/MonsterSelect.h"
#include "Corvane/Field/Menu/Tactics/Main.h"
#include "Corvane/Field/Menu/Travel/Main.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Window {
namespace RootMenuScreens {

tovix2d::RefPtr<Corvane::Menu::Base> createItem() { return Item::Main::create(); }
tovix2d::RefPtr<Corvane::Menu::Base> createMonsterSkill() { return Skill::Monster::SelectMenu::create(); }
// Entered through the nested Initializer, where the six others call create() on the screen class
// itself.
tovix2d::RefPtr<Corvane::Menu::Base> createEquip() { return Equip::MonsterSelect::Initializer::create(); }
tovix2d::RefPtr<Corvane::Menu::Base> createTactics() { return Tactics::Main::create(); }
tovix2d::RefPtr<Corvane::Menu::Base> createSkillAllocation() { return Skill::MonsterSelect::create(); }
tovix2d::RefPtr<Corvane::Menu::Base> createTravel() { return Travel::Main::create(); }
tovix2d::RefPtr<Corvane::Menu::Base> createLibrary() { return Library::Main::create(); }

}  // namespace RootMenuScreens
}  // namespace Window
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
