#include "Corvane/Field/Menu/Library/Feature/WinMonsterSkill.h"

#include "Corvane/Ui/Utils.h"
#include "GameData/LibraryParameterManager.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Feature {
namespace {

class WinMonsterSkillImpl final : public WinMonsterSkill {
public:
  explicit WinMonsterSkillImpl(int number) : m_number(number) {}

  InitializationParameter initializationParameter() override { return "2D/scene/library/kz_win_monster_skill.ccreator"; }

  void initializeCallback() override {
    tovix2d::Label& heading = Tovix2dEx::child<tovix2d::Label>(*this, "node_root", "lab_text_characteristic");
    heading.setString(Corvane::Ui::Utils::message(18, 0, 85));
    // The scene shows one heading of its three; this page's is the trait heading.
    heading.setVisible(true);
    Tovix2dEx::child(*this, "lab_text_skill").setVisible(false);
    // Unlike the skill page a trait has no wild-only state.
    const FEATURE_LIB_PARAM row = GetFeatureLibParam(static_cast<unsigned short>(m_number));
    const unsigned first = row.holder[0];
    const unsigned second = row.holder[1];
    if (row.holder_num == 0) {
      setDataNone();
    } else if (first == 0) {
      setDataUnknown();
    } else {
      setDataMonsterNode(0, first);
      setDataMonsterNode(1, second);
      setDataEtc(row.holder_num > 1 + (second != 0 ? 1 : 0));
    }
  }

private:
  int m_number;
};

}  // namespace

tovix2d::RefPtr<WinMonsterSkill> WinMonsterSkill::create(int number) {
  return Tovix2dEx::createNode<WinMonsterSkillImpl, WinMonsterSkill>(number);
}

}  // namespace Feature
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
