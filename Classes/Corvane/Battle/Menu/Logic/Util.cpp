/*
 * Small questions about the item set for the turn and the scouting rule, and helpers that show or
 * hide the shared dark layer and help window; both helpers accept an Objects without the node in
 * question.
 */
#include "Corvane/Battle/Menu/Logic/Util.h"

#include "Battle/BtlItem.h"
#include "Battle/BtlSct.h"
#include "Corvane/Battle/Menu/Logic/Objects.h"
#include "Corvane/Battle/Menu/Object/Tactics.h"
#include "GameData/Item.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Logic {
namespace Util {
namespace {

// The effect kind (byte 42 of the item row) of meat.
constexpr int kEffectMeat = 30;

}  // namespace

bool isMeat(int item) {
  const ITEMTBL_STRC* row = Item_GetItemInfo(item);
  return row != nullptr && row->effect_kind == kEffectMeat;
}

// Any engine answer other than 0 counts as no, so a caller that must tell the refusals apart has
// to ask the engine itself.
bool checkScoutEnable() {
  if (BtlSct_CheckScoutEnable(false) != 0) return false;
  const int item = BtlItem_GetItemNo();
  return item == 0 || isMeat(item);
}

bool checkUseOtherThanMeet() {
  const int item = BtlItem_GetItemNo();
  return item != 0 && !isMeat(item);
}

void showSelectionDark(const Objects& objects, bool shown) {
  if (objects.toDarkForSelectMonster.layer) objects.toDarkForSelectMonster.layer->setVisible(shown);
}

void showHelp(const Objects& objects, const std::optional<std::string>& text) {
  tovix2d::Node* window = objects.helpWindow.get();
  if (window == nullptr) return;
  window->setVisible(text.has_value());
  if (!text) return;
  // A node of another type is still shown, but its text stays as it was.
  if (auto* help = dynamic_cast<Object::TextWindow*>(window)) help->setText(*text);
}

}  // namespace Util
}  // namespace Logic
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
