#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Corvane/Field/Menu/Door/Door.h"
#include "GameData/KeyRecords.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameKey.h"
#include "OldMenu/KeyMenuAdapter.h"
#include "OldMenu/KeyStatusUtil.h"
#include "Script/MsgAnalysis.h"
#include "Script/MsgHooks.h"

// One key record as it arrives from another player: its texts, and its sort keys once it is
// stored. Every input starts from an empty key store.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // The key names are built by the message engine as in the game.
  static const bool connected = (ConnectMessageHooks(), true);
  (void)connected;
  KEY_INFO key;
  std::memset(&key, 0, sizeof(key));
  std::memcpy(&key, data, size < sizeof(key) ? size : sizeof(key));

  std::vector<char16_t> out(kAnalysisBufferUnits, 0);
  KeyStatusUtil::GetStatusExplain(&key);
  KeyStatusUtil::MakeStatusExplain(&key, out.data());
  KeyStatusUtil::MakeFieldExplain(&key, out.data());

  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  unsigned uid = 0;
  if (SynGame_AddKeyInfo(&key, &uid) == 1) {
    KeyMenuAdapter::SortRankFunc(uid);
    KeyMenuAdapter::SortSubFunc(uid);
    KeyMenuAdapter adapter;
    adapter.InitDoor(KeyMenuAdapter::SORT_RANK);
    char16_t name[KeyMenuAdapter::kNameUnits];
    adapter.GetData(static_cast<int>(uid), name);
    std::vector<unsigned> list;
    Corvane::Field::Menu::Door::initListAndSort(list, 0, 0);
  }
  return 0;
}
