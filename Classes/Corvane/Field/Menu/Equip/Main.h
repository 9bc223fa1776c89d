#pragma once

#include <string>

#include "Corvane/Menu/Window/TitleAndEquipListBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Equip {

// The equipment window of one kept monster: the list of the player's pieces, the monster's
// status pages and the strip that equips the strongest free piece or takes the worn one off.
class Main : public Corvane::Menu::Window::TitleAndEquipListBase {
public:
  static tovix2d::RefPtr<Main> create(unsigned int uid);

protected:
  explicit Main(unsigned int uid) : TitleAndEquipListBase(uid) {}
};

// The strongest piece by attack that the monster may wear and nobody wears, or its worn piece
// when none is stronger; 0 without the monster.
unsigned int findStrongestEquip(unsigned int monsterUid);
// The piece's item name, with "+" and the count of its added effects when it has any.
std::string equipResultName(int itemId, unsigned int pieceUid);

}  // namespace Equip
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
