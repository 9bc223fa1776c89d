#include "Tarno/Field/FieldMap.h"

#include <map>

namespace {

struct Map {
  int id;
  int category;
};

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

}  // namespace

int FieldMap::GetMapId(const std::string& name) {
  const auto it = maps().find(name);
  return it != maps().end() ? it->second.id : -1;
}

int FieldMap::GetMapCategoryId() {
  for (const auto& entry : maps()) {
    if (entry.second.id == sCurrent) return entry.second.category;
  }
  return 0;
}

int FieldMap::GetMapKeyToWorldId(const std::string& name) {
  const auto it = worlds().find(name);
  return it != worlds().end() ? it->second : -1;
}

int FieldMap::GetWorldId() {
  for (const auto& entry : maps()) {
    if (entry.second.id == sCurrent) return GetMapKeyToWorldId(entry.first);
  }
  return -1;
}

void FieldMap::RegisterWorld(const std::string& name, int world) { worlds()[name] = world; }

void FieldMap::RegisterMap(const std::string& name, int id, int category) { maps()[name] = Map{id, category}; }

int FieldMap::GetAreaEnteredFlg(int mapId) {
  const auto it = areaFlags().find(mapId);
  return it != areaFlags().end() ? it->second : -1;
}

void FieldMap::RegisterAreaEnteredFlg(int mapId, int flag) { areaFlags()[mapId] = flag; }

void FieldMap::SetCurrentMapId(int id) { sCurrent = id; }

void FieldMap::ClearMaps() {
  maps().clear();
  areaFlags().clear();
  worlds().clear();
  sCurrent = -1;
}
