#pragma once

namespace Corvane {
namespace Network {
namespace Menu {

// Fixed data of the online menus.
class Utils {
public:
  // Reads the daily maximum of monster swaps from "Param/swap_count.csv" (row 0, column 0)
  // once; later calls keep the value. -1 when the file or the cell is missing.
  static void loadStaticData();
  static int getBlueToothSwapCountMax();
};

}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
