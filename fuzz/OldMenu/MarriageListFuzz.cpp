#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "GameData/OnlineRecords.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameOnline.h"
#include "OldMenu/MenuWifiMarriageMeetingUtil.h"

// Downloaded marriage offers entering the save: the first byte is the story progress, the rest
// the five offers. Nothing outside the block's entries may change.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  SAVEDATA* save = SynGame_GetSaveData();
  std::memset(static_cast<void*>(save), 0, sizeof(SAVEDATA));
  SynGame_SetEvtNumFlg(0, size > 0 ? data[0] : 0);
  NetworkMarriageMeetingSaveData* block = SynGame_GetNetworkMarriageMeeting();
  block->is_marriaged = 1;
  NetworkMarriageMeetingMonsters offers;
  std::memset(&offers, 0, sizeof(offers));
  if (size > 1) std::memcpy(&offers, data + 1, size - 1 < sizeof(offers) ? size - 1 : sizeof(offers));

  std::vector<unsigned char> before(sizeof(SAVEDATA));
  std::memcpy(before.data(), save, sizeof(SAVEDATA));
  MenuWifiMarriageMeetingUtil::UpdateMarriageList(offers);
  MenuWifiMarriageMeetingUtil::IsMarriageEnable();
  MenuWifiMarriageMeetingUtil::isExistDownloadData();

  const auto* now = reinterpret_cast<const unsigned char*>(save);
  const auto at = [&](const void* p) { return static_cast<std::size_t>(static_cast<const unsigned char*>(p) - now); };
  // Everything but the flag byte and the five entries, in three spans.
  const std::size_t flag = at(&block->is_marriaged);
  const std::size_t first = at(&block->monsters);
  const std::size_t last = first + sizeof(NetworkMarriageMeetingMonsters);
  if (std::memcmp(now, before.data(), flag) != 0) std::abort();
  if (std::memcmp(now + flag + 1, before.data() + flag + 1, first - flag - 1) != 0) std::abort();
  if (std::memcmp(now + last, before.data() + last, sizeof(SAVEDATA) - last) != 0) std::abort();
  if (block->is_marriaged != 0) std::abort();
  for (const NetworkMarriageMeetingMonster& m : block->monsters.monster) {
    if (m.plus != 0) std::abort();
  }
  return 0;
}
