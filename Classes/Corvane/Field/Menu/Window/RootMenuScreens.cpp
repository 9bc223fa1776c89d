#include "Corvane/Field/Menu/Window/RootMenuScreens.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Window {
namespace RootMenuScreens {

tovix2d::RefPtr<Corvane::Menu::Base> createItem() { return nullptr; }
tovix2d::RefPtr<Corvane::Menu::Base> createMonsterSkill() { return nullptr; }
tovix2d::RefPtr<Corvane::Menu::Base> createEquip() { return nullptr; }
tovix2d::RefPtr<Corvane::Menu::Base> createTactics() { return nullptr; }
tovix2d::RefPtr<Corvane::Menu::Base> createSkillAllocation() { return nullptr; }
tovix2d::RefPtr<Corvane::Menu::Base> createTravel() { return nullptr; }
tovix2d::RefPtr<Corvane::Menu::Base> createLibrary() { return nullptr; }

}  // namespace RootMenuScreens
}  // namespace Window
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
