#include "Tarno/Field/FieldMap.h"

int FieldMap::GetMapId(const std::string& /*name*/) { return -1; }

int FieldMap::GetMapCategoryId() { return 0; }
