/*
 * Turns a map key string into a number or a yes/no by comparing it with fixed string arrays, where
 * -1 or false means no match. Habitat numbers have a second source, a table filled at run time
 * through RegisterHabitatName, which is consulted before the fixed list. The decay and invasion
 * answers also depend on game progress, read when the query is made, so the same key may give a
 * different result later. Only the registered habitat names are kept between calls.
 */
#include "Tarno/Field/FieldMapDefs.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>

#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "Tarno/Field/FieldMap.h"

namespace FieldMapDefs {
namespace {

// The position in this list is the value handed out: AWA01 gives 0, ATA01 gives 1. Inserting,
// removing or sorting entries renumbers what follows, and the assert below checks the count, not
// the order.
const char* const kNameKeys[] = {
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
    "FWA03", "FWA04", "FWA05", "FWA06", "FWA07", "FTA01", "FTA02", "FTA03", "FTA04", "FTA05", "FDA01",
    "FDB01", "FDC01", "FDD01", "FDE01", "FDF01", "FDG01", "GDA01", "OAA01", "OAB01", "MAA01", "MAA02",
    "MAA03", "MAA04", "MAA05", "MAA06", "MAA07", "MAA08", "MAA09", "MAA10", "MAA11", "MAA12", "MAA13",
    "MAA21", "MAA23", "MAA24", "MAA25", "MAA26", "MAA27", "MAA28", "MAA29", "MAA30", "MAA31", "MAA32",
    "MAA33", "MAA34", "MAA35", "MAA36", "MAA37", "MAA38", "MAA39", "MAA40", "MAA41", "MAA42", "MAA43",
    "QAA01", "QAA02", "QAA03", "QAA04", "QAA05", "KAA01", "KAA02", "KAA03", "KAA04", "KAA05", "KAA06",
    "KAA07",
};
static_assert(std::size(kNameKeys) == 221, "one name per listed map");

constexpr int kDecayLevels = 6;
const char* const kDecayMaps[] = {"MAA01", "MAA02", "MAA03", "MAA04", "MAA05", "MAA06", "MAA07", "MAA08",
                                  "MAA09", "MAA10", "MAA11", "MAA12", "MAA13", "MAA21", "MAA24", "MAA25",
                                  "MAA26", "MAA43", "MAA27", "MAA28", "MAA31", "MAA32", "MAA41", "MAA42",
                                  "MAA44"};
// The column is the decay level, 0 to 5. MAA24 has its own row because it differs at level 3,
// where it gives 1 instead of 0.
const int kDecayRow[kDecayLevels] = {0, 0, 0, 0, 2, 0};
const int kDecayRowMAA24[kDecayLevels] = {0, 0, 0, 1, 2, 0};

const char* const kExtraShadowMaps[] = {"MAA01", "MAA02", "MAA03", "MAA04", "MAA05", "MAA06", "MAA07", "MAA08",
                                        "MAA09", "MAA10", "MAA11", "MAA12", "MAA13", "MAA26", "MAA43"};

constexpr const char* kInvasionMap = "FWA07";
constexpr int kInvasionFlags[3] = {1586, 1587, 1588};

template <size_t N>
int IndexOf(const char* const (&list)[N], const char* key) {
  // A null key counts as not found, so callers may pass one on; strcmp must not see it.
  if (key == nullptr) return -1;
  for (size_t i = 0; i < N; ++i) {
    if (std::strcmp(list[i], key) == 0) return static_cast<int>(i);
  }
  return -1;
}

// A function-local static is built on first use, so names can be registered even while other
// globals are still being constructed.
std::map<std::string, int>& names() {
  static std::map<std::string, int> table;
  return table;
}

}  // namespace

int GetInvasionStage() {
  // Tried from the latest stage down, so the highest flag set decides: with 1586 and 1588 set and
  // 1587 clear, the result is 3.
  for (int i = 2; i >= 0; --i) {
    if (SynGame_GetEvtBitFlg(kInvasionFlags[i]) != 0) return i + 1;
  }
  return 0;
}

namespace {

bool IsInvasionMap(const char* key) { return key != nullptr && std::strcmp(key, kInvasionMap) == 0; }

}  // namespace

int GetAreaName(const char* mapKey) { return IndexOf(kNameKeys, mapKey); }

int GetHabitatName(const char* mapCode) {
  // Building a std::string from null for the find below is undefined, so null has to leave here.
  if (mapCode == nullptr) return -1;
  const auto it = names().find(mapCode);
  return it != names().end() ? it->second : IndexOf(kNameKeys, mapCode);
}

int GetTexNo_DizavDecay(const char* mapKey, int decayLevel) {
  // This also turns away a null key before the strcmp below.
  if (IndexOf(kDecayMaps, mapKey) < 0) return -1;
  // The level is a save value: out-of-range levels read the nearest column.
  const int column = std::clamp(decayLevel, 0, kDecayLevels - 1);
  // Level 9 is clamped to column 5 and gives 0; level 4 gives 2 in either row.
  return std::strcmp(mapKey, "MAA24") == 0 ? kDecayRowMAA24[column] : kDecayRow[column];
}

int GetTexNo_DizavDecay(const char* mapKey) { return GetTexNo_DizavDecay(mapKey, SynGame_GetDizavDecayLevel()); }

bool IsExtraShadowSetting(const char* mapKey) { return IndexOf(kExtraShadowMaps, mapKey) >= 0; }

bool IsDererizeInvasionMap_EndAndSky(const char* mapKey) { return IsInvasionMap(mapKey); }

bool IsWeatherStateFineArea(int mapId, int entry) {
  return mapId == FieldMap::GetMapId("AWA01") && (entry == 0 || entry == 1);
}

// Registering the same code again replaces its number.
void RegisterHabitatName(const std::string& mapCode, int name) { names()[mapCode] = name; }

void ClearHabitatNames() { names().clear(); }

}  // namespace FieldMapDefs
