/*
 * Answers questions about maps from a fixed key table and three registries filled at run time, and
 * works out the shadow's greys and radius. The registries, the current map id and the four greys
 * are static, so the whole program shares them. Id, category and world lookups by key try a
 * registry first and then fall back on the table or the key's first letter. Questions about the
 * current map turn its id into a key with CurrentKey, so SetCurrentMapId must come first. In the
 * same way SetupShadowStatics sets the greys that CalcShadowGrey later reads.
 */
#include "Tarno/Field/FieldMap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "GameData/SynGameFlag.h"
#include "Tarno/Field/FieldMapDefs.h"

float FieldMap::SHADOW_COLOR_DAY_FINE = 0.8f;
float FieldMap::SHADOW_COLOR_DAY_BAD = 0.9f;
float FieldMap::SHADOW_COLOR_NIGHT_FINE = 0.8f;
float FieldMap::SHADOW_COLOR_NIGHT_BAD = 0.9f;

namespace {

// A key's place is its id, and the default area flag is derived from it too. Inserting or
// reordering keys would therefore change what existing ids mean; add new ones at the end and raise
// MAP_KEY_NUM, as with KAA06, which sits apart from KAA05.
const char* const kMapKeys[FieldMap::MAP_KEY_NUM] = {
    "AWA01", "ATA01", "ATA02", "ATA03", "ATA04", "ATA05", "ATB01", "ATB02", "ATB03", "ATB04", "ATB05",
    "ATB06", "ATB07", "ATB08", "ATB09", "ATC02", "ADA01", "ADB01", "ADB02", "ADB03", "ADC01", "ADD01",
    "ADD02", "ADD03", "BWA01", "BTA01", "BTA02", "BTA03", "BTA04", "BTA05", "BTB01", "BTB02", "BTB03",
    "BTB04", "BTB05", "BTB06", "BTC01", "BTC02", "BTC03", "BTC04", "BTC05", "BTC06", "BDA01", "BDB01",
    "BDC01", "BDC02", "BDC03", "BDC04", "BDC05", "BDC06", "BDD01", "BDD02", "BDD03", "BDD04", "BDE01",
    "BDE02", "BDE03", "BDF01", "BDF02", "BDF03", "BDG01", "CWA01", "CTA01", "CTA02", "CTA03", "CTA04",
    "CTA05", "CTA06", "CTA07", "CTA08", "CTA09", "CTB01", "CTB02", "CTB03", "CTB04", "CTB05", "CTC01",
    "CTC02", "CTC03", "CTC04", "CTD01", "CTD02", "CTD03", "CTD04", "CTE01", "CTE02", "CTE03", "CTE04",
    "CTE05", "CTE06", "CTE07", "CDA01", "CDB01", "CDB02", "CDB03", "CDB04", "CDB05", "CDC01", "CDD01",
    "CDD02", "CDD03", "CDD04", "CDD05", "CDE01", "CDE02", "CDF01", "CDF02", "CDG01", "CDH01", "CDH02",
    "CDH03", "DWA01", "DTA01", "DTA02", "DTA03", "DTA04", "DTB01", "DTB02", "DTB03", "DTB04", "DTB05",
    "DTC01", "DTC02", "DTC03", "DTC04", "DTC05", "DTC06", "DDA01", "DDA02", "DDA03", "DDA04", "DDB01",
    "DDB02", "DDB03", "DDC01", "DDC02", "DDC03", "DDC04", "DDD01", "DDD02", "DDD03", "DDD04", "DDD05",
    "DDE01", "DDE02", "DDE03", "DDE04", "DDE05", "EDA01", "EDA03", "EDA09", "EDA10", "FWA01", "FWA02",
    "FWA03", "FWA04", "FWA05", "FWA06", "FWA07", "FWA10", "FTA01", "FTA02", "FTA03", "FTA04", "FTA05",
    "FDA01", "FDB01", "FDC01", "FDD01", "FDE01", "FDF01", "FDG01", "GDA01", "OAA01", "OAB01", "KAA01",
    "KAA02", "KAA03", "KAA04", "KAA05", "MAA01", "MAA02", "MAA03", "MAA04", "MAA05", "MAA06", "MAA07",
    "MAA08", "MAA09", "MAA10", "MAA11", "MAA12", "MAA13", "MAA21", "MAA23", "MAA24", "MAA25", "MAA26",
    "MAA27", "MAA28", "MAA29", "MAA30", "MAA31", "MAA32", "MAA33", "MAA34", "MAA35", "MAA36", "MAA37",
    "MAA38", "MAA39", "MAA41", "MAA42", "MAA43", "MAA44", "QAA01", "QAA04", "QAA05", "ZAA01", "ZAB01",
    "ZAC01", "ZAD01", "TES01", "TES02", "TES03", "TES04", "TES05", "TES06", "TLO01", "TLO02", "TLO03",
    "TLO04", "KAA06", "KAA07",
};

const char kCategoryLetters[] = "ABCDEFGMKOQZT";
const char kWorldLetters[] = "ABCDEFGM";
// One flag for each of worlds 0 to 5, so 471 to 476.
constexpr int kScenarioClearFlagBase = 471;

struct Map {
  int id;
  int category;
};

// Built on the first call, so registering works even during the start-up of other static objects.
std::map<std::string, Map>& maps() {
  static std::map<std::string, Map> table;
  return table;
}

std::map<int, int>& areaFlags() {
  static std::map<int, int> table;
  return table;
}

std::map<std::string, int>& worlds() {
  static std::map<std::string, int> table;
  return table;
}

int sCurrent = -1;

int CategoryOfLetter(char c) {
  // strchr also finds the closing zero, so an empty key would give 13 without this test. As it is,
  // both an empty key and an unknown letter give 0, the same as A.
  const char* p = c != '\0' ? std::strchr(kCategoryLetters, c) : nullptr;
  return p != nullptr ? static_cast<int>(p - kCategoryLetters) : 0;
}

int WorldOfLetter(char c) {
  if (c >= 'A' && c <= 'G') return c - 'A';
  return c == 'M' ? 7 : -1;
}

// The key of the current map: the table's, or one named outside it.
std::string CurrentKey() {
  // A registered name with the current id wins over the table's key, so its own category and world
  // apply. With several such names the alphabetically first is taken, as the map is sorted.
  if (const char* key = FieldMap::GetMapKey(sCurrent)) {
    for (const auto& entry : maps()) {
      if (entry.second.id == sCurrent && entry.first != key) return entry.first;
    }
    return key;
  }
  // The id is outside the table, so only a registered name can match; an empty string means the
  // current map is unknown.
  for (const auto& entry : maps()) {
    if (entry.second.id == sCurrent) return entry.first;
  }
  return std::string();
}

}  // namespace

