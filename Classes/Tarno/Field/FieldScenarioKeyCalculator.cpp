/*
 * Turns a scenario key's world index into a map id through a fixed table of eight map names, and
 * into a world number.
 */
#include "Tarno/Field/FieldScenarioKeyCalculator.h"

#include "GameData/KeyRecords.h"
#include "Tarno/Field/FieldMap.h"

namespace {
constexpr const char* kScenarioMaps[] = {"MAA01", "AWA01", "BWA01", "CWA01", "DWA01", "EDA01", "FTA01", "GDA01"};
constexpr int kWorldNum = static_cast<int>(sizeof(kScenarioMaps) / sizeof(kScenarioMaps[0]));
}  // namespace

// With no key the index becomes 8, one past the table, so the result is -1.
int FieldScenarioKeyCalculator::GetUseMapId() const {
  const int world = m_key != nullptr ? m_key->scenario.world_id : kWorldNum;
  return world < kWorldNum ? FieldMap::GetMapId(kScenarioMaps[world]) : -1;
}

int FieldScenarioKeyCalculator::GetUseWorldId() const {
  const int index = m_key != nullptr ? m_key->scenario.world_id : 0;
  return index >= 1 && index <= 7 ? index - 1 : 7;
}
