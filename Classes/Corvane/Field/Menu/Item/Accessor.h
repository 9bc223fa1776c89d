#pragma once

#include <cstdint>

struct MONSTER_INFO;
struct FEAT;

namespace Corvane {
namespace Field {
namespace Menu {
namespace Item {

// The rules of using an item outside battle: which rows of the field item list can be used,
// which monsters an item may be used on, and what a use does. No state of its own.
class Accessor {
public:
  // Message numbers of group 4, file 39 that useItemAll hands back.
  static constexpr uint16_t kMessageNone = 0xFFFF;
  static constexpr uint16_t kMessageMagazine = 8;
  static constexpr uint16_t kMessageNoEffect = 18;
  static constexpr uint16_t kMessageWalk = 21;
  static constexpr uint16_t kMessageFine = 24;
  static constexpr uint16_t kMessageStillActive = 27;

  // Whether the item's row in the field item list is usable (not greyed out).
  static bool checkUseItemAll(int item);
  // Whether the monster may be picked as the item's target.
  static bool checkUseItem(unsigned uid, int item);
  // Uses count of the item on the monster, or on the whole party for a whole-party item;
  // amount takes the effect's amount. A use without effect consumes nothing.
  static bool useItemToMonster(int& amount, unsigned uid, int item, int count);
  // The amount of the effect, or -1 when the item did nothing.
  static int checkEffect(MONSTER_INFO* monster, unsigned uid, int item, int count, int effectKind);
  // Applies the item count times; the summed amount, or -1 when the first use had no effect.
  static int fldItem_SetUseEfficacy(MONSTER_INFO* monster, const FEAT* feat, int item, bool test, int count);
  // The effect rule for a monster record, or for no monster.
  static bool fldItem_CheckUseEfficacy(MONSTER_INFO* monster, const FEAT* feat, int item);
  // Removes count of the item when the use-up roll says so.
  static void useItemReduce(int item, int count);
  // Uses an item that needs no target; message takes a number or kMessageNone.
  static bool useItemAll(int item, uint16_t& message);

  // The skill set a skill book teaches.
  static int taughtSkill(int item);
  // Whether the item acts on the whole party at once.
  static bool isWholeParty(int item);
};

}  // namespace Item
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
