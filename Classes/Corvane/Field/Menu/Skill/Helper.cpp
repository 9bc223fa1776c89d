#include "Corvane/Field/Menu/Skill/Helper.h"

#include "Base/Exception.h"
#include "GameData/Skill.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Skill {
namespace Helper {

std::vector<SkillData> makeSkillDataList(int16_t skill) {
  std::vector<SkillData> list;
  const SKILLTBL_STRC* row = Skill_GetSkillTblData(skill);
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

int32_t getSkillLevel(const std::vector<SkillData>& list, int32_t points) {
  VOP_THROW_IF(list.empty());
  const int32_t n = static_cast<int32_t>(list.size());
  if (points < list[0].needPoint) return 0;
  for (int32_t i = 1; i < n; ++i) {
    if (list[i - 1].needPoint <= points && list[i].needPoint > points) return i;
  }
  return n;
}

bool isSkillMaster(const MONSTER_SKILL& skill) {
  const SKILLTBL_STRC* row = Skill_GetSkillTblData(static_cast<int16_t>(skill.id));
  if (row == nullptr) {
    ::Vop::Detail::throwCondition("Skill_GetSkillTblData(skill.id)", {}, "Classes/Corvane/Field/Menu/Skill/Helper",
                                  __LINE__, "isSkillMaster");
  }
  return Skill_IsSkillMaster(row, skill.value);
}

}  // namespace Helper
}  // namespace Skill
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
