#pragma once

#include <string>

// The field map table's per-map texts. The table is not built yet: a map code has no habitat
// name (-1) until one is named for it.
namespace FieldMapDefs {

// The number of the habitat name text of a map, -1 for a code the table does not hold.
int GetHabitatName(const char* mapCode);

void RegisterHabitatName(const std::string& mapCode, int name);
// Forgets every name given so far.
void ClearHabitatNames();

}  // namespace FieldMapDefs
