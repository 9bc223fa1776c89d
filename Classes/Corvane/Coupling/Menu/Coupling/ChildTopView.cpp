/*
 * Fills a header scene with one child's plate, type icon, name, sex and rank. The record is copied
 * in the constructor and initializeCallback builds the nodes from that copy, so a child that
 * changes later needs a new view.
 */
#include "Corvane/Coupling/Menu/Coupling/ChildTopView.h"

#include "Corvane/Menu/MonsterPlateFixedSize.h"
#include "Corvane/Menu/MonsterStatus/Rank.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {

namespace {

class ChildTopViewImpl final : public ChildTopView {
public:
  explicit ChildTopViewImpl(const MONSTER_INFO& child) : m_child(child) {}

  InitializationParameter initializationParameter() override { return "2D/scene/mix/kz_plt_statsus_child.ccreator"; }

  void initializeCallback() override {
    tovix2d::Node& tree = nodeTree();
    m_plate = Corvane::Menu::MonsterPlateFixedSize::create();
    // Hands over the address of the member copy, which lives as long as the view, not that of the
    // caller's record.
    m_plate->setKind(m_child.kind, &m_child, false, false);
    tovix2d::Node& holder = Tovix2dEx::child(tree, "node_monster_plate");
    holder.addChild(m_plate.get());
    if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) Tovix2dEx::adjustPosition(*m_plate);
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(tree, "spr_ic_family"),
                            Corvane::Menu::Utils::getMNSTypeIconPath(m_child.kind));
    Tovix2dEx::child<tovix2d::Label>(tree, "lab_name").setString(Ui::Utils::getMonsterName(m_child.kind));
    auto& gender = Tovix2dEx::child<tovix2d::Sprite>(tree, "spr_ic_gender_male");
    // Only sex 0 and 1 get an icon here; 2 and above hide the sprite instead of changing it.
    if (m_child.sex >= 2) {
      gender.setVisible(false);
    } else {
      gender.setVisible(true);
      Ui::Utils::changeSprite(gender, Corvane::Menu::Utils::getGenderIconPath(m_child.sex));
    }
    // The monster is passed at creation, so this class makes no separate setup call.
    m_rank = Corvane::Menu::MonsterStatus::Rank::create(
        InitializationParameter(Tovix2dEx::child(tree, "prefab_rank"), *animationManager()), m_child);
  }

  // The reference points into this view and must not be used after the view is gone.
  const MONSTER_INFO& childInfo() const override { return m_child; }

private:
  MONSTER_INFO m_child;
  tovix2d::RefPtr<Corvane::Menu::MonsterPlateFixedSize> m_plate;
  tovix2d::RefPtr<Corvane::Menu::MonsterStatus::Rank> m_rank;
};

}  // namespace

tovix2d::RefPtr<ChildTopView> ChildTopView::create(const MONSTER_INFO& child) {
  return Tovix2dEx::createNode<ChildTopViewImpl, ChildTopView>(child);
}

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
