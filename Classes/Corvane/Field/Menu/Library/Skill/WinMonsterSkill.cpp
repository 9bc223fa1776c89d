/*
 * Chooses what the holder sub-window shows for one skill set: unknown, one or two kinds, wild, or
 * none, judged by the holder count and the first two holders of its row.
 */
#include "Corvane/Field/Menu/Library/Skill/WinMonsterSkill.h"

#include "GameData/LibraryParameterManager.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Skill {
namespace {

class WinMonsterSkillImpl final : public WinMonsterSkill {
public:
  explicit WinMonsterSkillImpl(int number) : m_number(number) {}

  InitializationParameter initializationParameter() override { return "2D/scene/library/kz_win_monster_skill.ccreator"; }

  void initializeCallback() override {
    Tovix2dEx::child(*this, "lab_text_characteristic").setVisible(false);
    const SKILL_LIB_PARAM row = GetSkillLibParam(static_cast<unsigned short>(m_number));
    const unsigned first = row.holder[0];
    const unsigned second = row.holder[1];
    if (row.holder_num != 0 && first == 0) {
      setDataUnknown();
    } else if (row.holder_num != 0) {
      setDataMonsterNode(0, first);
      setDataMonsterNode(1, second);
      // The extra mark means more holders than the slots name: a count of 3 with both set gives 3
      // > 2, and a count of 2 with only the first set gives 2 > 1.
      setDataEtc(row.holder_num > 1 + (second != 0 ? 1 : 0));
    } else if (first != 0) {
      // A count of zero with a first holder still filled in marks the wild case.
      setDataWild();
    } else {
      setDataNone();
    }
  }

private:
  int m_number;
};

}  // namespace

tovix2d::RefPtr<WinMonsterSkill> WinMonsterSkill::create(int number) {
  return Tovix2dEx::createNode<WinMonsterSkillImpl, WinMonsterSkill>(number);
}

}  // namespace Skill
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
