#pragma once

#include <cstdint>
#include <vector>

#include "GameData/MonsterInfo.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Skill {
namespace Helper {

// One level of a skill set: what it grants and the points it needs.
struct SkillData {
  uint16_t id = 0;  // the action if isAction, else the trait
  bool isAction = false;
  uint8_t needPoint = 0;
};

// The set's levels in level order; the list ends at the first level that grants nothing.
// A skill without a table row has none.
std::vector<SkillData> makeSkillDataList(int16_t skill);
// The number of levels that `points` reaches; the list must not be empty.
int32_t getSkillLevel(const std::vector<SkillData>& list, int32_t points);
// Whether the set's last level is reached; a skill without a table row is a run-time error.
bool isSkillMaster(const MONSTER_SKILL& skill);
// The most levels a skill set has.
constexpr int32_t getSkillNum() { return 10; }

}  // namespace Helper
}  // namespace Skill
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
