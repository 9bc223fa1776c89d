#pragma once

#include "Corvane/Field/Menu/Library/WinMonsterSkillBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Skill {

// The kinds that have a skill set, from its encyclopedia row.
class WinMonsterSkill : public WinMonsterSkillBase {
public:
  static tovix2d::RefPtr<WinMonsterSkill> create(int number);

protected:
  WinMonsterSkill() = default;
};

}  // namespace Skill
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