const char* FieldMap::GetMapKey(int id) { return id >= 0 && id < MAP_KEY_NUM ? kMapKeys[id] : nullptr; }

int FieldMap::GetMapId(const char* key) {
  if (key == nullptr) return -1;
  const auto it = maps().find(key);
  if (it != maps().end()) return it->second.id;
  for (int i = 0; i < MAP_KEY_NUM; ++i) {
    if (std::strcmp(kMapKeys[i], key) == 0) return i;
  }
  return -1;
}

int FieldMap::GetMapId(const std::string& name) { return GetMapId(name.c_str()); }

int FieldMap::GetMapStartIndex(const char* key) {
  // The comparison needs three characters, so a shorter key is refused.
  if (key == nullptr || std::strlen(key) < 3) return -1;
  for (int i = 0; i < MAP_KEY_NUM; ++i) {
    if (std::strncmp(kMapKeys[i], key, 3) == 0) return i;
  }
  return -1;
}

int FieldMap::GetMapNum(const char* key) {
  const int start = GetMapStartIndex(key);
  if (start < 0) return 0;
  // Counting stops at the first key with another prefix. "ATA03" gives 5, for ATA01 to ATA05, and
  // "KAA01" also gives 5, because KAA06 and KAA07 stand elsewhere in the table.
  int n = 0;
  while (start + n < MAP_KEY_NUM && std::strncmp(kMapKeys[start + n], key, 3) == 0) ++n;
  return n;
}

