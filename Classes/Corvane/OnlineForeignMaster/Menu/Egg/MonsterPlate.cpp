/*
 * Builds the plate of one offering: loads the shared plate layout, hides its size variants, sets
 * the frame and hangs a monster or egg sprite under the plain icon. The kind and the hidden flag
 * come in through create and are read when initializeCallback runs, so another offering needs a
 * new plate.
 */
#include "Corvane/OnlineForeignMaster/Menu/Egg/MonsterPlate.h"

#include <string>

#include "Corvane/Menu/Texture/TexturePath.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {
namespace Egg {
namespace {

constexpr const char* kHiddenNodes[] = {"spr_icon_size_t01", "spr_icon_size_g01", "spr_icon_size_m01", "spr_icon_size_s01",
                                        "node_t", "node_g", "node_m", "node_s"};

class MonsterPlateImpl final : public MonsterPlate {
public:
  MonsterPlateImpl(int kind, bool hidden) : m_kind(kind), m_hidden(hidden) {}

  InitializationParameter initializationParameter() override {
    return "2D/scene/common/kz_window_monster_plate01.ccreator";
  }

  void initializeCallback() override {
    tovix2d::Node* root = findChild("node_root");
    tovix2d::Node& base = root != nullptr ? *root : nodeTree();
    for (const char* name : kHiddenNodes) {
      // A name the layout lacks is passed over, unlike node_icon_monster below, which goes through
      // refOfThrow.
      if (tovix2d::Node* n = Tovix2dEx::findChild(base, name)) n->setVisible(false);
    }
    // The plain icon beside the size layouts, not the one inside each of them.
    tovix2d::Node& icon = ::refOfThrow(base.getChildByName("node_icon_monster"), "node_icon_monster",
                                       "Classes/Corvane/OnlineForeignMaster/Menu/Egg/MonsterPlate", __LINE__,
                                       "initializeCallback");
    icon.setVisible(true);
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(icon, "spr_icon_monster_frame01"), kFrame);
    // Kind 0 leaves here with the frame set and m_icon still null, so callers of icon() must check
    // it.
    if (m_kind == 0) return;
    tovix2d::RefPtr<tovix2d::Sprite> sprite = Ui::Utils::createSprite(
        m_hidden ? std::string(kEggIcon) : Corvane::Menu::CommonMonsterPlate::monsterIconFileName(m_kind, 0, false, false));
    // A kind whose picture gives no sprite gets the egg icon too, so an egg on the plate does not
    // prove that hidden() is true.
    if (sprite == nullptr) sprite = Ui::Utils::createSprite(kEggIcon);
    tovix2d::Sprite& s = ::refOfThrow(sprite.get(), "monster_icon_sprite_ptr", "Classes/Corvane/OnlineForeignMaster/Menu/Egg/MonsterPlate",
                                      __LINE__, "initializeCallback");
    Tovix2dEx::child(icon, "node_monster01").addChild(&s);
    // Plain pointer: the parent node keeps the sprite alive once the local reference ends with
    // this function.
    m_icon = &s;
  }

  tovix2d::Sprite* icon() const override { return m_icon; }
  int kind() const override { return m_kind; }
  bool hidden() const override { return m_hidden; }

private:
  int m_kind;
  bool m_hidden;
  tovix2d::Sprite* m_icon = nullptr;
};

}  // namespace

tovix2d::RefPtr<MonsterPlate> MonsterPlate::create(int kind, bool hidden) {
  return Tovix2dEx::createNode<MonsterPlateImpl, MonsterPlate>(kind, hidden);
}

}  // namespace Egg
}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
