/*
 * Shows one skill slot as a name with either its points or the mastery mark. Slot id 0 hides the
 * row, and setQuestion turns it into a row of question marks. Both methods set the row visible
 * again, so rows can be reused in any order.
 */
#include "Corvane/Menu/MonsterStatus/ListSkill.h"

#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Skill.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatus {

tovix2d::RefPtr<ListSkill> ListSkill::create() { return Tovix2dEx::createNode<ListSkill>(); }

Tovix2dEx::CreatorHelper::InitializationParameter ListSkill::initializationParameter() {
  return "2D/scene/common/kz_list_skill.ccreator";
}

void ListSkill::setup(const MONSTER_SKILL& skill) {
  if (skill.id == 0) {
    setVisible(false);
    return;
  }
  setVisible(true);
  auto& name = Tovix2dEx::child<tovix2d::Label>(*this, "lab_skill_name");
  name.setString(Ui::Utils::getSkillName(skill.id));
  Utils::setColorSkillName(name, skill.id);
  const SKILLTBL_STRC* row = Skill_GetSkillTblData(skill.id);
  // The name is already written by now; without a table row mastery can't be judged, so the level
  // part is left alone.
  if (row == nullptr) return;
  const bool master = Skill_IsSkillMaster(row, skill.value);
  tovix2d::Node& level = Ui::Utils::setLabelNum(Tovix2dEx::child(*this, "lab_skill_level"), skill.value);
  // Points and mark exclude each other, so both are set from the same flag.
  level.setVisible(!master);
  Tovix2dEx::child(*this, "spr_skill_level").setVisible(master);
}

void ListSkill::setQuestion() {
  setVisible(true);
  Utils::setQuestionLabel(Tovix2dEx::child(*this, "lab_skill_name"));
  tovix2d::Node& level = Tovix2dEx::child(*this, "lab_skill_level");
  Utils::setQuestionLabel(level);
  // A mastered skill shown earlier may have hidden the points and left the mark on, so both are
  // put back here.
  level.setVisible(true);
  Tovix2dEx::child(*this, "spr_skill_level").setVisible(false);
}

}  // namespace MonsterStatus
}  // namespace Menu
}  // namespace Corvane