// Reads the table only: a category registered under a name is not seen through an id.
int FieldMap::GetMapCategoryId(int id) {
  const char* key = GetMapKey(id);
  return key != nullptr ? CategoryOfLetter(key[0]) : 0;
}

int FieldMap::GetMapCategoryId(const char* key) {
  if (key == nullptr) return 0;
  const auto it = maps().find(key);
  if (it != maps().end()) return it->second.category;
  return CategoryOfLetter(key[0]);
}

int FieldMap::GetMapCategoryId() {
  const std::string key = CurrentKey();
  return key.empty() ? 0 : GetMapCategoryId(key.c_str());
}

// World 7 and every value outside 0 to 6, -1 included, give category M.
int FieldMap::GetMapCategoryIdByWorld(int world) { return world >= 0 && world <= 6 ? world : CATEGORY_M; }

int FieldMap::GetMapCategoryStartIndex(int category) {
  for (int i = 0; i < MAP_KEY_NUM; ++i) {
    if (CategoryOfLetter(kMapKeys[i][0]) == category) return i;
  }
  return -1;
}

// Counts over the whole table, not one run. Category K gives 7 though two of its keys stand at the
// end, so start index plus count does not bound a category.
int FieldMap::GetMapCategoryNum(int category) {
  return static_cast<int>(std::count_if(std::begin(kMapKeys), std::end(kMapKeys),
                                        [category](const char* k) { return CategoryOfLetter(k[0]) == category; }));
}

// The key may stand anywhere in the string, so a longer name that contains "MAA09" is also a farm.
int FieldMap::GetMapType(const char* key) {
  if (key == nullptr) return MAP_TYPE_NORMAL;
  if (std::strstr(key, "MAA09") != nullptr) return MAP_TYPE_FARM1;
  if (std::strstr(key, "MAA10") != nullptr) return MAP_TYPE_FARM2;
  if (std::strstr(key, "CDH02") != nullptr || std::strstr(key, "CDH03") != nullptr) return MAP_TYPE_SNOW;
  return MAP_TYPE_NORMAL;
}

char FieldMap::GetWorldKeyChar(int world) { return world >= 0 && world <= 7 ? kWorldLetters[world] : '\0'; }

int FieldMap::GetMapIdToWorldId(int id) {
  const char* key = GetMapKey(id);
  return key != nullptr ? WorldOfLetter(key[0]) : -1;
}

int FieldMap::GetMapKeyToWorldId(const char* key) {
  if (key == nullptr) return -1;
  const auto it = worlds().find(key);
  if (it != worlds().end()) return it->second;
  return WorldOfLetter(key[0]);
}

int FieldMap::GetMapKeyToWorldId(const std::string& name) { return GetMapKeyToWorldId(name.c_str()); }

int FieldMap::GetWorldId() {
  const std::string key = CurrentKey();
  return key.empty() ? -1 : GetMapKeyToWorldId(key.c_str());
}

// The given key is judged by its letter alone, without the registered worlds, while the current
// side does use them. A letter from A to M that has no world, such as K, compares as -1. A null
// key or any other letter counts as another world whenever the current one is known.
bool FieldMap::IsAnotherWorld(const char* key) {
  const int current = GetWorldId();
  if (key != nullptr && key[0] >= 'A' && key[0] <= 'M') return WorldOfLetter(key[0]) != current;
  return current != -1;
}

bool FieldMap::IsScenarioClearWorld(int world) {
  return world >= 0 && world <= 5 && SynGame_GetEvtBitFlg(kScenarioClearFlagBase + world) != 0;
}

// Replaces the list's old contents; the worlds come out in ascending order.
void FieldMap::GetWorldId_ScenarioClear(std::vector<int>* list) {
  if (list == nullptr) return;
  list->clear();
  list->reserve(6);
  for (int w = 0; w <= 5; ++w) {
    if (IsScenarioClearWorld(w)) list->push_back(w);
  }
}

