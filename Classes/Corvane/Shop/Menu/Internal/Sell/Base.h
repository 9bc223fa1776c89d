#pragma once

#include <cstdint>

#include "Corvane/Shop/Menu/Internal/Base.h"

namespace Corvane {
namespace Shop {
namespace Menu {
namespace Internal {
namespace Sell {

// The town shops' selling rules. Every shop pays the item table's sell price. The selling
// lists derive from it; the tabbed rows call the static rules.
class Base : public Internal::Base {
public:
  static int32_t getSellPrice(int item);
  // The sellable flag of the item table (bit 0 of byte 38).
  static bool canSell(int item);
  // The number window's maximum: the free count of an item, 1 for a weapon nobody wears and
  // 0 for a worn one, which is sold through the confirmation instead.
  static int getSellMax(int item, unsigned equipUid);
  // Sells count of the item, or for a weapon the piece equipUid. Gold above 999,999 is lost.
  static void execSell(int32_t count, int32_t item, unsigned equipUid);
  // The Yes of the worn weapon's confirmation: takes the piece off its wearer, pays once and
  // deletes that piece.
  static void execSellWorn(int32_t item, unsigned equipUid);

  // This screen's sale: for a weapon the piece on the row last selected.
  void execSell(int32_t count, int32_t item) { execSell(count, item, getSelectedEquipUid()); }
  void decideCallback(const Corvane::Menu::TwoColumnList::DecideCallbackInfo& info) override;

protected:
  Base(SHOP_ITEM_TYPE type, bool weaponDetails) : Internal::Base(type, weaponDetails) {}

private:
  void askWorn(int item, unsigned wearer);
};

}  // namespace Sell
}  // namespace Internal
}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
