// The habitat lookup reads the field's map table.
#include <algorithm>
#include <cstring>
#include <string>

#include "GameData/EnmyKind.h"
#include "GameData/GameDataHooks.h"
#include "GameData/LibraryParameterManager.h"
#include "GameData/SynGameFlag.h"

namespace {

bool hidesHabitatByTrait(unsigned short kind) {
  const ENMYKINDTBL_STRC* info = EnmyKind_GetEnmyKindInfo(kind);
  if (info == nullptr) return false;
  // The clamp holds the loop to eight entries: a size of 2 checks four traits, a size of 7 would
  // give nine and is cut to eight.
  const int n = std::clamp(SynGame_GetMonsterDataSize(kind, nullptr) + 2, 0, 8);
  for (int i = 0; i < n; ++i) {
    const unsigned feat = info->feat[i];
    if (feat == 2 || feat == 122 || feat == 283) return true;
  }
  return false;
}

}  // namespace

int LibraryMonsterHabitat::GetMonsterHabitatID(unsigned short kind) {
  if (hidesHabitatByTrait(kind)) return 0;
  if (kind == 200 || kind == 212 || kind == 564 || kind == 639 || kind == 658) return 0;
  const MONSTER_LIB_PARAM row = GetMonsterLibParam(kind);
  // This also covers a missing manager or an unloaded table, since both yield the zero row.
  if (row.habitat_map[0] == '\0') return 0;
  // The row's code need not be ended inside its six bytes.
  const std::string code(row.habitat_map, strnlen(row.habitat_map, sizeof(row.habitat_map)));
  const int name = GameData_HabitatName(code.c_str());
  if (name < 0) return 0;
  const bool entered = SynGame_GetEvtBitFlg(GameData_AreaEnteredFlag(code.c_str())) != 0;
  // Adding 1 keeps name 0 apart from the "nothing" result. Name 4 gives 5 once its area is entered
  // and 0x8005 before.
  return (name + 1) | (entered ? 0 : 0x8000);
}
