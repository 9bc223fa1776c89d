/*
 * Small helpers over the save's Bluetooth swap record, the party monsters and a one-cell parameter
 * file. The swap limit is cached in a file-level variable, so loadStaticData has to run before
 * getBlueToothSwapCountMax gives a loaded value. The swap count and its date live in the save
 * record and are changed in place.
 */
#include "Corvane/Network/Menu/Utils.h"

#include "GameData/SynGameOnline.h"
#include "GameData/SynGameParty.h"
#include "Text/CSVAnalysis.h"
#include "Tovix2dEx/File.h"
#include "tovix2d/base/Date.h"

namespace Corvane {
namespace Network {
namespace Menu {

namespace {
int g_swapCountMax = 0;
}

std::string Utils::convertUserIDToMessage(const std::string& id) {
  if (id.size() != 9) return id;
  return id.substr(0, 3) + "," + id.substr(3, 3) + "," + id.substr(6, 3);
}

void Utils::loadStaticData() {
  if (g_swapCountMax >= 1) return;
  std::unique_ptr<Tovix2dEx::FileR> file = Tovix2dEx::fileReadSync("Param/swap_count.csv", 0);
  // Set before the checks, so a failed read, an empty buffer or a size beyond 32 bits leaves -1;
  // the size cast below therefore loses nothing.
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

// True when the stored date differs from today's local date in any part, a clock set back
// included. It only reports; the count itself stays as it is.
bool Utils::isClearBlueToothSwapCount() {
  const GAMEDATA::BLUETOOTH_SWAP_DATA* data = SynGame_GetBluetoothSwapUserData();
  const tovix2d::Date& today = tovix2d::Date::getCurrentLocal();
  return data->date.year != today.year || data->date.month != today.month || data->date.day != today.day;
}

// Leaves the stored date alone, so isClearBlueToothSwapCount keeps answering true until
// updateBlueToothSwap writes today's date.
void Utils::clearBlueToothSwapCount() { SynGame_GetBluetoothSwapUserData()->cnt = 0; }

unsigned Utils::getBlueToothSwapCount() { return SynGame_GetBluetoothSwapUserData()->cnt; }

void Utils::updateBlueToothSwap(unsigned count) {
  GAMEDATA::BLUETOOTH_SWAP_DATA* data = SynGame_GetBluetoothSwapUserData();
  const tovix2d::Date& today = tovix2d::Date::getCurrentLocal();
  data->cnt = count;
  data->date.year = static_cast<uint16_t>(today.year);
  data->date.month = static_cast<uint8_t>(today.month);
  data->date.day = static_cast<uint8_t>(today.day);
}

void Utils::checkPartyRevival() {
  for (int slot = 0; slot < 4; ++slot) {
    MONSTER_INFO* monster = SynGame_GetPartyMonsterInfo(slot);
    if (monster == nullptr || monster->uid == 0) continue;
    monster->prm.hp = monster->prm.hpmax;
    monster->prm.mp = monster->prm.mpmax;
    monster->prm.death = 0;
  }
}

}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
