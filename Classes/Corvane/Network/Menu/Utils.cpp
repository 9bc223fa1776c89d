#include "Corvane/Network/Menu/Utils.h"

#include "Text/CSVAnalysis.h"
#include "Tovix2dEx/File.h"

namespace Corvane {
namespace Network {
namespace Menu {

namespace {
int g_swapCountMax = 0;
}

void Utils::loadStaticData() {
  if (g_swapCountMax >= 1) return;
  std::unique_ptr<Tovix2dEx::FileR> file = Tovix2dEx::fileReadSync("Param/swap_count.csv", 0);
  g_swapCountMax = -1;
  if (file->result() == Tovix2dEx::FileR::kSucceeded && file->buf() != nullptr && file->bufSize() > 0 &&
      file->bufSize() <= 0xFFFFFFFF) {
    CSVAnalysis csv;
    csv.setData(static_cast<const unsigned char*>(file->buf()), static_cast<unsigned int>(file->bufSize()));
    g_swapCountMax = csv.getInt(0, 0, -1);
  }
  Tovix2dEx::fileDestroy(file);
}

int Utils::getBlueToothSwapCountMax() { return g_swapCountMax; }

}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