// A registered flag wins, even for an id outside the table. Otherwise the flag follows the id: map
// 10 gives 2350 + 10 = 2360.
int FieldMap::GetAreaEnteredFlg(int mapId) {
  const auto it = areaFlags().find(mapId);
  if (it != areaFlags().end()) return it->second;
  return mapId >= 0 && mapId < MAP_KEY_NUM ? AREA_ENTERED_FLG_BASE + mapId : -1;
}

// Overwrites the greys for everyone, so it has to run again for each new map. With the extra
// setting all four are 0.7, which removes the difference between fine and bad weather.
void FieldMap::SetupShadowStatics(const char* key, float* extraShadowValue) {
  const bool extra = FieldMapDefs::IsExtraShadowSetting(key);
  SHADOW_COLOR_DAY_FINE = extra ? 0.7f : 0.8f;
  SHADOW_COLOR_DAY_BAD = extra ? 0.7f : 0.9f;
  SHADOW_COLOR_NIGHT_FINE = extra ? 0.7f : 0.8f;
  SHADOW_COLOR_NIGHT_BAD = extra ? 0.7f : 0.9f;
  if (extraShadowValue != nullptr) *extraShadowValue = extra ? 45.0f : 0.0f;
}

float FieldMap::CalcShadowRadius(float size, float limit, float fovDegrees, float aspect) {
  // The limit is applied last and wins over the minimum: size 50 with limit 80 gives 80.
  const float d = std::min(std::max(size, 100.0f), limit);
  // Half the view angle in radians: 45 degrees gives about 0.393.
  const float h = fovDegrees / 360.0f * 3.141592f;
  // The view's far corner: turned down by a quarter of the half angle, then out to the side.
  const float ax = h * 0.25f;
  // The clamp keeps asin defined for wide views: 120 degrees at 16:9 would give about 1.54.
  const float ay = -std::asin(std::clamp(aspect * std::sin(h), -1.0f, 1.0f));
  // (0, 0, -1) about X by ax, then about Y by ay.
  const float y1 = std::sin(ax);
  const float z1 = -std::cos(ax);
  const float vx = z1 * std::sin(ay);
  const float vy = y1;
  const float vz = z1 * std::cos(ay);
  const float len = std::sqrt(vx * vx + vy * vy + vz * vz) * d;
  const float forward = -vz;
  // The direction has length 1, so this is d / (2 cos ax cos ay). Size 100 at 45 degrees and 16:9
  // gives about 68.6. The test avoids dividing by zero or a negative depth.
  return forward > 0.0f ? len / (2.0f * forward) : 0.0f;
}

// Only one of the two weights is above 0 at a time. With the default greys, blend 0 gives 0.8,
// 0.25 gives 0.9, 0.5 gives 1 and 1 gives 0.9.
float FieldMap::CalcShadowGrey(float blend) {
  const float fine = std::clamp(1.0f - 2.0f * blend, 0.0f, 1.0f);
  const float bad = std::clamp(2.0f * blend - 1.0f, 0.0f, 1.0f);
  return 1.0f - (fine * (1.0f - SHADOW_COLOR_DAY_FINE) + bad * (1.0f - SHADOW_COLOR_DAY_BAD));
}

void FieldMap::RegisterWorld(const std::string& name, int world) { worlds()[name] = world; }

// Registering a name again replaces its earlier id and category.
void FieldMap::RegisterMap(const std::string& name, int id, int category) { maps()[name] = Map{id, category}; }

void FieldMap::RegisterAreaEnteredFlg(int mapId, int flag) { areaFlags()[mapId] = flag; }

void FieldMap::SetCurrentMapId(int id) { sCurrent = id; }

int FieldMap::GetCurrentMapId() { return sCurrent; }

// The shadow greys are left as they are.
void FieldMap::ClearMaps() {
  maps().clear();
  areaFlags().clear();
  worlds().clear();
  sCurrent = -1;
}
