#pragma once

#include <cstdint>

namespace Corvane {
namespace Shop {
namespace Menu {
namespace Internal {
namespace Sell {

// The town shops' selling rules. Every shop pays the item table's sell price.
class Base {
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
};

}  // namespace Sell
}  // namespace Internal
}  // namespace Menu
}  // namespace Shop
}  // namespace Corvane
