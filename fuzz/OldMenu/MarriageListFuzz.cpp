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

namespace {

// The save as every input starts: empty but for the block's flag. Kept once, so that an input
// restores and compares only what it set, not the whole save.
const std::vector<unsigned char>& startSave() {
  static const std::vector<unsigned char> bytes = [] {
    SAVEDATA* save = SynGame_GetSaveData();
    std::memset(static_cast<void*>(save), 0, sizeof(SAVEDATA));
    SynGame_GetNetworkMarriageMeeting()->is_marriaged = 1;
    const auto* p = reinterpret_cast<const unsigned char*>(save);
    return std::vector<unsigned char>(p, p + sizeof(SAVEDATA));
  }();
  return bytes;
}

}  // namespace

// Downloaded marriage offers entering the save: the first byte is the story progress, the rest
// the five offers. Nothing outside the block's entries may change.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::vector<unsigned char>& before = startSave();
  SAVEDATA* save = SynGame_GetSaveData();
  const int progress = size > 0 ? data[0] : 0;
  SynGame_SetEvtNumFlg(0, progress);
  NetworkMarriageMeetingSaveData* block = SynGame_GetNetworkMarriageMeeting();
  NetworkMarriageMeetingMonsters offers;
  std::memset(&offers, 0, sizeof(offers));
  if (size > 1) std::memcpy(&offers, data + 1, size - 1 < sizeof(offers) ? size - 1 : sizeof(offers));

  MenuWifiMarriageMeetingUtil::UpdateMarriageList(offers);
  MenuWifiMarriageMeetingUtil::IsMarriageEnable();
  MenuWifiMarriageMeetingUtil::isExistDownloadData();

  if (block->is_marriaged != 0) std::abort();
  for (const NetworkMarriageMeetingMonster& m : block->monsters.monster) {
    if (m.plus != 0) std::abort();
  }
  // Back to the start: the progress and what the update may write, then everything compared.
  if (SynGame_GetEvtNumFlg(0) != progress) std::abort();
  SynGame_SetEvtNumFlg(0, 0);
  block->is_marriaged = 1;
  std::memset(static_cast<void*>(&block->monsters), 0, sizeof(block->monsters));
  if (std::memcmp(save, before.data(), sizeof(SAVEDATA)) != 0) std::abort();
  return 0;
}
