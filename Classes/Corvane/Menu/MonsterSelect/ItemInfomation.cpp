/*
 * Builds two pieces of the monster pick window, an item panel and a recovery effect, behind
 * abstract interfaces. Each create function makes an implementation class local to this source and
 * hands it out under its interface type. The caller chooses the tree the panel works on, while the
 * effect names its own scene file. The panel keeps neither item nor count: each call writes them
 * straight into the node tree.
 */
#include "Corvane/Menu/MonsterSelect/ItemInfomation.h"

#include <string>
#include <utility>

#include "Battle/ItemTbl.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Item.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Menu {
namespace MonsterSelect {
namespace {

constexpr int kStoneKind = 7;

class ItemInfomationImpl final : public ItemInfomation {
public:
  explicit ItemInfomationImpl(InitializationParameter parameter) : m_parameter(std::move(parameter)) {}
  InitializationParameter initializationParameter() override { return m_parameter; }

  void setItemInfo(int item, int count) override {
    tovix2d::Node& tree = nodeTree();
    // The icon group is the item's kind, not its raw category (equipment is category 7, stones
    // kind 7); a category outside the picture tables shows none.
    const int kind = Item_GetKind(item);
    std::string icon;
    if (kind == kStoneKind) {
      // The mask leaves 0 to 255, so only the upper bound needs a test before the cast; the kind
      // in the other branch can be negative and is tested at both ends.
      const int stone = Item_GetCategory1(item) & 0xFF;
      if (stone < static_cast<int>(Utils::Icon::eStoneFiles::Num)) {
        icon = Utils::Icon::getStoneName(static_cast<Utils::Icon::eStoneFiles>(stone));
      }
    } else if (kind >= 0 && kind < static_cast<int>(Utils::Icon::eItemFiles::Num)) {
      icon = Utils::Icon::getItemName(static_cast<Utils::Icon::eItemFiles>(kind));
    }
    if (!icon.empty()) Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(tree, "spr_icon"), icon);
    Tovix2dEx::child<tovix2d::Label>(tree, "lab_item_name").setString(Ui::Utils::getItemName(item));
    Tovix2dEx::child<tovix2d::Label>(tree, "lab_number01").setString(std::to_string(count));
    // Despite its name, this label takes the item's help text.
    Tovix2dEx::child<tovix2d::Label>(tree, "lab_headline").setString(Ui::Utils::getItemHelp(item));
  }

private:
  InitializationParameter m_parameter;
};

class RecoveryEffectImpl final : public RecoveryEffect {
public:
  InitializationParameter initializationParameter() override {
    return "2D/scene/field_monster_select/kz_eff_recovery_01.ccreator";
  }
  void play() override {
    // Counted before the manager is looked at, so playCount() also rises for a call that finds no
    // animation manager and starts no clip.
    ++m_played;
    if (animationManager() == nullptr) return;
    animationManager()->playAnimationClip(&Tovix2dEx::child(nodeTree(), "node_i_recovery"), "i_eff_recovery_01",
                                          creator::AnimationClip::WrapMode::Normal);
  }
  int playCount() const override { return m_played; }

private:
  int m_played = 0;
};

}  // namespace

tovix2d::RefPtr<ItemInfomation> ItemInfomation::create(InitializationParameter parameter) {
  return Tovix2dEx::createNode<ItemInfomationImpl, ItemInfomation>(std::move(parameter));
}

tovix2d::RefPtr<RecoveryEffect> RecoveryEffect::create() {
  return Tovix2dEx::createNode<RecoveryEffectImpl, RecoveryEffect>();
}

}  // namespace MonsterSelect
}  // namespace Menu
}  // namespace Corvane
