#pragma once

#include "Battle/Action.h"
#include "GameData/MonsterInfo.h"

namespace MonsterSkillUtil {

// The MP an action costs when used in the field. Kept here until the field skill screens
// exist: the action's own cost, without what traits take off.
inline unsigned GetFieldUseMP(const MONSTER_INFO* /*info*/, int action) {
  const ACTTBL* row = Action_GetActInfo(action);
  return row != nullptr ? static_cast<unsigned>(row->mp) : 0u;
}

}  // namespace MonsterSkillUtil
