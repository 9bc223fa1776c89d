#include "Corvane/Field/Menu/Door/Door.h"

#include <algorithm>

#include "GameData/KeyRecords.h"
#include "GameData/KeyRule.h"
#include "GameData/SynGameKey.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Door {

namespace {

int rankKey(unsigned uid) {
  const KEY_INFO* key = SynGame_GetKeyInfo(uid);
  if (key == nullptr) return 0;
  switch (key->type) {
    case 1: return key->scenario.world_id;
    case 2: return key->special.special_key_id + 8;
    case 3: return Key::IsVivedudizKey(key) ? key->network.vivedudiz_type + 420 : key->network.level + 424;
    case 4: return key->material * 100 + key->custom.level + 20;
    case 5: return 10000;
    default: return 0;
  }
}

}  // namespace

void initListAndSort(std::vector<unsigned>& list, int sortMode, int /*creationType*/) {
  list.clear();
  const KEY_INFO* keys = SynGame_GetAllKeyInfo();
  const int n = std::min(SynGame_GetKeyNum(), kKeyNum);
  for (int i = 0; i < n; ++i) list.push_back(keys[i].uid);
  sortKind(list, sortMode);
}

void sortKind(std::vector<unsigned>& list, int sortMode) {
  if (sortMode == 0) {
    std::stable_sort(list.begin(), list.end(), [](unsigned a, unsigned b) { return rankKey(a) < rankKey(b); });
  } else {
    std::stable_sort(list.begin(), list.end());
  }
}

}  // namespace Door
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
