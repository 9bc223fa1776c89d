#include "Corvane/Field/Menu/Door/Door.h"

#include <cstdint>
#include <utility>

#include "GameData/KeyRecords.h"
#include "GameData/KeyRule.h"
#include "GameData/SynGameKey.h"
#include "tovix2d/base/Date.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Door {

namespace {

bool admits(const KEY_INFO& key, int creationType) {
  switch (creationType) {
    case kCreateDoor:
      return !(key.type == Key::kScenario && key.scenario.world_id == 0);
    case kCreateRestore:
      // The device's date, not the frozen menu clock: a key that rested out while the shop
      // stayed open leaves the list at its next rebuild.
      return key.type != Key::kScenario && !Key::IsActiveKey(&key, tovix2d::Date::getCurrentLocal());
    case kCreateSell:
    case kCreateMaster:
      return key.type == Key::kCustom;
    case kCreateDeletable:
      return key.uid != 0 && Key::IsDeletable(key.uid);
    default:
      return true;
  }
}

int32_t sortKey(unsigned uid, int sortMode) {
  return sortMode == kSortRank ? rankOfKey(uid) : static_cast<int32_t>(uid);
}

}  // namespace

int rankOfKey(unsigned uid) {
  const KEY_INFO* key = SynGame_GetKeyInfo(uid);
  if (key == nullptr) return 0;
  switch (key->type) {
    case Key::kScenario: return key->scenario.world_id;
    case Key::kSpecial: return key->special.special_key_id + 8;
    case Key::kNetwork:
      return Key::IsVivedudizKey(uid) ? key->network.vivedudiz_type + 420 : key->network.level + 424;
    case Key::kCustom: return key->material * 100 + key->custom.level + 20;
    case Key::kEndContents: return 10000;
    default: return 0;
  }
}

void initListAndSort(std::vector<unsigned>& list, int sortMode, int creationType) {
  list.clear();
  const KEY_INFO* keys = SynGame_GetAllKeyInfo();
  for (int i = 0; i < SynGame_GetKeyNum() && i < kKeyNum; ++i) {
    if (admits(keys[i], creationType)) list.push_back(keys[i].uid);
  }
  sortKind(list, sortMode);
}

void sortKind(std::vector<unsigned>& list, int sortMode) {
  // Each pair is compared and swapped in place, so equal keys end where this procedure leaves
  // them (2a, 2b, 1 gives 1, 2b, 2a): the lists the players know keep that order.
  std::vector<int32_t> keys;
  keys.reserve(list.size());
  for (unsigned uid : list) keys.push_back(sortKey(uid, sortMode));
  for (std::size_t p = 0; p + 1 < list.size(); ++p) {
    for (std::size_t q = p + 1; q < list.size(); ++q) {
      if (keys[p] > keys[q]) {
        std::swap(keys[p], keys[q]);
        std::swap(list[p], list[q]);
      }
    }
  }
}

}  // namespace Door
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
