/*
 * Picks the picture for a material item and tells whether the item carries one of four key icon
 * codes. Both functions read the code through one lookup that drops the id's sign, so 12 and -12
 * give the same answer.
 */
#include "Corvane/KeyShop/Create/KeyIcon.h"

#include <cstdlib>

#include "Battle/ItemTbl.h"
#include "Corvane/Menu/Utils.h"
#include "GameData/Item.h"

namespace Corvane {
namespace KeyShop {
namespace Create {

namespace {

char iconCode(int item) { return static_cast<char>(ItemMsg_GetIconCode(Item_GetItemInfo(std::abs(item))->icon_kind)); }

}  // namespace

std::string getKeyIconPath(int item) {
  item = std::abs(item);
  std::string icon;
  const int kind = Item_GetKind(item);
  // A kind outside the icon table leaves the name empty, and the default case then returns that
  // empty string.
  if (kind >= 0 && kind < static_cast<int>(Menu::Utils::Icon::eItemFiles::Num)) {
    icon = Menu::Utils::Icon::getItemName(static_cast<Menu::Utils::Icon::eItemFiles>(kind));
  }
  switch (iconCode(item)) {
    case 'A': return "icon_item_key_gold.png";
    case 'B': return "icon_item_key_silver.png";
    case 'C': return "icon_item_key_bronze.png";
    case 'H': return "icon_item_key_platinum.png";
    default: return icon;
  }
}

bool isKeyIconCode(int item) {
  const char c = iconCode(item);
  return c == 'A' || c == 'B' || c == 'C' || c == 'H';
}

}  // namespace Create
}  // namespace KeyShop
}  // namespace Corvane
