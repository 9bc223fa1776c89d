/*
 * Chooses the sky model and environment data numbers from the floor's common info, then adjusts
 * them by game progress. Both functions run the same order of checks: missing floor or disabled
 * data, key world, CATEGORY_M map by decay level, invasion map by stage, and otherwise the floor's
 * own number.
 */
#include "Tarno/Field/FieldMapDefs.h"

#include "GameData/RecordAccess.h"
#include "Tarno/Field/FieldFloorData.h"
#include "Tarno/Field/FieldMap.h"

// The choices that read the floor tables live with the field map, not with the map table.
namespace FieldMapDefs {

int GetSkyModelNo(const char* mapKey, const FieldFloorData* floor, bool keyWorld) {
  if (floor == nullptr || !floor->GetSkyModelEnabled()) return -1;
  const auto& info = floor->GetCommonInfo();
  if (keyWorld) return info.skyModelKey;
  const int n = info.skyModel;
  if (FieldMap::GetMapCategoryId(mapKey) == FieldMap::CATEGORY_M) {
    const int level = SynGame_GetDizavDecayLevel();
    // Decay shifts the floor's base number: with base 10, level 2 gives 11, level 3 gives 12, and
    // level 4 or more gives 13.
    if (level >= 4) return n + 3;
    if (level == 3) return n + 2;
    if (level == 2) return n + 1;
    return n;
  }
  if (IsDererizeInvasionMap_EndAndSky(mapKey)) {
    const int stage = GetInvasionStage();
    return stage > 0 ? 30 + stage : n;
  }
  return n;
}

int GetEnvDataNo(const char* mapKey, const FieldFloorData* floor, bool keyWorld) {
  if (floor == nullptr || !floor->GetEnvDataEnabled()) return -1;
  const auto& info = floor->GetCommonInfo();
  if (keyWorld) return info.envDataKey;
  const int n = info.envData;
  if (FieldMap::GetMapCategoryId(mapKey) == FieldMap::CATEGORY_M) {
    const int level = SynGame_GetDizavDecayLevel();
    if (level >= 4) return 72;
    if (level == 3) return 71;
    return n;
  }
  if (IsDererizeInvasionMap_EndAndSky(mapKey)) {
    const int stage = GetInvasionStage();
    // Stages 1 to 3 give 101 to 103; stage 0 keeps the floor's number.
    return stage > 0 ? 100 + stage : n;
  }
  return n;
}

}  // namespace FieldMapDefs
