/*
 * Implements the rank panel and the skill row behind their abstract classes. The create functions
 * build the concrete nodes but hand them out as Rank and ListSkill, so callers reach them only
 * through those interfaces. Each node names its scene through initializationParameter, and its
 * setup then looks up children by name and rewrites them. The nodes can be set up again for
 * another monster or skill, which is why visibility is set in both directions.
 */
#include "Corvane/Menu/MonsterStatus/RankAndListSkillStandIn.h"

#include <string>
#include <utility>

#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/Skill.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatus {
namespace {

class RankImpl final : public Rank {
public:
  explicit RankImpl(InitializationParameter parameter) : m_parameter(std::move(parameter)) {}

  InitializationParameter initializationParameter() override { return m_parameter; }

  void setup(const MONSTER_INFO& info) override {
    m_info = info;
    // A kind below 1 leaves the nodes as they are, though the record has already been stored.
    if (info.kind < 1) return;
    const int rank = EnmyKind_GetRank(info.kind, info.step, info.couple_plus);
    tovix2d::Node& plain = Tovix2dEx::child(nodeTree(), "rank");
    const bool top = rank == 9;
    plain.setVisible(!top);
    Tovix2dEx::child(nodeTree(), "rank_max").setVisible(top);
    Tovix2dEx::child(nodeTree(), "lab_star").setVisible(top);
    // The text label sits under the node just hidden, so the top rank needs no text.
    if (top) return;
    std::string text = Ui::Utils::message(4, 5, static_cast<unsigned short>(EnmyKind_GetDispStringRank(rank)));
    if (info.couple_plus != 0) {
      text += "+";
      // A plus of 7 reads "+7"; 100 or more reads as the sign and one fixed message.
      text += info.couple_plus > 99 ? Ui::Utils::message(4, 5, 9) : std::to_string(info.couple_plus);
    }
    Tovix2dEx::child<tovix2d::Label>(plain, "lab_value").setString(text);
  }

private:
  InitializationParameter m_parameter;
  MONSTER_INFO m_info{};
};

class ListSkillImpl final : public ListSkill {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_list_skill.ccreator"; }

  void setup(const MONSTER_SKILL& skill) override {
    // Id 0 marks an empty slot. The row is hidden whole, so its old texts need no clearing.
    if (skill.id == 0) {
      setVisible(false);
      return;
    }
    setVisible(true);
    tovix2d::Node& name = Tovix2dEx::child(nodeTree(), "lab_skill_name");
    // The reference cast throws std::bad_cast if the scene's node is not a label.
    dynamic_cast<tovix2d::Label&>(name).setString(Ui::Utils::getSkillName(skill.id));
    Utils::setColorSkillName(name, skill.id);
    const SKILLTBL_STRC* row = Skill_GetSkillTblData(skill.id);
    // Mastery is judged from the table row, so without one only the name and its colour are
    // updated.
    if (row == nullptr) return;
    const bool master = Skill_IsSkillMaster(row, skill.value);
    auto& level = Tovix2dEx::child<tovix2d::Label>(nodeTree(), "lab_skill_level");
    level.setString(std::to_string(skill.value));
    // The points and the mastered mark exclude each other; exactly one of them is visible after
    // this.
    level.setVisible(!master);
    Tovix2dEx::child(nodeTree(), "spr_skill_level").setVisible(master);
  }

  // Undoes what setup may have left: a row hidden for an empty slot, or points hidden behind the
  // mastered mark.
  void setQuestion() override {
    setVisible(true);
    Utils::setQuestionLabel(Tovix2dEx::child(nodeTree(), "lab_skill_name"));
    tovix2d::Node& level = Tovix2dEx::child(nodeTree(), "lab_skill_level");
    Utils::setQuestionLabel(level);
    level.setVisible(true);
    Tovix2dEx::child(nodeTree(), "spr_skill_level").setVisible(false);
  }
};

}  // namespace

tovix2d::RefPtr<Rank> Rank::create(InitializationParameter parameter) {
  return Tovix2dEx::createNode<RankImpl, Rank>(std::move(parameter));
}

tovix2d::RefPtr<ListSkill> ListSkill::create() { return Tovix2dEx::createNode<ListSkillImpl, ListSkill>(); }

}  // namespace MonsterStatus
}  // namespace Menu
}  // namespace Corvane
