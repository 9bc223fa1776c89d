#pragma once

#include <cstdint>

#include "Corvane/Menu/MonsterSelect/Base.h"
#include "GameData/MonsterInfo.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Skill {
namespace Monster {

// The pick of the monster that uses a field skill; those that cannot use one now are greyed
// but can still be tapped, to be told why.
class SelectMenu : public Corvane::Menu::MonsterSelect::Base {
public:
  // Its opener sets the screen settings.
  static tovix2d::RefPtr<SelectMenu> create();

  // The number of the message (4, 28, n) a tap on the monster shows; 0 when it may use its
  // field skills now.
  static uint16_t refusalMessage(const MONSTER_INFO& monster);

protected:
  SelectMenu() : Base(Base::Large, Corvane::Menu::MonsterPlateAndSimpleStatus::HpMp) {}
};

}  // namespace Monster
}  // namespace Skill
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
