/*
 * Fills one list row with a crest's stone picture and name, or hides the whole row for crest 0.
 * Each setup call sets the visibility either way, so one row can be reused for monster after
 * monster.
 */
#include "Corvane/Menu/MonsterStatus/Crest.h"

#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Item.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatus {

tovix2d::RefPtr<Crest> Crest::create() { return Tovix2dEx::createNode<Crest>(); }

Tovix2dEx::CreatorHelper::InitializationParameter Crest::initializationParameter() {
  return "2D/scene/common/kz_list_stone.ccreator";
}

void Crest::setup(uint16_t crest) {
  if (crest == 0) {
    setVisible(false);
    return;
  }
  setVisible(true);
  const int category = Item_GetCategory1(crest);
  // A category outside the icon table leaves the sprite as it was, and the name below is still
  // written. The check also keeps the cast within the values below Num.
  if (category >= 0 && category < static_cast<int>(Utils::Icon::eStoneFiles::Num)) {
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(*this, "spr_icon_stone"),
                            Utils::Icon::getStoneName(static_cast<Utils::Icon::eStoneFiles>(category)));
  }
  Tovix2dEx::child<tovix2d::Label>(*this, "lab_stone_name03").setString(Ui::Utils::getItemName(crest));
}

}  // namespace MonsterStatus
}  // namespace Menu
}  // namespace Corvane
