#include "Corvane/Battle/Menu/Object/HpMpBar.h"

#include <algorithm>

#include "Corvane/Menu/Utils.h"
#include "GameData/MonsterInfo.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Object {
namespace {

class HpMpBarImpl final : public HpMpBar {
public:
  explicit HpMpBarImpl(int32_t type) : m_type(type == Mp || type == HpLong ? type : Hp) {}

  InitializationParameter initializationParameter() override {
    switch (m_type) {
      case Mp: return "2D/scene/common/kz_window_mp_bar.ccreator";
      case HpLong: return "2D/scene/battle_menu/kz_window_hp_bar_long.ccreator";
      default: return "2D/scene/common/kz_window_hp_bar.ccreator";
    }
  }

  void setValue(int current, int maximum) override {
    setRatio(maximum >= 1 ? static_cast<float>(current) / static_cast<float>(maximum) : 0.0f);
  }

  // A value past either end fills or empties the gauge: the empty part never reaches out of
  // the gauge's place, nor turns round to the other side of it.
  void setRatio(float ratio) override { empty().setScaleX(1.0f - std::clamp(ratio, 0.0f, 1.0f)); }

  void setFromMonster(const MONSTER_INFO& monster) override {
    MONSTER_PARAM p{};
    Corvane::Menu::Utils::convertShowMonsterParameter(monster, p, true);
    if (m_type == Mp) {
      setValue(p.mp, p.mpmax);
    } else {
      setValue(p.hp, p.hpmax);
    }
  }

  int32_t type() const override { return m_type; }

private:
  // Looked up on each call: a scene without it is a run-time error there.
  tovix2d::Node& empty() { return Tovix2dEx::child(nodeTree(), "node_empty"); }

  int32_t m_type;
};

}  // namespace

tovix2d::RefPtr<HpMpBar> HpMpBar::create(int32_t type) { return Tovix2dEx::createNode<HpMpBarImpl, HpMpBar>(type); }

}  // namespace Object
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
