/*
 * Fills the panel of one wanted kind, which is fixed at creation. Name, icon and plate are set
 * once, while the rank and the six status labels follow the selected pair: setMonster shows the
 * child it is given, resetMonster goes back to the prompt and the bare kind. The panel starts in
 * the prompt state.
 */
#include "Corvane/Coupling/Menu/Coupling/Search/ChildMonsterParameter.h"

#include <cstdint>

#include "Corvane/Menu/MonsterPlateFixedSize.h"
#include "Corvane/Menu/MonsterStatus/Rank.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKindMax.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {
namespace Search {

namespace {

using MaxOf = uint32_t (*)(int, int, int, const OPTIONAL_FEAT*, const INDIVIDUAL_PARAM*, const MONSTER_FAMILY*, bool);
// Ties a status node of the layout to the function that computes its maximum, so one loop can
// serve all six.
struct Value {
  const char* node;
  MaxOf max;
};
constexpr Value kValues[] = {
    {"node_lab_hp", EnmyKind_GetHpMax},         {"node_lab_mp", EnmyKind_GetMpMax},
    {"node_lab_offense", EnmyKind_GetKougekiMax}, {"node_lab_defense", EnmyKind_GetSyubiMax},
    {"node_lab_agility", EnmyKind_GetSubayasaMax}, {"node_lab_intelligence", EnmyKind_GetKashikosaMax},
};

class ChildMonsterParameterImpl final : public ChildMonsterParameter {
public:
  ChildMonsterParameterImpl(InitializationParameter parameter, short kind) : m_parameter(parameter), m_kind(kind) {}

  InitializationParameter initializationParameter() override { return m_parameter; }

  void initializeCallback() override {
    tovix2d::Node& tree = nodeTree();
    Tovix2dEx::child<tovix2d::Label>(tree, "lab_name").setString(Ui::Utils::getMonsterName(m_kind));
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(tree, "spr_icon_family"),
                            Corvane::Menu::Utils::getMNSTypeIconPath(m_kind));
    // The rank view has to exist before resetMonster runs below, because that sets it up again.
    m_rank = Corvane::Menu::MonsterStatus::Rank::create(
        InitializationParameter(Tovix2dEx::child(tree, "prefab_rank"), *animationManager()), kindOnly());
    m_plate = Corvane::Menu::MonsterPlateFixedSize::create();
    m_plate->setKind(m_kind, nullptr, false, false);
    Tovix2dEx::child(tree, "node_monster_plate").addChild(m_plate.get());
    resetMonster();
  }

  void setMonster(const MONSTER_INFO& child, bool withValues) override {
    tovix2d::Node& tree = nodeTree();
    Tovix2dEx::child(tree, "node_status_max").setVisible(true);
    Tovix2dEx::child(tree, "lab_select_parent").setVisible(false);
    m_rank->setup(child);
    for (const Value& v : kValues) {
      // The maximum is kept as a signed 16-bit number so that -1 can stand for "unknown". A real
      // maximum therefore shows as a number only up to 32767.
      const int16_t value = withValues ? static_cast<int16_t>(v.max(child.kind, child.step, child.couple_plus,
                                                                     &child.optional_feat, &child.individual_param,
                                                                     &child.family, false) &
                                                               0xFFFF)
                                       : static_cast<int16_t>(-1);
      // Each status node has its own "lab_status03", so the label is looked up below that node and
      // not in the whole tree.
      tovix2d::Node& label = Tovix2dEx::child(Tovix2dEx::child(tree, v.node), "lab_status03");
      if (value < 0) {
        dynamic_cast<tovix2d::Label&>(label).setString(Ui::Utils::message(4, 13, 54));
      } else {
        Ui::Utils::setLabelNum(label, value);
      }
    }
  }

  void resetMonster() override {
    tovix2d::Node& tree = nodeTree();
    Tovix2dEx::child(tree, "node_status_max").setVisible(false);
    auto& prompt = Tovix2dEx::child<tovix2d::Label>(tree, "lab_select_parent");
    prompt.setVisible(true);
    prompt.setString(Ui::Utils::message(4, 13, 191));
    // Puts the rank back to that of the bare kind, since the last pair's child may have had
    // another step or plus value.
    m_rank->setup(kindOnly());
  }

  short kind() const override { return m_kind; }

private:
  // Everything but the kind is zero, so the rank view gets step 0, plus 0 and no parents'
  // influence.
  MONSTER_INFO kindOnly() const {
    MONSTER_INFO m = {};
    m.kind = m_kind;
    return m;
  }

  InitializationParameter m_parameter;
  short m_kind;
  tovix2d::RefPtr<Corvane::Menu::MonsterStatus::Rank> m_rank;
  tovix2d::RefPtr<Corvane::Menu::MonsterPlateFixedSize> m_plate;
};

}  // namespace

tovix2d::RefPtr<ChildMonsterParameter> ChildMonsterParameter::create(InitializationParameter parameter, short kind) {
  return Tovix2dEx::createNode<ChildMonsterParameterImpl, ChildMonsterParameter>(parameter, kind);
}

}  // namespace Search
}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
