/*
 * Fills a small panel loaded from a scene file with a weapon's icon and name. An empty weapon
 * hides the whole panel instead, and setup can be called again to show another one.
 */
#include "Corvane/Menu/MonsterStatus/Weapon.h"

#include <string>

#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Item.h"
#include "GameData/SynGameEquip.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatus {

tovix2d::RefPtr<Weapon> Weapon::create() { return Tovix2dEx::createNode<Weapon>(); }

Tovix2dEx::CreatorHelper::InitializationParameter Weapon::initializationParameter() {
  return "2D/scene/common/kz_list_weapon.ccreator";
}

void Weapon::setup(uint16_t item, uint32_t uid) {
  // Returning here leaves the old icon and name in place; they are only hidden.
  if (item == 0) {
    setVisible(false);
    return;
  }
  setVisible(true);
  Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(*this, "spr_icon_weapon"),
                          Utils::getWeaponIconMonsterSelectPath(Item_GetCategory1(item)));
  std::string text = Ui::Utils::getItemName(item);
  // The count belongs to the individual piece, hence uid and not item. With 2 effects the name
  // gains " +2"; with 0 it stays bare.
  const int effects = SynGame_GetEquipEffectNum(uid);
  if (effects > 0) text += " +" + std::to_string(effects);
  Tovix2dEx::child<tovix2d::Label>(*this, "lab_weapon_name03").setString(text);
}

}  // namespace MonsterStatus
}  // namespace Menu
}  // namespace Corvane
