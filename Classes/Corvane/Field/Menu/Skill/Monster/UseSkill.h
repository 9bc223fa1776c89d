#pragma once

#include <cstdint>

#include "Corvane/Menu/MonsterSelect/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Skill {
namespace Monster {

// The target pick of a single-target field skill: every tap on a valid monster uses the skill
// once, as long as the user's MP lasts.
class UseSkill : public Corvane::Menu::MonsterSelect::Base {
public:
  static tovix2d::RefPtr<UseSkill> create(unsigned uid, int action);

  virtual void setUid(unsigned uid) = 0;
  virtual void setActionId(int action) = 0;

protected:
  UseSkill() : Base(Base::Large, Corvane::Menu::MonsterPlateAndSimpleStatus::HpMp) {}
};

}  // namespace Monster
}  // namespace Skill
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
