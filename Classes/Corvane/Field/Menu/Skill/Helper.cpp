/*
 * Turns skill table rows into level lists and carries an action's favourite mark and use setting
 * over when a new action replaces it. The carrying is split in two: getOverWrittenSkillInfo() and
 * getRewriteSkillInfoList() read the state before the points change, and overwriteAct() and
 * rewriteAct() write it back afterwards. Reading after the change could miss actions that have
 * been replaced.
 */
#include "Corvane/Field/Menu/Skill/Helper.h"

#include <algorithm>
#include <functional>
#include <map>

#include "Base/Exception.h"
#include "Battle/Action.h"
#include "Battle/ActionSet.h"
#include "GameData/Skill.h"
#include "GameData/SynGameMonster.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Skill {
namespace Helper {

namespace {

// Takes the caller's name so that the exception points at the helper that was asked, not at this
// lookup.
const SKILLTBL_STRC& rowOf(int16_t skillId, const char* function) {
  const SKILLTBL_STRC* row = Skill_GetSkillTblData(skillId);
  if (row == nullptr) {
    ::Vop::Detail::throwCondition("Skill_GetSkillTblData(skillId)", {}, "Field/Menu/Skill/Helper", __LINE__,
                                  function);
  }
  return *row;
}

}  // namespace

// Builds the levels in table order and stops at the first one with neither action nor feat, so
// entry i is level i + 1 without gaps. An action wins if a level has both. An unknown id gives an
// empty list, whereas rowOf() throws.
std::vector<SkillData> makeSkillDataList(int16_t skillId) {
  std::vector<SkillData> list;
  const SKILLTBL_STRC* row = Skill_GetSkillTblData(skillId);
  if (row == nullptr) return list;
  for (int k = 0; k < getSkillNum(); ++k) {
    if (row->lv[k].act != 0) {
      list.push_back(SkillData{row->lv[k].act, true, row->threshold[k]});
    } else if (row->feat[k] != 0) {
      list.push_back(SkillData{row->feat[k], false, row->threshold[k]});
    } else {
      break;
    }
  }
  return list;
}

// Counts the levels reached, relying on needs that rise through the list. With needs 3, 7, 12, 2
// points give 0, 7 points give 2 and 12 or more give 3. An empty list throws, as there is no first
// need to compare with.
int32_t getSkillLevel(const std::vector<SkillData>& list, int32_t points) {
  VOP_THROW_IF(list.empty());
  const int32_t n = static_cast<int32_t>(list.size());
  if (points < list[0].needPoint) return 0;
  for (int32_t i = 1; i < n; ++i) {
    if (list[i - 1].needPoint <= points && list[i].needPoint > points) return i;
  }
  return n;
}

int32_t getSkillMaxLevel(int16_t skillId) { return Skill_GetSkillMaxLv(&rowOf(skillId, "getSkillMaxLevel")); }

int32_t getSkillMaxNeedPoint(int16_t skillId) {
  const int32_t last = getSkillMaxLevel(skillId);
  if (last <= 0) return 0;
  const std::vector<SkillData> list = makeSkillDataList(skillId);
  VOP_THROW_IF(static_cast<size_t>(last) >= list.size());
  return list[static_cast<size_t>(last)].needPoint;
}

bool isSkillMaster(const MONSTER_SKILL& skill) {
  const SKILLTBL_STRC* row = Skill_GetSkillTblData(static_cast<int16_t>(skill.id));
  if (row == nullptr) {
    ::Vop::Detail::throwCondition("Skill_GetSkillTblData(skill.id)", {}, "Field/Menu/Skill/Helper", __LINE__,
                                  "isSkillMaster");
  }
  return Skill_IsSkillMaster(row, skill.value);
}

bool isHiddenSkill(int16_t skillId) { return Skill_IsSkillHidden(&rowOf(skillId, "isHiddenSkill")); }

// Lists the lower actions that the given action replaces, taken from the first level that teaches
// it. An action the set does not teach gives an empty list.
std::vector<uint16_t> makeActionChangeList(int16_t skillId, uint16_t actionId) {
  const SKILLTBL_STRC& row = rowOf(skillId, "makeActionChangeList");
  std::vector<uint16_t> list;
  for (int k = 0; k < getSkillNum(); ++k) {
    if (row.lv[k].act != actionId) continue;
    for (uint16_t lower : row.lv[k].lower) {
      if (!Action_IsInvalid(lower)) list.push_back(lower);
    }
    break;
  }
  return list;
}

// Must run before the points are written. The favourite and the use setting are looked up
// separately, so they can come from different replaced actions; actionId then names the one with
// the setting. A level without an action leaves out untouched.
void getOverWrittenSkillInfo(uint32_t uid, const MONSTER_SKILL& skill, const SkillData& level,
                             ActionDataOverWritten& out) {
  if (!level.isAction) return;
  std::vector<uint16_t> changes = makeActionChangeList(static_cast<int16_t>(skill.id), level.id);
  for (uint16_t act : changes) {
    if (act != 0 && SynGame_IsMonsterFavoriteAct(uid, static_cast<short>(act)) == 1) {
      out.isFavorite = true;
      out.actionId = act;
      break;
    }
  }
  const MONSTER_INFO* monster = SynGame_GetMonsterInfo(uid);
  if (monster == nullptr) return;
  std::sort(changes.begin(), changes.end(), std::greater<uint16_t>());
  // Walked from the highest id so that the lowest replaced action with a setting wins.
  for (uint16_t act : changes) {
    if (act == 0) continue;
    const int use = SynGame_GetActSetUseBySkillUid(&monster->prm, monster->skill, act);
    // -1 means the action has no use setting, so it must not displace one already found.
    if (use == -1) continue;
    out.actSetUse = use;
    out.actionId = act;
  }
}

// Gives newly learned actions the state collected by getOverWrittenSkillInfo(). The monster's
// skills must already hold the new points.
void overwriteAct(uint32_t uid, const MONSTER_SKILL& skill,
                  const std::vector<std::pair<SkillData, ActionDataOverWritten>>& entries) {
  MONSTER_INFO* monster = SynGame_GetMonsterInfo(uid);
  if (monster == nullptr) return;
  for (const auto& entry : entries) {
    const SkillData& level = entry.first;
    const ActionDataOverWritten& data = entry.second;
    if (!level.isAction) continue;
    if (data.isFavorite) {
      // actionId may name the action whose use setting was carried, not the favourite: clear
      // the favourite replaced action itself so the mark moves instead of being copied.
      for (uint16_t act : makeActionChangeList(static_cast<int16_t>(skill.id), level.id)) {
        if (act != 0 && SynGame_IsMonsterFavoriteAct(uid, static_cast<short>(act)) == 1) {
          SynGame_SetMonsterFavoriteAct(uid, static_cast<short>(act), false);
          break;
        }
      }
      SynGame_SetMonsterFavoriteAct(uid, static_cast<short>(data.actionId), false);
      SynGame_SetMonsterFavoriteAct(uid, static_cast<short>(level.id), true);
    }
    // Done for a new action whether or not it replaced a favourite; without a carried setting it
    // gets the default of ActionDataOverWritten.
    SynGame_InsertActSetUseBySkillUid(&monster->prm, monster->skill, level.id, data.actSetUse);
  }
}

// Takes a snapshot of favourite and use setting for the actions the monster has now, to be given
// to rewriteAct() after the skills change.
std::vector<ActionDataOverWritten> getRewriteSkillInfoList(uint32_t uid) {
  std::vector<ActionDataOverWritten> list;
  const MONSTER_INFO* monster = SynGame_GetMonsterInfo(uid);
  if (monster == nullptr) return list;
  std::map<unsigned short, int> actions;
  SynGame_MakeMonsterActionList(&actions, monster->skill);
  for (const auto& action : actions) {
    ActionDataOverWritten data;
    data.actionId = action.first;
    data.isFavorite = SynGame_IsMonsterFavoriteAct(uid, static_cast<short>(action.first)) == 1;
    data.actSetUse = SynGame_GetActSetUseBySkillUid(&monster->prm, monster->skill, action.first);
    list.push_back(data);
  }
  return list;
}

// Walks the actions the monster has now, so snapshot entries for actions it no longer has are
// ignored. Actions missing from the snapshot are cleared only if resetMissing is set.
void rewriteAct(uint32_t uid, const std::vector<ActionDataOverWritten>& list, bool resetMissing) {
  MONSTER_INFO* monster = SynGame_GetMonsterInfo(uid);
  if (monster == nullptr) return;
  std::map<unsigned short, int> actions;
  SynGame_MakeMonsterActionList(&actions, monster->skill);
  for (const auto& action : actions) {
    // Matched by action id, because the number that goes with an action in the map can change once
    // new actions are learned. The setting is then written under the current number.
    const auto found = std::find_if(list.begin(), list.end(), [&](const ActionDataOverWritten& data) {
      return data.actionId == action.first;
    });
    const short id = static_cast<short>(action.first);
    if (found != list.end()) {
      SynGame_SetMonsterFavoriteAct(uid, id, found->isFavorite);
      SynGame_SetActSetUseBySkillUid(&monster->prm, action.second, found->actSetUse);
    } else if (resetMissing) {
      SynGame_SetMonsterFavoriteAct(uid, id, false);
      SynGame_SetActSetUseBySkillUid(&monster->prm, action.second, 0);
    }
  }
}

}  // namespace Helper
}  // namespace Skill
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
