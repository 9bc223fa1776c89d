#pragma once

#include "Corvane/Menu/MonsterSelect/Base.h"
#include "GameData/MonsterInfo.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Skill {

// The monster pick before skill points are given; its leave button gives every party and
// standby monster's free points to its unmastered sets in slot order.
class MonsterSelect : public Corvane::Menu::MonsterSelect::Base {
public:
  static tovix2d::RefPtr<MonsterSelect> create();

  // The automatic allocation of one monster.
  virtual void allocateSkill(MONSTER_INFO& monster, unsigned uid) = 0;
  // What the leave button does once pressed: asks, and on yes gives the points away.
  virtual void leave() = 0;

protected:
  MonsterSelect() : Base(Base::SkillWindow, Corvane::Menu::MonsterPlateAndSimpleStatus::SkillPoint) {}
};

}  // namespace Skill
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
