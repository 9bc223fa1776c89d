/*
 * Reads the map category from FieldMap afresh at each call.
 */
#include "OldMenu/MenuDodozUtil.h"

#include "Tarno/Field/FieldMap.h"

bool MenuDodozUtil::IsUsableDodozMap() { return FieldMap::GetMapCategoryId() < 10; }
