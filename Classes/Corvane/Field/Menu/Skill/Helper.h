#pragma once

#include <cstdint>
#include <utility>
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

// The per-action settings of a monster that must follow an action across a change of its skills.
struct ActionDataOverWritten {
  uint16_t actionId = 0;
  bool isFavorite = false;
  int32_t actSetUse = 0;  // -1 when the action has none
};

// The set's levels in level order; the list ends at the first level that grants nothing.
// A skill without a table row has none (the status pages show such a set as empty).
std::vector<SkillData> makeSkillDataList(int16_t skillId);
// The number of levels that `points` reaches; the list must not be empty.
int32_t getSkillLevel(const std::vector<SkillData>& list, int32_t points);
// The index of the set's last level, counted from 0.
int32_t getSkillMaxLevel(int16_t skillId);
// The threshold of the set's last level; 0 when that index is 0 or less.
int32_t getSkillMaxNeedPoint(int16_t skillId);
// Whether the set's last level is reached; a skill without a table row is a run-time error.
bool isSkillMaster(const MONSTER_SKILL& skill);
bool isHiddenSkill(int16_t skillId);
// The most levels a skill set has.
constexpr int32_t getSkillNum() { return 10; }
// The actions that the level granting `actionId` replaces (empty change slots kept as 0).
std::vector<uint16_t> makeActionChangeList(int16_t skillId, uint16_t actionId);

// Fills `out` (passed cleared) with the settings that the newly reached `level` inherits from
// the actions it replaces. Traits leave it untouched.
void getOverWrittenSkillInfo(uint32_t uid, const MONSTER_SKILL& skill, const SkillData& level,
                             ActionDataOverWritten& out);
// Applies what getOverWrittenSkillInfo found, once the new points are written.
void overwriteAct(uint32_t uid, const MONSTER_SKILL& skill,
                  const std::vector<std::pair<SkillData, ActionDataOverWritten>>& entries);
// The settings of every action of the monster, ascending by action id.
std::vector<ActionDataOverWritten> getRewriteSkillInfoList(uint32_t uid);
// Puts a snapshot back after the action list changed: settings are stored by list position, so
// a new action moves the others. With resetMissing, actions the snapshot lacks are cleared.
void rewriteAct(uint32_t uid, const std::vector<ActionDataOverWritten>& list, bool resetMissing);

}  // namespace Helper
}  // namespace Skill
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
