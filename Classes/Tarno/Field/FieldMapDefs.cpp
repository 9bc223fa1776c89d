#include "Tarno/Field/FieldMapDefs.h"

#include <map>

namespace FieldMapDefs {
namespace {

std::map<std::string, int>& names() {
  static std::map<std::string, int> table;
  return table;
}

}  // namespace

int GetHabitatName(const char* mapCode) {
  if (mapCode == nullptr) return -1;
  const auto it = names().find(mapCode);
  return it != names().end() ? it->second : -1;
}

void RegisterHabitatName(const std::string& mapCode, int name) { names()[mapCode] = name; }

void ClearHabitatNames() { names().clear(); }

}  // namespace FieldMapDefs
