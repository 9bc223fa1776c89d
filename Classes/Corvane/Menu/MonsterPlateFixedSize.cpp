#include "Corvane/Menu/MonsterPlateFixedSize.h"

#include "Corvane/Menu/Texture/TexturePath.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Menu {
namespace {
class MonsterPlateFixedSizeNode final : public MonsterPlateFixedSize {};
}  // namespace

tovix2d::RefPtr<MonsterPlateFixedSize> MonsterPlateFixedSize::create() {
  tovix2d::RefPtr<MonsterPlateFixedSize> plate = Tovix2dEx::createNode<MonsterPlateFixedSizeNode, MonsterPlateFixedSize>();
  tovix2d::Node* holder = tovix2d::Node::create();
  holder->setName("node_monster02");
  plate->addChild(holder);
  return plate;
}

void MonsterPlateFixedSize::setMonster(int kind, const MONSTER_INFO* /*monster*/, bool /*first*/, bool /*second*/) {
  m_kind = kind;
  tovix2d::Node* holder = getChildByName("node_monster02");
  if (holder == nullptr) return;
  holder->removeAllChildren();
  const std::string icon = CommonMonsterPlate::monsterIconFileName(kind, 0, false, false);
  if (!icon.empty()) holder->addChild(Ui::Utils::createSprite(icon).get());
}

}  // namespace Menu
}  // namespace Corvane
