#pragma once

#include <string>

// The field's maps. The map table is not built yet: no name has an id, and every name answers -1.
class FieldMap {
public:
  static int GetMapId(const std::string& name);
  // The category of the current map; no map is loaded yet, so none (0).
  static int GetMapCategoryId();
};
