#pragma once

#include <string>

namespace Corvane {
namespace Network {
namespace Menu {

// Static helpers of the online menus.
class Utils {
public:
  // A nine-character player ID in three groups of three ("123,456,789"); any other text as it is.
  static std::string convertUserIDToMessage(const std::string& id);

  // Reads the daily maximum of monster swaps from "Param/swap_count.csv" (row 0, column 0)
  // once it gave 1 or more; below 1 the next call reads again. -1 when the file or the cell
  // is missing.
  static void loadStaticData();
  static int getBlueToothSwapCountMax();

  // The swap count of the save, kept with the day it was last written.
  static bool isClearBlueToothSwapCount();
  static void clearBlueToothSwapCount();
  static unsigned getBlueToothSwapCount();
  static void updateBlueToothSwap(unsigned count);

  // Full HP and MP and no death flag for the party monsters before an online battle.
  static void checkPartyRevival();
};

}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
